/*
 * Keeps the ordered list of layer names and turns a name into its position there. LoadFile checks
 * a whole file before handing its names to Set, which replaces the list; IndexOf then searches
 * whatever list is current.
 */
#include "engine/sorting_layers.h"

#include <algorithm>
#include <filesystem>
#include <set>

#include "engine/json.h"
#include "engine/log.h"
#include "engine/world.h"

namespace engine {
namespace {
std::vector<std::string>& Layers() {
  static PerWorld<std::vector<std::string>> layers{std::vector<std::string>{"Default"}};
  return layers();
}
}  // namespace

void SortingLayers::Set(std::vector<std::string> names) {
  // A listed Default keeps its place; otherwise the rest move up by one: Back, Front becomes
  // Default 0, Back 1, Front 2.
  if (std::ranges::find(names, std::string("Default")) == names.end()) names.insert(names.begin(), "Default");
  Layers() = std::move(names);
}

const std::vector<std::string>& SortingLayers::names() { return Layers(); }

bool SortingLayers::LoadFile(const std::string& path) {
  std::error_code ec;
  // With an error code this does not throw; a path that cannot be checked counts as missing.
  if (!std::filesystem::exists(path, ec)) return true;
  Result<Json> json = LoadJsonFile(path);
  if (!json) {
    Log::Warning(json.error());
    return false;
  }
  auto list = json->is_object() ? json->find("sortingLayers") : json->end();
  if (!json->is_object() || list == json->end() || !list->is_array()) {
    Log::Warning(path + ": sortingLayers: expected a list of layer names; the layers stay as they were");
    return false;
  }
  // Gathered aside, so a bad entry halfway through leaves the current list untouched.
  std::vector<std::string> names;
  for (const Json& name : *list) {
    if (!name.is_string() || name.get<std::string>().empty()) {
      Log::Warning(path + ": sortingLayers: " + DescribeJson(name) + " is not a layer name; the layers stay as they were");
      return false;
    }
    names.push_back(name.get<std::string>());
  }
  Set(std::move(names));
  return true;
}

int SortingLayers::IndexOf(std::string_view name) {
  const auto& layers = Layers();
  for (size_t i = 0; i < layers.size(); ++i)
    if (layers[i] == name) return static_cast<int>(i);
  static PerWorld<std::set<std::string, std::less<>>> reported;
  // The insert succeeds only the first time a name is seen, which keeps a renderer asking
  // repeatedly from filling the log.
  if (reported().insert(std::string(name)).second)
    Log::Warning("Unknown sorting layer " + std::string(name) + ", drawing it as Default");
  return 0;
}

}  // namespace engine
