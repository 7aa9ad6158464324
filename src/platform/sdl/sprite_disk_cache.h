#pragma once
// Rasterised SVG sprites kept on disk between runs, so a start shows its first frame without
// rasterising again: one file per sprite and pixel size, the raw ARGB8888 pixels behind a
// header that holds the size, whether every pixel is opaque, and a hash of the SVG text (an
// edited picture misses the cache).
// A file that does not match is ignored and written again; a folder that cannot be written
// says so once and the game draws on without it. The folder is emptied when it grows past
// its budget (sizes the window no longer uses pile up otherwise).
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class SpriteDiskCache {
 public:
  static constexpr std::uintmax_t kBudgetBytes = 64u << 20;

  SpriteDiskCache() = default;  // no folder: reads miss, writes do nothing
  explicit SpriteDiskCache(std::filesystem::path folder);

  static uint64_t Key(std::string_view svgText);

  // A stored raster being read: its size first, then its pixels.
  class Reader {
   public:
    int width() const { return w_; }
    int height() const { return h_; }
    bool opaque() const { return opaque_; }  // every pixel
    // Rows `pitch` bytes apart; false unless the file holds exactly them.
    bool Pixels(void* pixels, int pitch);
    // The w × h pixels from (x, y) only, as rows `pitch` bytes apart; false unless they lie
    // within the raster and the file is whole.
    bool Part(void* pixels, int pitch, int x, int y, int w, int h);

   private:
    friend class SpriteDiskCache;
    std::ifstream in_;
    int w_ = 0, h_ = 0;
    bool opaque_ = false;
  };
  // The raster of the sprite drawn at drawnW × drawnH (or of the size step drawnW × 0) from the
  // SVG of that key, if stored.
  std::optional<Reader> Open(const std::string& name, int drawnW, int drawnH, uint64_t key) const;
  // Stores a w × h raster (ARGB8888 rows `pitch` bytes apart) made for that drawn size; `opaque`:
  // every pixel of it is.
  void Write(const std::string& name, int drawnW, int drawnH, uint64_t key, int w, int h, const void* pixels,
             int pitch, bool opaque);
  bool enabled() const { return !folder_.empty(); }

 private:
  std::filesystem::path File(const std::string& name, int drawnW, int drawnH) const;

  std::filesystem::path folder_;
  bool reported_ = false;
};

}  // namespace platform
