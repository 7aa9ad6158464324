/*
 * Keeps sprite rasters as files of a 32-byte header followed by tightly packed 4-byte pixels. Open
 * checks the header and hands out a Reader whose stream stands at the first pixel; Pixels reads on
 * from there, while Part seeks to the rows it wants. Write builds each file under a temporary name
 * and renames it into place. Failures come back as a miss or false, and the caller has to get the
 * picture another way.
 */
#include "platform/sdl/sprite_disk_cache.h"

#include <unistd.h>

#include <array>
#include <cstring>
#include <fstream>
#include <system_error>

#include "engine/log.h"

namespace platform {
namespace {

constexpr std::array<char, 8> kMagic{'C', 'F', 'S', 'P', 'R', 'I', 'T', 'E'};
constexpr uint32_t kVersion = 1;
constexpr uint32_t kOpaque = 1;  // a flag: every pixel is (older files say nothing of it)

// Written and read as raw memory, so field order and sizes are the file format, in the machine's
// own byte order. A changed layout needs a new kVersion, or old files would be misread.
struct Header {
  std::array<char, 8> magic = kMagic;
  uint32_t version = kVersion;
  uint32_t width = 0, height = 0;
  uint32_t flags = 0;
  uint64_t key = 0;
};
static_assert(sizeof(Header) == 32);

// Names become file names: letters, digits, '_', '-' and '.' only, and no leading dot.
bool SafeName(const std::string& name) {
  if (name.empty() || name.size() > 128 || name[0] == '.') return false;
  for (char c : name)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '.'))
      return false;
  return true;
}

// The bound also keeps sizes in int: 16384 × 16384 × 4 bytes is 2^30. A header value too large for
// int turns negative and fails here.
bool Fits(int w, int h) { return w > 0 && h > 0 && w <= 16384 && h <= 16384; }
// A drawn size, or a size step: its long side and 0.
bool FitsDrawn(int w, int h) { return w > 0 && h >= 0 && w <= 16384 && h <= 16384; }

}  // namespace

SpriteDiskCache::SpriteDiskCache(std::filesystem::path folder) : folder_(std::move(folder)) {
  // With the error code, a missing folder or an empty path gives no entries instead of throwing,
  // so the total stays 0.
  std::error_code error;
  std::uintmax_t total = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder_, error))
    if (entry.is_regular_file(error)) total += entry.file_size(error);
  if (total <= kBudgetBytes) return;
  // Past the budget every regular file goes, not just the oldest; subfolders stay.
  for (const auto& entry : std::filesystem::directory_iterator(folder_, error))
    if (entry.is_regular_file(error)) std::filesystem::remove(entry.path(), error);
}

uint64_t SpriteDiskCache::Key(std::string_view svgText) {
  uint64_t hash = 14695981039346656037ull;  // FNV-1a
  // Unsigned, so bytes above 127 are not sign-extended into the hash.
  for (unsigned char c : svgText) hash = (hash ^ c) * 1099511628211ull;
  return hash;
}

std::filesystem::path SpriteDiskCache::File(const std::string& name, int drawnW, int drawnH) const {
  // "coin" drawn at 64 × 32 becomes coin-64x32.argb, and its size step 64 becomes coin-64x0.argb.
  return folder_ / (name + "-" + std::to_string(drawnW) + "x" + std::to_string(drawnH) + ".argb");
}

std::optional<SpriteDiskCache::Reader> SpriteDiskCache::Open(const std::string& name, int drawnW, int drawnH,
                                                             uint64_t key) const {
  if (!enabled() || !SafeName(name) || !FitsDrawn(drawnW, drawnH)) return std::nullopt;
  Reader reader;
  reader.in_.open(File(name, drawnW, drawnH), std::ios::binary);
  Header header;
  // A file that is absent fails here too, as does one shorter than the header.
  if (!reader.in_.read(reinterpret_cast<char*>(&header), sizeof header)) return std::nullopt;
  const int w = static_cast<int>(header.width), h = static_cast<int>(header.height);
  if (header.magic != kMagic || header.version != kVersion || header.key != key || !Fits(w, h)) return std::nullopt;
  reader.w_ = w;
  reader.h_ = h;
  reader.opaque_ = (header.flags & kOpaque) != 0;
  return reader;
}

// Works once per Reader and not after Part, since it starts wherever the stream stands.
bool SpriteDiskCache::Reader::Pixels(void* pixels, int pitch) {
  const std::streamsize row = static_cast<std::streamsize>(w_) * 4;
  for (int y = 0; y < h_; ++y)
    if (!in_.read(static_cast<char*>(pixels) + static_cast<std::ptrdiff_t>(y) * pitch, row)) return false;
  return in_.peek() == std::ifstream::traits_type::eof();  // nothing more: the file is whole
}

bool SpriteDiskCache::Reader::Part(void* pixels, int pitch, int x, int y, int w, int h) {
  if (x < 0 || y < 0 || w <= 0 || h <= 0 || x + w > w_ || y + h > h_) return false;
  // For 100 × 50 pixels: 32 + 100 × 50 × 4 = 20032 bytes.
  const std::streamoff whole = static_cast<std::streamoff>(sizeof(Header)) + std::streamoff{w_} * h_ * 4;
  if (!in_.seekg(0, std::ios::end) || in_.tellg() != whole) return false;
  for (int row = 0; row < h; ++row) {
    // In a raster 100 wide, the part at (10, 2) starts at 32 + (2 × 100 + 10) × 4 = 872.
    in_.seekg(static_cast<std::streamoff>(sizeof(Header)) + (std::streamoff{y + row} * w_ + x) * 4);
    if (!in_.read(static_cast<char*>(pixels) + static_cast<std::ptrdiff_t>(row) * pitch, std::streamsize{w} * 4)) return false;
  }
  return true;
}

void SpriteDiskCache::Write(const std::string& name, int drawnW, int drawnH, uint64_t key, int w, int h,
                            const void* pixels, int pitch, bool opaque) {
  if (!enabled() || !SafeName(name) || !FitsDrawn(drawnW, drawnH) || !Fits(w, h)) return;
  std::error_code error;
  std::filesystem::create_directories(folder_, error);
  const std::filesystem::path file = File(name, drawnW, drawnH);
  std::filesystem::path part = file;
  // The process id keeps two running games from writing into the same temporary file.
  part += ".part" + std::to_string(getpid());
  bool written = false;
  {
    std::ofstream out(part, std::ios::binary | std::ios::trunc);
    Header header;
    header.width = static_cast<uint32_t>(w);
    header.height = static_cast<uint32_t>(h);
    header.key = key;
    header.flags = opaque ? kOpaque : 0;
    out.write(reinterpret_cast<const char*>(&header), sizeof header);
    for (int y = 0; y < h && out; ++y)
      out.write(static_cast<const char*>(pixels) + static_cast<std::ptrdiff_t>(y) * pitch, static_cast<std::streamsize>(w) * 4);
    // Flushed before the check, so a full disk shows up here; the block's end closes the file
    // before the rename.
    written = static_cast<bool>(out.flush());
  }
  // A whole file or none: readers never see one half written.
  if (written) std::filesystem::rename(part, file, error);
  if (!written || error) {
    std::filesystem::remove(part, error);
    if (!reported_)
      engine::Log::Warning("sprite cache: cannot write " + folder_.string() + "; pictures are rasterised at each start");
    reported_ = true;
  }
}

}  // namespace platform
