// The text conversions through the C library's multibyte functions in the host's locale, with
// printable ASCII passed straight; file names go to UTF-8 by hand.
#include "host_interface.h"

#include <climits>
#include <cstdint>
#include <cwchar>

namespace norvale {
namespace {

// Printable ASCII in the initial shift state converts to itself in every
// locale the host runs under; the shortcut keeps long imports off the
// locale machinery.
bool plainAscii(unsigned char c) { return c >= 0x20 && c < 0x7F; }

// Converts a text one character at a time.
class Widener {
 public:
  // Converts the character at `s` (n bytes left); returns the bytes used.
  std::size_t widen(const char* s, std::size_t n, ACHAR& out) {
    auto byte = static_cast<unsigned char>(*s);
    if (plainAscii(byte) && initial_) {
      out = static_cast<ACHAR>(byte);
      return 1;
    }
    std::size_t used = std::mbrtowc(&out, s, n, &state_);
    if (used == static_cast<std::size_t>(-1) || used == static_cast<std::size_t>(-2) || used == 0) {
      state_ = std::mbstate_t{};
      initial_ = true;
      out = static_cast<ACHAR>(byte);
      return 1;
    }
    initial_ = std::mbsinit(&state_) != 0;
    return used;
  }

 private:
  std::mbstate_t state_{};
  bool initial_ = true;  // mbsinit(&state_), kept as the state changes
};

}  // namespace

void releaseResultBuffer(resbuf** list) {
  if (list == nullptr || *list == nullptr) return;
  acutRelRb(*list);
  *list = nullptr;
}

std::wstring toWide(std::string_view text) {
  std::wstring out;
  out.reserve(text.size());
  Widener widener;
  std::size_t i = 0;
  while (i < text.size()) {
    ACHAR c;
    i += widener.widen(text.data() + i, text.size() - i, c);
    out.push_back(c);
  }
  return out;
}

std::size_t toWide(const char* text, ACHAR* out, std::size_t capacity) {
  if (capacity == 0) return 0;
  std::size_t n = 0;
  if (text != nullptr) {
    std::size_t left = std::char_traits<char>::length(text);
    Widener widener;
    while (left > 0 && n + 1 < capacity) {
      std::size_t used = widener.widen(text, left, out[n]);
      text += used;
      left -= used;
      ++n;
    }
  }
  out[n] = L'\0';
  return n;
}

bool toNarrow(std::wstring_view text, std::string& out) {
  out.clear();
  out.reserve(text.size());
  std::mbstate_t state{};
  char bytes[MB_LEN_MAX];
  bool whole = true;
  for (ACHAR c : text) {
    if (c > 0 && c < 0x7F && c >= 0x20 && std::mbsinit(&state)) {
      out.push_back(static_cast<char>(c));
      continue;
    }
    std::size_t used = std::wcrtomb(bytes, c, &state);
    if (used != static_cast<std::size_t>(-1)) {
      out.append(bytes, used);
    } else {
      state = std::mbstate_t{};
      // Unsigned, so that a negative 32-bit wchar_t is no byte either.
      if (static_cast<std::uint32_t>(c) < 0x100) {
        out.push_back(static_cast<char>(static_cast<unsigned char>(c)));
      } else {
        out.push_back('?');
        whole = false;
      }
    }
  }
  return whole;
}

bool toUtf8FileName(const ACHAR* text, std::string& out) {
  out.clear();
  for (; *text != L'\0'; ++text) {
    auto c = static_cast<unsigned long>(*text);
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (c >> 6)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
      if (c >= 0xD800 && c <= 0xDFFF) return false;
      out.push_back(static_cast<char>(0xE0 | (c >> 12)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c <= 0x10FFFF) {
      out.push_back(static_cast<char>(0xF0 | (c >> 18)));
      out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
      return false;
    }
  }
  return true;
}

}  // namespace norvale
