// MTEXT laid out with cairo: runs cut into words and wrapped, lines stacked and aligned, stacked
// fractions and the bars of underlines and strikes; fonts measured large and their metrics kept.
#include "render_text.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "mtext_text.h"

namespace standin {
namespace {

// Texts are measured large and scaled down: at size 1 the metrics may be
// rounded to whole pixels of the context they are measured in, which made
// blanks too narrow and wrapped lines overrun their width.
constexpr double kMeasureSize = 256;
// A stacked fraction's parts, of the run's height, and where they sit:
// the upper part's baseline and the lower part's above the run's.
constexpr double kStackedScale = 0.7;
constexpr double kStackedUpper = 0.6;
constexpr double kStackedLower = -0.3;
constexpr double kStackedSlash = 0.4;  // a diagonal fraction's slash, wide
// Lines drawn with a run, of its height: how thick, and where above the
// baseline their middles are.
constexpr double kBarThickness = 0.06;
constexpr double kUnderline = -0.2;
constexpr double kOverline = 1.2;
constexpr double kStrike = 0.4;
constexpr double kFractionBar = 0.5;
// Fonts whose metrics are kept while laying out a text.
constexpr std::size_t kKeptFonts = 16;

std::size_t utf8Length(unsigned char lead) {
  return lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
}

// A piece of a run on a line: a word's part, a run of blanks, or a whole
// stacked run. Widths in model units, along the text's own x axis.
struct Piece {
  const MTextRun* run;
  std::string text;
  bool blank;
  double width;
  double x = 0;  // from the line's start
};

struct Line {
  std::vector<Piece> pieces;
  double width = 0;
  double height = 0;  // the tallest run's
  bool last = false;  // of its paragraph
  ParagraphAlign align = ParagraphAlign::attachment;
};

struct FontMetrics {
  std::string family;
  bool bold;
  bool italic;
  double cap;      // the capital's height at size 1
  double descent;  // at size 1
};

class Layout {
 public:
  Layout(cairo_t* measure, const MText& e, const TextStyle& style, const Point3& normal)
      : measure_(measure), e_(e) {
    height_ = e.height > 0 ? e.height : (style.fixedHeight > 0 ? style.fixedHeight : 1.0);
    styleFactor_ = style.widthFactor > 0 ? style.widthFactor : 1.0;
    // The text's x axis along its direction, its y axis the normal's turn of
    // it, both as the world's x-y plane sees them.
    double c = std::cos(e.rotation), s = std::sin(e.rotation);
    double length = std::hypot(normal.x, normal.y, normal.z);
    double nz = length > 0 ? normal.z / length : 1;
    cairo_matrix_init(&place_, c, s, -nz * s, nz * c, e.insertion.x, e.insertion.y);
    cairo_set_font_size(measure_, kMeasureSize);
  }

  MTextLayout run(std::string_view value) {
    std::vector<Line> lines;
    paragraphs_ = parseMText(value, height_);
    for (const MTextParagraph& paragraph : paragraphs_) wrap(paragraph, lines);
    place(lines);
    selectRunFont(measure_, std::string(), false, false);  // the context's font as it came
    return std::move(out_);
  }

 private:
  // Selects the format's font on the measuring context; its metrics.
  const FontMetrics& font(const MTextFormat& f) {
    if (!selected_ || current_.family != f.family || current_.bold != f.bold ||
        current_.italic != f.italic) {
      selectRunFont(measure_, f.family, f.bold, f.italic);
      selected_ = true;
      auto kept = std::find_if(fonts_.begin(), fonts_.end(), [&](const FontMetrics& m) {
        return m.family == f.family && m.bold == f.bold && m.italic == f.italic;
      });
      if (kept != fonts_.end()) {
        current_ = *kept;
      } else {
        cairo_text_extents_t capital;
        cairo_text_extents(measure_, "H", &capital);
        cairo_font_extents_t extents;
        cairo_font_extents(measure_, &extents);
        double cap = capital.height > 0 ? capital.height / kMeasureSize : 0.7;
        current_ = FontMetrics{f.family, f.bold, f.italic, cap, extents.descent / kMeasureSize};
        if (fonts_.size() < kKeptFonts) fonts_.push_back(current_);
      }
    }
    return current_;
  }

  // Glyph-space advance at font size 1 in the selected font.
  double advance(const std::string& text) {
    cairo_text_extents_t extents;
    cairo_text_extents(measure_, text.c_str(), &extents);
    return extents.x_advance / kMeasureSize;
  }

  // Model units per glyph unit across, of a run of that height.
  double across(const MTextFormat& f, double height) {
    return height / font(f).cap * styleFactor_ * f.widthFactor;
  }

  double textWidth(const MTextRun& run, const std::string& text, double height) {
    double scale = across(run.format, height);  // selects the run's font
    return advance(text) * run.format.tracking * scale;
  }

  double stackedWidth(const MTextRun& run) {
    double small = run.format.height * kStackedScale;
    double scale = across(run.format, small);
    double upper = advance(run.text) * scale;
    double lower = advance(run.lower) * scale;
    if (run.stacking == Stacking::diagonal)
      return upper + kStackedSlash * run.format.height + lower;
    return std::max(upper, lower);
  }

  // The paragraph's runs cut at blanks into pieces, and the pieces' words
  // laid into lines no wider than the reference width; a word wider than
  // that keeps a line of its own. The blanks a line breaks at belong to
  // neither line; a paragraph's leading blanks stay.
  void wrap(const MTextParagraph& paragraph, std::vector<Line>& lines) {
    std::vector<Piece> pieces;
    for (const MTextRun& run : paragraph.runs) {
      if (run.stacking != Stacking::none) {
        pieces.push_back(Piece{&run, std::string(), false, stackedWidth(run)});
        continue;
      }
      std::size_t start = 0;
      while (start < run.text.size()) {
        bool blank = run.text[start] == ' ';
        std::size_t end = start;
        while (end < run.text.size() && (run.text[end] == ' ') == blank) ++end;
        std::string text = run.text.substr(start, end - start);
        double width = textWidth(run, text, run.format.height);
        pieces.push_back(Piece{&run, std::move(text), blank, width});
        start = end;
      }
    }
    double most = e_.referenceWidth > 0 ? e_.referenceWidth : 0;
    std::size_t firstLine = lines.size();
    Line line;
    line.align = paragraph.align;
    std::vector<Piece> blanks;  // before the next word
    double gap = 0;
    bool started = false;
    std::size_t k = 0;
    while (k < pieces.size()) {
      if (pieces[k].blank) {
        gap += pieces[k].width;
        blanks.push_back(std::move(pieces[k++]));
        continue;
      }
      std::size_t end = k;
      double word = 0;
      while (end < pieces.size() && !pieces[end].blank) word += pieces[end++].width;
      if (started && most > 0 && line.width + gap + word > most) {
        lines.push_back(std::move(line));
        line = Line();
        line.align = paragraph.align;
      } else {
        for (Piece& b : blanks) line.pieces.push_back(std::move(b));
        line.width += gap;
      }
      blanks.clear();
      gap = 0;
      for (; k < end; ++k) line.pieces.push_back(std::move(pieces[k]));
      line.width += word;
      started = true;
    }
    line.last = true;
    lines.push_back(std::move(line));
    for (std::size_t i = firstLine; i < lines.size(); ++i) {
      Line& l = lines[i];
      for (const Piece& p : l.pieces) {
        // A stacked run stands above the others: its upper part's top.
        double h = p.run->format.height;
        if (p.run->stacking != Stacking::none) h *= kStackedUpper + kStackedScale;
        if (!p.blank) l.height = std::max(l.height, h);
      }
      if (!(l.height > 0)) l.height = paragraph.height;
    }
  }

  // Lines stacked downwards, each its tallest run's height below the one
  // before, then moved as the attachment point's row says; each line along
  // the box of the reference width (or of the widest line) as its
  // paragraph is aligned.
  void place(std::vector<Line>& lines) {
    std::vector<double> baselines(lines.size());
    double y = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      if (i == 0)
        y = -lines[0].height;
      else
        y -= e_.lineSpacing * ((kMTextLineStep - 1) * lines[i - 1].height + lines[i].height);
      baselines[i] = y;
    }
    int row = (e_.attachment - 1) / 3;     // 0 top, 1 middle, 2 bottom
    int column = (e_.attachment - 1) % 3;  // 0 left, 1 centre, 2 right
    double shift = row == 0 ? 0 : row == 1 ? -y / 2 : -y;
    double box = e_.referenceWidth > 0 ? e_.referenceWidth : 0;
    if (!(box > 0))
      for (const Line& l : lines) box = std::max(box, l.width);
    double boxLeft = column == 0 ? 0 : column == 1 ? -box / 2 : -box;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      Line& l = lines[i];
      ParagraphAlign align = l.align;
      if (align == ParagraphAlign::attachment)
        align = column == 0   ? ParagraphAlign::left
                : column == 1 ? ParagraphAlign::centre
                              : ParagraphAlign::right;
      if (align == ParagraphAlign::justify && (l.last || !(e_.referenceWidth > 0)))
        align = ParagraphAlign::left;
      double start = align == ParagraphAlign::centre  ? boxLeft + (box - l.width) / 2
                     : align == ParagraphAlign::right ? boxLeft + box - l.width
                                                      : boxLeft;
      spread(l, align == ParagraphAlign::justify ? box - l.width : 0);
      double baseline = baselines[i] + shift;
      for (const Piece& p : l.pieces) draw(p, start + p.x, baseline, l.height);
      MTextLine saved;
      for (const Piece& p : l.pieces)
        saved.value += p.run->stacking != Stacking::none ? plainRun(*p.run) : p.text;
      double x = start + (column == 0 ? 0 : column == 1 ? l.width / 2 : l.width);
      double yy = baseline;
      cairo_matrix_transform_point(&place_, &x, &yy);
      saved.at = Point3{x, yy, e_.insertion.z};
      out_.lines.push_back(std::move(saved));
    }
  }

  // Each piece's place along its line; `extra` shared among the blanks
  // between words.
  static void spread(Line& l, double extra) {
    std::size_t blanks = 0;
    bool word = false;
    for (const Piece& p : l.pieces) {
      if (p.blank && word) ++blanks;
      word = word || !p.blank;
    }
    double each = blanks > 0 && extra > 0 ? extra / static_cast<double>(blanks) : 0;
    double x = 0;
    word = false;
    for (Piece& p : l.pieces) {
      p.x = x;
      if (p.blank && word) p.width += each;
      x += p.width;
      word = word || !p.blank;
    }
    l.width = x;
  }

  // Frames for the piece's text, at `x` along its line of that height.
  void draw(const Piece& p, double x, double baseline, double lineHeight) {
    const MTextFormat& f = p.run->format;
    double h = f.height;
    double y = baseline + (f.verticalAlign == 1   ? (lineHeight - h) / 2
                           : f.verticalAlign == 2 ? lineHeight - h
                                                  : 0);
    if (p.run->stacking != Stacking::none) {
      stacked(*p.run, x, y, p.width);
    } else if (!p.blank) {
      text(f, p.text, x, y, h);
    }
    if (f.underline) bar(x, x + p.width, y + kUnderline * h, h, f.colour);
    if (f.overline) bar(x, x + p.width, y + kOverline * h, h, f.colour);
    if (f.strike) bar(x, x + p.width, y + kStrike * h, h, f.colour);
  }

  // Text of the format at that height from (x, y) along the line; each
  // character a frame of its own where tracking spreads them.
  void text(const MTextFormat& f, const std::string& value, double x, double y, double h) {
    const FontMetrics& metrics = font(f);
    double size = h / metrics.cap;  // model units per glyph unit
    double wide = size * styleFactor_ * f.widthFactor;
    auto frame = [&](std::string part, double at) {
      TextFrame t;
      cairo_matrix_t local;
      cairo_matrix_init(&local, wide, 0, -std::tan(f.oblique) * size, -size, at, y);
      cairo_matrix_multiply(&t.glyphs, &local, &place_);  // glyph y runs down
      t.right = advance(part);
      t.value = std::move(part);
      t.left = 0;
      t.top = -metrics.cap;
      t.bottom = metrics.descent * 0.5;
      t.family = f.family;
      t.bold = f.bold;
      t.italic = f.italic;
      t.colour = f.colour;
      out_.frames.push_back(std::move(t));
      return out_.frames.back().right;
    };
    if (f.tracking == 1) {
      frame(value, x);
      return;
    }
    for (std::size_t k = 0; k < value.size();) {
      std::size_t n = std::min(utf8Length(static_cast<unsigned char>(value[k])), value.size() - k);
      x += frame(value.substr(k, n), x) * wide * f.tracking;
      k += n;
    }
  }

  void stacked(const MTextRun& run, double x, double y, double width) {
    const MTextFormat& f = run.format;
    double h = f.height;
    double small = h * kStackedScale;
    double scale = across(f, small);
    double upper = advance(run.text) * scale;
    double lower = advance(run.lower) * scale;
    MTextFormat part = f;
    part.tracking = 1;
    if (run.stacking == Stacking::diagonal) {
      text(part, run.text, x, y + kStackedUpper * h, small);
      double slash = kStackedSlash * h;
      double thick = kBarThickness * h;
      double bottom = y + kStackedLower * h, top = y + (kStackedUpper + kStackedScale) * h;
      quad({x + upper, bottom}, {x + upper + thick, bottom}, {x + upper + slash + thick, top},
           {x + upper + slash, top}, f.colour);
      text(part, run.lower, x + upper + slash, y + kStackedLower * h, small);
      return;
    }
    bool centred = run.stacking == Stacking::bar;
    text(part, run.text, x + (centred ? (width - upper) / 2 : 0), y + kStackedUpper * h, small);
    text(part, run.lower, x + (centred ? (width - lower) / 2 : 0), y + kStackedLower * h, small);
    if (centred) bar(x, x + width, y + kFractionBar * h, h, f.colour);
  }

  void bar(double x0, double x1, double middle, double h, const TextColour& colour) {
    double half = kBarThickness * h / 2;
    quad({x0, middle - half}, {x1, middle - half}, {x1, middle + half}, {x0, middle + half},
         colour);
  }

  struct Corner {
    double x, y;
  };
  void quad(Corner a, Corner b, Corner c, Corner d, const TextColour& colour) {
    TextBar t;
    Corner corners[4] = {a, b, c, d};
    for (int i = 0; i < 4; ++i) {
      double x = corners[i].x, y = corners[i].y;
      cairo_matrix_transform_point(&place_, &x, &y);
      t.corners[i] = Point3{x, y, e_.insertion.z};
    }
    t.colour = colour;
    out_.bars.push_back(t);
  }

  cairo_t* measure_;
  const MText& e_;
  double height_;
  double styleFactor_;
  cairo_matrix_t place_;
  std::vector<MTextParagraph> paragraphs_;  // the pieces point into them
  std::vector<FontMetrics> fonts_;
  FontMetrics current_{};
  bool selected_ = false;
  MTextLayout out_;
};

}  // namespace

void selectTextFont(cairo_t* cr) {
  selectRunFont(cr, std::string(), false, false);
  // Texts are measured at size 1: hinted metrics would round them to whole
  // units, so that stretched and wrapped texts missed their widths.
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_set_font_options(cr, options);
  cairo_font_options_destroy(options);
}

void selectRunFont(cairo_t* cr, const std::string& family, bool bold, bool italic) {
  cairo_select_font_face(cr, family.empty() ? "sans-serif" : family.c_str(),
                         italic ? CAIRO_FONT_SLANT_ITALIC : CAIRO_FONT_SLANT_NORMAL,
                         bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
}

MTextLayout layoutMText(cairo_t* measure, const MText& e, std::string_view value,
                        const TextStyle& style, const Point3& normal) {
  return Layout(measure, e, style, normal).run(value);
}

std::vector<MTextLine> mtextLines(const MText& e, std::string_view value, const TextStyle& style) {
  cairo_surface_t* scratch = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
  cairo_t* measure = cairo_create(scratch);
  selectTextFont(measure);
  std::vector<MTextLine> lines = layoutMText(measure, e, value, style).lines;
  cairo_destroy(measure);
  cairo_surface_destroy(scratch);
  return lines;
}

}  // namespace standin
