/*
 * Supplies function objects under the std::ranges names that hand a whole range to the matching
 * iterator-pair algorithm. Projected and ProjectedLess fold the projection into the predicate or
 * comparison, and the constants at the end give the objects their public names. The version test
 * needs a standard header included before it, since that is what defines _LIBCPP_VERSION. Begin
 * and end must have the same type, as the classic algorithms require, so a range with a separate
 * sentinel type does not compile.
 */
#pragma once
// The std::ranges algorithms the game uses, for a standard library that has the ranges
// concepts but not yet the algorithms (the libc++ 13 that the WebAssembly compiler ships).
// The browser build includes this in every file ahead of the source; with a library that has
// them, it adds nothing. Each forwards to the classic algorithm with the projection applied,
// so results are the classic algorithm's.
#include <algorithm>
#include <functional>
#include <iterator>
#include <ranges>
#include <utility>

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 15000
namespace std::ranges {
namespace chipfall_compat {

// Wraps `pred` so that it sees proj(x) instead of x. Both are captured by reference: they are
// parameters of the calling operator(), so the result may be used only until that call returns.
// std::invoke also lets a pointer to member serve as the projection.
template <class Pred, class Proj>
auto Projected(Pred& pred, Proj& proj) {
  return [&](auto&& x) -> bool { return std::invoke(pred, std::invoke(proj, std::forward<decltype(x)>(x))); };
}

// Projects both sides before comparing, and holds its arguments by reference as Projected does.
// Sorting {3, 1, 2} with negation as the projection compares -3, -1 and -2, which gives {3, 2, 1}.
template <class Comp, class Proj>
auto ProjectedLess(Comp& comp, Proj& proj) {
  return [&](auto&& a, auto&& b) -> bool {
    return std::invoke(comp, std::invoke(proj, std::forward<decltype(a)>(a)), std::invoke(proj, std::forward<decltype(b)>(b)));
  };
}

// Gives the first element whose projection equals `value`, or the end when there is none. The
// iterator points into the caller's range, which must outlive it.
struct Find {
  template <class R, class T, class Proj = std::identity>
  auto operator()(R&& r, const T& value, Proj proj = {}) const {
    return std::find_if(std::ranges::begin(r), std::ranges::end(r),
                        [&](auto&& x) -> bool { return std::invoke(proj, x) == value; });
  }
};

struct FindIf {
  template <class R, class Pred, class Proj = std::identity>
  auto operator()(R&& r, Pred pred, Proj proj = {}) const {
    return std::find_if(std::ranges::begin(r), std::ranges::end(r), Projected(pred, proj));
  }
};

// False for an empty range.
struct AnyOf {
  template <class R, class Pred, class Proj = std::identity>
  bool operator()(R&& r, Pred pred, Proj proj = {}) const {
    return std::any_of(std::ranges::begin(r), std::ranges::end(r), Projected(pred, proj));
  }
};

// True for an empty range, as is AllOf.
struct NoneOf {
  template <class R, class Pred, class Proj = std::identity>
  bool operator()(R&& r, Pred pred, Proj proj = {}) const {
    return std::none_of(std::ranges::begin(r), std::ranges::end(r), Projected(pred, proj));
  }
};

struct AllOf {
  template <class R, class Pred, class Proj = std::identity>
  bool operator()(R&& r, Pred pred, Proj proj = {}) const {
    return std::all_of(std::ranges::begin(r), std::ranges::end(r), Projected(pred, proj));
  }
};

// Counts the elements whose projection equals `value`: 2 in {1, 2, 2} gives 2.
struct Count {
  template <class R, class T, class Proj = std::identity>
  auto operator()(R&& r, const T& value, Proj proj = {}) const {
    return std::count_if(std::ranges::begin(r), std::ranges::end(r),
                         [&](auto&& x) -> bool { return std::invoke(proj, x) == value; });
  }
};

// Needs random access iterators and a strict ordering: a comparison that is true for equal keys
// breaks std::sort. Elements with equal keys may end up in any order; use StableSort where their
// order matters. Returns nothing, so the call cannot be used for an end iterator.
struct Sort {
  template <class R, class Comp = std::ranges::less, class Proj = std::identity>
  void operator()(R&& r, Comp comp = {}, Proj proj = {}) const {
    std::sort(std::ranges::begin(r), std::ranges::end(r), ProjectedLess(comp, proj));
  }
};

struct StableSort {
  template <class R, class Comp = std::ranges::less, class Proj = std::identity>
  void operator()(R&& r, Comp comp = {}, Proj proj = {}) const {
    std::stable_sort(std::ranges::begin(r), std::ranges::end(r), ProjectedLess(comp, proj));
  }
};

// Of several equal largest elements the first wins: {2, 5, 5} gives index 1. An empty range gives
// its end, which must not be dereferenced.
struct MaxElement {
  template <class R, class Comp = std::ranges::less, class Proj = std::identity>
  auto operator()(R&& r, Comp comp = {}, Proj proj = {}) const {
    return std::max_element(std::ranges::begin(r), std::ranges::end(r), ProjectedLess(comp, proj));
  }
};

// The projection is applied to the elements only; `value` is already a key. The range must be
// sorted by the same comparison and projection. With {1, 2, 2, 4} and value 2 the result is index
// 3, the first element greater than 2.
struct UpperBound {
  template <class R, class T, class Comp = std::ranges::less, class Proj = std::identity>
  auto operator()(R&& r, const T& value, Comp comp = {}, Proj proj = {}) const {
    return std::upper_bound(std::ranges::begin(r), std::ranges::end(r), value,
                            [&](const T& v, auto&& x) -> bool { return std::invoke(comp, v, std::invoke(proj, x)); });
  }
};

// Returns the plain output iterator past the last result. `out` needs room for every element, or
// must be an inserter.
struct Transform {
  template <class R, class Out, class Fn, class Proj = std::identity>
  auto operator()(R&& r, Out out, Fn fn, Proj proj = {}) const {
    return std::transform(std::ranges::begin(r), std::ranges::end(r), out,
                          [&](auto&& x) { return std::invoke(fn, std::invoke(proj, x)); });
  }
};

// The projection decides what matches, but the whole element is overwritten with `to`, not just
// the projected part.
struct Replace {
  template <class R, class T, class U, class Proj = std::identity>
  void operator()(R&& r, const T& from, const U& to, Proj proj = {}) const {
    for (auto& x : r)
      if (std::invoke(proj, x) == from) x = to;
  }
};

}  // namespace chipfall_compat

// The objects hold no state, and as inline constants they can be defined in a header that many
// sources include.
inline constexpr chipfall_compat::Find find{};
inline constexpr chipfall_compat::FindIf find_if{};
inline constexpr chipfall_compat::AnyOf any_of{};
inline constexpr chipfall_compat::NoneOf none_of{};
inline constexpr chipfall_compat::AllOf all_of{};
inline constexpr chipfall_compat::Count count{};
inline constexpr chipfall_compat::Sort sort{};
inline constexpr chipfall_compat::StableSort stable_sort{};
inline constexpr chipfall_compat::MaxElement max_element{};
inline constexpr chipfall_compat::UpperBound upper_bound{};
inline constexpr chipfall_compat::Transform transform{};
inline constexpr chipfall_compat::Replace replace{};

}  // namespace std::ranges
#endif
