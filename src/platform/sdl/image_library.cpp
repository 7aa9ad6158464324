/*
 * Finds SDL_image at run time by trying its file names on Linux, macOS and Windows in turn, then
 * fills one shared table with three of its functions. The attempt runs once, on the first Get, and
 * its result stands from then on, a failure included.
 */
#include "platform/sdl/image_library.h"

#include <SDL_image.h>

#include <initializer_list>

namespace platform {
namespace {

template <class F> bool Bind(void* library, const char* name, F& function) {
  function = reinterpret_cast<F>(SDL_LoadFunction(library, name));
  return function != nullptr;
}

}  // namespace

const ImageLibrary* ImageLibrary::Get() {
  static ImageLibrary library;
  static const bool loaded = [] {
    void* handle = nullptr;
    for (const char* name : {"libSDL2_image-2.0.so.0", "libSDL2_image.so", "libSDL2_image-2.0.0.dylib", "SDL2_image.dll"})
      if ((handle = SDL_LoadObject(name))) break;
    if (!handle) return false;
    // The calls' own types, so a changed header cannot go unnoticed.
    decltype(&IMG_Load) load = nullptr;
    decltype(&IMG_LoadSizedSVG_RW) svg = nullptr;
    decltype(&IMG_SavePNG) png = nullptr;
    if (!Bind(handle, "IMG_Load", load) || !Bind(handle, "IMG_LoadSizedSVG_RW", svg) || !Bind(handle, "IMG_SavePNG", png)) {
      // A table with a missing function is never handed out: one failed lookup gives up the
      // library.
      SDL_UnloadObject(handle);
      return false;
    }
    library = {load, svg, png};
    return true;  // kept until the process ends
  }();
  return loaded ? &library : nullptr;
}

}  // namespace platform
