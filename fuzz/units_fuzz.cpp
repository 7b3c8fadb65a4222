// Length texts and numbers from arbitrary bytes, in every notation. Beside
// the sanitizers it checks the value's promises: a refused text leaves the
// number alone, an accepted one reads back the same from its normal form,
// and a number in range is stored as a text that reads back as it.
//
// The whole input is the text; its first eight bytes are also the number
// (zero-padded), its last two the precision, and the parity of its length
// the automatic-precision flag.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "length_value.h"

namespace {

using norvale::kLargestLength;
using norvale::LengthValue;

void require(bool holds) {
  if (!holds) std::abort();
}

bool knownNotation(std::int32_t notation) { return notation >= 0 && notation <= 3; }

// The text reads back as the stored number and is already in normal form.
void requireReadsBack(const LengthValue& length) {
  LengthValue again;
  again.notation = length.notation;
  again.text = length.text;
  require(again.parse());
  require(again.value == length.value);
  require(again.text == length.text);
}

void parseOnly(std::int32_t notation, std::string_view text) {
  LengthValue length;
  length.notation = notation;
  length.value = -7.0;
  length.text.assign(text.data(), text.size());
  if (!length.parse()) {
    require(length.value == -7.0);
    return;
  }
  require(length.value >= 0.0);
  requireReadsBack(length);
}

void setText(std::int32_t notation, std::int32_t precision, std::int16_t automatic,
             std::string_view text) {
  LengthValue length;
  length.automaticPrecision = automatic;
  require(length.initialize(notation, precision, 0.0));
  if (!length.setText(text)) return;
  require(length.value >= 0.0 && length.value <= kLargestLength);
  if (knownNotation(notation)) requireReadsBack(length);
}

void setValue(std::int32_t notation, std::int32_t precision, std::int16_t automatic,
              double number) {
  LengthValue length;
  length.automaticPrecision = automatic;
  const bool inRange = number >= 0.0 && number <= kLargestLength;
  require(length.initialize(notation, precision, number) == inRange);
  if (!inRange) {
    require(length.text.empty());
    return;
  }
  require(length.value >= 0.0 && length.value <= kLargestLength);
  if (knownNotation(notation)) requireReadsBack(length);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  double number = 0.0;
  if (size > 0) std::memcpy(&number, data, size < sizeof number ? size : sizeof number);
  std::int16_t precision = 0;
  if (size >= sizeof precision)
    std::memcpy(&precision, data + size - sizeof precision, sizeof precision);
  // Mostly the precisions people use; the whole 16-bit range now and then.
  if ((precision & 0x4000) == 0) precision = static_cast<std::int16_t>(precision % 64);
  const std::int16_t automatic = size % 2 == 0 ? 1 : 0;

  for (std::int32_t notation : {0, 1, 2, 3, 7, -1}) {
    parseOnly(notation, text);
    setText(notation, precision, automatic, text);
    setValue(notation, precision, automatic, number);
    // The same number brought into range, so that most inputs are formatted.
    if (std::isfinite(number))
      setValue(notation, precision, automatic, std::fmod(std::fabs(number), kLargestLength));
  }
  return 0;
}
