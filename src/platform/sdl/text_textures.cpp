#include "platform/sdl/text_textures.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <filesystem>

#include "engine/log.h"

namespace platform {
namespace {

constexpr size_t kMaxTexts = 256;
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

void TextTextures::DropUnused(long since) {
  cache_.EraseIf([since](const Rendered& r) { return r.used < since; });
}

TTF_Font* TextTextures::Font(int size) {
  if (auto it = fonts_.find(size); it != fonts_.end()) return it->second.get();
  if (reported_) return nullptr;
  if (fontPath_.empty() || (!TTF_WasInit() && TTF_Init() != 0)) {
    engine::Log::Warning("text: DejaVu Sans not found (install fonts-dejavu-core); texts are not drawn");
    reported_ = true;
    return nullptr;
  }
  FontPtr font(TTF_OpenFont(fontPath_.c_str(), size));
  if (!font) {
    engine::Log::Warning("text: cannot open " + fontPath_ + ": " + TTF_GetError() + "; texts are not drawn");
    reported_ = true;
    return nullptr;
  }
  return fonts_.emplace(size, std::move(font)).first->second.get();
}

const TextTextures::Rendered* TextTextures::Get(const std::string& text, int fontSize, SDL_Color rgb,
                                                int wrapWidth, engine::TextAlign align) {
  if (text.empty()) return nullptr;
  fontSize = std::clamp(fontSize, 1, 512);
  wrapWidth = std::max(wrapWidth, 0);
  Uint32 colour = (Uint32(rgb.r) << 16) | (Uint32(rgb.g) << 8) | rgb.b;
  Key key{text, fontSize, colour, wrapWidth, static_cast<int>(align)};
  if (Rendered* r = cache_.Find(key)) {
    r->used = draw_;
    return r;
  }
  TTF_Font* font = Font(fontSize);
  if (!font) return nullptr;
  TTF_SetFontWrappedAlign(font, TtfAlign(align));
  SDL_Color opaque{rgb.r, rgb.g, rgb.b, 255};
  SurfacePtr surface(TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), opaque, static_cast<Uint32>(wrapWidth)));
  if (!surface) return nullptr;  // e.g. text of nothing but line breaks
  Rendered r;
  r.texture.reset(SDL_CreateTextureFromSurface(renderer_, surface.get()));
  if (!r.texture) return nullptr;
  SDL_SetTextureBlendMode(r.texture.get(), SDL_BLENDMODE_BLEND);
  r.width = surface->w;
  r.height = surface->h;
  r.used = draw_;
  const size_t cost = static_cast<size_t>(r.width) * static_cast<size_t>(r.height);
  return &cache_.Insert(key, std::move(r), cost);
}

}  // namespace platform
