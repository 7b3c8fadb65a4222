// The Walker: block references expanded, each entity's layer, colour and linetype resolved (the
// reference's where it has ByBlock) and handed to the sink, the work bounded; TEXT laid out here.
#include "render_walk.h"

#include <cmath>

#include "curve_shapes.h"
#include "leader_table_shapes.h"
#include "mesh_shapes.h"
#include "multileader_shapes.h"
#include "multiline_shapes.h"
#include "ocs.h"
#include "render_hatch.h"
#include "render_text.h"
#include "text_codec.h"

namespace standin {
namespace {

constexpr int kDeepestNesting = 16;

// What the entities of a block take from the reference that shows them.
Rgb rgbOf(std::uint32_t trueColour) {
  return Rgb{static_cast<unsigned char>(trueColour >> 16),
             static_cast<unsigned char>(trueColour >> 8), static_cast<unsigned char>(trueColour)};
}

struct Inherited {
  std::uint32_t layer;
  Rgb colour;
  std::uint16_t linetype;
  int lineweight = kLineweightDefault;
};

// The DXF special characters a text may hold.
std::string plainText(std::string_view value) {
  std::string out;
  out.reserve(value.size());
  for (std::size_t i = 0; i < value.size(); ++i) {
    if (value[i] == '%' && i + 2 < value.size() && value[i + 1] == '%') {
      char code = value[i + 2];
      char32_t symbol = code == 'd' || code == 'D'   ? U'\u00B0'
                        : code == 'c' || code == 'C' ? U'\u2300'
                        : code == 'p' || code == 'P' ? U'\u00B1'
                                                     : 0;
      if (symbol != 0) {
        appendUtf8(out, symbol);
        i += 2;
        continue;
      }
      if (code == 'u' || code == 'U' || code == 'o' || code == 'O' || code == 'k' || code == 'K') {
        i += 2;
        continue;
      }
    }
    out.push_back(value[i]);
  }
  return out;
}

}  // namespace

TextFrame layoutText(cairo_t* measure, const Text& e, std::string_view value,
                     const TextStyle& style) {
  TextFrame frame;
  frame.value = plainText(value);
  // Measured large: at size 1, metrics rounded to whole pixels make a
  // capital 1 tall, and texts drawn by it 28% too small.
  constexpr double kMeasureSize = 256;
  cairo_set_font_size(measure, kMeasureSize);
  cairo_text_extents_t capital;
  cairo_text_extents(measure, "H", &capital);
  cairo_font_extents_t font;
  cairo_font_extents(measure, &font);
  font.descent /= kMeasureSize;
  cairo_text_extents_t extents;
  cairo_text_extents(measure, frame.value.c_str(), &extents);
  extents.x_advance /= kMeasureSize;
  double cap = capital.height > 0 ? capital.height / kMeasureSize : 0.7;
  double height = e.height > 0 ? e.height : (style.fixedHeight > 0 ? style.fixedHeight : 1.0);
  double size = height / cap;  // model units per glyph unit
  double width = extents.x_advance;
  double factor = e.widthFactor > 0 ? e.widthFactor : 1.0;

  // Where the anchor lies in glyph space, and the text's own frame.
  double anchorX = 0;
  double anchorY = 0;
  Point3 origin = e.insertion;
  double rotation = e.rotation;
  double stretchX = factor;
  double stretchY = 1;
  if (e.horizontal == 3 || e.horizontal == 5) {  // aligned or fit between the two points
    double dx = e.alignment.x - e.insertion.x;
    double dy = e.alignment.y - e.insertion.y;
    double length = std::hypot(dx, dy);
    if (length > 0 && width > 0) {
      rotation = std::atan2(dy, dx);
      stretchX = length / (width * size);
      if (e.horizontal == 3) stretchY = stretchX / factor;
    }
  } else {
    if (e.horizontal != 0 || e.vertical != 0) origin = e.alignment;
    if (e.horizontal == 1 || e.horizontal == 4) anchorX = width / 2;
    if (e.horizontal == 2) anchorX = width;
    if (e.horizontal == 4) anchorY = -cap / 2;
    if (e.vertical == 1) anchorY = font.descent * 0.5;
    if (e.vertical == 2) anchorY = -cap / 2;
    if (e.vertical == 3) anchorY = -cap;
  }
  cairo_matrix_init_translate(&frame.glyphs, origin.x, origin.y);
  cairo_matrix_rotate(&frame.glyphs, rotation);
  cairo_matrix_scale(&frame.glyphs, stretchX * size, -stretchY * size);  // glyph y runs down
  if (e.generation & 2) cairo_matrix_scale(&frame.glyphs, -1, 1);        // backwards
  if (e.generation & 4) cairo_matrix_scale(&frame.glyphs, 1, -1);        // upside down
  cairo_matrix_translate(&frame.glyphs, -anchorX, -anchorY);
  frame.left = 0;
  frame.right = width;
  frame.top = -cap;
  frame.bottom = font.descent * 0.5;
  return frame;
}

namespace {

class Walker {
 public:
  Walker(const Drawing& drawing, cairo_t* measure, Sink& sink)
      : d_(drawing), measure_(measure), sink_(sink) {
    // Never plotted, whatever its flag says: where dimensions keep their
    // definition points.
    if (auto found = drawing.layers().find(L"DEFPOINTS")) definitionPoints_ = *found;
  }

  void walk(const EntityList& list, const cairo_matrix_t& m, const Inherited& from, int depth) {
    list.visit([&](const auto& e) {
      if (sink_.work >= kMostWork) {
        cut_ = true;
        return;
      }
      ++sink_.work;
      draw(list, e, m, from, depth);
    });
  }

  bool cut() const { return cut_; }

  // One more unit of work; false, and the picture cut, at the bound.
  bool spend() {
    if (sink_.work >= kMostWork) {
      cut_ = true;
      return false;
    }
    ++sink_.work;
    return true;
  }

 private:
  // False when the entity is invisible or its layer is off, frozen or not
  // plotted.
  bool paintOf(const EntityProperties& p, const Inherited& from, Paint& paint,
               std::uint32_t& layerIndex, Rgb& colour, std::uint16_t& linetype,
               int* lineweight = nullptr) {
    if (p.invisible) return false;
    layerIndex = p.layer == 0 ? from.layer : p.layer;  // layer 0 in a block: the reference's
    const Layer& layer = d_.layers()[layerIndex];
    if (layer.colour < 0 || (layer.flags & 1) != 0 || !layer.plotted ||
        layerIndex == definitionPoints_)
      return false;
    // A true colour wins over its colour number; transparency by layer or
    // block, or the entity's own.
    if (p.trueColour != 0)
      paint.colour = rgbOf(p.trueColour);
    else if (p.colour == kColourByLayer)
      paint.colour = layer.trueColour != 0 ? rgbOf(layer.trueColour) : colourOf(layer.colour);
    else if (p.colour == kColourByBlock)
      paint.colour = from.colour;
    else
      paint.colour = colourOf(p.colour);
    paint.colour.alpha = p.transparency == kTransparencyByBlock ? from.colour.alpha
                         : p.transparency != 0 ? static_cast<unsigned char>(p.transparency & 0xFF)
                         : layer.transparency != 0
                             ? static_cast<unsigned char>(layer.transparency & 0xFF)
                             : 255;
    colour = paint.colour;
    linetype = p.linetype == kByLayer   ? layer.linetype
               : p.linetype == kByBlock ? from.linetype
                                        : p.linetype;
    paint.pattern = &d_.linetypes()[linetype].pattern;
    paint.patternScale = d_.linetypeScale * d_.entityScale(p.linetypeScale);
    int weight = p.lineweight == kLineweightByLayer   ? layer.lineweight
                 : p.lineweight == kLineweightByBlock ? from.lineweight
                                                      : p.lineweight;
    paint.lineweight = weight > 0 ? weight / 100.0 : 0;
    if (lineweight != nullptr) *lineweight = weight;
    return true;
  }

  bool paintOf(const EntityProperties& p, const Inherited& from, Paint& paint) {
    std::uint32_t layer;
    Rgb colour;
    std::uint16_t linetype;
    return paintOf(p, from, paint, layer, colour, linetype);
  }

  void draw(const EntityList&, const Line& e, const cairo_matrix_t& m, const Inherited& from, int) {
    Paint paint;
    if (paintOf(e.properties, from, paint)) sink_.line(m, e.start, e.end, paint);
  }
  void draw(const EntityList&, const Circle& e, const cairo_matrix_t& m, const Inherited& from,
            int) {
    Paint paint;
    if (paintOf(e.properties, from, paint))
      sink_.arc(inOcs(m, e.extrusion, e.centre.z), e.centre, e.radius, 0, 2 * M_PI, true, paint);
  }
  void draw(const EntityList&, const Arc& e, const cairo_matrix_t& m, const Inherited& from, int) {
    // Within a turn or two: an angle of 1e20 degrees is a place on the
    // circle (and 0 to 360 degrees stays a whole turn).
    auto turn = [](double a) { return std::fabs(a) <= 4 * M_PI ? a : std::fmod(a, 2 * M_PI); };
    double a0 = turn(e.startAngle);
    double a1 = turn(e.endAngle);
    Paint paint;
    if (std::isfinite(a0) && std::isfinite(a1) && paintOf(e.properties, from, paint))
      sink_.arc(inOcs(m, e.extrusion, e.centre.z), e.centre, e.radius, a0, a1, false, paint);
  }
  void draw(const EntityList&, const PointEntity& e, const cairo_matrix_t& m, const Inherited& from,
            int) {
    Paint paint;
    if (paintOf(e.properties, from, paint)) sink_.point(m, e.location, paint);
  }
  void draw(const EntityList& list, const Polyline& e, const cairo_matrix_t& m,
            const Inherited& from, int) {
    Paint paint;
    if (!paintOf(e.properties, from, paint) || e.vertexCount == 0) return;
    if (isMesh(e)) {  // its edges, seen from above
      for (const auto& [a, b] : meshEdges(list, e))
        if (a.x != b.x || a.y != b.y) sink_.line(m, a, b, paint);
      return;
    }
    bool threeD = (e.flags & 8) != 0;  // world coordinates
    sink_.polyline(threeD ? m : inOcs(m, e.extrusion, e.elevation), list, e, paint);
  }
  void draw(const EntityList& list, const Text& e, const cairo_matrix_t& m, const Inherited& from,
            int) {
    Paint paint;
    if (!paintOf(e.properties, from, paint)) return;
    TextFrame frame = layoutText(measure_, e, list.text(e), d_.styles()[e.style]);
    if (!frame.value.empty()) sink_.text(inOcs(m, e.extrusion, e.insertion.z), frame, paint);
  }
  void draw(const EntityList&, const Insert& e, const cairo_matrix_t& m, const Inherited& from,
            int depth) {
    if (depth >= kDeepestNesting) return;
    Paint paint;
    Inherited inner;
    if (!paintOf(e.properties, from, paint, inner.layer, inner.colour, inner.linetype,
                 &inner.lineweight))
      return;
    const Block& block = d_.blocks()[e.block];
    // A grid of references steps along the rotated axes, unscaled.
    cairo_matrix_t outer = inOcs(m, e.extrusion, e.insertion.z);
    for (int row = 0; row < e.rows; ++row) {
      for (int column = 0; column < e.columns; ++column) {
        // The first reference was counted as the entity's visit.
        if ((row > 0 || column > 0) && !spend()) return;
        cairo_matrix_t local;
        cairo_matrix_init_translate(&local, e.insertion.x, e.insertion.y);
        cairo_matrix_rotate(&local, e.rotation);
        cairo_matrix_translate(&local, column * e.columnSpacing, row * e.rowSpacing);
        cairo_matrix_scale(&local, e.xScale, e.yScale);
        cairo_matrix_translate(&local, -block.base.x, -block.base.y);
        cairo_matrix_t combined;
        cairo_matrix_multiply(&combined, &local, &outer);  // local first, then the outer transform
        walk(block.entities, combined, inner, depth + 1);
      }
    }
  }
  void draw(const EntityList& list, const MText& e, const cairo_matrix_t& m, const Inherited& from,
            int) {
    Paint paint;
    if (!paintOf(e.properties, from, paint)) return;
    MTextLayout layout =
        layoutMText(measure_, e, list.text(e), d_.styles()[e.style], d_.extrusion(e.extrusion));
    // Each piece and line is painted on its own.
    for (const TextFrame& frame : layout.frames) {
      if (!spend()) return;
      if (!frame.value.empty()) sink_.text(m, frame, inColour(paint, frame.colour));
    }
    for (const TextBar& bar : layout.bars) {
      if (!spend()) return;
      sink_.solid(m, bar.corners, true, inColour(paint, bar.colour));
    }
  }
  void draw(const EntityList& list, const Attribute& e, const cairo_matrix_t& m,
            const Inherited& from, int depth) {
    if ((e.flags & 1) == 0) draw(list, e.text, m, from, depth);  // 1: invisible
  }
  void draw(const EntityList&, const Solid& e, const cairo_matrix_t& m, const Inherited& from,
            int) {
    Paint paint;
    if (!paintOf(e.properties, from, paint)) return;
    // The format's corner order: the third and fourth corners swap places.
    const Point3 outline[4] = {e.corners[0], e.corners[1], e.corners[3], e.corners[2]};
    sink_.solid(inOcs(m, e.extrusion, e.corners[0].z), outline, d_.fillMode, paint);
  }
  void draw(const EntityList& list, const Hatch& e, const cairo_matrix_t& m, const Inherited& from,
            int) {
    Paint paint;
    if (!paintOf(e.properties, from, paint)) return;
    if (!drawHatch(e, list.geometry(e), inOcs(m, e.extrusion, e.elevation), paint, sink_,
                   hatchBudget_))
      cut_ = true;
  }
  // In world coordinates, flattened to about the pixels they take.
  void draw(const EntityList&, const Ellipse& e, const cairo_matrix_t& m, const Inherited& from,
            int) {
    Paint paint;
    if (!paintOf(e.properties, from, paint)) return;
    EllipseArc arc = ellipseArc(e, d_.extrusion(e.extrusion));
    curve_.clear();
    flattenEllipse(arc, curveSegments(lengthBound(arc) * sink_.pixelsPerUnit(m), 8), curve_);
    strokeCurve(m, paint);
  }
  void draw(const EntityList& list, const Spline& e, const cairo_matrix_t& m, const Inherited& from,
            int) {
    Paint paint;
    if (!paintOf(e.properties, from, paint)) return;
    SplineShape shape = splineShape(list, e);
    sink_.work += static_cast<long>((e.knotCount + e.controlCount + e.fitCount) / 16);
    curve_.clear();
    flattenSpline(shape, curveSegments(lengthBound(shape) * sink_.pixelsPerUnit(m), 4), curve_);
    strokeCurve(m, paint);
  }
  void strokeCurve(const cairo_matrix_t& m, const Paint& paint) {
    if (curve_.size() < 2) return;
    sink_.work += static_cast<long>(curve_.size() / 16);
    sink_.path(m, curve_, paint);
  }
  // A dimension's block holds its lines, arrows and text where they show.
  void draw(const EntityList&, const Dimension& e, const cairo_matrix_t& m, const Inherited& from,
            int depth) {
    if (depth >= kDeepestNesting || e.block == kNoBlock) return;
    Paint paint;
    Inherited inner;
    if (!paintOf(e.properties, from, paint, inner.layer, inner.colour, inner.linetype,
                 &inner.lineweight))
      return;
    const Block& block = d_.blocks()[e.block];
    cairo_matrix_t combined = m;
    cairo_matrix_translate(&combined, -block.base.x, -block.base.y);
    walk(block.entities, combined, inner, depth + 1);
  }

  // A run's own colour in place of the entity's.
  static Paint inColour(Paint paint, const TextColour& c) {
    unsigned char alpha = paint.colour.alpha;
    if (c.rgb >= 0)
      paint.colour = rgbOf(static_cast<std::uint32_t>(c.rgb));
    else if (c.index > 0)
      paint.colour = colourOf(c.index);
    paint.colour.alpha = alpha;
    return paint;
  }

  void draw(const EntityList& list, const Leader& e, const cairo_matrix_t& m, const Inherited& from,
            int depth) {
    Paint paint;
    if (!paintOf(e.properties, from, paint)) return;
    std::vector<Point3> path = leaderCurve(list, e);
    for (std::size_t i = 1; i < path.size(); ++i) {
      if (i > 1 && !spend()) return;
      sink_.line(m, path[i - 1], path[i], paint);
    }
    Insert block;
    Point3 arrow[3];
    if (e.arrowBlock < d_.blocks().size() && leaderArrowInsert(list, e, path, block)) {
      draw(list, block, m, from, depth);
    } else if (leaderArrow(list, e, path, arrow)) {
      const Point3 corners[4] = {arrow[0], arrow[1], arrow[2], arrow[2]};
      sink_.solid(m, corners, true, paint);
    }
  }
  void draw(const EntityList& list, const TableEntity& e, const cairo_matrix_t& m,
            const Inherited& from, int depth) {
    if (e.block != kNoBlock) draw(list, tableInsert(e), m, from, depth);
  }
  // Only a definition outside any block shows, as its tag.
  void draw(const EntityList& list, const AttributeDefinition& e, const cairo_matrix_t& m,
            const Inherited& from, int depth) {
    const Text& t = e.attribute.text;
    Paint paint;
    if (depth > 0 || (e.attribute.flags & 1) != 0 || !paintOf(t.properties, from, paint)) return;
    TextFrame frame = layoutText(measure_, t, list.tag(e.attribute), d_.styles()[t.style]);
    if (!frame.value.empty()) sink_.text(inOcs(m, t.extrusion, t.insertion.z), frame, paint);
  }
  void draw(const EntityList&, const ConstructionLine& e, const cairo_matrix_t& m,
            const Inherited& from, int) {
    Paint paint;
    if (paintOf(e.properties, from, paint)) sink_.endless(m, e.base, e.direction, e.ray, paint);
  }
  void draw(const EntityList& list, const MultiLine& e, const cairo_matrix_t& m,
            const Inherited& from, int) {
    std::vector<std::vector<Point3>> paths = multiLinePaths(list, e);
    for (std::uint32_t i = 0; i < paths.size(); ++i) {
      EntityProperties own = e.properties;
      if (std::int16_t colour = multiLineElementColour(list, e, i)) {
        own.colour = colour;
        own.trueColour = 0;
      }
      Paint paint;
      if (!paintOf(own, from, paint)) return;
      const std::vector<Point3>& path = paths[i];
      for (std::size_t k = 0; k + 1 < path.size(); ++k) sink_.line(m, path[k], path[k + 1], paint);
    }
  }
  // Its lines as leaders, its content as the MTEXT or reference it holds.
  void draw(const EntityList& list, const MultiLeader& e, const cairo_matrix_t& m,
            const Inherited& from, int depth) {
    for (const Leader& line : multiLeaderLines(list, e)) draw(list, line, m, from, depth);
    MText text;
    if (multiLeaderText(e, text)) draw(list, text, m, from, depth);
    Insert block;
    if (multiLeaderBlock(e, block) && block.block < d_.blocks().size())
      draw(list, block, m, from, depth);
  }
  void draw(const EntityList&, const Face& e, const cairo_matrix_t& m, const Inherited& from, int) {
    Paint paint;
    if (!paintOf(e.properties, from, paint)) return;
    for (int k = 0; k < 4; ++k) {
      const Point3& a = e.corners[k];
      const Point3& b = e.corners[(k + 1) % 4];
      bool hidden = (e.flags & (1 << k)) != 0;
      if (!hidden && (a.x != b.x || a.y != b.y)) sink_.line(m, a, b, paint);
    }
  }
  void draw(const EntityList& list, const ImageFrame& e, const cairo_matrix_t& m,
            const Inherited& from, int) {
    Paint paint;
    if (!paintOf(e.properties, from, paint)) return;
    std::vector<Point3> outline = frameOutline(list, e);
    if (e.wipeout) sink_.mask(m, outline);
    for (std::size_t i = 0; i < outline.size(); ++i) {
      if (i > 0 && !spend()) return;
      sink_.line(m, outline[i], outline[(i + 1) % outline.size()], paint);
    }
  }

  // `m` after the map from the entity's coordinates to the world's seen
  // from above, for an entity at height `z` in its own coordinates.
  cairo_matrix_t inOcs(const cairo_matrix_t& m, std::uint16_t extrusion, double z) const {
    if (extrusion == kWorldZ || isWorldZ(d_.extrusion(extrusion))) return m;
    Ocs o = ocsOf(d_.extrusion(extrusion));
    cairo_matrix_t plan;
    cairo_matrix_init(&plan, o.x.x, o.x.y, o.y.x, o.y.y, z * o.z.x, z * o.z.y);
    cairo_matrix_t out;
    cairo_matrix_multiply(&out, &plan, &m);
    return out;
  }

  const Drawing& d_;
  cairo_t* measure_;
  Sink& sink_;
  bool cut_ = false;
  HatchBudget hatchBudget_{kMostPictureHatchLines, kMostPictureHatchDashes};
  std::vector<Point3> curve_;                    // kept for its room
  std::uint32_t definitionPoints_ = 0xFFFFFFFF;  // that layer's index, if there is one
};

}  // namespace

bool bulgeSweep(const Vertex& from, const Vertex& to, double bulge, BulgeSweep& arc) {
  double dx = to.location.x - from.location.x;
  double dy = to.location.y - from.location.y;
  double chord = std::hypot(dx, dy);
  if (bulge == 0 || !(chord > 0) || !std::isfinite(bulge)) return false;
  double angle = 4 * std::atan(bulge);  // included angle, signed
  double half = angle / 2;
  double offset = chord / 2 / std::tan(half);  // from the chord's middle to the centre
  arc.cx = (from.location.x + to.location.x) / 2 - dy / chord * offset;
  arc.cy = (from.location.y + to.location.y) / 2 + dx / chord * offset;
  arc.radius = std::fabs(chord / (2 * std::sin(half)));
  arc.start = std::atan2(from.location.y - arc.cy, from.location.x - arc.cx);
  arc.end = arc.start + angle;
  arc.counterClockwise = bulge > 0;
  return std::isfinite(arc.cx) && std::isfinite(arc.cy) && std::isfinite(arc.radius);
}

bool walkDrawing(const Drawing& drawing, cairo_t* measure, Sink& sink) {
  cairo_matrix_t identity;
  cairo_matrix_init_identity(&identity);
  Inherited top{0, colourOf(7), kContinuous};
  Walker walker(drawing, measure, sink);
  walker.walk(drawing.modelSpace(), identity, top, 0);
  return !walker.cut();
}

}  // namespace standin
