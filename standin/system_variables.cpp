#include "system_variables.h"

#include <map>

#include "host.h"
#include "host_api.h"
#include "result_buffers.h"

namespace standin {
namespace {

struct Variable {
  explicit Variable(int t = RTREAL) : type(t) {}
  int type;  // RTREAL, RTSTR or RTSHORT
  double real = 0.0;
  std::wstring text;
  std::int16_t integer = 0;
};

std::map<std::wstring, Variable>& variables() {
  static std::map<std::wstring, Variable> table;
  return table;
}

}  // namespace

void resetSystemVariables() {
  auto& table = variables();
  table.clear();
  for (int i = 1; i <= 5; ++i) {
    std::wstring n = std::to_wstring(i);
    table[L"USERR" + n] = Variable(RTREAL);
    table[L"USERS" + n] = Variable(RTSTR);
    table[L"USERI" + n] = Variable(RTSHORT);
  }
}

int getVariable(const std::wstring& name, ResultBuffer* result) {
  if (variables().empty()) resetSystemVariables();
  auto it = variables().find(upperName(name));
  if (it == variables().end() || result == nullptr) return RTERROR;
  const Variable& v = it->second;
  if (result->type == RTSTR || valueKindOf(result->type) == ValueKind::Text) {
    // The node may arrive holding a text of its own; it is replaced.
    std::free(result->value.text);
    result->value.text = nullptr;
  }
  result->type = static_cast<std::int16_t>(v.type);
  switch (v.type) {
    case RTREAL:
      result->value.real = v.real;
      break;
    case RTSTR:
      result->value.text = copyText(v.text.c_str());
      break;
    default:
      result->value.integer = v.integer;
      break;
  }
  return RTNORM;
}

int setVariable(const std::wstring& name, const ResultBuffer& value) {
  if (variables().empty()) resetSystemVariables();
  auto it = variables().find(upperName(name));
  if (it == variables().end()) return RTERROR;
  Variable& v = it->second;
  switch (v.type) {
    case RTREAL:
      if (value.type == RTREAL)
        v.real = value.value.real;
      else if (value.type == RTSHORT)
        v.real = value.value.integer;
      else if (value.type == RTLONG)
        v.real = value.value.longInteger;
      else
        return RTERROR;
      return RTNORM;
    case RTSTR:
      if (value.type != RTSTR) return RTERROR;
      v.text = value.value.text != nullptr ? value.value.text : L"";
      return RTNORM;
    default:
      if (value.type == RTSHORT)
        v.integer = value.value.integer;
      else if (value.type == RTLONG && value.value.longInteger >= -32768 &&
               value.value.longInteger <= 32767)
        v.integer = static_cast<std::int16_t>(value.value.longInteger);
      else
        return RTERROR;
      return RTNORM;
  }
}

}  // namespace standin

int acedGetVar(const wchar_t* name, ResultBuffer* result) {
  if (standin::Host::instance().faults().failGetVar || name == nullptr) return RTERROR;
  return standin::getVariable(name, result);
}

int acedSetVar(const wchar_t* name, const ResultBuffer* value) {
  if (standin::Host::instance().faults().failSetVar || name == nullptr || value == nullptr)
    return RTERROR;
  return standin::setVariable(name, *value);
}
