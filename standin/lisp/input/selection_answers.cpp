// "Select objects:" answered: picks, windows, crossing windows, polygons,
// fences, ALL, Last, Previous, and Remove and Add to take objects out and in.
#include <algorithm>

#include "answers.h"
#include "builtins.h"
#include "drawing_values.h"
#include "entity_geometry.h"
#include "host.h"
#include "selection_geometry.h"

namespace standin::lisp {
namespace {

void say(const std::wstring& text) { Host::instance().print(text + L"\n"); }

bool isEnter(const Answer& a) { return a.isText && a.text.empty(); }

// The options a word at "Select objects:" names, by its shortest form.
enum class Option {
  None,
  All,
  Last,
  Previous,
  Window,
  Crossing,
  WPolygon,
  CPolygon,
  Fence,
  Remove,
  Add
};

Option optionOf(std::wstring word) {
  if (!word.empty() && word[0] == L'_') word.erase(0, 1);
  struct Name {
    const wchar_t* shortest;
    const wchar_t* full;
    Option option;
  };
  static const Name names[] = {
      {L"ALL", L"ALL", Option::All},          {L"L", L"LAST", Option::Last},
      {L"P", L"PREVIOUS", Option::Previous},  {L"W", L"WINDOW", Option::Window},
      {L"C", L"CROSSING", Option::Crossing},  {L"WP", L"WPOLYGON", Option::WPolygon},
      {L"CP", L"CPOLYGON", Option::CPolygon}, {L"F", L"FENCE", Option::Fence},
      {L"R", L"REMOVE", Option::Remove},      {L"A", L"ADD", Option::Add}};
  for (const Name& n : names) {
    std::wstring full = n.full;
    std::size_t least = std::wstring(n.shortest).size();
    if (word.size() >= least && word.size() <= full.size() &&
        full.compare(0, word.size(), word) == 0)
      return n.option;
  }
  return Option::None;
}

}  // namespace

std::vector<Point3> Asker::selectionShape(const std::wstring& word) {
  Option option = optionOf(upperText(word));
  Asker corners(lisp_, source_);
  if (option == Option::Window || option == Option::Crossing) {
    Reply first = corners.point(L"Specify first corner: ");
    if (first.kind != Reply::Kind::Point) return {};
    Reply second = corners.point(L"Specify opposite corner: ");
    if (second.kind != Reply::Kind::Point) return {};
    return rectangle(first.point, second.point);
  }
  bool fence = option == Option::Fence;
  std::vector<Point3> points;
  Reply first = corners.point(fence ? L"Specify first fence point: " : L"First polygon point: ");
  if (first.kind != Reply::Kind::Point) return {};
  points.push_back(first.point);
  for (;;) {
    InputRules undo;
    undo.keywords = Keywords(L"Undo");
    Reply next = Asker(lisp_, source_, undo)
                     .point(fence ? L"Specify next fence point or [Undo]: "
                                  : L"Specify endpoint of line or [Undo]: ");
    if (next.kind == Reply::Kind::None) break;
    if (next.kind == Reply::Kind::Text) {
      if (points.size() > 1) points.pop_back();
      continue;
    }
    points.push_back(next.point);
  }
  return points;
}

std::vector<std::uint32_t> Asker::selection(const std::wstring& prompt) {
  SelectionRules rules;
  rules.prompt = prompt;
  return selection(rules);
}

std::vector<std::uint32_t> Asker::selection(const SelectionRules& rules) {
  const Drawing& drawing = Drawing::current();
  const EntityList& list = drawing.modelSpace();
  std::vector<std::uint32_t> chosen;
  bool removing = false;
  // Attributes come with their block reference, never on their own.
  auto selectable = [&](std::size_t i) {
    return i < list.size() && !list.erased(i) && !isAttribute(list, i);
  };
  std::vector<bool> in(list.size(), false);
  auto take = [&](std::uint32_t i) {
    if (!selectable(i) || in[i] != removing) return false;
    in[i] = !removing;
    if (removing)
      chosen.erase(std::find(chosen.begin(), chosen.end(), i));
    else
      chosen.push_back(i);
    return true;
  };
  auto report = [&](std::size_t found) {
    if (!source_.quiet()) say(std::to_wstring(found) + L" found");
  };
  for (;;) {
    Answer a = ask(removing ? std::wstring(L"Remove objects: ") : rules.prompt);
    if (isEnter(a)) break;
    std::size_t found = 0;
    if (!a.isText && is(a.value, Kind::SelectionSet)) {
      for (std::uint32_t i : as<SelectionSet>(a.value).entities) found += take(i) ? 1 : 0;
    } else if (!a.isText && is(a.value, Kind::EntityName)) {
      const EntityName& name = as<EntityName>(a.value);
      if (name.container == kModelSpace && name.part == 0 && take(name.index)) found = 1;
    } else if (std::optional<Point3> p = a.isText && optionOf(upperText(a.text)) != Option::None
                                             ? std::nullopt
                                             : pointOf(a, rules.prompt)) {
      if (rules.everything) {
        for (std::size_t i = 0; i < list.size(); ++i)
          if (selectable(i) && distanceTo(list, i, *p) <= pickAperture())
            found += take(static_cast<std::uint32_t>(i)) ? 1 : 0;
      } else if (std::optional<std::size_t> hit = pickNearest(list, *p, pickAperture())) {
        found += take(static_cast<std::uint32_t>(*hit)) ? 1 : 0;
      }
    } else {
      Option option = rules.pointsOnly ? Option::None : optionOf(upperText(a.text));
      switch (option) {
        case Option::None:
          retry(L"*Invalid selection*");
          retry(
              L"Expects a point or "
              L"Window/Last/Crossing/ALL/Fence/WPolygon/CPolygon/Add/Remove/Previous");
          continue;
        case Option::Remove:
        case Option::Add:
          removing = option == Option::Remove;
          continue;
        case Option::All:
          for (std::size_t i = 0; i < list.size(); ++i)
            found += take(static_cast<std::uint32_t>(i)) ? 1 : 0;
          break;
        case Option::Last:
          for (std::size_t i = list.size(); i-- > 0;)
            if (selectable(i)) {
              found += take(static_cast<std::uint32_t>(i)) ? 1 : 0;
              break;
            }
          break;
        case Option::Previous:
          for (std::uint32_t i : previousSelection()) found += take(i) ? 1 : 0;
          break;
        default: {
          std::vector<Point3> shape = selectionShape(a.text);
          if (shape.empty()) continue;
          Enclosure how = option == Option::Window || option == Option::WPolygon ? Enclosure::Window
                          : option == Option::Fence                              ? Enclosure::Fence
                                                    : Enclosure::Crossing;
          for (std::size_t i = 0; i < list.size(); ++i)
            if (selectable(i) && enclosedBy(drawnOutline(drawing, list, i), shape, how))
              found += take(static_cast<std::uint32_t>(i)) ? 1 : 0;
        }
      }
    }
    report(found);
    if (rules.single && !chosen.empty()) break;
  }
  if (!chosen.empty()) previousSelection() = chosen;
  return chosen;
}

}  // namespace standin::lisp
