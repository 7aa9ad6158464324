#include "platform/sdl/sdl_window.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/log.h"
#include "engine/runtime.h"
#include "engine/screen.h"
#include "engine/time.h"
#include "engine/url.h"
#include "platform/sdl/screenshot.h"

namespace platform {
namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr int kTitleBarAllowance = 48;  // the usable area still holds the window's decorations

std::string SdlError(const char* what) { return std::string(what) + ": " + SDL_GetError(); }

SDL_Renderer* CreateRenderer(SDL_Window* window) {
  if (SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC)) return r;
  if (SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED)) return r;
  engine::Log::Info("window: no accelerated renderer, drawing in software");
  return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

}  // namespace

// Shrinks to fit but never enlarges, because the scale stops at 1, and keeps the shape to within
// rounding down: 720 by 1280 in an area of 1920 by 960 scales by 0.75 to 540 by 960.
WindowSize FitInto(int w, int h, int areaW, int areaH) {
  if (w <= 0 || h <= 0 || areaW <= 0 || areaH <= 0) return {std::max(w, 1), std::max(h, 1)};
  double scale = std::min({1.0, static_cast<double>(areaW) / w, static_cast<double>(areaH) / h});
  return {std::max(1, static_cast<int>(std::floor(w * scale))), std::max(1, static_cast<int>(std::floor(h * scale)))};
}

SdlWindow::SdlWindow() = default;

SdlWindow::~SdlWindow() {
  engine::Application::SetUrlHandler(nullptr);
  drawer_.reset();
  renderer_.reset();
  window_.reset();
  if (sdlStarted_) {
    TTF_Quit();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  }
}

bool SdlWindow::StartVideo() {
  if (sdlStarted_) return true;
  // Without a session bus (a bare X server) libdbus would fork and run dbus-launch to start one
  // on every start, for SDL's input-method and screen-saver calls; the game needs neither then.
  // (An empty address counts as none; an address of no known kind fails at once.)
  const char* bus = SDL_getenv("DBUS_SESSION_BUS_ADDRESS");
  if (!bus || !*bus) SDL_setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    engine::Log::Error(SdlError("window: cannot start SDL video"));
    return false;
  }
  sdlStarted_ = true;
  if (TTF_Init() != 0) engine::Log::Warning(std::string("window: no text: ") + TTF_GetError());
  return true;
}

bool SdlWindow::Open(const WindowOptions& options) {
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  // Software drawing shows its picture through the window system's own framebuffer, not
  // through a hidden OpenGL texture: no GPU driver is loaded at all.
  if (options.softwareRenderer) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (!StartVideo()) return false;

  WindowSize size{options.width, options.height};
  SDL_Rect usable;
  if (options.fitToDisplay && SDL_GetDisplayUsableBounds(0, &usable) == 0)
    size = FitInto(size.width, size.height, usable.w, usable.h - kTitleBarAllowance);
  window_.reset(SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                 size.width, size.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
  if (!window_) {
    engine::Log::Error(SdlError("window: cannot open"));
    return false;
  }
  spriteCache_ = options.spriteCache;
  // A window without a surface of its own still draws in software, each frame whole.
  if (!options.softwareRenderer || !AttachToWindowSurface()) {
    renderer_.reset(options.softwareRenderer ? SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE)
                                             : CreateRenderer(window_.get()));
    if (renderer_) drawer_ = std::make_unique<DrawListRenderer>(renderer_.get(), SpriteDiskCache(spriteCache_));
  }
  if (!renderer_) {
    engine::Log::Error(SdlError("window: no renderer"));
    return false;
  }
  SDL_EnableScreenSaver();
  float dpi = 0;
  if (SDL_GetDisplayDPI(0, &dpi, nullptr, nullptr) == 0 && dpi > 0) engine::Screen::SetDpi(dpi);
  UpdateSize();
  engine::Application::SetUrlHandler([](const std::string& url) {
    if (SDL_OpenURL(url.c_str()) != 0) engine::Log::Warning(SdlError(("cannot open " + url).c_str()));
  });
  return true;
}

bool SdlWindow::AttachToWindowSurface() {
  SDL_Surface* surface = SDL_GetWindowSurface(window_.get());
  if (!surface) return false;
  // A new surface after a resize may come at the old one's address: its size tells them apart.
  if (surface == surface_ && surface->w == surfaceSize_.width && surface->h == surfaceSize_.height) return true;
  // The textures go before the renderer, and the renderer before it draws on a dropped surface.
  drawer_.reset();
  renderer_.reset(SDL_CreateSoftwareRenderer(surface));
  surface_ = renderer_ ? surface : nullptr;
  surfaceSize_ = {surface->w, surface->h};
  if (!renderer_) return false;
  drawer_ = std::make_unique<DrawListRenderer>(renderer_.get(), SpriteDiskCache(spriteCache_));
  needsRedraw_ = true;
  return true;
}

void SdlWindow::UpdateSize() {
  if (surface_) AttachToWindowSurface();
  int ww = 0, wh = 0, pw = 0, ph = 0;
  SDL_GetWindowSize(window_.get(), &ww, &wh);
  if (SDL_GetRendererOutputSize(renderer_.get(), &pw, &ph) != 0) {
    pw = ww;
    ph = wh;
  }
  input_.SetViewport(ww, wh, pw, ph);
  engine::Screen::SetSize(pw, ph);
  needsRedraw_ = true;
}

// The screen saver stays allowed unless the game asks to keep the screen on. A requested
// size gives the window that shape, fitted to the display, still as a window (a portrait game
// forced to full screen on a landscape monitor helps no one); a capture keeps its size, so
// pictures stay comparable.
void SdlWindow::ApplyScreenRequests() {
  if (engine::Screen::neverSleep() != screenKeptOn_) {
    screenKeptOn_ = engine::Screen::neverSleep();
    screenKeptOn_ ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver();
  }
  engine::ResolutionRequest request;
  // The call stands first, so it is made during a capture too, where its result is dropped.
  if (!engine::Screen::TakeResolutionRequest(request) || capturing_) return;
  if (request.width <= 0 || request.height <= 0) return;
  WindowSize size{request.width, request.height};
  SDL_Rect usable;
  // The display index is negative on failure; the first display is used then.
  if (SDL_GetDisplayUsableBounds(std::max(0, SDL_GetWindowDisplayIndex(window_.get())), &usable) == 0)
    size = FitInto(size.width, size.height, usable.w, usable.h - kTitleBarAllowance);
  int ww = 0, wh = 0;
  SDL_GetWindowSize(window_.get(), &ww, &wh);
  if (ww == size.width && wh == size.height) return;
  SDL_SetWindowSize(window_.get(), size.width, size.height);
  // Updating at once gives the engine and the input mapping the new size without waiting for the
  // resize event.
  UpdateSize();
}

void SdlWindow::HandleEvent(const SDL_Event& event) {
  if (event.type == SDL_QUIT) {
    quit_ = true;
  } else if (event.type == SDL_WINDOWEVENT) {
    switch (event.window.event) {
      case SDL_WINDOWEVENT_SIZE_CHANGED:
      case SDL_WINDOWEVENT_RESIZED:
        UpdateSize();
        break;
      case SDL_WINDOWEVENT_EXPOSED:
      case SDL_WINDOWEVENT_RESTORED:
      case SDL_WINDOWEVENT_SHOWN:
        // The window's picture may be gone although the list is the same, so Present must not skip
        // the next frame.
        needsRedraw_ = true;
        break;
      default:
        break;
    }
  } else if (event.type == SDL_RENDER_TARGETS_RESET || event.type == SDL_RENDER_DEVICE_RESET) {
    // The old textures no longer hold their pictures. Dropping them is not enough, since an
    // unchanged list would not be drawn again without needsRedraw_.
    drawer_->ResetTextures();
    needsRedraw_ = true;
  } else {
    input_.Handle(event);
  }
}

void SdlWindow::Frame(double realSeconds) {
  engine::Time::AdvanceRealtime(realSeconds);
  engine::Runtime::Frame(static_cast<float>(std::min(realSeconds, double(engine::Time::maximumDeltaTime))));
}

void SdlWindow::Show() {
  if (surface_) SDL_UpdateWindowSurface(window_.get());
  else SDL_RenderPresent(renderer_.get());
}

bool SdlWindow::Present() {
  if (surface_ && !AttachToWindowSurface()) return false;
  const engine::DrawList& current = engine::DrawList::Current();
  if (!needsRedraw_ && current == lastDrawn_) return false;
  if (surface_ && !needsRedraw_) {
    const std::vector<SDL_Rect> boxes = drawer_->DrawChanges(lastDrawn_, current);
    if (!boxes.empty()) SDL_UpdateWindowSurfaceRects(window_.get(), boxes.data(), static_cast<int>(boxes.size()));
  } else {
    drawer_->Draw(current);
    Show();
  }
  lastDrawn_ = current;
  needsRedraw_ = false;
  ++presented_;
  return true;
}

void SdlWindow::Play(long frames) {
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  const Uint64 frameTicks = static_cast<Uint64>(kFrameSeconds * frequency);
  Uint64 last = SDL_GetPerformanceCounter();
  Uint64 due = last;
  bool calm = false;  // the last frame waits a frame longer: no event came before it, and it
                      // showed nothing new or was the first change after a frame that did not
  bool lastQuiet = false;
  for (long played = 0; !quit_ && (frames < 0 || played < frames); ++played) {
    // A new window size asked for in a frame comes after that frame is shown (it was laid out
    // for the size it is shown at), before the next is made.
    ApplyScreenRequests();
    // Events are taken as they come; the frame itself waits for its turn, except that an event
    // ends a calm frame's longer wait at once.
    SDL_Event event;
    bool events = false;
    while (!quit_ && !(calm && events)) {
      const Uint64 now = SDL_GetPerformanceCounter();
      if (now >= due) {  // no time to wait: what came meanwhile is taken in all the same
        while (SDL_PollEvent(&event)) {
          HandleEvent(event);
          events = true;
        }
        break;
      }
      // The wait looks at the events first, and again as each one comes.
      const int ms = static_cast<int>(std::ceil(static_cast<double>(due - now) * 1000.0 / frequency));
      if (SDL_WaitEventTimeout(&event, std::max(ms, 1))) {
        HandleEvent(event);
        events = true;
      } else if (SDL_GetPerformanceCounter() >= due) {
        break;
      }
    }
    if (quit_) break;
    Uint64 now = SDL_GetPerformanceCounter();
    double dt = static_cast<double>(now - last) / frequency;
    last = now;
    // A late frame does not make the next ones hurry to catch up; one that input brought early
    // sets the pace from now.
    due = std::max(std::min(due, now) + frameTicks, now);
    Frame(dt);
    const bool drawn = Present();
    // A still screen is looked at half as often: a change that starts then shows at most one
    // frame later, and input or two frames that changed in a row bring the full rate back. A
    // change alone between still frames (a slow pulse's next look) keeps the half rate, so
    // such a screen is looked at only about as often as it changes.
    const bool quiet = !drawn && !events;
    calm = !events && (quiet || lastQuiet);
    lastQuiet = quiet;
    if (calm) due += frameTicks;
  }
}

bool SdlWindow::Capture(int frames, const std::string& pngPath) {
  Step(frames);
  return Shot(pngPath);
}

void SdlWindow::Step(int frames) {
  capturing_ = true;
  SDL_Event event;
  for (int i = 0; i < frames && !quit_; ++i) {
    while (SDL_PollEvent(&event)) HandleEvent(event);
    Frame(kFrameSeconds);
    ApplyScreenRequests();
  }
  capturing_ = false;
}

double SdlWindow::DrawnSteps(int frames) {
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  Uint64 begin = SDL_GetPerformanceCounter();
  capturing_ = true;
  SDL_Event event;
  for (int i = 0; i < frames && !quit_; ++i) {
    while (SDL_PollEvent(&event)) HandleEvent(event);
    Frame(kFrameSeconds);
    needsRedraw_ = true;
    Present();
    ApplyScreenRequests();
  }
  capturing_ = false;
  return static_cast<double>(SDL_GetPerformanceCounter() - begin) / frequency;
}

bool SdlWindow::Shot(const std::string& pngPath) {
  if (surface_) AttachToWindowSurface();
  drawer_->Draw(engine::DrawList::Current());
  bool saved = SaveScreenshot(renderer_.get(), pngPath);
  Show();
  needsRedraw_ = true;  // the screen no longer shows the last list drawn in play
  return saved;
}

void SdlWindow::Resize(int width, int height) {
  SDL_SetWindowSize(window_.get(), width, height);
  UpdateSize();
}

WindowSize SdlWindow::pixelSize() const {
  int pw = 0, ph = 0;
  // Falls back to window points just as UpdateSize does, so both report the same size.
  if (SDL_GetRendererOutputSize(renderer_.get(), &pw, &ph) != 0) SDL_GetWindowSize(window_.get(), &pw, &ph);
  return {pw, ph};
}

}  // namespace platform
