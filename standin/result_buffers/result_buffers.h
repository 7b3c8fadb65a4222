// The host's side of result-buffer lists: what kind of value a type code
// carries, copying and releasing lists, and the checked mode that reports a
// module's leaked or twice-released lists.
#ifndef NORVALE_STANDIN_RESULT_BUFFERS_H
#define NORVALE_STANDIN_RESULT_BUFFERS_H

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "host_types.h"

namespace standin {

enum class ValueKind : unsigned char { None, Real, Point, Short, Long, Text };

// Kinds of the codes 0 to RTT, looked up for every node of every list.
constexpr int kKindedCodes = RTT + 1;
extern const std::array<ValueKind, kKindedCodes> kValueKinds;

// The value kind of an RT code or a DXF group code; None for list markers,
// nil, T and codes that carry no value.
inline ValueKind valueKindOf(int typeCode) {
  return typeCode >= 0 && typeCode < kKindedCodes ? kValueKinds[typeCode] : ValueKind::None;
}

// A node made by the host, with a copy of `text` when given.
resbuf* newNode(int typeCode);
resbuf* newTextNode(int typeCode, const std::wstring& text);
// Frees one chain without any ledger bookkeeping (host-internal lists).
void freeChain(resbuf* list);
// malloc'ed copy of a wide text, as nodes hold them.
wchar_t* copyText(const wchar_t* text);

// Argument lists: the host owns them; a handler may release one (once) or
// keep it, and the host reclaims it when the call ends.
void beginArguments(resbuf* list);
void endArguments(resbuf* list);
// Whether the handler of the call that ended last released its argument
// list (false for a call without arguments).
bool lastArgumentsReleased();

// Checked mode: every node made for a module is tracked until released.
void setChecked(bool on);
bool checked();
// Nodes made since `mark` that are still alive count as leaks.
std::size_t allocationMark();
void reportLeaksSince(std::size_t mark, const std::string& where);
// Problems found so far (leaks, double releases); taking them clears them.
std::vector<std::string> takeProblems();

}  // namespace standin

#endif
