#include "engine/url.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "engine/log.h"
#include "engine/world.h"

namespace engine {
namespace {
PerWorld<Application::UrlHandler> g_handler;

constexpr std::array<std::string_view, 4> kAllowedSchemes = {"http", "https", "market", "itms-apps"};

bool SameLetters(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == y;
         });
}

// The refused text goes into the log, so it is cut short and kept on one line.
std::string Printable(std::string_view url) {
  constexpr size_t kMax = 120;
  std::string out;
  for (char c : url.substr(0, kMax)) {
    auto u = static_cast<unsigned char>(c);
    out += (u < 0x20 || u == 0x7f) ? '?' : c;
  }
  if (url.size() > kMax) out += "...";
  return out;
}
}  // namespace

bool Application::IsAllowedUrl(std::string_view url) {
  // Whitespace and control characters have no place in a link we hand to the system.
  for (char c : url) {
    auto u = static_cast<unsigned char>(c);
    if (u <= 0x20 || u == 0x7f) return false;
  }
  size_t sep = url.find("://");
  if (sep == std::string_view::npos || sep + 3 == url.size()) return false;
  std::string_view scheme = url.substr(0, sep);
  return std::ranges::any_of(kAllowedSchemes, [&](std::string_view s) { return SameLetters(scheme, s); });
}

bool Application::OpenURL(std::string_view url) {
  if (!IsAllowedUrl(url)) {
    Log::Warning("OpenURL refused \"" + Printable(url) + "\": only http, https, market and itms-apps links open");
    return false;
  }
  if (g_handler()) g_handler()(std::string(url));
  return true;
}

void Application::SetUrlHandler(UrlHandler handler) { g_handler() = std::move(handler); }

}  // namespace engine
