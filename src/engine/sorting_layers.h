#pragma once
// World drawing is ordered by named layers first, then by each renderer's order within its
// layer. The layer list is set once at start-up; it always holds "Default".
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SortingLayers {
 public:
  // Replaces the list, back to front. "Default" is put first when missing.
  static void Set(std::vector<std::string> names);
  static const std::vector<std::string>& names();
  // Position of the layer in the list; an unknown name counts as "Default" (logged once).
  static int IndexOf(std::string_view name);
};

}  // namespace engine
