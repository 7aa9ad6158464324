#include "engine/sorting_layers.h"

#include <algorithm>
#include <set>

#include "engine/log.h"

namespace engine {
namespace {
std::vector<std::string>& Layers() {
  static std::vector<std::string> layers{"Default"};
  return layers;
}
}  // namespace

void SortingLayers::Set(std::vector<std::string> names) {
  if (std::ranges::find(names, std::string("Default")) == names.end()) names.insert(names.begin(), "Default");
  Layers() = std::move(names);
}

const std::vector<std::string>& SortingLayers::names() { return Layers(); }

int SortingLayers::IndexOf(std::string_view name) {
  const auto& layers = Layers();
  for (size_t i = 0; i < layers.size(); ++i)
    if (layers[i] == name) return static_cast<int>(i);
  static std::set<std::string, std::less<>> reported;
  if (reported.insert(std::string(name)).second)
    Log::Warning("Unknown sorting layer " + std::string(name) + ", drawing it as Default");
  return 0;
}

}  // namespace engine
