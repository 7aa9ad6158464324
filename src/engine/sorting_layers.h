#pragma once
// World drawing is ordered by named layers first, then by each renderer's order within its
// layer. The layer list is set once at start-up from the content's sorting_layers.json; it
// always holds "Default".
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SortingLayers {
 public:
  // Replaces the list, back to front. "Default" is put first when missing.
  static void Set(std::vector<std::string> names);
  static const std::vector<std::string>& names();
  // Sets the list from a file {"sortingLayers": ["Default", ...]}; a missing file keeps the
  // list as it is, a broken one too, with one line naming the file and field.
  static bool LoadFile(const std::string& path);
  // Position of the layer in the list; an unknown name counts as "Default" (logged once).
  static int IndexOf(std::string_view name);
};

}  // namespace engine
