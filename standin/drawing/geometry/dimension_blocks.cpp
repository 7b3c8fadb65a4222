// Drawing a dimension's block: linear and aligned dimensions along their
// line, radii and diameters from their arc, angles on their arc, with
// arrowheads as filled SOLIDs (or ticks), the text as MTEXT centred where it
// goes and the line broken round it when it sits on the line.
#include "dimension_blocks.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "angles.h"
#include "entity_geometry.h"
#include "mtext_text.h"
#include "text_box.h"
#include "text_codec.h"

namespace standin {
namespace {

constexpr double kTurn = 2 * kPi;
using namespace dimvar;

struct Vec {
  double x = 0, y = 0;
};
Vec operator+(Vec a, Vec b) { return {a.x + b.x, a.y + b.y}; }
Vec operator-(Vec a, Vec b) { return {a.x - b.x, a.y - b.y}; }
Vec operator*(Vec a, double k) { return {a.x * k, a.y * k}; }
double dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y; }
double length(Vec a) { return std::hypot(a.x, a.y); }
Vec unit(Vec a) {
  double l = length(a);
  return l > 0 ? a * (1 / l) : Vec{1, 0};
}
Vec along(double angle) { return {std::cos(angle), std::sin(angle)}; }
Vec vec(const Point3& p) { return {p.x, p.y}; }
Point3 pt(Vec v, double z = 0) { return {v.x, v.y, z}; }

double normalised(double a) {
  a = std::fmod(a, kTurn);
  return a < 0 ? a + kTurn : a;
}

// Text that reads from left to right: a direction turned half round when
// it would run leftwards or downwards.
double readable(double angle) {
  angle = normalised(angle);
  return angle > kPi / 2 + 1e-9 && angle <= 3 * kPi / 2 + 1e-9 ? angle - kPi : angle;
}

// What the block is made of, on layer 0 by block.
class BlockPen {
 public:
  BlockPen(const Drawing& d, const DimensionSizes& s, std::uint32_t defpoints, EntityList& out)
      : d_(d), s_(s), defpoints_(defpoints), out_(out) {
    scale_ = s.number(kScale) > 0 ? s.number(kScale) : 1;
  }
  double size(int code) const { return s_.number(code) * scale_; }

  void line(Vec a, Vec b) {
    if (length(b - a) == 0) return;
    Line l;
    l.properties = byBlock();
    l.start = pt(a);
    l.end = pt(b);
    out_.add(l);
  }
  // An arc counter-clockwise from `start` by `sweep`.
  void arc(Vec centre, double radius, double start, double sweep) {
    if (!(radius > 0) || !(sweep > 0)) return;
    Arc a;
    a.properties = byBlock();
    a.centre = pt(centre);
    a.radius = radius;
    a.startAngle = normalised(start);
    a.endAngle = normalised(start + sweep);
    out_.add(a);
  }
  // An arrowhead whose tip is at `tip`, pointing along `towards`; a tick
  // across the line where DIMTSZ asks for ticks.
  void arrow(Vec tip, Vec towards) {
    Vec u = unit(towards);
    Vec n{-u.y, u.x};
    if (s_.number(kTickSize) > 0) {
      double half = size(kTickSize) / 2;
      Vec slant = unit(u + n) * (half * std::sqrt(2.0));
      line(tip - slant, tip + slant);
      return;
    }
    double a = size(kArrowSize);
    if (!(a > 0)) return;
    Solid s;
    s.properties = byBlock();
    Vec back = tip - u * a;
    s.corners[0] = pt(tip);
    s.corners[1] = pt(back + n * (a / 6));
    s.corners[2] = pt(back - n * (a / 6));
    s.corners[3] = s.corners[2];
    out_.add(s);
  }
  // How wide the text is drawn, for the gap round it.
  double textWidth(const std::wstring& value) const {
    std::vector<std::string> lines = mtextParagraphs(toUtf8(value));
    Text t;
    t.height = size(kTextHeight);
    TextBox box;
    std::string plain = lines.empty() ? std::string() : lines.front();
    if (!measureText(t, plain, d_.styles()[kStandardStyle], box))
      return t.height * 0.95 * static_cast<double>(plain.size());
    return box.right - box.left;
  }
  void text(Vec middle, double rotation, const std::wstring& value) {
    MText m;
    m.properties = byBlock();
    m.attachment = 5;  // middle centre
    m.insertion = pt(middle);
    m.height = size(kTextHeight) > 0 ? size(kTextHeight) : 0.18;
    m.rotation = rotation;
    out_.add(m, toUtf8(value));
  }
  void definitionPoint(const Point3& p) {
    PointEntity e;
    e.properties.layer = defpoints_;
    e.properties.colour = kColourByBlock;
    e.location = p;
    out_.add(e);
  }

 private:
  EntityProperties byBlock() const {
    EntityProperties p;
    p.layer = 0;
    p.colour = kColourByBlock;
    p.linetype = kByBlock;
    return p;
  }
  const Drawing& d_;
  const DimensionSizes& s_;
  std::uint32_t defpoints_;
  EntityList& out_;
  double scale_ = 1;
};

// The line from a to b with arrows at both ends pointing out, the text on
// it in a gap (DIMTAD 0) or above it; the text's middle.
Vec lineWithText(BlockPen& pen, const DimensionSizes& s, Vec a, Vec b, const std::wstring& value,
                 const DimensionData& d) {
  Vec w = unit(b - a);
  pen.arrow(a, w * -1);
  pen.arrow(b, w);
  Vec middle = (a + b) * 0.5;
  double direction = std::atan2(w.y, w.x);
  double rotation = d.textRotation != 0 ? d.textRotation : readable(direction);
  double half = pen.textWidth(value) / 2 + pen.size(kGap);
  if (s.number(kTextAbove) != 0) {
    Vec up = along(readable(direction) + kPi / 2);
    Vec at = middle + up * (pen.size(kGap) + pen.size(kTextHeight) / 2);
    pen.line(a, b);
    pen.text(at, rotation, value);
    return at;
  }
  if (half * 2 < length(b - a)) {
    pen.line(a, middle - w * half);
    pen.line(middle + w * half, b);
  } else {
    pen.line(a, b);
  }
  pen.text(middle, rotation, value);
  return middle;
}

void linear(BlockPen& pen, DimensionData& d, const DimensionSizes& s) {
  Vec p1 = vec(d.point(13)), p2 = vec(d.point(14)), location = vec(d.point(10));
  double angle =
      d.kind() == DimensionKind::Aligned ? std::atan2(p2.y - p1.y, p2.x - p1.x) : d.rotation;
  Vec u = along(angle);
  Vec d1 = location + u * dot(p1 - location, u);
  Vec d2 = location + u * dot(p2 - location, u);
  d.measurement = std::fabs(dot(p2 - p1, u));
  auto extension = [&](Vec origin, Vec end, int suppress) {
    if (s.number(suppress) != 0 || length(end - origin) == 0) return;
    Vec dir = unit(end - origin);
    pen.line(origin + dir * pen.size(kExtensionOffset), end + dir * pen.size(kExtensionExtend));
  };
  extension(p1, d1, kSuppressFirst);
  extension(p2, d2, kSuppressSecond);
  std::wstring value = dimensionText(d, s, d.measurement);
  Vec middle = lineWithText(pen, s, d1, d2, value, d);
  d.point(10) = pt(d2, d.point(10).z);
  d.point(11) = pt(middle, d.point(10).z);
  pen.definitionPoint(d.point(13));
  pen.definitionPoint(d.point(14));
  pen.definitionPoint(d.point(10));
}

// A radius or a diameter: the arc point towards the text, the text
// outside beyond a leader or inside on the line.
void radial(BlockPen& pen, DimensionData& d, const DimensionSizes& s) {
  bool diameter = d.kind() == DimensionKind::Diameter;
  Vec near = vec(d.point(15));
  Vec centre = diameter ? (near + vec(d.point(10))) * 0.5 : vec(d.point(10));
  Vec location = vec(d.point(11));
  double radius = length(near - centre);
  Vec v = unit(near - centre);
  d.measurement = diameter ? 2 * radius : radius;
  std::wstring value = (diameter ? L"%%c" : L"R") + dimensionText(d, s, d.measurement);
  double width = pen.textWidth(value);
  if (length(location - centre) >= radius) {
    pen.line(near, location);
    pen.arrow(near, v * -1);
    // Text outside lies level, just beyond the leader's end.
    Vec middle = location + Vec{v.x >= 0 ? 1.0 : -1.0, 0} * (width / 2 + pen.size(kGap));
    pen.text(middle, d.textRotation, value);
    d.point(11) = pt(middle);
    d.leaderLength = length(location - near);
    double mark = pen.size(kCentreMark);
    if (mark > 0) {
      pen.line(centre - Vec{mark, 0}, centre + Vec{mark, 0});
      pen.line(centre - Vec{0, mark}, centre + Vec{0, mark});
    }
  } else {
    Vec from = diameter ? centre * 2 - near : centre;
    if (diameter) pen.arrow(from, v * -1);
    pen.arrow(near, v);
    Vec w = unit(near - from);
    double half = width / 2 + pen.size(kGap);
    if (length(location - from) > half && length(near - location) > half) {
      pen.line(from, location - w * half);
      pen.line(location + w * half, near);
    } else {
      pen.line(from, near);
    }
    pen.text(location, d.textRotation != 0 ? d.textRotation : readable(std::atan2(v.y, v.x)),
             value);
    d.point(11) = pt(location);
    d.leaderLength = 0;
  }
  if (diameter) d.point(10) = pt(centre * 2 - near);
  pen.definitionPoint(d.point(15));
  pen.definitionPoint(d.point(10));
}

// The angle between two rays from a vertex, on the arc through the arc
// location, the sector that holds it.
void angular(BlockPen& pen, DimensionData& d, const DimensionSizes& s) {
  bool threePoints = d.kind() == DimensionKind::Angular3Point;
  Point3 vertex3;
  Vec location;
  // Each side as a direction and the stretch of it the geometry covers.
  struct Side {
    Vec a, b;
  } sides[2];
  if (threePoints) {
    vertex3 = d.point(15);
    location = vec(d.point(10));
    sides[0] = {vec(d.point(13)), vec(d.point(13))};
    sides[1] = {vec(d.point(14)), vec(d.point(14))};
  } else {
    if (!angleVertex(d.point(13), d.point(14), d.point(15), d.point(10), vertex3)) return;
    location = vec(d.point(16));
    sides[0] = {vec(d.point(13)), vec(d.point(14))};
    sides[1] = {vec(d.point(15)), vec(d.point(10))};
  }
  Vec vertex = vec(vertex3);
  double radius = length(location - vertex);
  double towards = normalised(std::atan2(location.y - vertex.y, location.x - vertex.x));
  auto direction = [&](const Side& side) {
    Vec far = length(side.a - vertex) >= length(side.b - vertex) ? side.a : side.b;
    return std::atan2(far.y - vertex.y, far.x - vertex.x);
  };
  double first = direction(sides[0]), second = direction(sides[1]);
  double start = 0, sweep = 0;
  // Lines reach both ways from the vertex: the pair of directions whose
  // sector holds the location.
  bool found = false;
  for (int k = 0; k < (threePoints ? 1 : 4) && !found; ++k) {
    double a = first + (k & 1 ? kPi : 0), b = second + (k & 2 ? kPi : 0);
    for (int order = 0; order < 2 && !found; ++order) {
      double from = order ? b : a, to = order ? a : b;
      double span = normalised(to - from);
      if ((threePoints || span < kPi) && normalised(towards - from) <= span) {
        start = from;
        sweep = span;
        found = true;
      }
    }
  }
  if (!found) {
    start = first;
    sweep = normalised(second - first);
  }
  d.measurement = sweep;
  // Extension lines from each side's geometry to the arc.
  for (double ray : {start, start + sweep}) {
    Vec r = along(ray);
    double nearest = HUGE_VAL, farthest = 0;
    for (const Side& side : sides)
      for (Vec p : {side.a, side.b}) {
        if (std::fabs(std::fabs(dot(unit(p - vertex), r)) - 1) > 1e-6 || dot(p - vertex, r) < 0)
          continue;
        nearest = std::min(nearest, dot(p - vertex, r));
        farthest = std::max(farthest, dot(p - vertex, r));
      }
    if (nearest == HUGE_VAL) continue;
    if (radius > farthest + pen.size(kExtensionOffset))
      pen.line(vertex + r * (farthest + pen.size(kExtensionOffset)),
               vertex + r * (radius + pen.size(kExtensionExtend)));
    else if (radius < nearest - pen.size(kExtensionOffset))
      pen.line(vertex + r * (nearest - pen.size(kExtensionOffset)),
               vertex + r * (radius - pen.size(kExtensionExtend)));
  }
  pen.arrow(vertex + along(start) * radius, along(start - kPi / 2));
  pen.arrow(vertex + along(start + sweep) * radius, along(start + sweep + kPi / 2));
  std::wstring value = dimensionText(d, s, sweep);
  double middleAngle = start + sweep / 2;
  Vec middle = vertex + along(middleAngle) * radius;
  double gapAngle = radius > 0 ? (pen.textWidth(value) / 2 + pen.size(kGap)) / radius : 0;
  if (s.number(kTextAbove) == 0 && 2 * gapAngle < sweep) {
    pen.arc(vertex, radius, start, sweep / 2 - gapAngle);
    pen.arc(vertex, radius, middleAngle + gapAngle, sweep / 2 - gapAngle);
  } else {
    pen.arc(vertex, radius, start, sweep);
    middle = middle + along(middleAngle) * (pen.size(kGap) + pen.size(kTextHeight));
  }
  pen.text(middle, d.textRotation, value);
  d.point(11) = pt(middle);
  if (threePoints) {
    d.point(10) = pt(location);
  } else {
    d.point(16) = pt(location);
  }
  for (int code : {13, 14, 15}) pen.definitionPoint(d.point(code));
  pen.definitionPoint(threePoints ? d.point(10) : d.point(16));
}

std::wstring widen(const std::string& s) { return std::wstring(s.begin(), s.end()); }

}  // namespace

std::wstring dimensionText(const DimensionData& d, const DimensionSizes& s, double measurement) {
  bool angle = d.kind() == DimensionKind::Angular || d.kind() == DimensionKind::Angular3Point;
  double value = angle ? degreesOf(measurement) : measurement * s.number(kLinearFactor);
  if (!angle && s.number(kLinearFactor) == 0) value = measurement;
  double round = s.number(kRound);
  if (!angle && round > 0) value = std::round(value / round) * round;
  int decimals = static_cast<int>(s.number(kDecimals));
  if (angle && s.number(kAngularDecimals) >= 0)
    decimals = static_cast<int>(s.number(kAngularDecimals));
  decimals = std::max(0, std::min(8, decimals));
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
  std::string text = buffer;
  for (char& c : text)
    if (c == ',') c = '.';
  int zeros = static_cast<int>(s.number(kZeros));
  if ((zeros & 8) != 0 && text.find('.') != std::string::npos) {
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
  }
  if ((zeros & 4) != 0 && text.rfind("0.", 0) == 0 && text.size() > 2) text.erase(0, 1);
  std::wstring measured = widen(text);
  if (angle) {
    measured += L"%%d";
  } else {
    std::wstring post = s.text(kPost);
    std::size_t mark = post.find(L"<>");
    measured = mark == std::wstring::npos ? measured + post
                                          : post.substr(0, mark) + measured + post.substr(mark + 2);
  }
  if (d.text.empty()) return measured;
  std::wstring out = d.text;
  std::size_t mark = out.find(L"<>");
  if (mark != std::wstring::npos) out.replace(mark, 2, measured);
  return out;
}

bool angleVertex(const Point3& a1, const Point3& a2, const Point3& b1, const Point3& b2,
                 Point3& vertex) {
  double dx1 = a2.x - a1.x, dy1 = a2.y - a1.y, dx2 = b2.x - b1.x, dy2 = b2.y - b1.y;
  double den = dx1 * dy2 - dy1 * dx2;
  if (std::fabs(den) <= 1e-12 * std::hypot(dx1, dy1) * std::hypot(dx2, dy2)) return false;
  double t = ((b1.x - a1.x) * dy2 - (b1.y - a1.y) * dx2) / den;
  vertex = {a1.x + t * dx1, a1.y + t * dy1, a1.z};
  return true;
}

void drawDimension(const Drawing& drawing, DimensionData& d, const DimensionSizes& s,
                   std::uint32_t defpoints, EntityList& out) {
  BlockPen pen(drawing, s, defpoints, out);
  switch (d.kind()) {
    case DimensionKind::Rotated:
    case DimensionKind::Aligned:
      linear(pen, d, s);
      break;
    case DimensionKind::Radius:
    case DimensionKind::Diameter:
      radial(pen, d, s);
      break;
    case DimensionKind::Angular:
    case DimensionKind::Angular3Point:
      angular(pen, d, s);
      break;
  }
}

}  // namespace standin
