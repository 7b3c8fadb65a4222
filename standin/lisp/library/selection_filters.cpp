// ssget filter lists. A list is read into a tree of tests once: plain groups
// compare equal (texts as wildcard patterns), a (-4 . "OP") before a group
// makes its comparison OP, and (-4 . "<AND") ... (-4 . "AND>") and the like
// group tests. The host refuses malformed lists before selecting anything.
#include "selection_filters.h"

#include <cstdint>

#include "builtins.h"
#include "drawing_values.h"
#include "result_buffers.h"
#include "wildcard.h"

namespace standin::lisp {

enum class FilterOp { Test, And, Or, Xor, Not };

enum class Relation {
  Equal,
  NotEqual,
  Less,
  LessEqual,
  Greater,
  GreaterEqual,
  AllBits,
  SomeBits,
  Any
};

struct FilterNode {
  FilterOp op = FilterOp::Test;
  int code = 0;
  ValuePtr value;
  std::vector<Relation> relations{Relation::Equal};  // one per coordinate, or one for all
  std::vector<std::unique_ptr<FilterNode>> children;
};

namespace {

[[noreturn]] void badList() { throw LispError{L"bad SSGET list"}; }

std::wstring upper(const std::wstring& text) {
  std::wstring out;
  for (wchar_t c : text) out.push_back(upperOf(c));
  return out;
}

bool relationNamed(const std::wstring& name, Relation& out) {
  static const struct {
    const wchar_t* name;
    Relation relation;
  } kRelations[] = {{L"=", Relation::Equal},     {L"/=", Relation::NotEqual},
                    {L"!=", Relation::NotEqual}, {L"<>", Relation::NotEqual},
                    {L"<", Relation::Less},      {L"<=", Relation::LessEqual},
                    {L">", Relation::Greater},   {L">=", Relation::GreaterEqual},
                    {L"&", Relation::SomeBits},  {L"&=", Relation::AllBits},
                    {L"*", Relation::Any}};
  for (const auto& r : kRelations)
    if (name == r.name) {
      out = r.relation;
      return true;
    }
  return false;
}

// "OP" or "OP,OP,OP" for the coordinates of a point.
std::vector<Relation> relationsOf(const std::wstring& text) {
  std::vector<Relation> out;
  std::size_t start = 0;
  for (;;) {
    std::size_t comma = text.find(L',', start);
    std::wstring part = text.substr(start, comma == std::wstring::npos ? comma : comma - start);
    while (!part.empty() && part.front() == L' ') part.erase(part.begin());
    while (!part.empty() && part.back() == L' ') part.pop_back();
    Relation r;
    if (!relationNamed(part, r)) badList();
    out.push_back(r);
    if (comma == std::wstring::npos) break;
    start = comma + 1;
  }
  if (out.size() > 3) badList();
  return out;
}

std::size_t length(const ValuePtr& list) {
  std::size_t n = 0;
  for (ValuePtr rest = list; is(rest, Kind::Cons); rest = as<Cons>(rest).cdr) ++n;
  return n;
}

bool isPoint(const ValuePtr& value) {
  std::size_t n = 0;
  ValuePtr rest = value;
  for (; is(rest, Kind::Cons) && isNumber(as<Cons>(rest).car); rest = as<Cons>(rest).cdr) ++n;
  return !rest && n >= 2 && n <= 3;
}

// A group the host can filter on, with a value of its code's kind.
void checkGroup(int code, const ValuePtr& value) {
  if (code == -3) {
    // (-3 ("APP" ...)): applications whose extended data an entity has.
    if (!is(value, Kind::Cons)) throw LispError{L"bad SSGET list value"};
    for (ValuePtr rest = value; rest; rest = as<Cons>(rest).cdr) {
      if (!is(rest, Kind::Cons) || !is(as<Cons>(rest).car, Kind::Cons) ||
          !is(as<Cons>(as<Cons>(rest).car).car, Kind::String))
        throw LispError{L"bad SSGET list value"};
    }
    return;
  }
  if (code < 0 || code > 1071) badList();
  bool ok = false;
  switch (valueKindOf(code)) {
    case ValueKind::None:
      badList();
    case ValueKind::Text:
      ok = is(value, Kind::String);
      break;
    case ValueKind::Real:
      ok = isNumber(value);
      break;
    case ValueKind::Point:
      ok = isPoint(value);
      break;
    case ValueKind::Short:
    case ValueKind::Long:
      ok = is(value, Kind::Integer);
      break;
  }
  if (!ok) throw LispError{L"bad SSGET list value"};
}

class Parser {
 public:
  explicit Parser(const ValuePtr& list) {
    if (list && list->kind != Kind::Cons) badArgumentType(L"listp", list);
    ValuePtr rest = list;
    for (; is(rest, Kind::Cons); rest = as<Cons>(rest).cdr) {
      const ValuePtr& group = as<Cons>(rest).car;
      if (!is(group, Kind::Cons) || !is(as<Cons>(group).car, Kind::Integer)) badList();
      groups_.push_back(&as<Cons>(group));
    }
    if (rest) badList();  // a dotted tail
  }

  // Tests up to the closing marker `end` (empty: the end of the list).
  std::vector<std::unique_ptr<FilterNode>> parse(const std::wstring& end) {
    std::vector<std::unique_ptr<FilterNode>> out;
    while (at_ < groups_.size()) {
      const Cons& group = *groups_[at_++];
      int code = as<Integer>(group.car).value;
      if (code != -4) {
        checkGroup(code, group.cdr);
        out.push_back(test(code, group.cdr, {Relation::Equal}));
        continue;
      }
      if (!is(group.cdr, Kind::String)) badList();
      std::wstring op = upper(as<String>(group.cdr).text);
      if (!end.empty() && op == end) return out;
      if (op == L"<AND" || op == L"<OR" || op == L"<XOR" || op == L"<NOT") {
        std::wstring word = op.substr(1);
        auto node = std::make_unique<FilterNode>();
        node->op = word == L"AND"   ? FilterOp::And
                   : word == L"OR"  ? FilterOp::Or
                   : word == L"XOR" ? FilterOp::Xor
                                    : FilterOp::Not;
        node->children = parse(word + L">");
        std::size_t n = node->children.size();
        bool counted = node->op == FilterOp::Xor   ? n == 2
                       : node->op == FilterOp::Not ? n == 1
                                                   : n >= 1;
        if (!counted) badList();
        out.push_back(std::move(node));
        continue;
      }
      // A relational test: the group it applies to comes next.
      std::vector<Relation> relations = relationsOf(op);
      if (at_ >= groups_.size()) badList();
      const Cons& tested = *groups_[at_++];
      int testedCode = as<Integer>(tested.car).value;
      if (testedCode == -4 || testedCode == -3) badList();
      checkGroup(testedCode, tested.cdr);
      // One relation for all coordinates, or one for each.
      if (relations.size() > 1 &&
          (valueKindOf(testedCode) != ValueKind::Point || relations.size() != length(tested.cdr)))
        badList();
      out.push_back(test(testedCode, tested.cdr, std::move(relations)));
    }
    if (!end.empty()) badList();  // never closed
    return out;
  }

  bool done() const { return at_ == groups_.size(); }

 private:
  static std::unique_ptr<FilterNode> test(int code, const ValuePtr& value,
                                          std::vector<Relation> relations) {
    auto node = std::make_unique<FilterNode>();
    node->code = code;
    node->value = value;
    node->relations = std::move(relations);
    return node;
  }

  std::vector<const Cons*> groups_;
  std::size_t at_ = 0;
};

template <class T>
bool ordered(Relation r, const T& a, const T& b) {
  switch (r) {
    case Relation::Equal:
      return a == b;
    case Relation::NotEqual:
      return a != b;
    case Relation::Less:
      return a < b;
    case Relation::LessEqual:
      return a <= b;
    case Relation::Greater:
      return a > b;
    case Relation::GreaterEqual:
      return a >= b;
    case Relation::Any:
      return true;
    default:
      return false;
  }
}

bool compareNumbers(Relation r, const ValuePtr& have, const ValuePtr& want) {
  if (r == Relation::SomeBits || r == Relation::AllBits) {
    if (!is(have, Kind::Integer) || !is(want, Kind::Integer)) return false;
    std::int32_t bits = as<Integer>(have).value & as<Integer>(want).value;
    return r == Relation::SomeBits ? bits != 0 : bits == as<Integer>(want).value;
  }
  return ordered(r, numberValue(have), numberValue(want));
}

bool compareTexts(Relation r, const std::wstring& have, const std::wstring& want) {
  switch (r) {
    case Relation::Equal:
      return wildcardMatch(have, want, true);
    case Relation::NotEqual:
      return !wildcardMatch(have, want, true);
    default:
      return ordered(r, have, want);
  }
}

// One group's value against the test's.
bool compare(const FilterNode& test, const ValuePtr& have) {
  const ValuePtr& want = test.value;
  if (test.relations.size() == 1 && test.relations[0] == Relation::Any) return true;
  if (is(want, Kind::String))
    return is(have, Kind::String) &&
           compareTexts(test.relations[0], as<String>(have).text, as<String>(want).text);
  if (isNumber(want)) return isNumber(have) && compareNumbers(test.relations[0], have, want);
  // A point: each coordinate the filter gives, by its own relation or the one for all.
  ValuePtr h = have;
  std::size_t i = 0;
  for (ValuePtr w = want; w; w = as<Cons>(w).cdr, ++i) {
    if (!is(h, Kind::Cons)) return false;
    Relation r = test.relations.size() == 1 ? test.relations[0] : test.relations[i];
    if (!compareNumbers(r, as<Cons>(h).car, as<Cons>(w).car)) return false;
    h = as<Cons>(h).cdr;
  }
  return true;
}

// The summary's texts and colour, compared without making values.
bool compareText(const FilterNode& test, const std::wstring& have) {
  if (test.relations[0] == Relation::Any) return true;
  return compareTexts(test.relations[0], have, as<String>(test.value).text);
}

bool compareColour(const FilterNode& test, std::int32_t have) {
  Relation r = test.relations[0];
  std::int32_t want = as<Integer>(test.value).value;
  if (r == Relation::SomeBits) return (have & want) != 0;
  if (r == Relation::AllBits) return (have & want) == want;
  return ordered(r, have, want);
}

class Matcher {
 public:
  Matcher(const Drawing& drawing, std::uint32_t index)
      : drawing_(drawing), index_(index), summary_(summaryOf(drawing.modelSpace(), index)) {}

  bool run(const FilterNode& node) {
    switch (node.op) {
      case FilterOp::And:
        for (const auto& child : node.children)
          if (!run(*child)) return false;
        return true;
      case FilterOp::Or:
        for (const auto& child : node.children)
          if (run(*child)) return true;
        return false;
      case FilterOp::Xor:
        return run(*node.children[0]) != run(*node.children[1]);
      case FilterOp::Not:
        return !run(*node.children[0]);
      case FilterOp::Test:
        break;
    }
    return test(node);
  }

 private:
  // The common groups come from the entity's summary, so that BYLAYER
  // colours and linetypes (absent from entget's list) compare as 256 and
  // "BYLAYER".
  bool test(const FilterNode& node) {
    switch (node.code) {
      case 0:
        return compareText(node, summary_.type);
      case 8:
        return compareText(node, drawing_.layers()[summary_.layer].name);
      case 6:
        return compareText(node, drawing_.linetypes()[summary_.linetype].name);
      case 62:
        return compareColour(node, summary_.colour);
      case -3:
        return hasApplications(node.value);
      case 5:
        return compareText(node, handleText(drawing_, EntityName(kModelSpace, index_, 0)));
      default:
        break;
    }
    if (!data_) data_ = fullData(drawing_, EntityName(kModelSpace, index_, 0));
    for (ValuePtr rest = data_; is(rest, Kind::Cons); rest = as<Cons>(rest).cdr) {
      const Cons& group = as<Cons>(as<Cons>(rest).car);
      if (is(group.car, Kind::Integer) && as<Integer>(group.car).value == node.code &&
          compare(node, group.cdr))
        return true;
    }
    return false;
  }

  // Every application named (patterns allowed) has extended data here.
  bool hasApplications(const ValuePtr& names) {
    for (ValuePtr rest = names; rest; rest = as<Cons>(rest).cdr) {
      const std::wstring& pattern = as<String>(as<Cons>(as<Cons>(rest).car).car).text;
      if (!hasExtendedData(drawing_, EntityName(kModelSpace, index_, 0), pattern)) return false;
    }
    return true;
  }

  const Drawing& drawing_;
  std::uint32_t index_;
  EntitySummary summary_;
  ValuePtr data_;  // entget's list with all extended data, made when needed
};

}  // namespace

Filter::Filter(const ValuePtr& list) {
  Parser parser(list);
  tests_ = parser.parse(L"");
}

Filter::~Filter() = default;

bool Filter::matches(const Drawing& drawing, std::uint32_t index) const {
  if (tests_.empty()) return true;
  Matcher matcher(drawing, index);
  for (const auto& t : tests_)
    if (!matcher.run(*t)) return false;
  return true;
}

}  // namespace standin::lisp
