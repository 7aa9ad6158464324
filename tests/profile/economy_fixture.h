#pragma once
// A loaded profile, the store service, pages that switch at once, a pinned local clock and
// the scripted ad service: what the store, gift and free-booster tests share.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ads.h"
#include "engine/audio.h"
#include "engine/clock.h"
#include "engine/log.h"
#include "engine/memory_store.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "engine/ui.h"
#include "platform/headless/audio_recorder.h"
#include "platform/headless/headless_platform.h"
#include "profile/ads_controller.h"
#include "profile/economy_register.h"
#include "profile/item_counter.h"
#include "profile/profile_assistant.h"
#include "profile/profile_register.h"
#include "profile/store_assistant.h"
#include "profile_test_support.h"
#include "services/audio_assistant.h"
#include "services/panel.h"
#include "services/ui_assistant.h"
#include "ui/pages_register.h"

namespace economy_test {

// Counts the writes that make changes durable, and keeps what each one made durable: what a
// kill right after it would leave.
class CountingMemoryStore : public engine::MemoryStore {
 public:
  bool Save() override {
    ++saves;
    commits.push_back(Entries());
    return MemoryStore::Save();
  }
  int saves = 0;
  std::vector<std::vector<Entry>> commits;
};

inline engine::DateTime Local(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
  return engine::DateTime(y, mo, d, h, mi, s, engine::DateTimeKind::Local);
}

class EconomyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterProfile();
    RegisterPages();
    RegisterEconomy();
    engine::KeyValueStore::SetCurrent(&kv);
    engine::Clock::Set(&clock);
    Panel::uiAnimation() = 0;
  }
  void TearDown() override {
    engine::Runtime::Shutdown();
    ReleaseAds();
  }

  // The profile service after its first frame, holding `seeds` seeds.
  UserProfile& Profile(int seeds) {
    engine::Scene::Create("ProfileAssistant").Add<ProfileAssistant>();
    hp.Step();
    UserProfile& p = *ProfileAssistant::main()->localProfile;
    p["seed"] = seeds;
    hp.Step();  // the deferred write of that change
    return p;
  }
  int Item(const std::string& id) { return ProfileAssistant::main()->localProfile->GetItem(id); }

  StoreAssistant& Store() {
    auto& s = engine::Scene::Create("StoreAssistant").Add<StoreAssistant>();
    s.items = {{"Finger", "finger", "Two line blasts"}, {"Spoon", "spoon", "One chip off"}};
    s.iaps = {{"seeds_500", "shop.seeds.500"}};
    return s;
  }

  // Pages of one panel each, without clips, so a switch is done within the call; every
  // page shown is listed in `pages`.
  UIAssistant& Pages(const std::vector<std::string>& names) {
    engine::Object& root = engine::Scene::Create("UI");
    UIAssistant& ui = root.Add<UIAssistant>();
    for (const std::string& name : names) {
      engine::Object& panel = engine::Scene::Create(name, &root);
      panel.SetActive(false);
      UIAssistant::Page page;
      page.name = name;
      page.panels.emplace_back(&panel.Add<Panel>());
      ui.pages.push_back(page);
    }
    UIAssistant::onShowPage().Add(root, [this](const std::string& page) { pages.push_back(page); });
    hp.Step();
    return ui;
  }

  AudioAssistant& Audio() {
    engine::Object& o = engine::Scene::Create("AudioAssistant");
    o.Add<engine::AudioSource>().loop = true;
    o.Add<engine::AudioSource>();
    auto& audio = o.Add<AudioAssistant>();
    audio.sounds = {{"Buy", {engine::SoundRef{"buy"}}}};
    return audio;
  }

  profile_test::TimeZoneGuard zone{"UTC0"};
  CountingMemoryStore kv;
  engine::FixedClock clock{Local(2021, 3, 8, 14, 5, 9)};
  engine::Log::Capture log;
  platform::AudioRecorder recorder;
  platform::HeadlessPlatform hp;
  std::vector<std::string> pages;
};

}  // namespace economy_test
