// Values printed as the host prints them: strings escaped for prin1, reals to six significant
// digits with a decimal point, and the #< > forms of functions, entities and files.
#include "printer.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cwchar>

namespace standin::lisp {
namespace {

void appendQuoted(std::wstring& out, const std::wstring& text) {
  out.push_back(L'"');
  for (wchar_t c : text) {
    switch (c) {
      case L'"':
        out += L"\\\"";
        break;
      case L'\\':
        out += L"\\\\";
        break;
      case L'\n':
        out += L"\\n";
        break;
      case L'\r':
        out += L"\\r";
        break;
      case L'\t':
        out += L"\\t";
        break;
      case L'\x1b':
        out += L"\\e";
        break;
      default:
        // Unsigned, so that a negative 32-bit wchar_t is no control either.
        if (static_cast<std::uint32_t>(c) < 0x20) {
          auto code = static_cast<unsigned>(c);
          out.push_back(L'\\');
          out.push_back(static_cast<wchar_t>(L'0' + (code >> 6)));
          out.push_back(static_cast<wchar_t>(L'0' + ((code >> 3) & 7)));
          out.push_back(static_cast<wchar_t>(L'0' + (code & 7)));
        } else {
          out.push_back(c);
        }
    }
  }
  out.push_back(L'"');
}

void append(std::wstring& out, const ValuePtr& value, bool readable) {
  if (!value) {
    out += L"nil";
    return;
  }
  switch (value->kind) {
    case Kind::Symbol:
      out += as<Symbol>(value).name;
      return;
    case Kind::Integer:
      out += std::to_wstring(as<Integer>(value).value);
      return;
    case Kind::Real:
      out += formatReal(as<Real>(value).value);
      return;
    case Kind::String:
      if (readable)
        appendQuoted(out, as<String>(value).text);
      else
        out += as<String>(value).text;
      return;
    case Kind::Cons: {
      // Along the list iteratively; into elements by recursion, which the
      // nesting limit bounds.
      out.push_back(L'(');
      ValuePtr rest = value;
      bool first = true;
      while (is(rest, Kind::Cons)) {
        if (!first) out.push_back(L' ');
        first = false;
        append(out, as<Cons>(rest).car, readable);
        rest = as<Cons>(rest).cdr;
      }
      if (rest) {
        out += L" . ";
        append(out, rest, readable);
      }
      out.push_back(L')');
      return;
    }
    case Kind::Builtin:
      out += L"#<SUBR " + as<Builtin>(value).name + L">";
      return;
    case Kind::UserFunction:
      out += L"#<USUBR " + as<UserFunction>(value).name + L">";
      return;
    case Kind::ModuleFunction:
      out += L"#<EXRXSUBR " + as<ModuleFunction>(value).name + L">";
      return;
    case Kind::EntityName:
      out += L"<Entity name: " + entityAddress(as<EntityName>(value)) + L">";
      return;
    case Kind::SelectionSet:
      out += L"<Selection set: " + std::to_wstring(as<SelectionSet>(value).number) + L">";
      return;
    case Kind::CatchAllError:
      out += L"#<%catch-all-apply-error%>";
      return;
    case Kind::File:
      out += L"#<file ";
      appendQuoted(out, as<File>(value).name);
      out.push_back(L'>');
      return;
    case Kind::VlaObject: {
      // An address-like number, one per object.
      const auto& object = as<VlaObject>(value);
      std::uint64_t address = 0x1d200000000ull + (std::uint64_t{object.of} << 36) +
                              (std::uint64_t{object.container} << 24) +
                              (std::uint64_t{object.index} << 4);
      wchar_t buffer[24];
      std::swprintf(buffer, 24, L"%016llx", static_cast<unsigned long long>(address));
      out += L"#<VLA-OBJECT " + object.interfaceName + L" " + buffer + L">";
      return;
    }
    case Kind::Variant:
      out += L"#<variant " + std::to_wstring(as<Variant>(value).type) + L" ";
      append(out, as<Variant>(value).value, readable);
      out.push_back(L'>');
      return;
    case Kind::SafeArray:
      out += L"#<safearray...>";
      return;
  }
}

}  // namespace

std::wstring entityAddress(const EntityName& name) {
  // An address-like number, as the host shows its entities' names: one per
  // entity, part and container.
  std::uint64_t address = 0x7ff600000000ull + (std::uint64_t{name.container} << 32) +
                          (std::uint64_t{name.index} << 12) + (std::uint64_t{name.part} << 4);
  wchar_t buffer[24];
  std::swprintf(buffer, 24, L"%llx", static_cast<unsigned long long>(address));
  return buffer;
}

std::wstring formatReal(double value) {
  if (std::isnan(value)) return L"1.#QNAN";
  if (std::isinf(value)) return value < 0 ? L"-1.#INF" : L"1.#INF";
  char buffer[64];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 6);
  std::string text(buffer, result.ptr);
  std::size_t exponent = text.find('e');
  std::string mantissa = text.substr(0, exponent);
  if (mantissa.find('.') == std::string::npos) text.insert(mantissa.size(), ".0");
  return std::wstring(text.begin(), text.end());
}

std::wstring printed(const ValuePtr& value, bool readable) {
  std::wstring out;
  append(out, value, readable);
  return out;
}

}  // namespace standin::lisp
