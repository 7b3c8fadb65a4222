// UNIT_VAL_TO_STR and UNIT_STR_TO_VAL: a length exchanged between the
// host's USERR1 (inches) and USERS1 (its text). The LISP caller learns the
// result from the variables; neither function releases its argument list.
#include <cstdlib>
#include <string>

#include "catalog.h"
#include "function_table.h"
#include "host_interface.h"
#include "length_value.h"

namespace norvale {
namespace {

constexpr std::int32_t kWrongArgumentType = 70;
const ACHAR* const kLengthVariable = L"USERR1";
const ACHAR* const kTextVariable = L"USERS1";

// Notation and precision from the first two arguments. Fewer than two
// arguments refuse silently; a wrong type refuses with message 70.
bool readNotationAndPrecision(const resbuf* arguments, std::int32_t& notation,
                              std::int32_t& precision) {
  if (arguments == nullptr || arguments->rbnext == nullptr) return false;
  const resbuf* second = arguments->rbnext;
  if (arguments->restype != RTSHORT || second->restype != RTSHORT) {
    printMessage(kWrongArgumentType);
    return false;
  }
  notation = arguments->resval.rint;
  precision = second->resval.rint;
  return true;
}

// Frees the text the host put into a node (the host allocates node texts
// with std::malloc) and clears the pointer.
void freeText(resbuf* node) {
  if (node == nullptr || node->restype != RTSTR || node->resval.rstring == nullptr) return;
  std::free(node->resval.rstring);
  node->resval.rstring = nullptr;
}

}  // namespace

std::int32_t unitValToStr() {
  LengthValue length;
  const resbuf* arguments = acedGetArgs();
  std::int32_t notation = 0;
  std::int32_t precision = 0;
  if (!readNotationAndPrecision(arguments, notation, precision)) return 0;
  // Only an integer third argument turns automatic precision on.
  std::int16_t automatic = 0;
  const resbuf* third = arguments->rbnext->rbnext;
  if (third != nullptr && third->restype == RTSHORT) automatic = third->resval.rint;

  resbuf* node = acutNewRb(RTREAL);
  if (node == nullptr || acedGetVar(kLengthVariable, node) != RTNORM) {
    releaseResultBuffer(&node);
    return 1;
  }
  length.automaticPrecision = automatic;
  // A refused number or notation leaves the text empty, and so USERS1.
  length.initialize(notation, precision, node->resval.rreal);
  releaseResultBuffer(&node);

  node = acutNewRb(RTSTR);
  if (node == nullptr) return 1;
  // The whole text: a cut one would read back as another length.
  std::wstring wide = toWide(length.text);
  node->resval.rstring = wide.data();
  acedSetVar(kTextVariable, node);
  node->resval.rstring = nullptr;  // ours, not the node's
  releaseResultBuffer(&node);
  return 1;
}

std::int32_t unitStrToVal() {
  LengthValue length;  // automatic precision stays on
  std::int32_t notation = 0;
  std::int32_t precision = 0;
  if (!readNotationAndPrecision(acedGetArgs(), notation, precision)) return 0;

  resbuf* node = acutNewRb(RTSTR);
  if (node == nullptr || acedGetVar(kTextVariable, node) != RTNORM) {
    freeText(node);
    releaseResultBuffer(&node);
    return 1;
  }
  // Not a length, or no text at all, leaves the number 0.
  length.initialize(notation, precision, 0.0);
  if (node->restype == RTSTR && node->resval.rstring != nullptr) {
    std::string narrow;
    toNarrow(node->resval.rstring, narrow);
    length.setText(narrow);
  }
  freeText(node);
  releaseResultBuffer(&node);

  node = acutNewRb(RTREAL);
  if (node == nullptr) return 1;
  node->resval.rreal = length.value;
  acedSetVar(kLengthVariable, node);
  releaseResultBuffer(&node);
  return 1;
}

}  // namespace norvale
