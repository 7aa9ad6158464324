/*
 * Turns strings into textures and keeps them in a cache bounded by count and pixels. On a miss Get
 * sets the one shared font, renders a surface, makes room and uploads it. Each text returned is
 * stamped with the current draw number, which shields it while that draw makes room and tells
 * DropUnused what is stale, so StartDraw comes before a draw's Gets.
 */
#include "platform/sdl/text_textures.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <filesystem>

#include "engine/log.h"

namespace platform {
namespace {

constexpr size_t kMaxTexts = 256;
// Texts of 400 by 30 pixels cost 12,000 each, so about 87 fill this before the count limit.
constexpr size_t kPixelBudget = 1u << 20;

int TtfAlign(engine::TextAlign align) {
  switch (align) {
    case engine::TextAlign::Left: return TTF_WRAPPED_ALIGN_LEFT;
    case engine::TextAlign::Right: return TTF_WRAPPED_ALIGN_RIGHT;
    default: return TTF_WRAPPED_ALIGN_CENTER;
  }
}

}  // namespace

std::string FindDejaVuSans() {
  for (const char* path : {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                           "/usr/share/fonts/TTF/DejaVuSans.ttf",
                           "/usr/share/fonts/dejavu/DejaVuSans.ttf",
                           "/usr/share/fonts/dejavu-sans-fonts/DejaVuSans.ttf",
                           "/usr/local/share/fonts/DejaVuSans.ttf"}) {
    std::error_code ec;
    if (std::filesystem::is_regular_file(path, ec)) return path;
  }
  return {};
}

TextTextures::TextTextures(SDL_Renderer* renderer, std::string fontPath)
    : renderer_(renderer), fontPath_(std::move(fontPath)), cache_(kPixelBudget, kMaxTexts) {}

void TextTextures::Clear() { cache_.Clear(); }

// With since 7, a text last used in draw 6 goes and one used in draw 7 stays.
void TextTextures::DropUnused(long since) {
  cache_.EraseIf([since](const Rendered& r) { return r.used < since; });
}

// One font, set to each size as it is needed: a font per size held hundreds of kilobytes each,
// and an animated label passes through many sizes.
TTF_Font* TextTextures::Font(int size, bool bold) {
  if (!font_) {
    // A failure lasts: later calls return here without another try or log line, even after Clear.
    if (reported_) return nullptr;
    if (fontPath_.empty() || (!TTF_WasInit() && TTF_Init() != 0)) {
      engine::Log::Warning("text: DejaVu Sans not found (install fonts-dejavu-core); texts are not drawn");
      reported_ = true;
      return nullptr;
    }
    font_.reset(TTF_OpenFont(fontPath_.c_str(), size));
    if (!font_) {
      engine::Log::Warning("text: cannot open " + fontPath_ + ": " + TTF_GetError() + "; texts are not drawn");
      reported_ = true;
      return nullptr;
    }
    fontSize_ = size;
  }
  // The size is recorded only on success, so a failed change returns null below rather than
  // letting Get cache a picture of the wrong size under this key.
  if (size != fontSize_ && TTF_SetFontSize(font_.get(), size) == 0) fontSize_ = size;
  const int style = bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL;
  if (TTF_GetFontStyle(font_.get()) != style) TTF_SetFontStyle(font_.get(), style);
  return fontSize_ == size ? font_.get() : nullptr;
}

const TextTextures::Rendered* TextTextures::Get(const std::string& text, int fontSize, SDL_Color rgb,
                                                int wrapWidth, engine::TextAlign align, bool bold) {
  if (text.empty()) return nullptr;
  // Clamped before the key is built, so sizes 600 and 512 share one entry.
  fontSize = std::clamp(fontSize, 1, 512);
  wrapWidth = std::max(wrapWidth, 0);
  Uint32 colour = (Uint32(rgb.r) << 16) | (Uint32(rgb.g) << 8) | rgb.b;
  Key key{text, fontSize, colour, wrapWidth, static_cast<int>(align), bold};
  if (Rendered* r = cache_.Find(key)) {
    r->used = draw_;
    return r;
  }
  TTF_Font* font = Font(fontSize, bold);
  if (!font) return nullptr;
  SDL_Color opaque{rgb.r, rgb.g, rgb.b, 255};
  // A text on one line is rendered as wide as its ink, not as its box: the drawing places it
  // within the box, and the transparent rest cost memory and blending for nothing.
  int lineWidth = 0;
  // With wrapWidth 200, ink 150 wide takes the one-line path and ink 250 wide is wrapped.
  const bool oneLine = text.find('\n') == std::string::npos && TTF_SizeUTF8(font, text.c_str(), &lineWidth, nullptr) == 0 &&
                       (wrapWidth == 0 || lineWidth <= wrapWidth);
  // The shared font keeps its last alignment, so it is set for each render.
  TTF_SetFontWrappedAlign(font, TtfAlign(align));
  SurfacePtr surface(oneLine ? TTF_RenderUTF8_Blended(font, text.c_str(), opaque)
                             : TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), opaque, static_cast<Uint32>(wrapWidth)));
  if (!surface) return nullptr;  // e.g. text of nothing but line breaks
  const size_t cost = static_cast<size_t>(surface->w) * static_cast<size_t>(surface->h);
  auto busy = [draw = draw_](const Rendered& drawn) { return drawn.used == draw; };
  // Room is made before the upload, so evicted textures are gone before the new one takes memory;
  // texts of this draw are spared, as their pointers may still be in use.
  cache_.MakeRoom(cost, busy);
  Rendered r;
  r.texture.reset(SDL_CreateTextureFromSurface(renderer_, surface.get()));
  if (!r.texture) return nullptr;
  SDL_SetTextureBlendMode(r.texture.get(), SDL_BLENDMODE_BLEND);
  r.width = surface->w;
  r.height = surface->h;
  r.used = draw_;
  return &cache_.Insert(key, std::move(r), cost, busy);
}

}  // namespace platform
