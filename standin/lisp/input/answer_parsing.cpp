// Parsing by hand, in ASCII only: numbers, feet and inches with fractions, angles with a d, r or
// g suffix, points as x,y[,z] or polar, @ for relative, and keywords matched by their capitals.
#include "answer_parsing.h"

#include <charconv>
#include <climits>
#include <cmath>

namespace standin::lisp {
namespace {

constexpr double kPi = 3.14159265358979323846;

std::wstring_view trimmed(std::wstring_view text) {
  while (!text.empty() && (text.front() == L' ' || text.front() == L'\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == L' ' || text.back() == L'\t')) text.remove_suffix(1);
  return text;
}

// ASCII only: anything else cannot be part of a number.
bool narrow(std::wstring_view text, std::string& out) {
  out.clear();
  for (wchar_t c : text) {
    if (c <= 0 || c > 127) return false;
    out.push_back(static_cast<char>(c));
  }
  return true;
}

// An unsigned fraction "1/2" or a plain unsigned number; one slash at most,
// so the work stays linear in the answer's length.
std::optional<double> parseMagnitude(std::wstring_view text) {
  auto plain = [](std::wstring_view part) -> std::optional<double> {
    if (part.empty() || part[0] == L'-' || part[0] == L'+') return std::nullopt;
    return parseNumber(part);
  };
  std::size_t slash = text.find(L'/');
  if (slash == std::wstring_view::npos) return plain(text);
  std::wstring_view below = text.substr(slash + 1);
  if (below.find(L'/') != std::wstring_view::npos) return std::nullopt;
  std::optional<double> top = plain(text.substr(0, slash));
  std::optional<double> bottom = plain(below);
  if (!top || !bottom || *bottom == 0) return std::nullopt;
  return *top / *bottom;
}

// Inches as written after the feet: "6", "6 1/2", "6-1/2", "1/2".
std::optional<double> parseInches(std::wstring_view text) {
  text = trimmed(text);
  if (text.empty()) return 0.0;
  std::size_t split = text.find_first_of(L" -");
  if (split != std::wstring_view::npos && text.find(L'/') != std::wstring_view::npos &&
      split < text.find(L'/')) {
    std::optional<double> whole = parseMagnitude(text.substr(0, split));
    std::optional<double> part = parseMagnitude(trimmed(text.substr(split + 1)));
    if (!whole || !part) return std::nullopt;
    return *whole + *part;
  }
  return parseMagnitude(text);
}

// A point a relative answer pushes past the largest number is no point.
std::optional<Point3> finitePoint(const Point3& p) {
  if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) return std::nullopt;
  return p;
}

}  // namespace

std::wstring upperText(std::wstring_view text) {
  std::wstring out(text);
  for (wchar_t& c : out)
    if (c >= L'a' && c <= L'z') c = static_cast<wchar_t>(c - L'a' + L'A');
  return out;
}

std::optional<double> parseNumber(std::wstring_view text) {
  std::string bytes;
  text = trimmed(text);
  if (text.empty() || !narrow(text, bytes)) return std::nullopt;
  const char* first = bytes.data();
  const char* last = first + bytes.size();
  if (*first == '+') ++first;
  // ".5" and "5." are numbers at the host's prompts.
  std::string padded;
  if (first != last && (*first == '.' || (*first == '-' && first + 1 != last && first[1] == '.'))) {
    padded = std::string(first, last);
    padded.insert(padded[0] == '-' ? 1 : 0, "0");
    first = padded.data();
    last = first + padded.size();
  }
  double value = 0;
  auto [end, error] = std::from_chars(first, last, value);
  if (error != std::errc() || end != last || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::optional<long> parseInteger(std::wstring_view text) {
  std::string bytes;
  text = trimmed(text);
  if (text.empty() || !narrow(text, bytes)) return std::nullopt;
  const char* first = bytes.data();
  if (*first == '+') ++first;
  long value = 0;
  auto [end, error] = std::from_chars(first, bytes.data() + bytes.size(), value);
  if (error != std::errc() || end != bytes.data() + bytes.size()) return std::nullopt;
  if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
  return value;
}

std::optional<double> parseDistance(std::wstring_view text) {
  text = trimmed(text);
  if (std::optional<double> plain = parseNumber(text)) return plain;
  bool negative = !text.empty() && text[0] == L'-';
  if (negative) text.remove_prefix(1);
  double inches = 0;
  std::size_t feetMark = text.find(L'\'');
  if (feetMark != std::wstring_view::npos) {
    std::optional<double> feet = parseMagnitude(trimmed(text.substr(0, feetMark)));
    if (!feet) return std::nullopt;
    inches = *feet * 12;
    text = trimmed(text.substr(feetMark + 1));
    if (!text.empty() && text[0] == L'-') text = trimmed(text.substr(1));
  }
  if (!text.empty() && text.back() == L'"') {
    text.remove_suffix(1);
    if (feetMark == std::wstring_view::npos && trimmed(text).empty()) return std::nullopt;
  } else if (feetMark == std::wstring_view::npos) {
    return std::nullopt;
  }
  std::optional<double> rest = parseInches(text);
  if (!rest) return std::nullopt;
  inches += *rest;
  // 1e308' is a number, but not a length once in inches.
  if (!std::isfinite(inches)) return std::nullopt;
  return negative ? -inches : inches;
}

std::optional<double> parseAngle(std::wstring_view text) {
  text = trimmed(text);
  double scale = kPi / 180;
  if (!text.empty()) {
    wchar_t unit = text.back();
    if (unit == L'r' || unit == L'R') scale = 1;
    if (unit == L'g' || unit == L'G') scale = kPi / 200;
    if (unit == L'r' || unit == L'R' || unit == L'g' || unit == L'G' || unit == L'd' ||
        unit == L'D')
      text.remove_suffix(1);
  }
  std::optional<double> value = parseNumber(text);
  if (!value || !std::isfinite(*value * scale)) return std::nullopt;
  return *value * scale;
}

std::optional<Point3> parsePoint(std::wstring_view text, const Point3& last) {
  text = trimmed(text);
  bool relative = !text.empty() && text[0] == L'@';
  if (relative) {
    text = trimmed(text.substr(1));
    if (text.empty()) return last;
  }
  Point3 base = relative ? last : Point3{};
  std::size_t polar = text.find(L'<');
  if (polar != std::wstring_view::npos) {
    std::optional<double> length = parseDistance(text.substr(0, polar));
    std::optional<double> angle = parseAngle(text.substr(polar + 1));
    if (!length || !angle) return std::nullopt;
    return finitePoint(
        Point3{base.x + *length * std::cos(*angle), base.y + *length * std::sin(*angle), base.z});
  }
  std::vector<double> parts;
  for (;;) {
    std::size_t comma = text.find(L',');
    std::optional<double> part = parseDistance(text.substr(0, comma));
    if (!part) return std::nullopt;
    parts.push_back(*part);
    if (comma == std::wstring_view::npos || parts.size() > 3) break;
    text = text.substr(comma + 1);
  }
  if (parts.size() < 2 || parts.size() > 3) return std::nullopt;
  double z = parts.size() == 3 ? parts[2] : 0;
  return finitePoint(Point3{base.x + parts[0], base.y + parts[1], base.z + z});
}

Keywords::Keywords(std::wstring_view list) {
  std::vector<std::wstring> words;
  std::size_t i = 0;
  while (i < list.size()) {
    while (i < list.size() && list[i] == L' ') ++i;
    std::size_t start = i;
    while (i < list.size() && list[i] != L' ') ++i;
    if (i > start) words.emplace_back(list.substr(start, i - start));
  }
  std::vector<std::wstring> globals;
  bool global = false;
  for (const std::wstring& word : words) {
    if (word == L"_") {
      global = true;
      continue;
    }
    if (global) {
      globals.push_back(word);
      continue;
    }
    Keyword k;
    std::size_t comma = word.find(L',');
    std::wstring shown = word.substr(0, comma);
    k.full = upperText(shown);
    k.returned = shown;
    if (comma != std::wstring::npos) {
      k.shortest = word.size() - comma - 1;
    } else {
      std::size_t lastCapital = 0;
      bool any = false;
      for (std::size_t j = 0; j < shown.size(); ++j)
        if (shown[j] >= L'A' && shown[j] <= L'Z') {
          lastCapital = j;
          any = true;
        }
      k.shortest = any ? lastCapital + 1 : shown.size();
      // "eXit": the capital alone stands for it as well.
      std::wstring capitals;
      for (wchar_t c : shown)
        if (c >= L'A' && c <= L'Z') capitals.push_back(c);
      if (any && capitals.size() < k.shortest) {
        Keyword alias = k;
        alias.full = capitals;
        alias.shortest = capitals.size();
        keywords_.push_back(k);
        keywords_.push_back(alias);
        keywords_.back().returned = shown;
        continue;
      }
    }
    keywords_.push_back(k);
  }
  // Global names, in the order of the local ones, are what answers return;
  // an answer may name them with a leading underscore.
  std::size_t local = 0;
  std::vector<Keyword> withGlobals;
  for (std::size_t j = 0; j < keywords_.size(); ++j) {
    bool alias = j > 0 && keywords_[j].returned == keywords_[j - 1].returned &&
                 keywords_[j].full != keywords_[j - 1].full;
    if (!alias && j > 0) ++local;
    if (local < globals.size()) {
      keywords_[j].returned = globals[local];
      if (!alias)
        withGlobals.push_back(
            {L"_" + upperText(globals[local]), globals[local].size() + 1, globals[local]});
    }
  }
  keywords_.insert(keywords_.end(), withGlobals.begin(), withGlobals.end());
}

std::optional<std::wstring> Keywords::match(std::wstring_view answer) const {
  std::wstring typed = upperText(trimmed(answer));
  if (std::optional<std::wstring> found = matchUpper(typed)) return found;
  // Without global names of their own, the local ones are the global ones;
  // one underscore only.
  if (typed.size() > 1 && typed[0] == L'_' && typed[1] != L'_')
    return matchUpper(std::wstring_view(typed).substr(1));
  return std::nullopt;
}

std::optional<std::wstring> Keywords::matchUpper(std::wstring_view typed) const {
  if (typed.empty()) return std::nullopt;
  for (const Keyword& k : keywords_)
    if (typed.size() >= k.shortest && typed.size() <= k.full.size() &&
        k.full.compare(0, typed.size(), typed) == 0)
      return k.returned;
  return std::nullopt;
}

}  // namespace standin::lisp
