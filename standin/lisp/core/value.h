// AutoLISP values as the stand-in host's evaluator holds them. Values are
// immutable and shared; nil is the null pointer and T the symbol T.
#ifndef NORVALE_STANDIN_LISP_VALUE_H
#define NORVALE_STANDIN_LISP_VALUE_H

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace standin::lisp {

enum class Kind : std::uint8_t {
  Symbol,
  Integer,
  Real,
  String,
  Cons,
  Builtin,
  UserFunction,
  ModuleFunction,
  EntityName,
  SelectionSet,
  CatchAllError,
  File,
  VlaObject,
  Variant,
  SafeArray
};

template <typename T>
class Shared;
class WeakValuePtr;
struct Value;
// Frees a value whose last reference went.
void destroyValue(const Value* value);
// Makes a value that is never freed uncounted.
void keepForever(const Value& value);

struct Value {
  explicit Value(Kind k) : kind(k) {}
  virtual ~Value() = default;
  Value(const Value&) = delete;
  Value& operator=(const Value&) = delete;
  const Kind kind;

  // Small values come from free lists, one for each size, rather than from
  // the heap: lists and numbers are made and dropped by the million.
  static void* operator new(std::size_t size);
  static void operator delete(void* memory, std::size_t size) noexcept;

 private:
  template <typename T>
  friend class Shared;
  friend class WeakValuePtr;
  friend void destroyValue(const Value* value);
  friend void keepForever(const Value& value);
  // Counted in place and without atomics: values live on the thread that
  // evaluates LISP (a command's thread runs only while that one waits), and
  // every argument, result and binding changes a count.
  mutable bool watched_ = false;  // a WeakValuePtr follows it
  // Kept for the process's life and not counted (interned symbols, the
  // shared small integers): every call would change their counts, each
  // change a write waiting on the one before.
  mutable bool lasting_ = false;
  mutable std::uint32_t references_ = 0;
};

// A counted reference to a value, with the part of shared_ptr's interface
// the evaluator uses. Made from a plain pointer it counts one more
// reference, as the count is the value's own.
template <typename T>
class Shared {
 public:
  Shared() noexcept = default;
  Shared(std::nullptr_t) noexcept {}  // NOLINT: converts as shared_ptr does
  explicit Shared(T* value) noexcept : p_(value) { retain(); }
  Shared(const Shared& other) noexcept : p_(other.p_) { retain(); }
  Shared(Shared&& other) noexcept : p_(other.p_) { other.p_ = nullptr; }
  template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Shared(const Shared<U>& other) noexcept : p_(other.get()) {  // NOLINT
    retain();
  }
  template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Shared(Shared<U>&& other) noexcept : p_(other.p_) {  // NOLINT
    other.p_ = nullptr;
  }
  ~Shared() { drop(p_); }
  Shared& operator=(const Shared& other) noexcept {
    other.retain();
    T* old = p_;
    p_ = other.p_;
    drop(old);
    return *this;
  }
  // The old value goes last: it may hold what `other` lives in.
  Shared& operator=(Shared&& other) noexcept {
    T* incoming = other.p_;
    other.p_ = nullptr;
    T* old = p_;
    p_ = incoming;
    drop(old);
    return *this;
  }
  Shared& operator=(std::nullptr_t) noexcept {
    reset();
    return *this;
  }
  void reset() noexcept {
    T* old = p_;
    p_ = nullptr;
    drop(old);
  }
  T* get() const noexcept { return p_; }
  T& operator*() const noexcept { return *p_; }
  T* operator->() const noexcept { return p_; }
  explicit operator bool() const noexcept { return p_ != nullptr; }

 private:
  template <typename U>
  friend class Shared;
  void retain() const noexcept {
    if (p_ != nullptr && !p_->lasting_) ++p_->references_;
  }
  static void drop(T* value) noexcept {
    if (value != nullptr && !value->lasting_ && --value->references_ == 0) destroyValue(value);
  }
  T* p_ = nullptr;
};

template <typename T, typename U>
bool operator==(const Shared<T>& a, const Shared<U>& b) noexcept {
  return a.get() == b.get();
}
template <typename T, typename U>
bool operator!=(const Shared<T>& a, const Shared<U>& b) noexcept {
  return a.get() != b.get();
}
template <typename T>
bool operator==(const Shared<T>& a, std::nullptr_t) noexcept {
  return !a;
}
template <typename T>
bool operator!=(const Shared<T>& a, std::nullptr_t) noexcept {
  return static_cast<bool>(a);
}
template <typename T>
bool operator==(std::nullptr_t, const Shared<T>& a) noexcept {
  return !a;
}
template <typename T>
bool operator!=(std::nullptr_t, const Shared<T>& a) noexcept {
  return static_cast<bool>(a);
}

// A new value of type T, counted.
template <typename T, typename... Parts>
Shared<T> newValue(Parts&&... parts) {
  return Shared<T>(new T(std::forward<Parts>(parts)...));
}

using ValuePtr = Shared<const Value>;

// Follows a value without keeping it alive, as weak_ptr does: lock() gives
// it while something else holds it, else nil.
class WeakValuePtr {
 public:
  WeakValuePtr() = default;
  WeakValuePtr(const ValuePtr& value);  // NOLINT: converts as weak_ptr does
  template <typename T, typename = std::enable_if_t<std::is_convertible_v<T*, const Value*>>>
  WeakValuePtr(const Shared<T>& value) : WeakValuePtr(ValuePtr(value)) {}  // NOLINT
  ValuePtr lock() const {
    return cell_ && cell_->value != nullptr ? ValuePtr(cell_->value) : nullptr;
  }
  bool expired() const { return !cell_ || cell_->value == nullptr; }

  // What every WeakValuePtr of one value shares; emptied when it goes.
  struct Cell {
    const Value* value;
  };

 private:
  std::shared_ptr<Cell> cell_;
};
using Arguments = std::vector<ValuePtr>;

inline bool is(const ValuePtr& v, Kind k) { return v && v->kind == k; }

// An evaluation error; `message` is the text after "; error: ".
struct LispError {
  std::wstring message;
};

// Symbols are interned: one id per name, the index of the symbol's value
// slot in every interpreter, so a lookup never hashes the name.
struct Symbol : Value {
  explicit Symbol(std::wstring n);
  const std::wstring name;  // upper case
  const std::uint32_t id;
};

struct Integer : Value {
  explicit Integer(std::int32_t v) : Value(Kind::Integer), value(v) {}
  const std::int32_t value;
};

struct Real : Value {
  explicit Real(double v) : Value(Kind::Real), value(v) {}
  const double value;
};

struct String : Value {
  explicit String(std::wstring t) : Value(Kind::String), text(std::move(t)) {}
  const std::wstring text;
};

struct Cons : Value {
  Cons(ValuePtr a, ValuePtr d, int n)
      : Value(Kind::Cons),
        car(std::move(a)),
        cdr(std::move(d)),
        nesting(n),
        carSymbol(is(car, Kind::Symbol) ? static_cast<const Symbol&>(*car).id + 1 : 0) {}
  // Long and deep lists are taken apart without recursion.
  ~Cons() override;
  ValuePtr car;
  ValuePtr cdr;
  // How deep lists nest inside this one (1 for a flat list): bounds every
  // walk that recurses into elements.
  const int nesting;
  // The id + 1 of the symbol that is car, 0 when car is none: a call form
  // finds its function's slot a step sooner.
  const std::uint32_t carSymbol;
};

class Interpreter;

// A function of the evaluator itself (SUBR). A special form receives its
// argument forms unevaluated; an ordinary one their values.
struct Builtin : Value {
  using Function = ValuePtr (*)(Interpreter&, const Arguments&);
  using SpecialForm = ValuePtr (*)(Interpreter&, const ValuePtr& forms);
  Builtin(std::wstring n, Function f, int least, int most)
      : Value(Kind::Builtin), name(std::move(n)), function(f), minArgs(least), maxArgs(most) {}
  Builtin(std::wstring n, SpecialForm s) : Value(Kind::Builtin), name(std::move(n)), special(s) {}
  const std::wstring name;
  const Function function = nullptr;
  const SpecialForm special = nullptr;
  const int minArgs = 0;
  const int maxArgs = -1;  // -1: any number
};

// A function made with defun (USUBR).
struct UserFunction : Value {
  UserFunction(std::wstring n, std::vector<std::wstring> p, std::vector<std::wstring> l,
               ValuePtr b);
  const std::wstring name;
  const std::vector<std::wstring> parameters;
  const std::vector<std::wstring> locals;
  const ValuePtr body;  // list of forms
  // The symbol ids of the parameters, then of the locals.
  const std::vector<std::uint32_t> boundIds;
};

// A function a loaded module defined with acedDefun (EXRXSUBR).
struct ModuleFunction : Value {
  explicit ModuleFunction(std::wstring n) : Value(Kind::ModuleFunction), name(std::move(n)) {}
  const std::wstring name;
};

// An entity of the current drawing (ENAME): its place in model space
// (container 0) or in block definition container - 1, and for a polyline's
// parts the vertex (1 to n) or its SEQEND (n + 1); 0 for the entity itself.
struct EntityName : Value {
  EntityName(std::uint32_t c, std::uint32_t i, std::uint32_t p)
      : Value(Kind::EntityName), container(c), index(i), part(p) {}
  const std::uint32_t container;
  const std::uint32_t index;
  const std::uint32_t part;
};

// Main entities of model space that ssget chose (PICKSET), by position;
// `number` is what the host prints.
struct SelectionSet : Value {
  SelectionSet(std::vector<std::uint32_t> e, long n)
      : Value(Kind::SelectionSet), entities(std::move(e)), number(n) {}
  // ssadd and ssdel change a set in place, as the host's do.
  mutable std::vector<std::uint32_t> entities;
  const long number;
};

// What vl-catch-all-apply returns for an error it caught.
struct CatchAllError : Value {
  explicit CatchAllError(std::wstring m) : Value(Kind::CatchAllError), message(std::move(m)) {}
  const std::wstring message;
};

// A file that open opened (FILE): the name as given, and the stream, which
// close ends while the descriptor lives on.
class FileStream;
struct File : Value {
  File(std::wstring n, std::shared_ptr<FileStream> s)
      : Value(Kind::File), name(std::move(n)), stream(std::move(s)) {}
  const std::wstring name;
  const std::shared_ptr<FileStream> stream;
};

// One of the host's ActiveX objects (VLA-OBJECT), a view on the drawing:
// what it shows (a code the ActiveX functions give), the container and
// index of the entity or record behind it, and its interface as printed.
struct VlaObject : Value {
  VlaObject(std::uint8_t o, std::uint32_t c, std::uint32_t i, std::wstring n)
      : Value(Kind::VlaObject), of(o), container(c), index(i), interfaceName(std::move(n)) {}
  const std::uint8_t of;
  const std::uint32_t container;
  const std::uint32_t index;
  const std::wstring interfaceName;
  mutable bool released = false;  // vlax-release-object
};

// A variant (VARIANT): its type code (vlax-vbDouble ...) and value.
struct Variant : Value {
  Variant(int t, ValuePtr v) : Value(Kind::Variant), type(t), value(std::move(v)) {}
  const int type;
  const ValuePtr value;
};

// A safe array (SAFEARRAY): element type, bounds per dimension and the
// elements in row order; vlax-safearray-put-element changes it in place.
struct SafeArray : Value {
  SafeArray(int t, std::vector<std::pair<int, int>> b, std::vector<ValuePtr> e)
      : Value(Kind::SafeArray), type(t), bounds(std::move(b)), elements(std::move(e)) {}
  const int type;
  const std::vector<std::pair<int, int>> bounds;
  mutable std::vector<ValuePtr> elements;
};

// Deepest list nesting a value may have.
constexpr int kMaxNesting = 1000;

ValuePtr makeSymbol(std::wstring_view name);  // upper-cases the name
// The interned symbol of an upper-case name, and a name's id.
ValuePtr internedSymbol(const std::wstring& upperName);
std::uint32_t symbolId(const std::wstring& upperName);
// The id of a name already interned; false when none has it.
bool findSymbolId(const std::wstring& upperName, std::uint32_t& id);
const std::wstring& symbolName(std::uint32_t id);
std::uint32_t symbolCount();
// Small integers are shared rather than allocated on every sum; inline, as
// every loop and recursion makes them.
constexpr std::int32_t kSharedIntegerMin = -1024;
constexpr std::int32_t kSharedIntegerMax = 4096;
// Made once, side by side, and never freed, as values may outlive
// everything else; null only while other files' static values are made.
extern const Integer* const sharedIntegers;
ValuePtr newInteger(std::int32_t value);  // one of its own
inline ValuePtr makeInteger(std::int32_t value) {
  if (value >= kSharedIntegerMin && value <= kSharedIntegerMax && sharedIntegers != nullptr)
    return ValuePtr(sharedIntegers + (value - kSharedIntegerMin));
  return newInteger(value);
}
ValuePtr makeReal(double value);
ValuePtr makeString(std::wstring text);
// Throws LispError when the result would nest deeper than kMaxNesting.
ValuePtr cons(ValuePtr car, ValuePtr cdr);
ValuePtr makeList(const Arguments& elements);
// T: the symbol once made, read without a guard as every comparison
// returns it; made on first use, as values made before main may ask for it.
extern const Value* trueSymbol;
ValuePtr makeTrueSymbol();
inline ValuePtr trueValue() {
  const Value* t = trueSymbol;
  return t != nullptr ? ValuePtr(t) : makeTrueSymbol();
}

template <typename T>
const T& as(const ValuePtr& v) {
  return static_cast<const T&>(*v);
}
bool isSymbol(const ValuePtr& v, std::wstring_view upperName);
inline bool isFunction(const ValuePtr& v) {
  return v && (v->kind == Kind::Builtin || v->kind == Kind::UserFunction ||
               v->kind == Kind::ModuleFunction);
}
// A list that can be called as a function, as defun-q makes them:
// (PARAMETERS FORM ...), PARAMETERS a list or nil.
bool isFunctionList(const ValuePtr& v);
int nestingOf(const ValuePtr& v);

// The name `type` gives: INT, REAL, STR, SYM, LIST, SUBR, USUBR, EXRXSUBR,
// ENAME, PICKSET, VL-CATCH-ALL-APPLY-ERROR, FILE, VLA-OBJECT, VARIANT,
// SAFEARRAY; empty for nil.
std::wstring typeName(const ValuePtr& v);

}  // namespace standin::lisp

#endif
