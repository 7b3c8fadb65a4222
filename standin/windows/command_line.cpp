// The run-time's splitting, on any platform: the program's name ends at a blank outside quotes;
// in arguments backslashes escape a quote, and "" inside quotes is one quote.
#include "command_line.h"

namespace standin {
namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::size_t skipBlanks(std::string_view line, std::size_t i) {
  while (i < line.size() && isBlank(line[i])) ++i;
  return i;
}

std::string programWord(std::string_view line, std::size_t& i) {
  std::string word;
  bool quoted = false;
  for (; i < line.size(); ++i) {
    char c = line[i];
    if (c == '"') {
      quoted = !quoted;
    } else if (!quoted && isBlank(c)) {
      break;
    } else {
      word.push_back(c);
    }
  }
  return word;
}

std::string argumentWord(std::string_view line, std::size_t& i) {
  std::string word;
  bool quoted = false;
  while (i < line.size()) {
    std::size_t backslashes = 0;
    while (i < line.size() && line[i] == '\\') {
      ++backslashes;
      ++i;
    }
    if (i < line.size() && line[i] == '"') {
      word.append(backslashes / 2, '\\');
      if (backslashes % 2 == 1) {
        word.push_back('"');
        ++i;
      } else if (quoted && i + 1 < line.size() && line[i + 1] == '"') {
        word.push_back('"');
        i += 2;
      } else {
        quoted = !quoted;
        ++i;
      }
      continue;
    }
    word.append(backslashes, '\\');
    if (i == line.size() || (!quoted && isBlank(line[i]))) break;
    word.push_back(line[i]);
    ++i;
  }
  return word;
}

}  // namespace

std::vector<std::string> splitCommandLine(std::string_view line) {
  std::vector<std::string> words;
  std::size_t i = skipBlanks(line, 0);
  if (i == line.size()) return words;
  words.push_back(programWord(line, i));
  for (i = skipBlanks(line, i); i < line.size(); i = skipBlanks(line, i))
    words.push_back(argumentWord(line, i));
  return words;
}

}  // namespace standin
