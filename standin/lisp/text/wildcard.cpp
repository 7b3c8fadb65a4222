// The pattern split at commas outside sets, each alternative compiled into elements and matched
// backtracking to the last * only, so that matching stays linear in the text per run.
#include "wildcard.h"

#include <vector>

namespace standin::lisp {
namespace {

wchar_t fold(wchar_t c, bool ignoreCase) {
  return ignoreCase && c >= L'a' && c <= L'z' ? static_cast<wchar_t>(c - L'a' + L'A') : c;
}

bool isDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }
// Letters beyond ASCII count as letters: names hold few other characters.
bool isLetter(wchar_t c) {
  return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || c > 0x7f;
}

enum class Op { Literal, Digit, Letter, Other, One, Run, Set };

struct Element {
  explicit Element(Op o, wchar_t literal = 0) : op(o), c(literal) {}
  Op op;
  wchar_t c;
  bool negated = false;
  std::vector<std::pair<wchar_t, wchar_t>> ranges;  // of a set
};

// One alternative (no top-level commas) as elements.
std::vector<Element> compile(std::wstring_view p) {
  std::vector<Element> out;
  for (std::size_t i = 0; i < p.size(); ++i) {
    wchar_t c = p[i];
    switch (c) {
      case L'#':
        out.emplace_back(Op::Digit);
        break;
      case L'@':
        out.emplace_back(Op::Letter);
        break;
      case L'.':
        out.emplace_back(Op::Other);
        break;
      case L'?':
        out.emplace_back(Op::One);
        break;
      case L'*':
        if (out.empty() || out.back().op != Op::Run) out.emplace_back(Op::Run);
        break;
      case L'`':
        out.emplace_back(Op::Literal, i + 1 < p.size() ? p[++i] : c);
        break;
      case L'[': {
        Element set(Op::Set);
        std::size_t j = i + 1;
        if (j < p.size() && p[j] == L'~') {
          set.negated = true;
          ++j;
        }
        // A ] right at the start is a member; so is a - at either end.
        std::size_t first = j;
        for (; j < p.size() && (p[j] != L']' || j == first); ++j) {
          if (p[j] == L'-' && j > first && j + 1 < p.size() && p[j + 1] != L']' &&
              !set.ranges.empty()) {
            set.ranges.back().second = p[++j];
            continue;
          }
          set.ranges.emplace_back(p[j], p[j]);
        }
        i = j;  // at the ] (or past the end when there is none)
        out.push_back(std::move(set));
        break;
      }
      default:
        out.emplace_back(Op::Literal, c);
    }
  }
  return out;
}

bool matchesOne(const Element& e, wchar_t c, bool ignoreCase) {
  switch (e.op) {
    case Op::Literal:
      return fold(e.c, ignoreCase) == fold(c, ignoreCase);
    case Op::Digit:
      return isDigit(c);
    case Op::Letter:
      return isLetter(c);
    case Op::Other:
      return !isDigit(c) && !isLetter(c);
    case Op::One:
      return true;
    case Op::Set: {
      bool in = false;
      wchar_t f = fold(c, ignoreCase);
      for (const auto& [low, high] : e.ranges)
        if ((c >= low && c <= high) || (f >= fold(low, ignoreCase) && f <= fold(high, ignoreCase)))
          in = true;
      return in != e.negated;
    }
    case Op::Run:
      break;
  }
  return false;
}

// Runs backtrack to the last one seen only: linear in the text per run.
bool matches(std::wstring_view text, const std::vector<Element>& p, bool ignoreCase) {
  std::size_t t = 0;
  std::size_t e = 0;
  std::size_t runAt = SIZE_MAX;
  std::size_t resumeText = 0;
  while (t < text.size()) {
    if (e < p.size() && p[e].op == Op::Run) {
      runAt = e++;
      resumeText = t;
    } else if (e < p.size() && matchesOne(p[e], text[t], ignoreCase)) {
      ++e;
      ++t;
    } else if (runAt != SIZE_MAX) {
      e = runAt + 1;
      t = ++resumeText;
    } else {
      return false;
    }
  }
  while (e < p.size() && p[e].op == Op::Run) ++e;
  return e == p.size();
}

}  // namespace

bool wildcardMatch(std::wstring_view text, std::wstring_view pattern, bool ignoreCase) {
  std::size_t start = 0;
  bool inSet = false;
  std::size_t firstMember = 0;  // a ] there belongs to the set
  for (std::size_t i = 0; i <= pattern.size(); ++i) {
    if (i < pattern.size()) {
      wchar_t c = pattern[i];
      if (inSet) {
        if (c == L']' && i != firstMember) inSet = false;
        continue;
      }
      if (c == L'`') {
        if (i + 1 < pattern.size()) ++i;
        continue;
      }
      if (c == L'[') {
        inSet = true;
        firstMember = i + 1 < pattern.size() && pattern[i + 1] == L'~' ? i + 2 : i + 1;
        continue;
      }
      if (c != L',') continue;
    }
    std::wstring_view alternative = pattern.substr(start, i - start);
    bool negated = !alternative.empty() && alternative[0] == L'~';
    if (negated) alternative.remove_prefix(1);
    if (matches(text, compile(alternative), ignoreCase) != negated) return true;
    start = i + 1;
  }
  return false;
}

}  // namespace standin::lisp
