// The arrays the entity lists keep their records in: chunks that never
// move an element once it is in.
#ifndef NORVALE_STANDIN_CHUNKED_ARRAY_H
#define NORVALE_STANDIN_CHUNKED_ARRAY_H

#include <cstddef>
#include <memory>
#include <vector>

namespace standin {

// An append-only array in chunks that grow from 16 to 4096 elements: no
// element ever moves, growth never holds two copies, and a short list (a
// block of three lines) stays small.
template <class T>
class ChunkedArray {
 public:
  std::size_t size() const { return size_; }
  const T& operator[](std::size_t i) const { return at(i); }
  T& operator[](std::size_t i) { return at(i); }

  void push_back(const T& value) {
    if (size_ == capacity_) {
      std::size_t room = chunkSize(chunks_.size());
      chunks_.emplace_back(new T[room]);
      capacity_ += room;
    }
    at(size_) = value;
    ++size_;
  }

  void clear() {
    chunks_.clear();
    size_ = 0;
    capacity_ = 0;
  }
  // The room stays for the next push_back.
  void pop_back() { --size_; }

  std::size_t capacity() const { return capacity_; }

 private:
  static constexpr std::size_t kFirst = 16;
  static constexpr int kGrowing = 9;  // chunks of 16, 32, ... 4096
  static constexpr std::size_t kLast = kFirst << (kGrowing - 1);
  static constexpr std::size_t kGrowingTotal = kFirst * ((std::size_t{1} << kGrowing) - 1);

  static std::size_t chunkSize(std::size_t chunk) {
    return chunk < kGrowing ? kFirst << chunk : kLast;
  }

  T& at(std::size_t i) const {
    if (i >= kGrowingTotal) {
      std::size_t rest = i - kGrowingTotal;
      return chunks_[kGrowing + rest / kLast][rest % kLast];
    }
    std::size_t chunk = 0;
    std::size_t start = 0;
    while (i >= start + (kFirst << chunk)) {
      start += kFirst << chunk;
      ++chunk;
    }
    return chunks_[chunk][i - start];
  }

  std::vector<std::unique_ptr<T[]>> chunks_;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
};

}  // namespace standin

#endif
