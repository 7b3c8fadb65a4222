// MTEXT values read into paragraphs of formatted runs.
#include "mtext_format.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <string>

namespace {

std::string number(double v) {
  char text[32];
  auto r = std::to_chars(text, text + sizeof text, v);
  return std::string(text, r.ptr);
}

// A run as "text{what differs from the plain format}", runs joined by "|",
// paragraphs by " / ", a paragraph's alignment before a colon.
std::string describe(const std::vector<standin::MTextParagraph>& paragraphs) {
  static const char kAlign[] = {'-', 'l', 'c', 'r', 'j'};
  static const char kStack[] = {' ', '^', '/', '#'};
  std::string out;
  for (const standin::MTextParagraph& p : paragraphs) {
    if (!out.empty()) out += " / ";
    if (p.align != standin::ParagraphAlign::attachment) {
      out += kAlign[static_cast<int>(p.align)];
      out += ':';
    }
    bool first = true;
    for (const standin::MTextRun& r : p.runs) {
      if (!first) out += '|';
      first = false;
      out += r.text;
      if (r.stacking != standin::Stacking::none)
        out += kStack[static_cast<int>(r.stacking)] + r.lower;
      const standin::MTextFormat& f = r.format;
      std::string traits;
      auto add = [&](const std::string& t) { traits += (traits.empty() ? "" : " ") + t; };
      if (f.colour.index >= 0) add("c" + std::to_string(f.colour.index));
      if (f.colour.rgb >= 0) {
        char hex[8];
        auto end = std::to_chars(hex, hex + sizeof hex, f.colour.rgb, 16).ptr;
        add("#" + std::string(hex, end));
      }
      if (f.height != 1) add("h" + number(f.height));
      if (f.widthFactor != 1) add("w" + number(f.widthFactor));
      if (f.tracking != 1) add("t" + number(f.tracking));
      if (f.oblique != 0) add("q" + number(std::round(f.oblique * 180 / M_PI)));
      if (!f.family.empty()) add("f" + f.family);
      if (f.bold) add("b");
      if (f.italic) add("i");
      if (f.underline) add("U");
      if (f.overline) add("O");
      if (f.strike) add("K");
      if (f.verticalAlign != 0) add("a" + std::to_string(f.verticalAlign));
      if (!traits.empty()) out += "{" + traits + "}";
    }
  }
  return out;
}

TEST(MTextFormat, CodesBecomeRunsOfTheirFormat) {
  struct Case {
    std::string value;
    std::string runs;
  };
  const std::string deep = std::string(5000, '{') + "\\H2x;x" + std::string(5000, '}') + "y";
  const Case cases[] = {
      {"plain", "plain"},
      {"\\C1;red\\C256;own\\C3;g\\C0;block", "red{c1}|own|g{c3}|block"},
      // Red in the lowest byte: 255 is red, 0xFF0000 blue.
      {"\\c255;r\\c16711680;b\\C2;y", "r{#ff0000}|b{#ff}|y{c2}"},
      {"\\H2;a\\H1.5x;b\\H.5;c", "a{h2}|b{h3}|c{h0.5}"},
      {"{\\H2x;\\C1;a}b{\\Lc}d", "a{c1 h2}|b|c{U}|d"},
      {"\\fTimes New Roman|b1|i1|c0|p18;a\\fArial|b0|i1;b\\Ftxt.shx;c\\FArial|c0;d",
       "a{fTimes New Roman b i}|b{fArial i}|c|d{fArial}"},
      {"\\Lu\\lv\\Oo\\ow\\Kk\\k", "u{U}|v|o{O}|w|k{K}"},
      {"\\W2;\\T1.5;\\Q30;\\A1;x\\W0.5x;\\A2;y", "x{w2 t1.5 q30 a1}|y{t1.5 q30 a2}"},
      {"\\S1/2;\\S+0.1^ -0.2;\\S3#4;\\S1\\/2/3;\\S\\#5\\^;", "1/2|+0.1^-0.2|3#4|1/2/3|#5^"},
      {"\\pxqc;a\\Pb\\P\\pi-1,l2,qr;c\\P{\\pxqj;d}\\Pe\\P\\pxql;f",
       "c:a / c:b / r:c / j:d / r:e / l:f"},
      {"a\\P\\pxtz;\\P{\\A9;\\C999;\\W-1;\\Tabc;\\H0;\\Hx;\\c-4;b}", "a /  / b"},
      // Beyond what the host keeps: heights, tracking, lean and font names
      // are held to bounds, deep groups still end where they close.
      {"\\H1e300;a\\H1e-300;b\\H1e300x;c", "a{h100}|b{h0.01}|c{h100}"},
      {"\\T99;a\\Q90;b\\W1e9;c", "a{t4}|b{t4 q85}|c{w100 t4 q85}"},
      {"\\f" + std::string(200, 'A') + ";x", "x{f" + std::string(64, 'A') + "}"},
      {deep, "x{h2}|y"},
      {"{{{x\\H2;y", "x|y{h2}"},
      {"}}x", "x"},
      {"\\H2.5x", ""},
      {"\\S1/", "1/"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(describe(standin::parseMText(c.value, 1)), c.runs) << c.value.substr(0, 80);
}

// \H is of the MTEXT's own height, not of 1.
TEST(MTextFormat, HeightsOfTheTextsOwn) {
  std::vector<standin::MTextParagraph> p = standin::parseMText("a\\H2x;b\\H1e9;c", 2.5);
  ASSERT_EQ(p.size(), 1u);
  ASSERT_EQ(p[0].runs.size(), 3u);
  EXPECT_EQ(p[0].runs[0].format.height, 2.5);
  EXPECT_EQ(p[0].runs[1].format.height, 5);
  EXPECT_EQ(p[0].runs[2].format.height, 250);
  EXPECT_EQ(standin::parseMText("\\H3;\\Pa", 2)[1].height, 3);
}

}  // namespace
