/*
 * Finds content files by name and reads picture sizes. Nothing is scanned until the first lookup:
 * Built() then walks the folders once and fills the Index, which later lookups share. Sprite()
 * adds a size to that index the first time a picture is asked for, reading just the head of the
 * file. SetRoot() throws the index away, so the next lookup scans the new root. Root and index are
 * both held in a PerWorld.
 */
#include "engine/resources.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <system_error>

#include "engine/log.h"
#include "engine/templates.h"
#include "engine/world.h"

#ifndef CHIPFALL_CONTENT_DIR
#define CHIPFALL_CONTENT_DIR "content"
#endif

namespace engine {
namespace fs = std::filesystem;

namespace {
using NameMap = std::map<std::string, std::string, std::less<>>;  // name -> file

// byKind is indexed by ResourceKind's numeric value, so its 5 must grow with that enum. The maps
// compare with std::less<>, which lets a string_view be looked up without building a string.
struct Index {
  bool built = false;
  std::array<NameMap, 5> byKind;
  std::vector<std::string> pages;
  std::vector<std::string> problems;
  std::map<std::string, SpriteInfo, std::less<>> sprites;  // sizes read so far
};

std::string& Root() {
  static PerWorld<std::string> root{CHIPFALL_CONTENT_DIR};
  return root();
}

Index& State() {
  static PerWorld<Index> index;
  return index();
}

// Extensions are written in lower case because Scan lowers a file's own before comparing. A null
// fills the second place where a kind has a single extension.
struct Folder {
  const char* dir;
  ResourceKind kind;
  std::array<const char*, 2> extensions;
};
// The order matters for the two Template rows: templates/ is scanned first, so a page of the same
// name loses to it.
constexpr Folder kFolders[] = {
    {"sprites", ResourceKind::Sprite, {".svg", ".png"}},
    {"sounds", ResourceKind::Sound, {".wav", ".ogg"}},
    {"clips", ResourceKind::Clip, {".json", nullptr}},
    {"templates", ResourceKind::Template, {".json", nullptr}},
    {"pages", ResourceKind::Template, {".json", nullptr}},
    {"scenes", ResourceKind::Scene, {".json", nullptr}},
};

const char* KindWord(ResourceKind kind) {
  switch (kind) {
    case ResourceKind::Sprite: return "sprite";
    case ResourceKind::Sound: return "sound";
    case ResourceKind::Clip: return "clip";
    case ResourceKind::Template: return "template";
    case ResourceKind::Scene: return "scene";
  }
  return "resource";
}

void Scan(Index& index) {
  for (const Folder& folder : kFolders) {
    fs::path dir = fs::path(Root()) / folder.dir;
    std::error_code ec;
    // A missing folder is no error; that kind just has no names from it.
    if (!fs::is_directory(dir, ec)) continue;
    std::vector<fs::path> files;
    for (auto it = fs::recursive_directory_iterator(dir, fs::directory_options::skip_permission_denied, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
      if (!it->is_regular_file(ec)) continue;
      std::string ext = it->path().extension().string();
      std::ranges::transform(ext, ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
      for (const char* wanted : folder.extensions)
        if (wanted && ext == wanted) files.push_back(it->path());
    }
    std::ranges::sort(files);  // the same winner on every machine when names clash
    NameMap& names = index.byKind[static_cast<size_t>(folder.kind)];
    for (const fs::path& file : files) {
      std::string name = file.stem().string();
      // emplace leaves an existing entry alone, so `at` then points at the earlier file, which the
      // warning names as the one in use. A page that loses this way isn't listed in pages either.
      auto [at, added] = names.emplace(name, file.string());
      if (!added) {
        std::string line = std::string("Two ") + KindWord(folder.kind) + " files are named \"" + name + "\": " +
                           at->second + " and " + file.string() + "; using the first";
        Log::Warning(line);
        index.problems.push_back(std::move(line));
        continue;
      }
      if (std::string_view(folder.dir) == "pages") index.pages.push_back(name);
    }
  }
  // Files were sorted by path, not by name: pages/a/z.json comes before pages/b.json, yet z
  // belongs after b.
  std::ranges::sort(index.pages);
}

Index& Built() {
  Index& index = State();
  if (!index.built) {
    // Set before the scan, so a lookup made during it would get the index as far as it is filled
    // and not start another scan.
    index.built = true;
    Scan(index);
  }
  return index;
}

// "12", "12px", "9pt", "3mm"… in CSS pixels; nullopt for percentages and junk.
std::optional<float> SvgLength(const std::string& text) {
  char* end = nullptr;
  float v = std::strtof(text.c_str(), &end);
  // Written as !(v > 0) so that NaN is refused along with zero and negative lengths.
  if (end == text.c_str() || !(v > 0)) return std::nullopt;
  std::string unit(end);
  unit.erase(std::remove_if(unit.begin(), unit.end(), [](char c) { return c == ' '; }), unit.end());
  if (unit.empty() || unit == "px") return v;
  // CSS has 96 pixels and 72 points to the inch, so "12pt" gives 16.
  if (unit == "pt") return v * 96.0f / 72.0f;
  if (unit == "pc") return v * 16.0f;
  if (unit == "in") return v * 96.0f;
  if (unit == "cm") return v * 96.0f / 2.54f;
  if (unit == "mm") return v * 96.0f / 25.4f;
  return std::nullopt;
}

// Returns the quoted value of an attribute in the tag's text. The name must follow white space and
// be followed by '=', so "width" doesn't match inside "stroke-width"; a failed match moves on to
// the next occurrence. Either kind of quote will do, but the closing one must be the same.
std::optional<std::string> SvgAttribute(const std::string& tag, const std::string& attr) {
  size_t at = 0;
  while ((at = tag.find(attr, at)) != std::string::npos) {
    bool startsWord = at > 0 && (tag[at - 1] == ' ' || tag[at - 1] == '\n' || tag[at - 1] == '\t' || tag[at - 1] == '\r');
    size_t eq = tag.find_first_not_of(" \t\r\n", at + attr.size());
    if (startsWord && eq != std::string::npos && tag[eq] == '=') {
      size_t quote = tag.find_first_not_of(" \t\r\n", eq + 1);
      if (quote == std::string::npos || (tag[quote] != '"' && tag[quote] != '\'')) return std::nullopt;
      size_t close = tag.find(tag[quote], quote + 1);
      if (close == std::string::npos) return std::nullopt;
      return tag.substr(quote + 1, close - quote - 1);
    }
    at += attr.size();
  }
  return std::nullopt;
}

// Looks for the <svg> tag in the first 64 KiB only. Width and height win when both are usable;
// otherwise the viewBox fills in whichever is missing. With width="50" and viewBox="0 0 200 100"
// the size is 50 by 100.
std::optional<Vec2> SvgSize(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::string head(64 * 1024, '\0');
  in.read(head.data(), static_cast<std::streamsize>(head.size()));
  // Cut to what was really read; a file that can't be opened leaves an empty string and so no
  // size.
  head.resize(static_cast<size_t>(in.gcount()));
  size_t open = head.find("<svg");
  if (open == std::string::npos) return std::nullopt;
  size_t close = head.find('>', open);
  if (close == std::string::npos) return std::nullopt;
  std::string tag = head.substr(open, close - open);
  std::optional<float> w, h;
  if (auto a = SvgAttribute(tag, "width")) w = SvgLength(*a);
  if (auto a = SvgAttribute(tag, "height")) h = SvgLength(*a);
  if (w && h) return Vec2{*w, *h};
  if (auto box = SvgAttribute(tag, "viewBox")) {
    std::string s = *box;
    // A viewBox may separate its numbers with commas, at which strtof would stop.
    std::ranges::replace(s, ',', ' ');
    float v[4];
    const char* p = s.c_str();
    for (float& x : v) {
      char* end = nullptr;
      x = std::strtof(p, &end);
      if (end == p) return std::nullopt;
      p = end;
    }
    if (v[2] > 0 && v[3] > 0) return Vec2{w.value_or(v[2]), h.value_or(v[3])};
  }
  return std::nullopt;
}

// A PNG opens with 8 signature bytes, then the IHDR chunk: 4 bytes of length, 4 of type, then
// width at byte 16 and height at byte 20. These 24 bytes are all that is needed.
std::optional<Vec2> PngSize(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  unsigned char b[24] = {};
  in.read(reinterpret_cast<char*>(b), sizeof b);
  static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (in.gcount() != 24 || !std::equal(kSignature, kSignature + 8, b) || std::string_view(reinterpret_cast<char*>(b + 12), 4) != "IHDR")
    return std::nullopt;
  // PNG numbers are big-endian: bytes 0, 0, 1, 0 make 256. Putting them together by shifts gives
  // the same on any machine.
  auto be32 = [&](int at) {
    return static_cast<uint32_t>(b[at]) << 24 | static_cast<uint32_t>(b[at + 1]) << 16 | static_cast<uint32_t>(b[at + 2]) << 8 | b[at + 3];
  };
  uint32_t w = be32(16), h = be32(20);
  if (w == 0 || h == 0) return std::nullopt;
  return Vec2{static_cast<float>(w), static_cast<float>(h)};
}
}  // namespace

void Resources::SetRoot(std::string dir) {
  Root() = std::move(dir);
  // Destroys the cached SpriteInfo entries too, so pointers got from Sprite() must not be kept
  // across this call.
  State() = Index{};
  Templates::ClearCache();
}

const std::string& Resources::root() { return Root(); }

bool Resources::Has(ResourceKind kind, std::string_view name) {
  const NameMap& names = Built().byKind[static_cast<size_t>(kind)];
  return names.find(name) != names.end();
}

std::string Resources::Path(ResourceKind kind, std::string_view name) {
  const NameMap& names = Built().byKind[static_cast<size_t>(kind)];
  auto it = names.find(name);
  return it == names.end() ? std::string() : it->second;
}

std::vector<std::string> Resources::Names(ResourceKind kind) {
  std::vector<std::string> out;
  for (const auto& entry : Built().byKind[static_cast<size_t>(kind)]) out.push_back(entry.first);
  return out;
}

std::vector<std::string> Resources::PageNames() { return Built().pages; }
const std::vector<std::string>& Resources::problems() { return Built().problems; }

bool Resources::HasSprite(std::string_view name) { return Has(ResourceKind::Sprite, name); }

// The pointer leads into a std::map, whose entries stay put as others are added, so it lasts until
// SetRoot(). Only sizes that were read are kept; after a failure the next call tries the file
// again. A picture of 250 by 100 pixels measures 2.5 by 1 world units.
const SpriteInfo* Resources::Sprite(std::string_view name) {
  Index& index = Built();
  if (auto known = index.sprites.find(name); known != index.sprites.end()) return &known->second;
  std::string path = Path(ResourceKind::Sprite, name);
  if (path.empty()) return nullptr;
  bool png = fs::path(path).extension() == ".png" || fs::path(path).extension() == ".PNG";
  std::optional<Vec2> pixels = png ? PngSize(path) : SvgSize(path);
  if (!pixels) {
    Log::Warning(path + ": cannot read the picture's size" + (png ? "" : " (no width/height or viewBox on <svg>)"));
    return nullptr;
  }
  SpriteInfo info{path, *pixels, *pixels / kPixelsPerUnit};
  return &index.sprites.emplace(std::string(name), std::move(info)).first->second;
}

Object* Resources::Instantiate(std::string_view templateName, Object* parent) {
  Result<Object*> made = Templates::Instantiate(templateName, parent);
  if (!made) {
    Log::Error(made.error());
    return nullptr;
  }
  return *made;
}

}  // namespace engine
