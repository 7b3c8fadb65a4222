// Reading and setting system variables through the host's table, as the
// commands do for their defaults.
#include "command_variables.h"

#include <cstdlib>

#include "host_api.h"
#include "system_variables.h"

namespace standin::commands {

double realVariable(const wchar_t* name, double fallback) {
  resbuf node{};
  if (getVariable(name, &node) != RTNORM) return fallback;
  if (node.restype == RTREAL) return node.resval.rreal;
  if (node.restype == RTSHORT) return node.resval.rint;
  if (node.restype == RTSTR) std::free(node.resval.rstring);
  return fallback;
}

int shortVariable(const wchar_t* name, int fallback) {
  resbuf node{};
  if (getVariable(name, &node) != RTNORM) return fallback;
  if (node.restype == RTSHORT) return node.resval.rint;
  if (node.restype == RTSTR) std::free(node.resval.rstring);
  return fallback;
}

std::wstring textVariable(const wchar_t* name) {
  resbuf node{};
  if (getVariable(name, &node) != RTNORM || node.restype != RTSTR) return L"";
  std::wstring text = node.resval.rstring != nullptr ? node.resval.rstring : L"";
  std::free(node.resval.rstring);
  return text;
}

void setRealVariable(const wchar_t* name, double value) {
  resbuf node{};
  node.restype = RTREAL;
  node.resval.rreal = value;
  setVariable(name, node);
}

void setShortVariable(const wchar_t* name, int value) {
  resbuf node{};
  node.restype = RTSHORT;
  node.resval.rint = static_cast<std::int16_t>(value);
  setVariable(name, node);
}

void setTextVariable(const wchar_t* name, const std::wstring& value) {
  std::wstring text = value;
  resbuf node{};
  node.restype = RTSTR;
  node.resval.rstring = text.data();
  setVariable(name, node);
}

}  // namespace standin::commands
