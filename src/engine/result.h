#pragma once
// A value or one error line. Loading authored data returns this so the caller can test it
// and log the line; nothing half-made ever comes back.
#include <cassert>
#include <string>
#include <utility>
#include <variant>

namespace engine {

struct Error {
  std::string line;  // "FILE: $.path: what was expected"
};

template <class T>
class Result {
 public:
  Result(T value) : v_(std::move(value)) {}  // NOLINT: a value converts like a success
  Result(Error error) : v_(std::move(error)) {}  // NOLINT

  bool ok() const { return v_.index() == 0; }
  explicit operator bool() const { return ok(); }
  T& value() {
    assert(ok() && "Result holds an error");
    return std::get<0>(v_);
  }
  const T& value() const {
    assert(ok() && "Result holds an error");
    return std::get<0>(v_);
  }
  T* operator->() { return &value(); }
  const T* operator->() const { return &value(); }
  T& operator*() { return value(); }
  const T& operator*() const { return value(); }
  // Empty on success.
  const std::string& error() const {
    static const std::string none;
    return ok() ? none : std::get<1>(v_).line;
  }

 private:
  std::variant<T, Error> v_;
};

}  // namespace engine

// TRY(declaration, expression): inside a function that returns a Result, evaluates the
// expression (a Result) and returns its error from the function when it holds one; otherwise
// the declaration takes the value:
//   TRY(const Json& root, ParseJson(text, file));
#define TRY(declaration, ...)                                                              \
  auto ENGINE_TRY_NAME(__LINE__) = (__VA_ARGS__);                                          \
  if (!ENGINE_TRY_NAME(__LINE__)) return ::engine::Error{ENGINE_TRY_NAME(__LINE__).error()}; \
  declaration = std::move(*ENGINE_TRY_NAME(__LINE__))
#define ENGINE_TRY_NAME(line) ENGINE_TRY_JOIN(tried_, line)
#define ENGINE_TRY_JOIN(a, b) a##b
