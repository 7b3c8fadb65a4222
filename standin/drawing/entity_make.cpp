// acdbEntMake's rules: which lists make which entities, and what is refused.
#include <cmath>
#include <cstring>
#include <string>

#include "drawing.h"
#include "host.h"
#include "result_buffers.h"
#include "text_codec.h"

namespace standin {
namespace {

enum class MakeType { Line, Circle, Arc, Point, Text, Insert, Polyline, Vertex, Seqend, Unknown };

MakeType typeOf(const wchar_t* name) {
  static const struct {
    const wchar_t* name;
    MakeType type;
  } kTypes[] = {{L"LINE", MakeType::Line},         {L"CIRCLE", MakeType::Circle},
                {L"ARC", MakeType::Arc},           {L"POINT", MakeType::Point},
                {L"TEXT", MakeType::Text},         {L"INSERT", MakeType::Insert},
                {L"POLYLINE", MakeType::Polyline}, {L"VERTEX", MakeType::Vertex},
                {L"SEQEND", MakeType::Seqend}};
  std::wstring_view given(name);
  for (const auto& t : kTypes)
    if (namesEqual(given, t.name)) return t.type;
  return MakeType::Unknown;
}

// The groups the rules look at; a group given twice counts with its last
// value.
enum Slot {
  kText,         // 1
  kBlockName,    // 2
  kLinetype,     // 6
  kStyle,        // 7
  kLayer,        // 8
  kFirstPoint,   // 10
  kSecondPoint,  // 11
  kThickness,    // 39
  kReal40,
  kReal41,
  kReal42,
  kAngle50,
  kAngle51,
  kColour,   // 62
  kFollows,  // 66
  kFlags70,
  kFlags71,
  kFlags72,
  kFlags73,
  kSlots
};

int slotOf(int code) {
  switch (code) {
    case 1:
      return kText;
    case 2:
      return kBlockName;
    case 6:
      return kLinetype;
    case 7:
      return kStyle;
    case 8:
      return kLayer;
    case 10:
      return kFirstPoint;
    case 11:
      return kSecondPoint;
    case 39:
      return kThickness;
    case 40:
      return kReal40;
    case 41:
      return kReal41;
    case 42:
      return kReal42;
    case 50:
      return kAngle50;
    case 51:
      return kAngle51;
    case 62:
      return kColour;
    case 66:
      return kFollows;
    case 70:
      return kFlags70;
    case 71:
      return kFlags71;
    case 72:
      return kFlags72;
    case 73:
      return kFlags73;
    default:
      return -1;
  }
}

struct Groups {
  const resbuf* slot[kSlots] = {};

  bool has(Slot s) const { return slot[s] != nullptr; }
  const wchar_t* text(Slot s) const { return slot[s]->resval.rstring; }
  double real(Slot s, double fallback) const { return has(s) ? slot[s]->resval.rreal : fallback; }
  Point3 point(Slot s) const {
    const double* p = slot[s]->resval.rpoint;
    return Point3{p[0], p[1], p[2]};
  }
  int integer(Slot s, int fallback) const {
    if (!has(s)) return fallback;
    return valueKindOf(slot[s]->restype) == ValueKind::Long ? slot[s]->resval.rlong
                                                            : slot[s]->resval.rint;
  }
};

// Reads the list's groups; false when a value is unusable (a missing text,
// a real or coordinate that is not finite).
bool collect(const resbuf* first, Groups& groups) {
  for (const resbuf* n = first; n != nullptr; n = n->rbnext) {
    switch (valueKindOf(n->restype)) {
      case ValueKind::Text:
        if (n->resval.rstring == nullptr) return false;
        break;
      case ValueKind::Real:
        if (!std::isfinite(n->resval.rreal)) return false;
        break;
      case ValueKind::Point:
        for (double c : n->resval.rpoint)
          if (!std::isfinite(c)) return false;
        break;
      default:
        break;
    }
    int s = slotOf(n->restype);
    if (s >= 0) groups.slot[s] = n;
  }
  return true;
}

}  // namespace

// Checks one list against the drawing and, when it passes, stores it.
class EntityMaker {
 public:
  EntityMaker(Drawing& drawing, const Groups& groups) : d_(drawing), g_(groups) {}

  int make(MakeType type) {
    if (!resolveCommon() || d_.modelSpace_.full()) return RTERROR;
    switch (type) {
      case MakeType::Line:
        if (!g_.has(kFirstPoint) || !g_.has(kSecondPoint)) return RTERROR;
        commitLayer();
        d_.modelSpace_.add(Line{properties_, g_.point(kFirstPoint), g_.point(kSecondPoint)});
        return RTNORM;
      case MakeType::Circle: {
        double radius = g_.real(kReal40, 0);
        if (!g_.has(kFirstPoint) || !(radius > 0)) return RTERROR;
        commitLayer();
        d_.modelSpace_.add(Circle{properties_, g_.point(kFirstPoint), radius});
        return RTNORM;
      }
      case MakeType::Arc: {
        double radius = g_.real(kReal40, 0);
        if (!g_.has(kFirstPoint) || !(radius > 0) || !g_.has(kAngle50) || !g_.has(kAngle51))
          return RTERROR;
        commitLayer();
        d_.modelSpace_.add(Arc{properties_, g_.point(kFirstPoint), radius, g_.real(kAngle50, 0),
                               g_.real(kAngle51, 0)});
        return RTNORM;
      }
      case MakeType::Point:
        if (!g_.has(kFirstPoint)) return RTERROR;
        commitLayer();
        d_.modelSpace_.add(PointEntity{properties_, g_.point(kFirstPoint), g_.real(kThickness, 0)});
        return RTNORM;
      case MakeType::Text:
        return makeText();
      case MakeType::Insert:
        return makeInsert();
      case MakeType::Polyline:
        return openPolyline();
      case MakeType::Vertex:
        return addVertex();
      case MakeType::Seqend:
        return closePolyline();
      case MakeType::Unknown:
        break;
    }
    return RTERROR;
  }

 private:
  // Layer, linetype and colour; the layer is only made once the entity is.
  bool resolveCommon() {
    if (g_.has(kColour)) {
      int colour = g_.integer(kColour, kColourByLayer);
      if (colour < 0 || colour > 256) return false;
      properties_.colour = static_cast<std::int16_t>(colour);
    }
    if (g_.has(kLayer)) {
      layerName_ = g_.text(kLayer);
      if (layerName_.empty()) return false;
    } else {
      layerName_ = L"0";
    }
    if (g_.has(kLinetype)) {
      std::optional<std::uint32_t> linetype = d_.linetypes_.find(g_.text(kLinetype));
      if (!linetype) return false;
      properties_.linetype = static_cast<std::uint16_t>(*linetype);
    }
    return true;
  }

  void commitLayer() { properties_.layer = d_.layers_.intern(layerName_); }

  int makeText() {
    Text text;
    if (g_.has(kStyle)) {
      std::optional<std::uint32_t> style = d_.styles_.find(g_.text(kStyle));
      if (!style) return RTERROR;
      text.style = static_cast<std::uint16_t>(*style);
    }
    text.horizontal = static_cast<std::int16_t>(g_.integer(kFlags72, 0));
    text.vertical = static_cast<std::int16_t>(g_.integer(kFlags73, 0));
    bool justified = text.horizontal != 0 || text.vertical != 0;
    if (!g_.has(kFirstPoint) || !g_.has(kReal40) || !g_.has(kText)) return RTERROR;
    if (justified && !g_.has(kSecondPoint)) return RTERROR;
    text.insertion = g_.point(kFirstPoint);
    text.alignment = g_.has(kSecondPoint) ? g_.point(kSecondPoint) : text.insertion;
    text.height = g_.real(kReal40, 0);
    text.widthFactor = g_.real(kReal41, 1);
    text.rotation = g_.real(kAngle50, 0);
    text.generation = static_cast<std::int16_t>(g_.integer(kFlags71, 0));
    commitLayer();
    text.properties = properties_;
    d_.modelSpace_.add(text, toUtf8(g_.text(kText)));
    return RTNORM;
  }

  int makeInsert() {
    if (!g_.has(kBlockName) || !g_.has(kFirstPoint)) return RTERROR;
    std::optional<std::uint32_t> block = d_.blocks_.find(g_.text(kBlockName));
    if (!block || !d_.blocks_[*block].defined) return RTERROR;
    commitLayer();
    d_.modelSpace_.add(Insert{properties_, *block, g_.point(kFirstPoint), g_.real(kReal41, 1),
                              g_.real(kReal42, 1), g_.real(kAngle50, 0)});
    return RTNORM;
  }

  int openPolyline() {
    if (g_.integer(kFollows, 0) != 1) return RTERROR;
    Polyline header;
    header.flags = static_cast<std::int16_t>(g_.integer(kFlags70, 0));
    header.thickness = g_.real(kThickness, 0);
    header.startWidth = g_.real(kReal40, 0);
    header.endWidth = g_.real(kReal41, 0);
    header.elevation = g_.has(kFirstPoint) ? g_.point(kFirstPoint).z : 0;
    commitLayer();
    header.properties = properties_;
    d_.pendingHeader_ = header;  // make() has dropped any earlier one
    return RTNORM;
  }

  int addVertex() {
    if (!d_.pendingHeader_ || !g_.has(kFirstPoint)) return RTERROR;
    const Polyline& header = *d_.pendingHeader_;
    Vertex vertex{g_.point(kFirstPoint), g_.real(kReal42, 0), g_.real(kReal40, header.startWidth),
                  g_.real(kReal41, header.endWidth)};
    commitLayer();
    d_.pendingVertices_.push_back(vertex);
    return RTNORM;
  }

  int closePolyline() {
    if (!d_.pendingHeader_) return RTERROR;
    commitLayer();
    d_.modelSpace_.add(*d_.pendingHeader_, d_.pendingVertices_.data(), d_.pendingVertices_.size());
    d_.dropPendingPolyline();
    return RTNORM;
  }

  Drawing& d_;
  const Groups& g_;
  EntityProperties properties_;
  std::wstring_view layerName_;  // in the list, which outlives the maker
};

int Drawing::make(const resbuf* list) {
  if (list == nullptr || list->restype != RTDXF0 || list->resval.rstring == nullptr) return RTERROR;
  MakeType type = typeOf(list->resval.rstring);
  // Any entity but the polyline's own parts ends a polyline under way.
  if (type != MakeType::Vertex && type != MakeType::Seqend) dropPendingPolyline();
  if (type == MakeType::Unknown) return RTERROR;
  Groups groups;
  if (!collect(list->rbnext, groups)) return RTERROR;
  return EntityMaker(*this, groups).make(type);
}

}  // namespace standin
