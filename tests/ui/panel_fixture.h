#pragma once
// Panels made in code with half-second fade clips, and a runtime that steps exactly an
// eighth of a second per frame, so clip ends fall on known frames.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/animation.h"
#include "engine/animation_clip.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "engine/time.h"
#include "engine/ui.h"
#include "platform/headless/headless_platform.h"
#include "services/game_pause_object.h"
#include "services/panel.h"
#include "ui/pages_register.h"

namespace ui_test {

constexpr float kDt = 0.125f;
constexpr float kClipLength = 0.5f;  // four frames

inline std::shared_ptr<const engine::AnimationClip> Fade(const std::string& name, float from, float to) {
  auto clip = std::make_shared<engine::AnimationClip>();
  clip->name = name;
  clip->length = kClipLength;
  engine::ClipTrack track;
  track.property = engine::ClipProperty::Alpha;
  track.keys.push_back({0, {from}, {}, false});
  track.keys.push_back({kClipLength, {to}, {}, false});
  clip->tracks.push_back(track);
  return clip;
}

struct PanelClips {
  bool show = true;
  bool hide = true;
};

// Hidden to begin with, as authored panels are.
inline Panel& MakePanel(const std::string& name, engine::Object* parent = nullptr, PanelClips clips = {}) {
  engine::Object& o = engine::Scene::Create(name, parent);
  o.SetActive(false);
  o.Add<engine::CanvasGroup>();
  auto& anim = o.Add<engine::Animation>();
  anim.playAutomatically = false;
  anim.AddClip(Fade("Show", 0, 1));
  anim.AddClip(Fade("Hide", 1, 0));
  auto& panel = o.Add<Panel>();
  if (clips.show) panel.show.name = "Show";
  if (clips.hide) panel.hide.name = "Hide";
  return panel;
}

inline float AlphaOf(const Panel& panel) { return panel.object().Get<engine::CanvasGroup>()->alpha; }

class PanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterPages();
    Panel::uiAnimation() = 0;
    GamePauseObject::activeObjectsCount() = 0;
  }
  void TearDown() override {
    engine::Runtime::Shutdown();
    // Removing every panel gives every count back.
    EXPECT_EQ(Panel::uiAnimation(), 0);
    EXPECT_EQ(GamePauseObject::activeObjectsCount(), 0);
  }
  platform::HeadlessPlatform hp{kDt};
};

}  // namespace ui_test
