// The parser: braces keep and restore the format, backslash codes take their arguments up to a
// semicolon, caret pairs and \U+XXXX become characters; sizes out of range are clamped.
#include "mtext_format.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "angles.h"
#include "text_codec.h"

namespace standin {
namespace {

constexpr double kMostOblique = 85 * kPi / 180;
constexpr double kLeastWidthFactor = 0.01;
constexpr double kMostWidthFactor = 100;
// The range the host accepts for tracking.
constexpr double kLeastTracking = 0.75;
constexpr double kMostTracking = 4;

bool isHex(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// A number as the host writes it, whatever the locale: "+1.5", ".5", "2".
bool number(std::string_view text, double& out) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return false;
  std::string digits(text);
  if (digits[0] == '.') digits.insert(0, "0");
  if (digits.size() > 1 && digits[0] == '-' && digits[1] == '.') digits.insert(1, "0");
  double v = 0;
  auto r = std::from_chars(digits.data(), digits.data() + digits.size(), v);
  if (r.ec != std::errc() || r.ptr != digits.data() + digits.size() || !std::isfinite(v))
    return false;
  out = v;
  return true;
}

// A factor written plainly or as "<v>x", times the current value.
bool scaled(std::string_view arg, double current, double& out) {
  bool relative = !arg.empty() && (arg.back() == 'x' || arg.back() == 'X');
  if (relative) arg.remove_suffix(1);
  double v;
  if (!number(arg, v) || !(v > 0)) return false;
  out = relative ? current * v : v;
  return std::isfinite(out);
}

class Parser {
 public:
  Parser(std::string_view value, double height) : s_(value), base_(height > 0 ? height : 1) {
    state_.height = base_;
  }

  std::vector<MTextParagraph> run() {
    newParagraph();
    while (i_ < s_.size()) {
      char c = s_[i_++];
      if (c == '\\' && i_ < s_.size()) {
        code(s_[i_++]);
      } else if (c == '{') {
        open();
      } else if (c == '}') {
        close();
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
  struct Saved {
    MTextFormat format;
    ParagraphAlign align;
  };

  void newParagraph() {
    paragraphs_.emplace_back();
    paragraphs_.back().align = align_;
    paragraphs_.back().height = state_.height;
    changed_ = true;
  }

  // The text of a run in the current format, begun where the format changed.
  std::string& out() {
    std::vector<MTextRun>& runs = paragraphs_.back().runs;
    if (changed_ || runs.empty() || runs.back().stacking != Stacking::none) {
      runs.push_back(MTextRun{state_, {}, Stacking::none, {}});
      changed_ = false;
    }
    return runs.back().text;
  }

  void open() {
    if (saved_.size() < static_cast<std::size_t>(kDeepestGroup))
      saved_.push_back(Saved{state_, align_});
    else
      ++beyond_;
  }

  void close() {
    if (beyond_ > 0) {
      --beyond_;
    } else if (!saved_.empty()) {
      state_ = std::move(saved_.back().format);
      align_ = saved_.back().align;
      saved_.pop_back();
      changed_ = true;
    }
  }

  // A code's argument up to its semicolon, which it takes; to the end when
  // there is none.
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
        newParagraph();
        return;
      case '~':
        appendUtf8(out(), U'\u00A0');
        return;
      case '\\':
      case '{':
      case '}':
        out().push_back(c);
        return;
      case 'U':
        unicode();
        return;
      case 'S':
        stacked(argument());
        return;
      case 'p':
        paragraph(argument());
        return;
      case 'L':
      case 'l':
        set(state_.underline, c == 'L');
        return;
      case 'O':
      case 'o':
        set(state_.overline, c == 'O');
        return;
      case 'K':
      case 'k':
        set(state_.strike, c == 'K');
        return;
      case 'A':
      case 'C':
      case 'c':
      case 'F':
      case 'f':
      case 'H':
      case 'Q':
      case 'T':
      case 'W':
        valued(c, argument());
        changed_ = true;
        return;
      default:  // not a code: the characters as they are
        out().push_back('\\');
        out().push_back(c);
        return;
    }
  }

  void set(bool& flag, bool on) {
    flag = on;
    changed_ = true;
  }

  void valued(char c, std::string_view arg) {
    double v = 0;
    switch (c) {
      case 'A':
        if (number(arg, v) && v >= 0 && v <= 2) state_.verticalAlign = static_cast<int>(v);
        break;
      case 'C':
        if (number(arg, v) && v >= 0 && v <= 256) {
          int n = static_cast<int>(v);
          state_.colour = TextColour{n >= 1 && n <= 255 ? n : -1, -1};  // 0, 256: the entity's
        }
        break;
      case 'c':
        if (number(arg, v) && v >= 0 && v < 16777216.0) {
          // Written with red in the lowest byte and blue in the highest.
          auto bgr = static_cast<std::int32_t>(v);
          state_.colour.rgb = ((bgr & 0xFF) << 16) | (bgr & 0xFF00) | ((bgr >> 16) & 0xFF);
        }
        break;
      case 'H':
        if (scaled(arg, state_.height, v))
          state_.height = std::clamp(v, base_ * kLeastHeightFactor, base_ * kMostHeightFactor);
        break;
      case 'W':
        if (scaled(arg, state_.widthFactor, v))
          state_.widthFactor = std::clamp(v, kLeastWidthFactor, kMostWidthFactor);
        break;
      case 'T':
        if (scaled(arg, state_.tracking, v))
          state_.tracking = std::clamp(v, kLeastTracking, kMostTracking);
        break;
      case 'Q':
        if (number(arg, v)) state_.oblique = std::clamp(v * kPi / 180, -kMostOblique, kMostOblique);
        break;
      default:
        font(arg);
        break;
    }
  }

  // \f<family>|b1|i0|c0|p34 or \F<file or family>|c0: a font file (.shx)
  // has no family here and draws in the pictures' own font.
  void font(std::string_view arg) {
    std::size_t bar = arg.find('|');
    std::string_view name = arg.substr(0, bar);
    std::string family;
    for (char ch : name)
      if (static_cast<unsigned char>(ch) >= 0x20 && family.size() < kLongestFamily)
        family.push_back(ch);
    std::string lower = family;
    for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    if (lower.size() >= 4 && lower.compare(lower.size() - 4, 4, ".shx") == 0) family.clear();
    state_.family = std::move(family);
    state_.bold = false;
    state_.italic = false;
    while (bar != std::string_view::npos) {
      std::size_t next = arg.find('|', bar + 1);
      std::string_view option = arg.substr(
          bar + 1, next == std::string_view::npos ? std::string_view::npos : next - bar - 1);
      if (option.size() == 2 && option[0] == 'b') state_.bold = option[1] == '1';
      if (option.size() == 2 && option[0] == 'i') state_.italic = option[1] == '1';
      bar = next;
    }
  }

  // Of the paragraph codes only the alignment (q followed by l, c, r, j or
  // d) is drawn; indents and tabs are passed over.
  void paragraph(std::string_view arg) {
    std::size_t start = 0;
    while (start <= arg.size()) {
      std::size_t comma = arg.find(',', start);
      std::string_view piece = arg.substr(
          start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
      if (!piece.empty() && piece[0] == 'x') piece.remove_prefix(1);
      if (piece.size() >= 2 && piece[0] == 'q') {
        switch (piece[1]) {
          case 'l':
            align_ = ParagraphAlign::left;
            break;
          case 'c':
            align_ = ParagraphAlign::centre;
            break;
          case 'r':
            align_ = ParagraphAlign::right;
            break;
          case 'j':
          case 'd':
            align_ = ParagraphAlign::justify;
            break;
          default:
            break;
        }
        paragraphs_.back().align = align_;
      }
      if (comma == std::string_view::npos) break;
      start = comma + 1;
    }
  }

  // ^J breaks the line, ^I is a tab; other caret pairs are control
  // characters, which show as blanks.
  void caret(char c) {
    if (c == 'J')
      newParagraph();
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

  // "a^b", "a/b" or "a#b", the first unescaped mark splitting the parts;
  // blanks next to the mark belong to neither part.
  void stacked(std::string_view arg) {
    std::string parts[2];
    int part = 0;
    Stacking how = Stacking::none;
    for (std::size_t k = 0; k < arg.size(); ++k) {
      char c = arg[k];
      if (c == '\\' && k + 1 < arg.size()) {
        parts[part].push_back(arg[++k]);
      } else if (part == 0 && (c == '^' || c == '/' || c == '#')) {
        how = c == '^' ? Stacking::tolerance : c == '/' ? Stacking::bar : Stacking::diagonal;
        while (!parts[0].empty() && parts[0].back() == ' ') parts[0].pop_back();
        while (k + 1 < arg.size() && arg[k + 1] == ' ') ++k;
        part = 1;
      } else {
        parts[part].push_back(c);
      }
    }
    if (how == Stacking::none) {
      out() += parts[0];
      return;
    }
    paragraphs_.back().runs.push_back(
        MTextRun{state_, std::move(parts[0]), how, std::move(parts[1])});
  }

  std::string_view s_;
  std::size_t i_ = 0;
  double base_;
  MTextFormat state_;
  ParagraphAlign align_ = ParagraphAlign::attachment;
  std::vector<Saved> saved_;
  long beyond_ = 0;      // braces opened past kDeepestGroup, not yet closed
  bool changed_ = true;  // the next text begins a run
  std::vector<MTextParagraph> paragraphs_;
};

}  // namespace

std::vector<MTextParagraph> parseMText(std::string_view value, double height) {
  return Parser(value, height).run();
}

std::string plainRun(const MTextRun& run) {
  return run.stacking == Stacking::none ? run.text : run.text + "/" + run.lower;
}

}  // namespace standin
