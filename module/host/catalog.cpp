// The catalog read afresh for each message: a number, blanks, then the text ('#' starts a
// comment line); the last line with the number wins, and its % signs print as themselves.
#include "catalog.h"

#include <climits>
#include <cstdio>
#include <cstring>
#include <string>

namespace norvale {
namespace {

ACHAR messageText[kTextLimit];  // module-wide: printMessage is not re-entrant

bool isBlank(char c) { return c == ' '; }
bool isWhiteSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Leading decimal integer of `s` (white space, sign, digits); none reads as
// 0, and a run too long for 32 bits saturates.
std::int32_t leadingInteger(const std::string& s, std::size_t from, std::size_t to) {
  std::size_t i = from;
  while (i < to && isWhiteSpace(s[i])) ++i;
  bool negative = false;
  if (i < to && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
  long long value = 0;
  for (; i < to && s[i] >= '0' && s[i] <= '9'; ++i) {
    value = value * 10 + (s[i] - '0');
    if (value > static_cast<long long>(INT32_MAX) + 1)
      value = static_cast<long long>(INT32_MAX) + 1;
  }
  if (negative) value = -value;
  if (value > INT32_MAX) value = INT32_MAX;
  return static_cast<std::int32_t>(value);
}

// One catalog line, without its line end. Returns true and fills `number`
// and the bounds of the message text when the line defines a message.
bool readCatalogLine(const std::string& line, std::int32_t& number, std::size_t& textBegin,
                     std::size_t& textEnd) {
  if (!line.empty() && line[0] == '#') return false;
  std::size_t begin = 0;
  std::size_t end = line.size();
  while (begin < end && isBlank(line[begin])) ++begin;
  while (end > begin && isBlank(line[end - 1])) --end;
  std::size_t split = begin;
  while (split < end && !isBlank(line[split])) ++split;
  if (split == end) return false;  // no blank: no message
  number = leadingInteger(line, begin, split);
  textBegin = split;
  while (textBegin < end && isBlank(line[textBegin])) ++textBegin;
  textEnd = end;
  return true;
}

// The catalog's path from m_adir, or false when m_adir holds no text.
bool catalogPath(std::string& path) {
  resbuf* symbol = acutNewRb(RTSTR);
  acedGetSym(L"m_adir", &symbol);
  bool found = symbol != nullptr && symbol->restype == RTSTR && symbol->resval.rstring != nullptr;
  if (found) {
    toNarrow(symbol->resval.rstring, path);
    path += "lang.msg";
  }
  releaseResultBuffer(&symbol);
  return found;
}

// Reads one line whole; a carriage return before the line feed is dropped.
bool readLine(std::FILE* file, std::string& line) {
  line.clear();
  int c;
  while ((c = std::getc(file)) != EOF && c != '\n') line.push_back(static_cast<char>(c));
  if (c == EOF && line.empty()) return false;
  if (c == '\n' && !line.empty() && line.back() == '\r') line.pop_back();
  return true;
}

}  // namespace

void lookupMessage(std::int32_t number, char (&text)[kTextLimit]) {
  text[0] = '\0';
  std::string path;
  if (!catalogPath(path)) return;
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return;
  std::string line;
  while (readLine(file, line)) {
    std::int32_t lineNumber;
    std::size_t begin, end;
    if (!readCatalogLine(line, lineNumber, begin, end) || lineNumber != number) continue;
    std::size_t n = std::min(end - begin, kTextLimit - 1);
    std::memcpy(text, line.data() + begin, n);
    text[n] = '\0';
  }
  std::fclose(file);
}

void printMessage(std::int32_t number) {
  if (number < 0 || number > kLastMessage) return;
  char text[kTextLimit];
  lookupMessage(number, text);
  std::size_t n = toWide(text, messageText, kTextLimit);
  if (n == 0) return;
  // Doubled per-cent signs print as themselves: the text is no format.
  ACHAR literal[2 * kTextLimit];
  std::size_t out = 0;
  for (std::size_t i = 0; i < n; ++i) {
    literal[out++] = messageText[i];
    if (messageText[i] == L'%') literal[out++] = L'%';
  }
  literal[out] = L'\0';
  acutPrintf(literal);
}

}  // namespace norvale
