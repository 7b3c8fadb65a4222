// The groups of the one object being read (an entity, a table record), the
// last value of each code kept: what an object reader asks for when the
// object ends.
#ifndef NORVALE_STANDIN_DXF_OBJECT_H
#define NORVALE_STANDIN_DXF_OBJECT_H

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "dxf_groups.h"

namespace standin::dxf {

class ObjectGroups {
 public:
  // Codes from 0 to this are kept; extended data (1000 on) is not.
  static constexpr int kCodes = 1000;

  ObjectGroups() : texts_(new std::string[kCodes]), numbers_(new Slot[kCodes]) {}

  // A new object of this type, begun on `line`.
  void begin(std::string_view type, long line) {
    type_.assign(type);
    line_ = line;
    ++stamp_;
  }
  void add(const Group& g) {
    if (g.code < 0 || g.code >= kCodes) return;
    Slot& slot = numbers_[static_cast<std::size_t>(g.code)];
    slot.stamp = stamp_;
    if (isNumber(valueKind(g.code)))
      slot.number = g.number;
    else
      texts_[static_cast<std::size_t>(g.code)].assign(g.text);
  }

  const std::string& type() const { return type_; }
  long line() const { return line_; }
  bool has(int code) const {
    return code >= 0 && code < kCodes && numbers_[static_cast<std::size_t>(code)].stamp == stamp_;
  }
  double real(int code, double otherwise = 0) const {
    return has(code) ? numbers_[static_cast<std::size_t>(code)].number : otherwise;
  }
  long integer(int code, long otherwise = 0) const {
    if (!has(code)) return otherwise;
    double n = numbers_[static_cast<std::size_t>(code)].number;
    return n >= -2147483648.0 && n <= 2147483647.0 ? static_cast<long>(n) : otherwise;
  }
  // Empty when the object has no such group.
  std::string_view text(int code) const {
    return has(code) ? std::string_view(texts_[static_cast<std::size_t>(code)])
                     : std::string_view();
  }

 private:
  struct Slot {
    double number = 0;
    std::uint32_t stamp = 0;
  };
  std::string type_;
  long line_ = 0;
  std::uint32_t stamp_ = 1;
  std::unique_ptr<std::string[]> texts_;
  std::unique_ptr<Slot[]> numbers_;
};

}  // namespace standin::dxf

#endif
