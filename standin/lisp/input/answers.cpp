// The Asker: each prompt asked again with the host's retry text until an answer fits initget's
// rules; object snap overrides for the next point, LASTPOINT kept, picks and selections.
#include "answers.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "builtins.h"
#include "drawing_values.h"
#include "entity_geometry.h"
#include "host.h"
#include "host_api.h"
#include "reader.h"
#include "system_variables.h"
#include "unit_text.h"

namespace standin::lisp {
namespace {

constexpr double kTwoPi = 6.28318530717958647692;

InputRules pendingRules;

void say(const std::wstring& text) { Host::instance().print(text + L"\n"); }

// The override an answer names ("_end", "endp", "'mid" ...), if any.
std::optional<std::optional<Snap>> snapOverride(const std::wstring& text) {
  std::wstring word = upperText(text);
  word.erase(0, std::min(word.find_first_not_of(L"_'"), word.size()));
  struct Name {
    const wchar_t* name;
    std::optional<Snap> snap;
  };
  static const Name names[] = {{L"END", Snap::End},           {L"ENDP", Snap::End},
                               {L"ENDPOINT", Snap::End},      {L"MID", Snap::Mid},
                               {L"MIDP", Snap::Mid},          {L"MIDPOINT", Snap::Mid},
                               {L"CEN", Snap::Centre},        {L"CENTER", Snap::Centre},
                               {L"NOD", Snap::Node},          {L"NODE", Snap::Node},
                               {L"INS", Snap::Insertion},     {L"INSERT", Snap::Insertion},
                               {L"QUA", Snap::Quadrant},      {L"QUAD", Snap::Quadrant},
                               {L"QUADRANT", Snap::Quadrant}, {L"NEA", Snap::Nearest},
                               {L"NEAR", Snap::Nearest},      {L"NEAREST", Snap::Nearest},
                               {L"INT", std::nullopt},        {L"INTERSECTION", std::nullopt},
                               {L"NON", std::nullopt},        {L"NONE", std::nullopt},
                               {L"PER", std::nullopt},        {L"PERP", std::nullopt},
                               {L"TAN", std::nullopt},        {L"APP", std::nullopt},
                               {L"EXT", std::nullopt},        {L"PAR", std::nullopt}};
  for (const Name& n : names)
    if (word == n.name) return n.snap;
  return std::nullopt;
}

bool isIntersectionSnap(const std::wstring& text) {
  std::wstring word = upperText(text);
  word.erase(0, std::min(word.find_first_not_of(L"_'"), word.size()));
  return word == L"INT" || word == L"INTERSECTION";
}

// Straight pieces near `p`: lines and the straight segments of polylines.
std::vector<Segment> straightPiecesNear(const EntityList& list, const Point3& p, double aperture) {
  std::vector<Segment> out;
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (list.erased(i) || distanceTo(list, i, p) > aperture) continue;
    list.visitAt(i, [&](const auto& e) {
      using T = std::decay_t<decltype(e)>;
      if constexpr (std::is_same_v<T, Line>) out.push_back({e.start, e.end, 0});
      if constexpr (std::is_same_v<T, Polyline>)
        for (const Segment& s : segmentsOf(list, e))
          if (std::fabs(s.bulge) < 1e-12) out.push_back(s);
    });
  }
  return out;
}

std::optional<Point3> intersectionNear(const Point3& p, double aperture) {
  std::vector<Segment> pieces = straightPiecesNear(Drawing::current().modelSpace(), p, aperture);
  std::optional<Point3> best;
  double bestDistance = aperture;
  for (std::size_t i = 0; i < pieces.size(); ++i)
    for (std::size_t j = i + 1; j < pieces.size(); ++j) {
      const Segment& a = pieces[i];
      const Segment& b = pieces[j];
      double rx = a.end.x - a.start.x, ry = a.end.y - a.start.y;
      double sx = b.end.x - b.start.x, sy = b.end.y - b.start.y;
      double cross = rx * sy - ry * sx;
      if (std::fabs(cross) < 1e-12) continue;
      double t = ((b.start.x - a.start.x) * sy - (b.start.y - a.start.y) * sx) / cross;
      double u = ((b.start.x - a.start.x) * ry - (b.start.y - a.start.y) * rx) / cross;
      if (t < -1e-9 || t > 1 + 1e-9 || u < -1e-9 || u > 1 + 1e-9) continue;
      Point3 at{a.start.x + t * rx, a.start.y + t * ry, a.start.z};
      double d = planeDistance(at, p);
      if (d <= bestDistance) {
        best = at;
        bestDistance = d;
      }
    }
  return best;
}

std::optional<Point3> snapNear(Snap snap, const Point3& p, double aperture) {
  const EntityList& list = Drawing::current().modelSpace();
  std::optional<Point3> best;
  double bestDistance = std::numeric_limits<double>::infinity();
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (list.erased(i) || distanceTo(list, i, p) > aperture) continue;
    for (const Point3& candidate : snapPoints(list, i, snap, p)) {
      double d = planeDistance(candidate, p);
      if (d < bestDistance) {
        best = candidate;
        bestDistance = d;
      }
    }
  }
  return best;
}

double normalAngle(double a) {
  a = std::fmod(a, kTwoPi);
  return a < 0 ? a + kTwoPi : a;
}

}  // namespace

Answer TypedAnswers::next(const std::wstring& prompt, PromptInput::Until until) {
  std::wstring text = lisp::ask(prompt, until);
  std::wstring_view source = text;
  if (!source.empty() && source[0] == L'!')
    source.remove_prefix(1);
  else if (source.empty() || source[0] != L'(')
    return {nullptr, text, true};
  Reader reader(source);
  Reader::Result read = reader.next();
  if (read.status != Reader::Status::Form) throw LispError{read.error};
  ValuePtr value = lisp_.eval(read.form);
  if (is(value, Kind::String)) return {nullptr, as<String>(value).text, true};
  return {value, L"", false};
}

void setInputRules(InputRules rules) { pendingRules = std::move(rules); }

InputRules takeInputRules() {
  InputRules rules = std::move(pendingRules);
  pendingRules = InputRules{};
  return rules;
}

ValuePtr pointValue(const Point3& p) {
  return makeList({makeReal(p.x), makeReal(p.y), makeReal(p.z)});
}

std::optional<Point3> pointFrom(const ValuePtr& value) {
  double c[3] = {0, 0, 0};
  int n = 0;
  ValuePtr rest = value;
  for (; is(rest, Kind::Cons) && n < 4; rest = as<Cons>(rest).cdr, ++n) {
    const ValuePtr& item = as<Cons>(rest).car;
    if (!isNumber(item) || n == 3) return std::nullopt;
    c[n] = numberValue(item);
  }
  if (rest || n < 2) return std::nullopt;
  return Point3{c[0], c[1], c[2]};
}

Point3 lastPoint() {
  resbuf node{};
  if (getVariable(L"LASTPOINT", &node) != RTNORM || node.restype != RT3DPOINT) return {};
  return {node.resval.rpoint[0], node.resval.rpoint[1], node.resval.rpoint[2]};
}

void setLastPoint(const Point3& p) {
  resbuf node{};
  node.restype = RT3DPOINT;
  node.resval.rpoint[0] = p.x;
  node.resval.rpoint[1] = p.y;
  node.resval.rpoint[2] = p.z;
  setVariable(L"LASTPOINT", node);
}

double pickAperture() {
  resbuf node{};
  if (getVariable(L"PICKBOX", &node) != RTNORM || node.restype != RTSHORT) return 3;
  return node.resval.rint;
}

std::vector<std::uint32_t>& previousSelection() {
  static std::vector<std::uint32_t> previous;
  return previous;
}

ValuePtr selectionValue(std::vector<std::uint32_t> entities) {
  if (entities.empty()) return nullptr;
  return newSelectionSet(std::move(entities));
}

Answer Asker::ask(const std::wstring& prompt, PromptInput::Until until) {
  for (;;) {
    Answer answer = source_.next(prompt, until);
    if (!answer.isText || answer.text.size() <= kLongestAnswer) return answer;
    // What the command line cannot hold is refused before any parsing.
    say(L"Answer too long: the command line takes " + std::to_wstring(kLongestAnswer) +
        L" characters.");
  }
}

void Asker::retry(const wchar_t* text) {
  source_.refused();
  if (!source_.quiet()) say(text);
}

bool Asker::refuse(double value, bool) {
  bool zero = (rules_.bits & kNoZero) != 0 && value == 0;
  bool negative = (rules_.bits & kNoNegative) != 0 && value < 0;
  if (zero && (rules_.bits & kNoNegative) != 0)
    retry(L"Value must be positive and nonzero.");
  else if (zero)
    retry(L"Value must be nonzero.");
  else if (negative)
    retry(L"Value must be positive.");
  return zero || negative;
}

std::optional<Point3> Asker::pointOf(const Answer& answer, const std::wstring& prompt) {
  (void)prompt;
  if (!answer.isText) return pointFrom(answer.value);
  std::optional<std::optional<Snap>> snap = snapOverride(answer.text);
  if (!snap) return parsePoint(answer.text, lastPoint());
  // The override applies to the point answered next.
  bool intersection = isIntersectionSnap(answer.text);
  for (;;) {
    Answer next = ask(L"of ");
    std::optional<Point3> p =
        next.isText ? parsePoint(next.text, lastPoint()) : pointFrom(next.value);
    if (!p) {
      retry(L"Invalid point.");
      continue;
    }
    std::optional<Point3> snapped;
    if (*snap) snapped = snapNear(**snap, *p, pickAperture());
    if (intersection) snapped = intersectionNear(*p, pickAperture());
    return snapped ? *snapped : *p;
  }
}

std::optional<Reply> Asker::otherwise(const Answer& answer) {
  if (!answer.isText) return std::nullopt;
  if (std::optional<std::wstring> keyword = rules_.keywords.match(answer.text)) {
    Reply r;
    r.kind = Reply::Kind::Text;
    r.text = *keyword;
    return r;
  }
  if ((rules_.bits & kAnyInput) != 0) {
    Reply r;
    r.kind = Reply::Kind::Text;
    r.text = answer.text;
    return r;
  }
  return std::nullopt;
}

namespace {
bool isEnter(const Answer& a) { return a.isText ? a.text.empty() : false; }
}  // namespace

Reply Asker::point(const std::wstring& prompt, const Point3* base) {
  (void)base;
  for (;;) {
    Answer a = ask(prompt);
    if (isEnter(a)) {
      if ((rules_.bits & kNoNull) == 0) return {};
      retry(L"Invalid point.");
      continue;
    }
    if (std::optional<Point3> p = pointOf(a, prompt)) {
      setLastPoint(*p);
      Reply r;
      r.kind = Reply::Kind::Point;
      r.point = *p;
      return r;
    }
    if (std::optional<Reply> other = otherwise(a)) return *other;
    // An option the prompt does not offer.
    retry(rules_.keywords.empty() ? L"Invalid point." : L"Point or option keyword required.");
  }
}

Reply Asker::distance(const std::wstring& prompt, const Point3* base) {
  const wchar_t* invalid = L"Requires numeric distance or two points.";
  for (;;) {
    Answer a = ask(prompt);
    if (isEnter(a)) {
      if ((rules_.bits & kNoNull) == 0) return {};
      retry(invalid);
      continue;
    }
    std::optional<double> value;
    if (a.isText)
      value = parseDistance(a.text);
    else if (isNumber(a.value))
      value = numberValue(a.value);
    if (!value) {
      std::optional<Point3> first = pointOf(a, prompt);
      if (first) {
        Point3 from = base != nullptr ? *base : *first;
        Point3 to = *first;
        if (base == nullptr) {
          Reply second = Asker(lisp_, source_).point(L"Specify second point: ");
          if (second.kind != Reply::Kind::Point) {
            retry(invalid);
            continue;
          }
          to = second.point;
        }
        double dz = (rules_.bits & kFlat) != 0 ? 0 : to.z - from.z;
        value = std::hypot(to.x - from.x, to.y - from.y, dz);
      }
    }
    // Two points far apart can be farther than the largest number.
    if (value && !std::isfinite(*value)) value.reset();
    if (value) {
      if (refuse(*value, false)) continue;
      Reply r;
      r.kind = Reply::Kind::Number;
      r.number = *value;
      return r;
    }
    if (std::optional<Reply> other = otherwise(a)) return *other;
    retry(invalid);
  }
}

Reply Asker::angle(const std::wstring& prompt, const Point3* base, AngleFrom from) {
  const wchar_t* invalid = L"Requires valid numeric angle or second point.";
  AngleFrame frame = from == AngleFrom::East ? AngleFrame{} : currentAngleFrame();
  for (;;) {
    Answer a = ask(prompt);
    if (isEnter(a)) {
      if ((rules_.bits & kNoNull) == 0) return {};
      retry(invalid);
      continue;
    }
    // The angle as the user measures it, and the direction it names.
    std::optional<double> measured;
    std::optional<double> direction;
    if (a.isText && a.text.find(L',') == std::wstring::npos)
      measured = parseAngle(a.text);
    else if (!a.isText && isNumber(a.value))
      measured = numberValue(a.value) * kTwoPi / 360;
    if (measured) {
      direction = directionOf(*measured, frame);
    } else if (std::optional<Point3> first = pointOf(a, prompt)) {
      Point3 start = base != nullptr ? *base : *first;
      Point3 end = *first;
      if (base == nullptr) {
        Reply second = Asker(lisp_, source_).point(L"Specify second point: ");
        if (second.kind != Reply::Kind::Point) {
          retry(invalid);
          continue;
        }
        end = second.point;
      }
      direction = std::atan2(end.y - start.y, end.x - start.x);
      measured = measuredIn(*direction, frame);
    }
    if (direction) {
      if ((rules_.bits & kNoZero) != 0 && *measured == 0) {
        retry(L"Value must be nonzero.");
        continue;
      }
      Reply r;
      r.kind = Reply::Kind::Number;
      r.number = normalAngle(from == AngleFrom::Rotation ? *direction - frame.base : *direction);
      return r;
    }
    if (std::optional<Reply> other = otherwise(a)) return *other;
    retry(invalid);
  }
}

namespace {

std::optional<double> integerOf(const Answer& a) {
  std::optional<long> value;
  if (a.isText)
    value = parseInteger(a.text);
  else if (is(a.value, Kind::Integer))
    value = as<Integer>(a.value).value;
  if (!value) return std::nullopt;
  return static_cast<double>(*value);
}

std::optional<double> realOf(const Answer& a) {
  if (a.isText) return parseNumber(a.text);
  if (isNumber(a.value)) return numberValue(a.value);
  return std::nullopt;
}

}  // namespace

Reply Asker::number(const std::wstring& prompt, const wchar_t* invalid, bool integerPrompt,
                    std::optional<double> (*numberOf)(const Answer&)) {
  for (;;) {
    Answer a = ask(prompt);
    if (isEnter(a)) {
      if ((rules_.bits & kNoNull) == 0) return {};
      retry(invalid);
      continue;
    }
    if (std::optional<double> value = numberOf(a)) {
      if (refuse(*value, integerPrompt)) continue;
      Reply r;
      r.kind = Reply::Kind::Number;
      r.number = *value;
      return r;
    }
    if (std::optional<Reply> other = otherwise(a)) return *other;
    retry(invalid);
  }
}

Reply Asker::integer(const std::wstring& prompt) {
  return number(prompt, L"Requires an integer value.", true, integerOf);
}

Reply Asker::real(const std::wstring& prompt) {
  return number(prompt, L"Requires numeric value.", false, realOf);
}

Reply Asker::keyword(const std::wstring& prompt) {
  for (;;) {
    Answer a = ask(prompt);
    if (isEnter(a)) {
      if ((rules_.bits & kNoNull) == 0) return {};
      retry(L"Invalid option keyword.");
      continue;
    }
    if (std::optional<Reply> other = otherwise(a)) return *other;
    retry(L"Invalid option keyword.");
  }
}

Reply Asker::text(const std::wstring& prompt, bool spaces) {
  Answer a = ask(prompt, spaces ? PromptInput::Until::LineEnd : PromptInput::Until::Space);
  Reply r;
  r.kind = Reply::Kind::Text;
  if (a.isText) {
    r.text = a.text;
  } else {
    r.kind = Reply::Kind::Value;
    r.value = a.value;
  }
  return r;
}

Asker::Pick Asker::pick(const std::wstring& prompt) {
  for (;;) {
    Answer a = ask(prompt);
    Pick result;
    if (isEnter(a)) return result;
    if (!a.isText && is(a.value, Kind::EntityName)) {
      const EntityName& name = as<EntityName>(a.value);
      if (name.container == kModelSpace && name.part == 0) {
        result.index = name.index;
        result.reply.kind = Reply::Kind::Value;
        result.reply.value = a.value;
        return result;
      }
    }
    if (std::optional<Point3> p = pointOf(a, prompt)) {
      result.point = *p;
      result.reply.kind = Reply::Kind::Point;
      if (std::optional<std::size_t> found =
              pickNearest(Drawing::current().modelSpace(), *p, pickAperture()))
        result.index = static_cast<std::uint32_t>(*found);
      return result;
    }
    if (std::optional<Reply> other = otherwise(a)) {
      result.reply = *other;
      return result;
    }
    retry(L"Invalid point.");
  }
}

}  // namespace standin::lisp
