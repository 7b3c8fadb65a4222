// The prompts a command asks through the answer rules, and the helpers that make entities as
// entmake does: groups, the current layer, polylines of the kind PLINETYPE asks for.
#include "command_context.h"

#include <cmath>
#include <cstdio>

#include "answer_parsing.h"
#include "decimal_text.h"
#include "drawing_values.h"
#include "host.h"
#include "host_api.h"
#include "result_buffers.h"
#include "system_variables.h"

namespace standin::commands {

lisp::Asker CommandContext::asker(const wchar_t* keywords, int bits) {
  lisp::InputRules rules;
  rules.bits = bits;
  if (keywords != nullptr) rules.keywords = lisp::Keywords(keywords);
  return lisp::Asker(lisp_, source_, std::move(rules));
}

Reply CommandContext::point(const std::wstring& prompt, const wchar_t* keywords,
                            const Point3* base) {
  return asker(keywords).point(prompt, base);
}

Reply CommandContext::distance(const std::wstring& prompt, const wchar_t* keywords,
                               const Point3* base, int bits) {
  return asker(keywords, bits).distance(prompt, base);
}

Reply CommandContext::angle(const std::wstring& prompt, const Point3* base) {
  return asker().angle(prompt, base);
}

Reply CommandContext::keyword(const std::wstring& prompt, const wchar_t* keywords) {
  return asker(keywords).keyword(prompt);
}

Reply CommandContext::text(const std::wstring& prompt, bool spaces) {
  return asker().text(prompt, spaces);
}

std::vector<std::uint32_t> CommandContext::selection() { return asker().selection(); }

void CommandAnswers::refused() { Host::instance().noteCommandFailure(); }

void CommandContext::say(const std::wstring& line) {
  if (!source_.quiet()) Host::instance().print(line + L"\n");
}

void CommandContext::refuse(const std::wstring& line) {
  say(line);
  Host::instance().noteCommandFailure();
}

Group pointGroup(int code, const Point3& p) {
  return {code, lisp::makeList({lisp::makeReal(p.x), lisp::makeReal(p.y), lisp::makeReal(p.z)})};
}
Group realGroup(int code, double value) { return {code, lisp::makeReal(value)}; }
Group intGroup(int code, int value) { return {code, lisp::makeInteger(value)}; }
Group textGroup(int code, const std::wstring& value) { return {code, lisp::makeString(value)}; }

bool makeEntity(const wchar_t* type, const std::vector<Group>& groups) {
  lisp::Arguments pairs;
  pairs.push_back(lisp::cons(lisp::makeInteger(0), lisp::makeString(type)));
  bool layered = false;
  for (const Group& g : groups) {
    pairs.push_back(lisp::cons(lisp::makeInteger(g.code), g.value));
    layered = layered || g.code == 8;
  }
  if (!layered) pairs.push_back(lisp::cons(lisp::makeInteger(8), lisp::makeString(currentLayer())));
  resbuf* description = lisp::toDescription(lisp::makeList(pairs));
  if (description == nullptr) return false;
  int status = Drawing::current().make(description);
  freeChain(description);
  return status == RTNORM;
}

namespace {

// Its description made as nodes straight away: as a LISP list first, each
// vertex took a kilobyte, and a polyline of a million points 1.4 GB. Widths
// are given only where some vertex has one.
bool makeLightweightPolyline(const std::vector<Point3>& points,
                             const std::vector<std::pair<double, double>>& widths,
                             const std::vector<double>& bulges, bool closed, double elevation) {
  resbuf* head = newTextNode(RTDXF0, L"LWPOLYLINE");
  resbuf** tail = &head->rbnext;
  auto add = [&](int code) {
    *tail = newNode(code);
    resbuf* node = *tail;
    tail = &node->rbnext;
    return node;
  };
  *tail = newTextNode(8, currentLayer());
  tail = &(*tail)->rbnext;
  add(90)->resval.rlong = static_cast<std::int32_t>(points.size());
  add(70)->resval.rint = closed ? 1 : 0;
  add(38)->resval.rreal = elevation;
  bool wide = false;
  for (const auto& w : widths) wide = wide || w.first != 0 || w.second != 0;
  for (std::size_t i = 0; i < points.size(); ++i) {
    resbuf* at = add(10);
    at->resval.rpoint[0] = points[i].x;
    at->resval.rpoint[1] = points[i].y;
    at->resval.rpoint[2] = 0;
    if (wide && i < widths.size()) {
      add(40)->resval.rreal = widths[i].first;
      add(41)->resval.rreal = widths[i].second;
    }
    if (i < bulges.size() && bulges[i] != 0) add(42)->resval.rreal = bulges[i];
  }
  int status = Drawing::current().make(head);
  freeChain(head);
  return status == RTNORM;
}

}  // namespace

bool makePolyline(const std::vector<Point3>& points,
                  const std::vector<std::pair<double, double>>& widths, bool closed,
                  const std::vector<double>& bulges) {
  double elevation = points.empty() ? 0 : points[0].z;
  // PLINETYPE 0 keeps the old kind, a POLYLINE with VERTEX entities.
  resbuf type{};
  bool lightweight = getVariable(L"PLINETYPE", &type) != RTNORM || type.restype != RTSHORT ||
                     type.resval.rint != 0;
  if (lightweight) return makeLightweightPolyline(points, widths, bulges, closed, elevation);
  if (!makeEntity(L"POLYLINE", {intGroup(66, 1), pointGroup(10, {0, 0, elevation}),
                                intGroup(70, closed ? 1 : 0)}))
    return false;
  for (std::size_t i = 0; i < points.size(); ++i) {
    std::vector<Group> groups{pointGroup(10, points[i])};
    if (i < widths.size()) {
      groups.push_back(realGroup(40, widths[i].first));
      groups.push_back(realGroup(41, widths[i].second));
    }
    if (i < bulges.size() && bulges[i] != 0) groups.push_back(realGroup(42, bulges[i]));
    if (!makeEntity(L"VERTEX", groups)) return false;
  }
  return makeEntity(L"SEQEND", {});
}

std::wstring currentLayer() {
  resbuf node{};
  if (getVariable(L"CLAYER", &node) != RTNORM || node.restype != RTSTR) return L"0";
  std::wstring name = node.resval.rstring != nullptr ? node.resval.rstring : L"0";
  std::free(node.resval.rstring);
  // A layer that is gone (a new drawing) is not current any more.
  if (!Drawing::current().layers().find(name)) return L"0";
  return name;
}

void setCurrentLayer(const std::wstring& name) {
  std::wstring text = name;
  resbuf node{};
  node.restype = RTSTR;
  node.resval.rstring = text.data();
  setVariable(L"CLAYER", node);
}

std::optional<std::int16_t> colourNumber(const std::wstring& text) {
  static const wchar_t* names[] = {L"RED",  L"YELLOW",  L"GREEN", L"CYAN",
                                   L"BLUE", L"MAGENTA", L"WHITE"};
  std::wstring upper = lisp::upperText(text);
  for (int i = 0; i < 7; ++i)
    if (upper == names[i]) return static_cast<std::int16_t>(i + 1);
  std::optional<long> n = lisp::parseInteger(text);
  if (n && *n >= 1 && *n <= 255) return static_cast<std::int16_t>(*n);
  return std::nullopt;
}

std::wstring formatNumber(double value) {
  // Beyond the digits a double holds, as rtos writes in scientific units.
  if (std::isfinite(value) && std::fabs(value) >= 1e15) {
    std::string text = lisp::scientificText(value, 4);
    return std::wstring(text.begin(), text.end());
  }
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.4f", value);
  std::wstring out;
  for (const char* c = buffer; *c != 0; ++c)
    out.push_back(static_cast<wchar_t>(*c == ',' ? '.' : *c));
  return out;
}

CommandHooks& commandHooks() {
  static CommandHooks hooks;
  return hooks;
}

}  // namespace standin::commands
