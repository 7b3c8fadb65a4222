// A system variable's name given as a command: its current value shown in the prompt and a new
// one asked for, as the host's command line takes (command "OSMODE" 0).
#include <cstdlib>

#include "command_table.h"
#include "host_api.h"
#include "system_variables.h"

namespace standin::commands {
namespace {

constexpr double kDegree = 3.14159265358979323846 / 180;

// Angles the command line reads and shows in degrees, setvar in radians.
bool isAngle(const std::wstring& name) { return name == L"ANGBASE" || name == L"SNAPANG"; }

std::wstring shown(const std::wstring& name, const resbuf& value) {
  switch (value.restype) {
    case RTSHORT:
      return std::to_wstring(value.resval.rint);
    case RTLONG:
      return std::to_wstring(value.resval.rlong);
    case RTREAL:
      return formatNumber(isAngle(name) ? value.resval.rreal / kDegree : value.resval.rreal);
    case RTSTR:
      return L"\"" + std::wstring(value.resval.rstring != nullptr ? value.resval.rstring : L"") +
             L"\"";
    case RTPOINT:
      return formatNumber(value.resval.rpoint[0]) + L"," + formatNumber(value.resval.rpoint[1]);
    case RT3DPOINT:
      return formatNumber(value.resval.rpoint[0]) + L"," + formatNumber(value.resval.rpoint[1]) +
             L"," + formatNumber(value.resval.rpoint[2]);
    default:
      return L"";
  }
}

// The answer as the variable's value; false for Enter, which keeps it.
bool ask(CommandContext& c, const std::wstring& name, int type, const std::wstring& prompt,
         resbuf& value, std::wstring& text) {
  value.restype = static_cast<short>(type);
  switch (type) {
    case RTSHORT:
    case RTLONG: {
      Reply r = c.asker().integer(prompt);
      if (r.kind != Reply::Kind::Number) return false;
      value.restype = RTLONG;
      value.resval.rlong = static_cast<std::int32_t>(r.number);
      return true;
    }
    case RTREAL: {
      Reply r = isAngle(name) ? c.angle(prompt) : c.asker().real(prompt);
      if (r.kind != Reply::Kind::Number) return false;
      value.resval.rreal = r.number;
      return true;
    }
    case RTPOINT:
    case RT3DPOINT: {
      Reply r = c.point(prompt);
      if (r.kind != Reply::Kind::Point) return false;
      value.resval.rpoint[0] = r.point.x;
      value.resval.rpoint[1] = r.point.y;
      value.resval.rpoint[2] = r.point.z;
      return true;
    }
    default: {
      Reply r = c.text(prompt);
      if (r.kind != Reply::Kind::Text || r.text.empty()) return false;
      text = r.text;
      value.resval.rstring = text.data();
      return true;
    }
  }
}

}  // namespace

void setVariableCommand(CommandContext& c, const std::wstring& name) {
  resbuf current{};
  if (getVariable(name, &current) != RTNORM) return;
  std::wstring now = shown(name, current);
  int type = current.restype;
  if (type == RTSTR) std::free(current.resval.rstring);
  if (isReadOnlyVariable(name)) {
    c.say(name + L" = " + now + L" (read only)");
    return;
  }
  for (;;) {
    resbuf value{};
    std::wstring text;
    if (!ask(c, name, type, L"Enter new value for " + name + L" <" + now + L">: ", value, text))
      return;
    // A short variable takes a long within its range.
    if (type == RTSHORT && value.resval.rlong >= -32768 && value.resval.rlong <= 32767) {
      std::int32_t n = value.resval.rlong;
      value.restype = RTSHORT;
      value.resval.rint = static_cast<std::int16_t>(n);
    }
    if (setVariable(name, value) == RTNORM) return;
    c.refuse(L"Invalid value.");
  }
}

}  // namespace standin::commands
