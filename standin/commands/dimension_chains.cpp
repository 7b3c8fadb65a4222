// DIMCONTINUE and DIMBASELINE, which go on from the last linear or angular
// dimension (or one selected) point by point, and DIMOVERRIDE, which keeps
// dimension variables on chosen dimensions in their extended data.
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "angles.h"
#include "command_table.h"
#include "command_variables.h"
#include "dimension_blocks.h"
#include "dimension_making.h"

namespace standin::commands {
namespace {

using Kind = Reply::Kind;
constexpr double kTurn = 2 * kPi;

EntityList& modelSpace() { return Drawing::current().modelSpace(); }

bool isKeyword(const Reply& r, const wchar_t* keyword) {
  return r.kind == Kind::Text && r.text == keyword;
}

bool linearKind(const DimensionData& d) {
  return d.kind() == DimensionKind::Rotated || d.kind() == DimensionKind::Aligned;
}
bool angularKind(const DimensionData& d) {
  return d.kind() == DimensionKind::Angular || d.kind() == DimensionKind::Angular3Point;
}

std::optional<std::size_t> lastChainable() {
  for (std::size_t i = modelSpace().size(); i-- > 0;)
    if (std::optional<DimensionData> d = dimensionAt(i))
      if (linearKind(*d) || angularKind(*d)) return i;
  return std::nullopt;
}

std::optional<std::size_t> selectBase(CommandContext& c, const wchar_t* prompt) {
  for (;;) {
    lisp::Asker::Pick p = c.asker().pick(prompt);
    if (!p.index) return std::nullopt;
    std::optional<DimensionData> d = dimensionAt(*p.index);
    if (!d) {
      c.refuse(L"Object selected is not a dimension.");
      continue;
    }
    if (!linearKind(*d) && !angularKind(*d)) {
      c.refuse(L"Dimension must be linear, ordinate or angular.");
      continue;
    }
    return *p.index;
  }
}

double normalised(double a) {
  a = std::fmod(a, kTurn);
  return a < 0 ? a + kTurn : a;
}
double angleOf(const Point3& from, const Point3& to) {
  return std::atan2(to.y - from.y, to.x - from.x);
}
Point3 polar(const Point3& from, double angle, double distance) {
  return {from.x + distance * std::cos(angle), from.y + distance * std::sin(angle), from.z};
}

// A linear dimension from the base: on along its line (continue) or from
// its first origin on a line further out (baseline).
DimensionData linearNext(const DimensionData& base, const Point3& picked, bool baseline,
                         const DimensionSizes& sizes) {
  double angle = base.kind() == DimensionKind::Aligned ? angleOf(base.point(13), base.point(14))
                                                       : base.rotation;
  DimensionData d;
  d.flags = static_cast<int>(DimensionKind::Rotated) | kDimensionOwnBlock;
  d.rotation = angle;
  d.point(13) = baseline ? base.point(13) : base.point(14);
  d.point(14) = picked;
  d.point(10) = base.point(10);
  if (baseline) {
    double nx = -std::sin(angle), ny = std::cos(angle);
    double side =
        (base.point(10).x - base.point(13).x) * nx + (base.point(10).y - base.point(13).y) * ny;
    double scale = sizes.number(dimvar::kScale) > 0 ? sizes.number(dimvar::kScale) : 1;
    double step = sizes.number(dimvar::kBaselineSpacing) * scale * (side < 0 ? -1 : 1);
    d.point(10) = {base.point(10).x + nx * step, base.point(10).y + ny * step, base.point(10).z};
  }
  return d;
}

// An angle from the base's vertex: from its second side on (continue) or
// from its first side round a wider arc (baseline).
DimensionData angularNext(const DimensionData& base, const Point3& picked, bool baseline,
                          const DimensionSizes& sizes) {
  Point3 vertex = base.point(15), first = base.point(13), second = base.point(14),
         location = base.point(10);
  if (base.kind() == DimensionKind::Angular) {
    angleVertex(base.point(13), base.point(14), base.point(15), base.point(10), vertex);
    auto farther = [&](const Point3& a, const Point3& b) {
      return std::hypot(a.x - vertex.x, a.y - vertex.y) >=
                     std::hypot(b.x - vertex.x, b.y - vertex.y)
                 ? a
                 : b;
    };
    first = farther(base.point(13), base.point(14));
    second = farther(base.point(15), base.point(10));
    location = base.point(16);
  }
  double radius = std::hypot(location.x - vertex.x, location.y - vertex.y);
  double towards = angleOf(vertex, location);
  DimensionData d;
  d.flags = static_cast<int>(DimensionKind::Angular3Point) | kDimensionOwnBlock;
  d.point(15) = vertex;
  d.point(13) = baseline ? first : second;
  d.point(14) = picked;
  double from = angleOf(vertex, d.point(13)), to = angleOf(vertex, picked);
  double span = normalised(to - from);
  // A continued angle lies beside the base's, a baseline one over it.
  bool holdsBase = normalised(towards - from) <= span;
  double middle = holdsBase == baseline ? from + span / 2 : to + (kTurn - span) / 2;
  if (baseline) {
    double scale = sizes.number(dimvar::kScale) > 0 ? sizes.number(dimvar::kScale) : 1;
    radius += sizes.number(dimvar::kBaselineSpacing) * scale;
  }
  d.point(10) = polar(vertex, middle, radius);
  return d;
}

void chain(CommandContext& c, bool baseline) {
  const wchar_t* selectPrompt =
      baseline ? L"Select base dimension: " : L"Select continued dimension: ";
  std::optional<std::size_t> base = lastChainable();
  if (!base) base = selectBase(c, selectPrompt);
  if (!base) return;
  std::vector<std::size_t> made, bases;
  for (;;) {
    Reply r = c.point(L"Specify a second extension line origin or [Select/Undo] <Select>: ",
                      L"Select Undo");
    if (r.kind == Kind::Point) {
      std::optional<DimensionData> from = dimensionAt(*base);
      if (!from) return;
      DimensionSizes sizes = currentDimensionSizes();
      DimensionData next = linearKind(*from) ? linearNext(*from, r.point, baseline, sizes)
                                             : angularNext(*from, r.point, baseline, sizes);
      bases.push_back(*base);
      made.push_back(makeDimension(c, next));
      base = made.back();
      continue;
    }
    if (isKeyword(r, L"Undo")) {
      if (made.empty()) {
        c.say(L"All dimensions already undone.");
        continue;
      }
      modelSpace().setErased(made.back(), true);
      base = bases.back();
      made.pop_back();
      bases.pop_back();
      continue;
    }
    if (r.kind != Kind::None && !isKeyword(r, L"Select")) return;
    std::optional<std::size_t> chosen = selectBase(c, selectPrompt);
    if (!chosen) return;
    base = chosen;
  }
}

void dimContinue(CommandContext& c) { chain(c, false); }
void dimBaseline(CommandContext& c) { chain(c, true); }

std::wstring shownValue(const DimensionVariable& v) {
  if (v.kind == DimensionValue::Text) return L"\"" + textVariable(v.name) + L"\"";
  if (v.kind == DimensionValue::Real) return formatNumber(realVariable(v.name));
  return std::to_wstring(shortVariable(v.name));
}

// The variables and values to keep on the dimensions, or Clear.
bool askOverrides(CommandContext& c, std::vector<DimensionOverride>& changes) {
  for (;;) {
    Reply r =
        c.text(changes.empty() ? L"Enter dimension variable name to override or [Clear overrides]: "
                               : L"Enter dimension variable name to override: ");
    if (r.kind != Kind::Text || r.text.empty()) return false;
    std::wstring name = upperName(r.text);
    while (!name.empty() && (name[0] == L'_' || name[0] == L'.')) name.erase(0, 1);
    if (changes.empty() && (name == L"C" || name == L"CLEAR")) return true;
    const DimensionVariable* v = findDimensionVariable(name);
    if (v == nullptr) {
      c.refuse(L"Unknown dimension variable name.");
      continue;
    }
    std::wstring prompt = L"Enter new value for dimension variable <" + shownValue(*v) + L">: ";
    DimensionOverride o;
    o.code = v->code;
    if (v->kind == DimensionValue::Text) {
      Reply t = c.text(prompt, true);
      o.text = t.kind == Kind::Text && !t.text.empty() ? t.text : textVariable(v->name);
    } else {
      Reply n =
          v->kind == DimensionValue::Real ? c.asker().real(prompt) : c.asker().integer(prompt);
      o.number = n.kind == Kind::Number            ? n.number
                 : v->kind == DimensionValue::Real ? realVariable(v->name)
                                                   : shortVariable(v->name);
    }
    bool replaced = false;
    for (DimensionOverride& kept : changes)
      if (kept.code == o.code) {
        kept = o;
        replaced = true;
      }
    if (!replaced) changes.push_back(o);
  }
}

void dimOverride(CommandContext& c) {
  std::vector<DimensionOverride> changes;
  bool clear = askOverrides(c, changes);
  if (!clear && changes.empty()) return;
  for (std::uint32_t i : c.selection()) {
    if (!dimensionAt(i)) continue;
    std::vector<DimensionOverride> overrides;
    if (!clear) {
      overrides = dimensionOverrides(i);
      for (const DimensionOverride& o : changes) {
        bool replaced = false;
        for (DimensionOverride& kept : overrides)
          if (kept.code == o.code) {
            kept = o;
            replaced = true;
          }
        if (!replaced) overrides.push_back(o);
      }
    }
    setDimensionOverrides(i, overrides);
    redrawDimension(i);
  }
}

}  // namespace

void addDimensionChainCommands(CommandTable& table) {
  table.add(L"DIMCONTINUE", dimContinue, {L"DCO", L"DIMCONT"});
  table.add(L"DIMBASELINE", dimBaseline, {L"DBA", L"DIMBASE"});
  table.add(L"DIMOVERRIDE", dimOverride, {L"DOV", L"DIMOVER"});
}

}  // namespace standin::commands
