// Nodes from a pool (from the heap under AddressSanitizer), a ledger of the live ones in checked
// mode, argument lists watched for their release, and acutNewRb, acutRelRb and acutBuildList.
#include "result_buffers.h"

#include <climits>
#include <cstdarg>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <memory>
#include <unordered_map>

#include "host_api.h"

namespace standin {
namespace {

struct Ledger {
  bool checked = false;
  std::size_t sequence = 0;
  std::unordered_map<const resbuf*, std::size_t> live;  // checked mode only
  // Nodes of the argument lists of the calls now running, and whether the
  // handler released them.
  std::unordered_map<const resbuf*, bool> arguments;
  // Addresses of those nodes lie within these bounds: a node outside them
  // needs no look-up on release.
  std::uintptr_t argumentsLow = UINTPTR_MAX;
  std::uintptr_t argumentsHigh = 0;
  bool lastArgumentsReleased = false;
  std::vector<std::string> problems;
};

Ledger& ledger() {
  static Ledger instance;
  return instance;
}

bool mayBeArgument(const Ledger& l, const resbuf* node) {
  auto at = reinterpret_cast<std::uintptr_t>(node);
  return at >= l.argumentsLow && at <= l.argumentsHigh;
}

// Under AddressSanitizer every node comes from the heap, so that a node used
// after its release, released twice or leaked is reported where it happens.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define NORVALE_NODES_FROM_HEAP
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define NORVALE_NODES_FROM_HEAP
#endif
#ifdef NORVALE_NODES_FROM_HEAP
constexpr bool kPooledNodes = false;
#else
constexpr bool kPooledNodes = true;
#endif

// Released nodes, linked through `next`, taken again before new ones are
// carved from a chunk: an import builds and releases a list per entity,
// and this keeps those off the heap.
class NodePool {
 public:
  resbuf* take() {
    if (!kPooledNodes) return new resbuf{};
    if (free_ == nullptr) grow();
    resbuf* node = free_;
    free_ = node->rbnext;
    *node = resbuf{};
    return node;
  }

  void give(resbuf* node) {
    if (!kPooledNodes) {
      delete node;
      return;
    }
    node->rbnext = free_;
    free_ = node;
  }

 private:
  static constexpr std::size_t kChunk = 1024;

  void grow() {
    chunks_.emplace_back(new resbuf[kChunk]);
    resbuf* chunk = chunks_.back().get();
    for (std::size_t i = kChunk; i-- > 0;) give(&chunk[i]);
  }

  std::vector<std::unique_ptr<resbuf[]>> chunks_;
  resbuf* free_ = nullptr;
};

// Never destroyed: lists may still be released while statics are torn down.
NodePool& pool() {
  static NodePool* instance = new NodePool;
  return *instance;
}

constexpr bool inRange(int code, int low, int high) { return code >= low && code <= high; }

constexpr ValueKind kindOf(int c) {
  switch (c) {
    case RTREAL:
    case 5004:  // angle
    case 5008:  // orientation
      return ValueKind::Real;
    case RTPOINT:
    case RT3DPOINT:
      return ValueKind::Point;
    case RTSHORT:
      return ValueKind::Short;
    case RTLONG:
      return ValueKind::Long;
    case RTSTR:
    case RTDXF0:
      return ValueKind::Text;
    default:
      break;
  }
  if (c >= 5000) return ValueKind::None;
  if (inRange(c, 0, 9) || inRange(c, 100, 109) || inRange(c, 300, 369) || inRange(c, 390, 399) ||
      inRange(c, 410, 419) || inRange(c, 430, 439) || inRange(c, 470, 481) || c == 999 ||
      inRange(c, 1000, 1009))
    return ValueKind::Text;
  if (inRange(c, 10, 17) || inRange(c, 110, 112) || inRange(c, 210, 210) || inRange(c, 1010, 1013))
    return ValueKind::Point;
  if (inRange(c, 18, 59) || inRange(c, 110, 149) || inRange(c, 210, 239) || inRange(c, 460, 469) ||
      inRange(c, 1014, 1059))
    return ValueKind::Real;
  if (inRange(c, 60, 79) || inRange(c, 170, 179) || inRange(c, 270, 289) || inRange(c, 290, 299) ||
      inRange(c, 370, 389) || inRange(c, 400, 409) || inRange(c, 1060, 1070))
    return ValueKind::Short;
  if (inRange(c, 90, 99) || inRange(c, 420, 429) || inRange(c, 440, 459) || c == 1071)
    return ValueKind::Long;
  return ValueKind::None;
}

constexpr std::array<ValueKind, kKindedCodes> kindTable() {
  std::array<ValueKind, kKindedCodes> kinds{};
  for (int c = 0; c < kKindedCodes; ++c) kinds[static_cast<std::size_t>(c)] = kindOf(c);
  return kinds;
}

resbuf* allocate(int typeCode) {
  resbuf* node = pool().take();
  node->restype = static_cast<std::int16_t>(typeCode);
  Ledger& l = ledger();
  ++l.sequence;
  if (l.checked) l.live.emplace(node, l.sequence);
  return node;
}

void freeNode(resbuf* node) {
  if (valueKindOf(node->restype) == ValueKind::Text) std::free(node->resval.rstring);
  pool().give(node);
}

}  // namespace

const std::array<ValueKind, kKindedCodes> kValueKinds = kindTable();

wchar_t* copyText(const wchar_t* text) {
  std::size_t n = std::wcslen(text) + 1;
  auto* copy = static_cast<wchar_t*>(std::malloc(n * sizeof(wchar_t)));
  if (copy != nullptr) std::wmemcpy(copy, text, n);
  return copy;
}

resbuf* newNode(int typeCode) {
  resbuf* node = pool().take();
  node->restype = static_cast<std::int16_t>(typeCode);
  return node;
}

resbuf* newTextNode(int typeCode, const std::wstring& text) {
  resbuf* node = newNode(typeCode);
  node->resval.rstring = copyText(text.c_str());
  return node;
}

void freeChain(resbuf* list) {
  while (list != nullptr) {
    resbuf* next = list->rbnext;
    freeNode(list);
    list = next;
  }
}

void beginArguments(resbuf* list) {
  Ledger& l = ledger();
  for (resbuf* n = list; n != nullptr; n = n->rbnext) {
    l.arguments[n] = false;
    auto at = reinterpret_cast<std::uintptr_t>(n);
    if (at < l.argumentsLow) l.argumentsLow = at;
    if (at > l.argumentsHigh) l.argumentsHigh = at;
  }
}

void endArguments(resbuf* list) {
  Ledger& l = ledger();
  auto head = l.arguments.find(list);
  l.lastArgumentsReleased = head != l.arguments.end() && head->second;
  for (resbuf* n = list; n != nullptr; n = n->rbnext) l.arguments.erase(n);
  if (l.arguments.empty()) {
    l.argumentsLow = UINTPTR_MAX;
    l.argumentsHigh = 0;
  }
  freeChain(list);
}

bool lastArgumentsReleased() { return ledger().lastArgumentsReleased; }

void setChecked(bool on) {
  Ledger& l = ledger();
  l.checked = on;
  l.live.clear();
}

bool checked() { return ledger().checked; }

std::size_t allocationMark() { return ledger().sequence + 1; }

void reportLeaksSince(std::size_t mark, const std::string& where) {
  Ledger& l = ledger();
  if (!l.checked) return;
  std::size_t leaked = 0;
  for (auto it = l.live.begin(); it != l.live.end();) {
    if (it->second >= mark) {
      ++leaked;
      it = l.live.erase(it);  // reported once; the memory is the module's loss
    } else {
      ++it;
    }
  }
  if (leaked > 0)
    l.problems.push_back(std::to_string(leaked) + " result-buffer node(s) leaked by " + where);
}

std::vector<std::string> takeProblems() {
  std::vector<std::string> out;
  out.swap(ledger().problems);
  return out;
}

}  // namespace standin

using standin::ValueKind;

resbuf* acutNewRb(int typeCode) { return standin::allocate(typeCode); }

int acutRelRb(resbuf* list) {
  standin::Ledger& l = standin::ledger();
  bool argumentsAgain = false;
  int status = RTNORM;
  while (list != nullptr) {
    auto argument = mayBeArgument(l, list) ? l.arguments.find(list) : l.arguments.end();
    if (argument != l.arguments.end()) {
      // The host reclaims argument nodes when the call ends.
      argumentsAgain = argumentsAgain || argument->second;
      argument->second = true;
      list = list->rbnext;
    } else if (l.checked && l.live.erase(list) == 0) {
      // Not ours or already freed: touching it would corrupt the heap.
      l.problems.push_back("result-buffer node released twice or never made by the host");
      status = RTERROR;
      break;
    } else {
      resbuf* next = list->rbnext;
      standin::freeNode(list);
      list = next;
    }
  }
  if (argumentsAgain) l.problems.push_back("argument list released twice");
  return status;
}

resbuf* acutBuildList(int typeCode, ...) {
  std::va_list args;
  va_start(args, typeCode);
  resbuf* head = nullptr;
  resbuf** tail = &head;
  bool ok = true;
  for (int code = typeCode; code != 0 && ok; code = va_arg(args, int)) {
    if (code < SHRT_MIN || code > SHRT_MAX) {
      ok = false;
      break;
    }
    resbuf* node = standin::allocate(code);
    *tail = node;
    tail = &node->rbnext;
    switch (standin::valueKindOf(code)) {
      case ValueKind::Real:
        node->resval.rreal = va_arg(args, double);
        break;
      case ValueKind::Point: {
        const double* p = va_arg(args, const double*);
        if (p == nullptr) {
          ok = false;
          break;
        }
        std::memcpy(node->resval.rpoint, p, sizeof node->resval.rpoint);
        break;
      }
      case ValueKind::Short: {
        int v = va_arg(args, int);
        // A 16-bit group cannot hold it; the list cannot be built.
        if (v < SHRT_MIN || v > SHRT_MAX) ok = false;
        node->resval.rint = static_cast<std::int16_t>(v);
        break;
      }
      case ValueKind::Long:
        node->resval.rlong = va_arg(args, int);
        break;
      case ValueKind::Text: {
        const wchar_t* text = va_arg(args, const wchar_t*);
        if (text == nullptr) {
          ok = false;
          break;
        }
        node->resval.rstring = standin::copyText(text);
        break;
      }
      case ValueKind::None:
        if (code != RTLB && code != RTLE && code != RTNIL && code != RTT && code != RTNONE)
          ok = false;
        break;
    }
  }
  va_end(args);
  if (!ok) {
    acutRelRb(head);
    return nullptr;
  }
  return head;
}
