#include "mtext_text.h"

#include <cstdlib>

#include "text_codec.h"

namespace standin {
namespace {

// Lines are 5/3 of the capital height apart at a spacing factor of 1.
constexpr double kLineStep = 5.0 / 3.0;

bool isHex(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

class Parser {
 public:
  explicit Parser(std::string_view value) : s_(value) {}

  std::vector<std::string> run() {
    paragraphs_.emplace_back();
    while (i_ < s_.size()) {
      char c = s_[i_++];
      if (c == '\\' && i_ < s_.size()) {
        code(s_[i_++]);
      } else if (c == '{' || c == '}') {
        // grouping only
      } else if (c == '^' && i_ < s_.size()) {
        caret(s_[i_++]);
      } else if (c == '%' && i_ + 1 < s_.size() && s_[i_] == '%' && symbol(s_[i_ + 1])) {
        i_ += 2;
      } else {
        out().push_back(c);
      }
    }
    return std::move(paragraphs_);
  }

 private:
  std::string& out() { return paragraphs_.back(); }

  // Skips a code's argument up to and with its semicolon.
  std::string_view argument() {
    std::size_t end = s_.find(';', i_);
    if (end == std::string_view::npos) end = s_.size();
    std::string_view arg = s_.substr(i_, end - i_);
    i_ = end < s_.size() ? end + 1 : end;
    return arg;
  }

  void code(char c) {
    switch (c) {
      case 'P':
      case 'X':
      case 'N':
        paragraphs_.emplace_back();
        break;
      case '~':
        appendUtf8(out(), U'\u00A0');
        break;
      case '\\':
      case '{':
      case '}':
        out().push_back(c);
        break;
      case 'U':
        unicode();
        break;
      case 'S':
        stacked(argument());
        break;
      case 'A':
      case 'C':
      case 'c':
      case 'F':
      case 'f':
      case 'H':
      case 'Q':
      case 'T':
      case 'W':
      case 'p':
        argument();
        break;
      case 'L':
      case 'l':
      case 'O':
      case 'o':
      case 'K':
      case 'k':
        break;
      default:  // not a code: the characters as they are
        out().push_back('\\');
        out().push_back(c);
        break;
    }
  }

  // ^J breaks the line, ^I is a tab; other caret pairs are control
  // characters, which show as blanks.
  void caret(char c) {
    if (c == 'J')
      paragraphs_.emplace_back();
    else if (c == ' ')
      out().push_back('^');
    else
      out().push_back(' ');
  }

  bool symbol(char c) {
    char32_t symbol = c == 'd' || c == 'D'   ? U'\u00B0'
                      : c == 'c' || c == 'C' ? U'\u2300'
                      : c == 'p' || c == 'P' ? U'\u00B1'
                                             : 0;
    if (symbol == 0) return false;
    appendUtf8(out(), symbol);
    return true;
  }

  // \U+XXXX
  void unicode() {
    if (i_ + 5 <= s_.size() && s_[i_] == '+' && isHex(s_[i_ + 1]) && isHex(s_[i_ + 2]) &&
        isHex(s_[i_ + 3]) && isHex(s_[i_ + 4])) {
      std::string hex(s_.substr(i_ + 1, 4));
      appendUtf8(out(), static_cast<char32_t>(std::strtoul(hex.c_str(), nullptr, 16)));
      i_ += 5;
    } else {
      out().append("\\U");
    }
  }

  // "a^b", "a/b" or "a#b": a fraction shown on one line.
  void stacked(std::string_view arg) {
    std::string text;
    for (std::size_t k = 0; k < arg.size(); ++k) {
      char c = arg[k];
      if (c == '\\' && k + 1 < arg.size()) {
        text.push_back(arg[++k]);
      } else if (c == '^' || c == '#' || c == '/') {
        while (!text.empty() && text.back() == ' ') text.pop_back();
        text.push_back('/');
        while (k + 1 < arg.size() && arg[k + 1] == ' ') ++k;
      } else {
        text.push_back(c);
      }
    }
    out() += text;
  }

  std::string_view s_;
  std::size_t i_ = 0;
  std::vector<std::string> paragraphs_;
};

}  // namespace

std::vector<std::string> mtextParagraphs(std::string_view value) { return Parser(value).run(); }

MTextBaselines mtextBaselines(const MText& m, double height, std::size_t lineCount) {
  double step = -kLineStep * height * m.lineSpacing;
  double lines = lineCount > 0 ? static_cast<double>(lineCount - 1) : 0;
  double block = height - step * lines;  // cap of the first line to the last baseline
  int row = (m.attachment - 1) / 3;      // 0 top, 1 middle, 2 bottom
  double first = row == 0 ? -height : row == 1 ? block / 2 - height : block - height;
  return MTextBaselines{first, step};
}

double mtextLineStart(const MText& m, double width) {
  int column = (m.attachment - 1) % 3;  // 0 left, 1 centre, 2 right
  return column == 0 ? 0 : column == 1 ? -width / 2 : -width;
}

}  // namespace standin
