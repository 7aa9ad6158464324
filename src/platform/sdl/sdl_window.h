#pragma once
// The desktop window and its frame loop: SDL events into input, one runtime frame per display
// frame, and the frame's DrawList drawn only when it changed, so a still screen costs almost
// nothing. The software renderer draws straight into the window's own surface, so a small
// change (a flashing hint) is drawn and shown only where it is; other renderers draw every
// changed frame whole.
#include <SDL.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/draw_list.h"
#include "platform/sdl/draw_list_renderer.h"
#include "platform/sdl/sdl_handles.h"
#include "platform/sdl/sdl_input.h"

namespace platform {

struct WindowOptions {
  int width = 720, height = 1280;
  bool softwareRenderer = false;
  bool fitToDisplay = true;  // shrink (keeping the aspect) when the display is smaller
  std::string title = "chipfall";
  std::filesystem::path spriteCache;  // rasterised sprites kept between runs; empty: none
};

struct WindowSize {
  int width, height;
  bool operator==(const WindowSize&) const = default;
};
// The largest size of the aspect of w × h that fits the area, never larger than w × h.
WindowSize FitInto(int w, int h, int areaW, int areaH);

class SdlWindow {
 public:
  SdlWindow();
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  // SDL's video and the display's connection, no window yet (Open starts them if need be).
  // Logs and returns false on failure.
  bool StartVideo();
  // Window, renderer, screen size, link handler. Logs and returns false on failure.
  bool Open(const WindowOptions& options);
  // Plays until the window is closed.
  void Run() { Play(-1); }
  // Plays as Run does (real time, a frame each 1/60 s, or each 1/30 s while nothing changes on
  // screen, drawn only when it changed) for `frames` frames, or until the window is closed when
  // frames < 0.
  void Play(long frames);
  // Runs `frames` frames of 1/60 s as fast as it can, then saves the last one as a PNG.
  bool Capture(int frames, const std::string& pngPath);
  // The pieces of a capture, for scripted runs: frames of 1/60 s with the queued events taken
  // in, the current frame saved as a PNG, the window given a new size at once.
  void Step(int frames);
  // Frames of 1/60 s each drawn and shown, as fast as they go; the seconds they took.
  double DrawnSteps(int frames);
  bool Shot(const std::string& pngPath);
  void Resize(int width, int height);
  WindowSize pixelSize() const;

  SDL_Renderer* renderer() const { return renderer_.get(); }
  long presentedFrames() const { return presented_; }

 private:
  void HandleEvent(const SDL_Event& event);
  void UpdateSize();
  void ApplyScreenRequests();
  void Frame(double realSeconds);
  bool Present();  // false when the frame showed nothing new
  void Show();  // puts the whole drawn picture on screen
  // Software drawing: a renderer on the window's current surface (a new one after each size
  // change, which takes the textures with the old one). False when there is none.
  bool AttachToWindowSurface();

  WindowPtr window_;
  RendererPtr renderer_;
  std::unique_ptr<DrawListRenderer> drawer_;
  SdlInput input_;
  SDL_Surface* surface_ = nullptr;  // the window surface drawn into, in software
  WindowSize surfaceSize_{0, 0};
  std::filesystem::path spriteCache_;
  engine::DrawList lastDrawn_;
  bool needsRedraw_ = true;
  bool quit_ = false;
  bool capturing_ = false;
  bool sdlStarted_ = false;
  bool screenKeptOn_ = false;
  long presented_ = 0;
};

}  // namespace platform
