/*
 * Tells the engine's registry which types can be named in templates and scenes, and which of their
 * members are reachable there by field name. RegisterAudioContent is the way in and runs four
 * helpers, one each for the audio, catalogue, effect and animation types. The helpers keep no
 * state and create no components; they pair strings with C++ types and member pointers. Data uses
 * those strings, so one that changes needs its old spelling kept as a former name.
 */
#include "services/audio_content.h"

#include "engine/component_registry.h"
#include "services/animation_components.h"
#include "services/audio_assistant.h"
#include "services/audio_components.h"
#include "services/content_assistant.h"
#include "services/effect_components.h"
#include "services/linear_animator.h"

using engine::ComponentType;
using engine::RegisterEnum;
using engine::RegisterRecord;

namespace {

// MusicTrack and Sound are plain records without a component name, so they are described
// separately, ahead of the component.
void RegisterAudioTypes() {
  RegisterRecord<AudioAssistant::MusicTrack>()
      .Field("name", &AudioAssistant::MusicTrack::name)
      .Field("track", &AudioAssistant::MusicTrack::track);
  RegisterRecord<AudioAssistant::Sound>()
      .Field("name", &AudioAssistant::Sound::name)
      .Field("clips", &AudioAssistant::Sound::clips);
  // currentTrack, which UIAssistant compares with a page's soundtrack, is not among these fields,
  // so this table gives data no way to set it.
  ComponentType::Register<AudioAssistant>("AudioAssistant")
      .Field("musicVolume", &AudioAssistant::musicVolume)
      .Field("tracks", &AudioAssistant::tracks)
      .Field("sounds", &AudioAssistant::sounds);

  // This type and the next have a name but no fields to set.
  ComponentType::Register<AudioEvent>("AudioEvent");
  ComponentType::Register<ButtonSound>("ButtonSound");
  // An enumerator is known by its text here, so a new AudioType needs a pair of its own.
  RegisterEnum<MuteIcon::AudioType>({{"Sound", MuteIcon::AudioType::Sound}, {"Music", MuteIcon::AudioType::Music}});
  ComponentType::Register<MuteIcon>("MuteIcon")
      .Field("image", &MuteIcon::image)
      .Field("on", &MuteIcon::on)
      .Field("off", &MuteIcon::off)
      .Field("audioType", &MuteIcon::audioType)
      .Field("label", &MuteIcon::label)
      .Field("onText", &MuteIcon::onText)
      .Field("offText", &MuteIcon::offText);
  ComponentType::Register<MuteToggleButton>("MuteToggleButton").Field("setType", &MuteToggleButton::setType);
}

void RegisterContentTypes() {
  RegisterRecord<ContentAssistant::ContentAssistantItem>()
      .Field("item", &ContentAssistant::ContentAssistantItem::item)
      .Field("category", &ContentAssistant::ContentAssistantItem::category);
  // The former name belongs to the items field it follows, so data that still says cItems fills
  // the same vector; the warning in ContentAssistant::Awake uses that old name too.
  ComponentType::Register<ContentAssistant>("ContentAssistant").Field("items", &ContentAssistant::items).FormerName("cItems");
}

void RegisterEffectTypes() {
  ComponentType::Register<ParticleEffect>("ParticleEffect")
      .Field("ps", &ParticleEffect::ps)
      .Field("sortingLayer", &ParticleEffect::sortingLayer)
      .Field("sortingOrder", &ParticleEffect::sortingOrder)
      .Field("killAfterLifetime", &ParticleEffect::killAfterLifetime)
      .Field("killParent", &ParticleEffect::killParent);
  ComponentType::Register<BreakEffect>("BreakEffect")
      .Field("lifeTime", &BreakEffect::lifeTime)
      .Field("countInstance", &BreakEffect::countInstance);
  ComponentType::Register<AutoDestroyFinishAnimation>("AutoDestroyFinishAnimation");
  RegisterEnum<SetSortingLayer::Type>({{"Mesh", SetSortingLayer::Type::Mesh},
                                       {"Particle", SetSortingLayer::Type::Particle},
                                       {"Trail", SetSortingLayer::Type::Trail}});
  ComponentType::Register<SetSortingLayer>("SetSortingLayer")
      .Field("type", &SetSortingLayer::type)
      .Field("sortingLayerName", &SetSortingLayer::sortingLayerName)
      .Field("sortingOrder", &SetSortingLayer::sortingOrder);
}

void RegisterAnimationTypes() {
  ComponentType::Register<AnimationSpeed>("AnimationSpeed")
      .Field("speed", &AnimationSpeed::speed)
      .Field("offset", &AnimationSpeed::offset)
      .Field("realTimeScale", &AnimationSpeed::realTimeScale);
  ComponentType::Register<ChipAnimationEvent>("ChipAnimationEvent");
  // The offsets and z are left out: Awake calls Recalculate, which overwrites each offset with the
  // current pose, and z is only scratch, so an authored value would be lost.
  ComponentType::Register<LinearAnimator>("LinearAnimator")
      .Field("rotZ", &LinearAnimator::rotZ)
      .Field("rotZampl", &LinearAnimator::rotZampl)
      .Field("rotZfreq", &LinearAnimator::rotZfreq)
      .Field("rotZphase", &LinearAnimator::rotZphase)
      .Field("rotZvelocity", &LinearAnimator::rotZvelocity)
      .Field("sizeX", &LinearAnimator::sizeX)
      .Field("sizeXampl", &LinearAnimator::sizeXampl)
      .Field("sizeXfreq", &LinearAnimator::sizeXfreq)
      .Field("sizeY", &LinearAnimator::sizeY)
      .Field("sizeYampl", &LinearAnimator::sizeYampl)
      .Field("sizeYfreq", &LinearAnimator::sizeYfreq)
      .Field("posX", &LinearAnimator::posX)
      .Field("posXampl", &LinearAnimator::posXampl)
      .Field("posXfreq", &LinearAnimator::posXfreq)
      .Field("posXvelocity", &LinearAnimator::posXvelocity)
      .Field("posY", &LinearAnimator::posY)
      .Field("posYampl", &LinearAnimator::posYampl)
      .Field("posYfreq", &LinearAnimator::posYfreq)
      .Field("posYvelocity", &LinearAnimator::posYvelocity);
  // Data naming the type with this other spelling still gets a LinearAnimator.
  ComponentType::AddFormerName<LinearAnimator>("LinearAnimatior");
}

}  // namespace

void RegisterAudioContent() {
  // One flag for the whole process; it is set before the helpers run, so a repeated call returns
  // without registering a type twice.
  static bool done = false;
  if (done) return;
  done = true;
  RegisterAudioTypes();
  RegisterContentTypes();
  RegisterEffectTypes();
  RegisterAnimationTypes();
}
