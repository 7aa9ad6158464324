// The event system hook and the authored fields of the widgets.
#include "engine/component_registry.h"
#include "engine/input.h"
#include "engine/renderer.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "engine/ui.h"
#include "engine/ui_confetti.h"

namespace engine {

// Connects the event system to the frame loop and describes each widget's authored fields by name.
// The flag is set before any other work, so a repeated or nested call returns at once and no hook
// or type is added twice.
void RegisterUI() {
  static bool done = false;
  if (done) return;
  done = true;
  // Input first, so its hook has read this frame's events before the event system looks.
  RegisterInput();
  RegisterDrawing();
  Runtime::AddHook(Runtime::Phase::Input, [] { EventSystem::Process(); });
  // Drops presses still held when a scene unloads, so a press begun in one scene cannot end as a
  // click in the next.
  Scene::OnUnload([] { EventSystem::Reset(); });

  // The strings are separate from the enumerators: renaming an enumerator in C++ leaves the
  // authored name as it is, while changing a string changes the name that data must use.
  RegisterEnum<FillMethod>(
      {{"Horizontal", FillMethod::Horizontal}, {"Vertical", FillMethod::Vertical}, {"Radial360", FillMethod::Radial360}});
  RegisterEnum<TextAlign>({{"Left", TextAlign::Left}, {"Center", TextAlign::Center}, {"Right", TextAlign::Right}});

  // Each entry ties an authored name to a member. A new member is not reachable by name until it
  // is added here; creationIndex_ is left out because the constructor assigns it.
  ComponentType::Register<Canvas>("Canvas")
      .Field("referenceResolution", &Canvas::referenceResolution)
      .Field("match", &Canvas::match)
      .Field("sortOrder", &Canvas::sortOrder)
      .Field("worldSpace", &Canvas::worldSpace)
      .Field("sortingLayerName", &Canvas::sortingLayerName);
  // Only the inputs of the layout are listed. Boxes in pixels are worked out from them by methods,
  // so there is no derived value to keep in step.
  ComponentType::Register<RectTransform>("RectTransform")
      .Field("anchorMin", &RectTransform::anchorMin)
      .Field("anchorMax", &RectTransform::anchorMax)
      .Field("pivot", &RectTransform::pivot)
      .Field("anchoredPosition", &RectTransform::anchoredPosition)
      .Field("sizeDelta", &RectTransform::sizeDelta);
  ComponentType::Register<CanvasGroup>("CanvasGroup")
      .Field("alpha", &CanvasGroup::alpha)
      .Field("interactable", &CanvasGroup::interactable)
      .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);

  // Graphic is abstract, since its Draw is pure virtual. It is registered for the two fields that
  // Image, Text, Confetti and RoundedBox take over through Inherit, and it comes before them.
  ComponentType::Register<Graphic>("Graphic")
      .Field("color", &Graphic::color)
      .Field("raycastTarget", &Graphic::raycastTarget);
  ComponentType::Register<Image>("Image")
      .Inherit<Graphic>()
      .Field("sprite", &Image::sprite)
      .Field("fillAmount", &Image::fillAmount)
      .Field("fillMethod", &Image::fillMethod)
      .Field("preserveAspect", &Image::preserveAspect);
  ComponentType::Register<Text>("Text")
      .Inherit<Graphic>()
      .Field("text", &Text::text)
      .Field("fontSize", &Text::fontSize)
      .Field("alignment", &Text::alignment)
      .Field("wrap", &Text::wrap)
      .Field("bold", &Text::bold)
      .Field("shadowColor", &Text::shadowColor)
      .Field("shadowOffset", &Text::shadowOffset);
  // Only the settings are listed; the flying pieces and the last drawn box are run-time state.
  ComponentType::Register<Confetti>("Confetti")
      .Inherit<Graphic>()
      .Field("count", &Confetti::count)
      .Field("life", &Confetti::life)
      .Field("pieceSize", &Confetti::pieceSize)
      .Field("colors", &Confetti::colors)
      .Field("throwOnEnable", &Confetti::throwOnEnable);
  ComponentType::Register<RoundedBox>("RoundedBox")
      .Inherit<Graphic>()
      .Field("radius", &RoundedBox::radius)
      .Field("shade", &RoundedBox::shade)
      .Field("outlineColor", &RoundedBox::outlineColor)
      .Field("outlineWidth", &RoundedBox::outlineWidth)
      .Field("shadowColor", &RoundedBox::shadowColor)
      .Field("shadowOffset", &RoundedBox::shadowOffset)
      .Field("gloss", &RoundedBox::gloss);

  // Comes before Button and Toggle, which inherit these fields.
  ComponentType::Register<Selectable>("Selectable")
      .Field("interactable", &Selectable::interactable)
      .Field("targetGraphic", &Selectable::targetGraphic)
      .Field("disabledColor", &Selectable::disabledColor);
  // Button adds no fields of its own to those of Selectable.
  ComponentType::Register<Button>("Button").Inherit<Selectable>();
  ComponentType::Register<ToggleGroup>("ToggleGroup").Field("allowSwitchOff", &ToggleGroup::allowSwitchOff);
  // isOn goes through a setter instead of straight into a member, and the setter chosen is the one
  // without notification, so applying an authored value is not treated like a player's switch.
  ComponentType::Register<Toggle>("Toggle")
      .Inherit<Selectable>()
      .Setter("isOn", &Toggle::SetIsOnWithoutNotify)
      .Field("graphic", &Toggle::graphic)
      .Field("group", &Toggle::group);
}

}  // namespace engine
