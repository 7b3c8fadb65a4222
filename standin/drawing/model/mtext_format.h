// The inline formatting of an MTEXT value read into paragraphs of runs:
// text with the one format it is drawn in. No measuring or drawing here.
#ifndef NORVALE_STANDIN_MTEXT_FORMAT_H
#define NORVALE_STANDIN_MTEXT_FORMAT_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace standin {

// A run's own colour; neither set: the entity's.
struct TextColour {
  int index = -1;         // colour number 1 to 255
  std::int32_t rgb = -1;  // 0xRRGGBB, ahead of `index` when set
  bool operator==(const TextColour& o) const { return index == o.index && rgb == o.rgb; }
};

// Bounds that keep hostile values drawable: heights are kept within these
// factors of the MTEXT's own height, and groups nest this deep at most
// (deeper braces are read as grouping nothing).
constexpr double kLeastHeightFactor = 0.01;
constexpr double kMostHeightFactor = 100;
constexpr int kDeepestGroup = 64;
// Fonts are named by at most this many bytes.
constexpr std::size_t kLongestFamily = 64;

struct MTextFormat {
  TextColour colour;
  double height = 1;       // model units
  double widthFactor = 1;  // of the style's
  double tracking = 1;     // of each character's advance
  double oblique = 0;      // radians, leaning right
  std::string family;      // empty: the pictures' own font
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool overline = false;
  bool strike = false;
  int verticalAlign = 0;  // \A: 0 on the baseline, 1 centred, 2 at the top
};

// How a stacked run shows its two parts: "^" one over the other, "/"
// with a bar between, "#" side by side along a slash.
enum class Stacking : char { none, tolerance, bar, diagonal };

struct MTextRun {
  MTextFormat format;
  std::string text;  // UTF-8; a stacked run's upper part
  Stacking stacking = Stacking::none;
  std::string lower;  // a stacked run's lower part
};

enum class ParagraphAlign : char { attachment, left, centre, right, justify };

struct MTextParagraph {
  ParagraphAlign align = ParagraphAlign::attachment;
  double height = 1;  // of the format it starts with: an empty line's
  std::vector<MTextRun> runs;
};

// `height` is the MTEXT's own, which \H codes change.
std::vector<MTextParagraph> parseMText(std::string_view value, double height);

// A run's text as one line of plain text: a stacked one reads "a/b".
std::string plainRun(const MTextRun& run);

}  // namespace standin

#endif
