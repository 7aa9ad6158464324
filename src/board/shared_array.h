#pragma once
// A fixed-size table that copies share instead of duplicating, so a record's clone and the
// record see one grid. Every index is checked: a bad one throws std::out_of_range.
#include <array>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

template <class T, int N>
class SharedArray {
 public:
  SharedArray() : data_(std::make_shared<std::array<T, N>>()) {}
  explicit SharedArray(T fill) : SharedArray() { data_->fill(fill); }

  T& operator[](int64_t index) { return (*data_)[Checked(index)]; }
  const T& operator[](int64_t index) const { return (*data_)[Checked(index)]; }
  static constexpr int size() { return N; }
  bool SharedWith(const SharedArray& other) const { return data_ == other.data_; }
  const std::array<T, N>& values() const { return *data_; }
  std::array<T, N>& values() { return *data_; }

 private:
  static size_t Checked(int64_t index) {
    if (index < 0 || index >= N)
      throw std::out_of_range("index " + std::to_string(index) + " is outside 0.." + std::to_string(N - 1));
    return static_cast<size_t>(index);
  }
  std::shared_ptr<std::array<T, N>> data_;
};
