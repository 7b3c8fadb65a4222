// The symbol table and the shared small integers, kept for the process's life; long lists
// released without deep recursion; conses that know their nesting; type names.
#include "value.h"

#include <algorithm>
#include <new>
#include <unordered_map>

#include "host.h"
#include "names.h"

namespace standin::lisp {
namespace {

// Elements of dying lists wait here instead of being released from inside
// a destructor, so a list of a million elements does not take a million
// nested destructor calls. Never freed: it must outlive every value.
std::vector<ValuePtr>& pendingReleases() {
  static auto* pending = new std::vector<ValuePtr>();
  return *pending;
}
bool releasing = false;

// The symbol table, never freed, as values may outlive everything else.
struct SymbolTable {
  std::unordered_map<std::wstring, std::uint32_t> ids;
  std::vector<const std::wstring*> names;
  std::vector<ValuePtr> symbols;  // built on first use
};
SymbolTable& symbolTable() {
  static auto* table = new SymbolTable();
  return *table;
}

Integer* makeSharedIntegers() {
  void* storage = ::operator new(sizeof(Integer) * (kSharedIntegerMax - kSharedIntegerMin + 1));
  auto* all = static_cast<Integer*>(storage);
  for (std::int32_t i = kSharedIntegerMin; i <= kSharedIntegerMax; ++i)
    keepForever(*::new (all + (i - kSharedIntegerMin)) Integer(i));
  return all;
}

// The cells of the values WeakValuePtrs follow, by value. Never freed:
// values may outlive everything else.
std::unordered_map<const Value*, std::weak_ptr<WeakValuePtr::Cell>>& watchCells() {
  static auto* cells = new std::unordered_map<const Value*, std::weak_ptr<WeakValuePtr::Cell>>();
  return *cells;
}

}  // namespace

const Integer* const sharedIntegers = makeSharedIntegers();

void destroyValue(const Value* value) {
  if (value->watched_) {
    auto& cells = watchCells();
    auto found = cells.find(value);
    if (found != cells.end()) {
      if (auto cell = found->second.lock()) cell->value = nullptr;
      cells.erase(found);
    }
  }
  delete value;
}

namespace {

// AddressSanitizer is to see each value's own memory, freed when it goes.
#if defined(__SANITIZE_ADDRESS__)
#define NORVALE_POOLED_VALUES 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define NORVALE_POOLED_VALUES 0
#endif
#endif
#ifndef NORVALE_POOLED_VALUES
#define NORVALE_POOLED_VALUES 1
#endif

#if NORVALE_POOLED_VALUES
// Sizes up to kLargestPooled bytes, in steps of 8, each with its free list.
// The slots are cut from chunks that are never freed, as values may outlive
// everything else; only the thread evaluating LISP makes and frees values.
constexpr std::size_t kLargestPooled = 64;
constexpr std::size_t kChunkBytes = 64 * 1024;
struct FreeSlot {
  FreeSlot* next;
};
FreeSlot* freeSlots[kLargestPooled / 8 + 1];

FreeSlot* cutChunk(std::size_t slotBytes) {
  char* chunk = static_cast<char*>(::operator new(kChunkBytes));
  FreeSlot* head = nullptr;
  for (std::size_t at = kChunkBytes / slotBytes * slotBytes; at >= slotBytes; at -= slotBytes) {
    auto* slot = reinterpret_cast<FreeSlot*>(chunk + at - slotBytes);
    slot->next = head;
    head = slot;
  }
  return head;
}
#endif

}  // namespace

void* Value::operator new(std::size_t size) {
#if NORVALE_POOLED_VALUES
  if (size <= kLargestPooled) {
    std::size_t steps = (size + 7) / 8;
    FreeSlot*& head = freeSlots[steps];
    if (head == nullptr) head = cutChunk(steps * 8);
    FreeSlot* slot = head;
    head = slot->next;
    return slot;
  }
#endif
  return ::operator new(size);
}

void Value::operator delete(void* memory, [[maybe_unused]] std::size_t size) noexcept {
#if NORVALE_POOLED_VALUES
  if (size <= kLargestPooled) {
    auto* slot = static_cast<FreeSlot*>(memory);
    FreeSlot*& head = freeSlots[(size + 7) / 8];
    slot->next = head;
    head = slot;
    return;
  }
#endif
  ::operator delete(memory);
}

void keepForever(const Value& value) { value.lasting_ = true; }

WeakValuePtr::WeakValuePtr(const ValuePtr& value) {
  if (!value) return;
  std::weak_ptr<Cell>& kept = watchCells()[value.get()];
  cell_ = kept.lock();
  if (!cell_) {
    cell_ = std::make_shared<Cell>(Cell{value.get()});
    kept = cell_;
  }
  value->watched_ = true;
}

Symbol::Symbol(std::wstring n) : Value(Kind::Symbol), name(std::move(n)), id(symbolId(name)) {}

std::uint32_t symbolId(const std::wstring& upperName) {
  SymbolTable& table = symbolTable();
  auto [it, added] =
      table.ids.try_emplace(upperName, static_cast<std::uint32_t>(table.names.size()));
  if (added) {
    table.names.push_back(&it->first);
    table.symbols.emplace_back();
  }
  return it->second;
}

bool findSymbolId(const std::wstring& upperName, std::uint32_t& id) {
  const SymbolTable& table = symbolTable();
  auto it = table.ids.find(upperName);
  if (it == table.ids.end()) return false;
  id = it->second;
  return true;
}

const std::wstring& symbolName(std::uint32_t id) { return *symbolTable().names.at(id); }

std::uint32_t symbolCount() { return static_cast<std::uint32_t>(symbolTable().names.size()); }

namespace {
std::vector<std::uint32_t> idsOf(const std::vector<std::wstring>& first,
                                 const std::vector<std::wstring>& second) {
  std::vector<std::uint32_t> ids;
  ids.reserve(first.size() + second.size());
  for (const std::wstring& name : first) ids.push_back(symbolId(name));
  for (const std::wstring& name : second) ids.push_back(symbolId(name));
  return ids;
}
}  // namespace

UserFunction::UserFunction(std::wstring n, std::vector<std::wstring> p, std::vector<std::wstring> l,
                           ValuePtr b)
    : Value(Kind::UserFunction),
      name(std::move(n)),
      parameters(std::move(p)),
      locals(std::move(l)),
      body(std::move(b)),
      boundIds(idsOf(parameters, locals)) {}

ValuePtr internedSymbol(const std::wstring& upperName) {
  std::uint32_t id = symbolId(upperName);
  ValuePtr& symbol = symbolTable().symbols[id];
  if (!symbol) {
    symbol = newValue<Symbol>(upperName);
    keepForever(*symbol);
  }
  return symbol;
}

Cons::~Cons() {
  std::vector<ValuePtr>& pending = pendingReleases();
  if (car) pending.push_back(std::move(car));
  if (cdr) pending.push_back(std::move(cdr));
  if (releasing) return;
  releasing = true;
  while (!pending.empty()) {
    ValuePtr last = std::move(pending.back());
    pending.pop_back();
    last.reset();  // may queue more
  }
  releasing = false;
}

ValuePtr makeSymbol(std::wstring_view name) { return internedSymbol(upperName(name)); }
const Value* trueSymbol = nullptr;

ValuePtr makeTrueSymbol() {
  ValuePtr t = internedSymbol(L"T");
  trueSymbol = t.get();
  return t;
}

ValuePtr newInteger(std::int32_t value) { return newValue<Integer>(value); }
ValuePtr makeReal(double value) { return newValue<Real>(value); }
ValuePtr makeString(std::wstring text) { return newValue<String>(std::move(text)); }

int nestingOf(const ValuePtr& v) { return is(v, Kind::Cons) ? as<Cons>(v).nesting : 0; }

ValuePtr cons(ValuePtr car, ValuePtr cdr) {
  int nesting = std::max(nestingOf(car) + 1, nestingOf(cdr));
  if (nesting > kMaxNesting) throw LispError{L"list nested too deeply"};
  return newValue<Cons>(std::move(car), std::move(cdr), nesting);
}

ValuePtr makeList(const Arguments& elements) {
  ValuePtr list;
  for (auto it = elements.rbegin(); it != elements.rend(); ++it) list = cons(*it, list);
  return list;
}

bool isSymbol(const ValuePtr& v, std::wstring_view upperName) {
  return is(v, Kind::Symbol) && as<Symbol>(v).name == upperName;
}

bool isFunctionList(const ValuePtr& v) {
  if (!is(v, Kind::Cons)) return false;
  const ValuePtr& parameters = as<Cons>(v).car;
  return !parameters || parameters->kind == Kind::Cons;
}

std::wstring typeName(const ValuePtr& v) {
  if (!v) return L"";
  switch (v->kind) {
    case Kind::Symbol:
      return L"SYM";
    case Kind::Integer:
      return L"INT";
    case Kind::Real:
      return L"REAL";
    case Kind::String:
      return L"STR";
    case Kind::Cons:
      return L"LIST";
    case Kind::Builtin:
      return L"SUBR";
    case Kind::UserFunction:
      return L"USUBR";
    case Kind::ModuleFunction:
      return L"EXRXSUBR";
    case Kind::EntityName:
      return L"ENAME";
    case Kind::SelectionSet:
      return L"PICKSET";
    case Kind::CatchAllError:
      return L"VL-CATCH-ALL-APPLY-ERROR";
    case Kind::File:
      return L"FILE";
    case Kind::VlaObject:
      return L"VLA-OBJECT";
    case Kind::Variant:
      return L"VARIANT";
    case Kind::SafeArray:
      return L"SAFEARRAY";
  }
  return L"";
}

}  // namespace standin::lisp
