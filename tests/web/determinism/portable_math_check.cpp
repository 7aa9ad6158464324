// The engine's portable math in the WebAssembly build, under Node.js: the same table of
// results to the bit as the native test (tests/engine/portable_math_cases.h). Prints each
// result that differs and exits 1 if any did.
#include <cinttypes>
#include <cstdio>
#include <iterator>

#include "engine/portable_math_cases.h"

namespace {

template <class Bits, class Cases>
int Differing(const Cases& cases) {
  const int width = 2 * sizeof(Bits);
  int failed = 0;
  for (const auto& c : cases) {
    const Bits got = portable_math_cases::BitsOf<Bits>(portable_math_cases::Apply(c.f, c.x, c.y));
    if (got == c.bits) continue;
    ++failed;
    std::printf("FAIL %s(%a, %a): %0*" PRIx64 ", expected %0*" PRIx64 "\n", portable_math_cases::Name(c.f),
                static_cast<double>(c.x), static_cast<double>(c.y), width, uint64_t{got}, width, uint64_t{c.bits});
  }
  return failed;
}

}  // namespace

int main() {
  const int failed = Differing<uint64_t>(portable_math_cases::kDoubles) + Differing<uint32_t>(portable_math_cases::kFloats);
  const size_t total = std::size(portable_math_cases::kDoubles) + std::size(portable_math_cases::kFloats);
  std::printf("portable math: %zu results, %d differ\n", total, failed);
  return failed ? 1 : 0;
}
