// chipfall: the game in a desktop window.
#include <malloc.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <future>
#include <memory>
#include <span>

#include "app/input_script.h"
#include "board/level.h"
#include "engine/engine_setup.h"
#include "engine/house_ads.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/resources.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "engine/sorting_layers.h"
#include "engine/sqlite_store.h"
#include "engine/templates.h"
#include "engine/text_file.h"
#include "engine/world.h"
#include "game/gameplay_setup.h"
#include "platform/sdl/app_options.h"
#include "platform/sdl/demo_button.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_window.h"
#include "welcome/welcome.h"

namespace {

std::unique_ptr<engine::KeyValueStore> OpenStore(const std::string& dataDir) {
  std::filesystem::path path = dataDir.empty() ? engine::DefaultStorePath()
                                               : std::filesystem::path(dataDir) / "profile.db";
  if (path.empty()) {
    engine::Log::Warning("store: no data folder (set HOME or use --data-dir); progress is not saved");
    return std::make_unique<engine::MemoryStore>();
  }
  return std::make_unique<engine::SqliteStore>(path);
}

// The start refuses broken content with a line naming the file: a broken pack rather than letting
// a broken level start, a broken template rather than a missing piece once play first needs it.
// Empty when all is well.
std::string ContentFaults() {
  if (!Level::LoadPack(Level::PackPath()))
    return "chipfall: cannot start: the level pack " + Level::PackPath() + " has faults";
  for (const std::string& name : engine::Resources::Names(engine::ResourceKind::Template)) {
    if (engine::Result<const engine::Template*> loaded = engine::Templates::Get(name); !loaded) {
      engine::Log::Error(loaded.error());
      return "chipfall: cannot start: the template " + engine::Resources::TemplatePath(name) + " has faults";
    }
  }
  return {};
}

}  // namespace

int main(int argc, char** argv) {
#ifdef __GLIBC__
  // Pictures are the big allocations, and they come and go with the screens: each one goes
  // back to the system when it is dropped, rather than the heap keeping the most it ever held.
  mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
  auto parsed = platform::ParseAppOptions(std::span<const char* const>(argv + 1, static_cast<size_t>(argc - 1)));
  if (!parsed.options) {
    std::fprintf(stderr, "%s\n", parsed.error.c_str());
    return 2;
  }
  const platform::AppOptions& options = *parsed.options;
  if (options.help) {
    std::fputs(platform::AppUsage(), stdout);
    return 0;
  }
  if (options.verbose) engine::Log::SetConsoleLevel(engine::LogLevel::Debug);

  engine::RegisterRuntime();
  platform::RegisterDemo();
  RegisterGameplay();
  Welcome::enabled() = true;  // a player at the window is welcomed; headless runs are not
  if (!options.contentDir.empty()) engine::Resources::SetRoot(options.contentDir);
  engine::SortingLayers::LoadFile(engine::Resources::root() + "/sorting_layers.json");
  // The content is read on a thread of its own while SDL connects to the display: each takes
  // milliseconds, neither needs the other, and no window opens before the content passed.
  // It reads them into this thread's world, the one the game plays in.
  std::future<std::string> contentFaults = std::async(std::launch::async, [&game = engine::World::Current()] {
    engine::World::Use use(game);
    return ContentFaults();
  });
  platform::SdlWindow window;
  const bool video = window.StartVideo();
  if (const std::string faults = contentFaults.get(); !faults.empty()) {
    std::fprintf(stderr, "%s\n", faults.c_str());
    return 1;
  }
  if (!video) return 1;
  std::vector<ScriptStep> script;
  if (!options.script.empty()) {
    // Steps are written by hand; a megabyte is far past any script and bounds the memory.
    constexpr size_t kMaxScriptBytes = 1u << 20;
    engine::TextRead read = engine::ReadTextFile(options.script, kMaxScriptBytes);
    std::string error;
    if (read.status == engine::TextRead::Status::TooLarge)
      error = "chipfall: the script " + options.script + " is larger than " + engine::ByteSize(kMaxScriptBytes);
    else if (!read.ok())
      error = "chipfall: cannot read the script " + options.script + " (" + read.reason + ")";
    if (!read.ok() || !ParseInputScript(read.text, options.script, script, error)) {
      std::fprintf(stderr, "%s\n", error.c_str());
      return 2;
    }
  }
  std::string scene = options.scene;
  if (scene.empty()) scene = engine::Resources::HasScene("Start") ? "Start" : "Demo";
  engine::Random::Seed(static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));

  // The desktop has no ad network: our own house ads stand in, for the whole run.
  engine::HouseAds ads;
  std::unique_ptr<engine::KeyValueStore> store = OpenStore(options.dataDir);
  engine::KeyValueStore::SetCurrent(store.get());

  int status = 0;
  {
    platform::WindowOptions windowOptions;
    windowOptions.width = options.width;
    windowOptions.height = options.height;
    windowOptions.softwareRenderer = options.softwareRenderer;
    windowOptions.fitToDisplay = options.screenshot.empty() && options.script.empty();
    if (std::filesystem::path data = options.dataDir.empty() ? engine::DefaultStorePath().parent_path()
                                                              : std::filesystem::path(options.dataDir);
        !data.empty())
      windowOptions.spriteCache = data / "cache" / "sprites";
    if (!window.Open(windowOptions)) return 1;
    std::unique_ptr<platform::SdlAudio> audio = platform::SdlAudio::Open();

    if (!engine::Scene::LoadNow(scene)) {
      std::fprintf(stderr, "chipfall: cannot start: scene '%s' did not load\n", scene.c_str());
      status = 1;
    } else if (!options.script.empty()) {
      std::string error;
      if (!RunInputScript(window, script, error)) {
        std::fprintf(stderr, "chipfall: %s\n", error.c_str());
        status = 1;
      }
      if (!options.screenshot.empty() && !window.Shot(options.screenshot)) status = 1;
    } else if (!options.screenshot.empty()) {
      status = window.Capture(options.frames, options.screenshot) ? 0 : 1;
    } else {
      window.Run();
    }
    engine::Runtime::Shutdown();
  }
  store->Save();
  engine::KeyValueStore::SetCurrent(nullptr);
  return status;
}
