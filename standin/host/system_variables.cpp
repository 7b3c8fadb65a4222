// The table's variables by name: typed values, ranges checked and read-only ones refused on
// setting, and what the drawing and the clock give refreshed before each read.
#include "system_variables.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <ctime>
#include <map>
#include <system_error>
#include <vector>

#include "drawing.h"
#include "extents.h"
#include "host.h"
#include "host_api.h"
#include "result_buffers.h"

namespace standin {
namespace {

enum class Type { Short, Long, Real, Text, Point2, Point3 };
enum Access { Writable, ReadOnly };

struct Definition {
  const wchar_t* name;
  Type type;
  const wchar_t* initial;
  Access access;
  const wchar_t* range;
};

const Definition kDefinitions[] = {
#define SYSVAR(name, type, initial, access, range) {name, Type::type, initial, access, range},
#include "system_variables.inc"
#undef SYSVAR
};

const wchar_t* const kSavedInDrawing[] = {
#include "drawing_variables.inc"
};

struct Variable {
  const Definition* definition = nullptr;
  double real[3] = {0, 0, 0};  // a real, or a point's coordinates
  std::wstring text;
  std::int32_t integer = 0;
  bool savedInDrawing = false;
};

struct Session {
  std::map<std::wstring, Variable> variables;
  std::function<void(const wchar_t*)> savedObserver;
  std::filesystem::path drawingFile;
  std::chrono::system_clock::time_point started;
};

Session& session() {
  static Session s;
  return s;
}

// Numbers in the table and in ranges: C locale, whatever the process's.
double number(const std::wstring& text) {
  std::string ascii;
  for (wchar_t c : text) ascii.push_back(c < 128 ? static_cast<char>(c) : '?');
  std::size_t start = ascii.find_first_not_of(' ');
  if (start == std::string::npos) return 0;
  if (ascii[start] == '+') ++start;
  double value = 0;
  std::from_chars(ascii.data() + start, ascii.data() + ascii.size(), value);
  return value;
}

void setInitial(Variable& v) {
  std::wstring initial = v.definition->initial;
  switch (v.definition->type) {
    case Type::Short:
    case Type::Long:
      v.integer = static_cast<std::int32_t>(number(initial));
      break;
    case Type::Real:
      v.real[0] = number(initial);
      break;
    case Type::Text:
      v.text = initial;
      break;
    case Type::Point2:
    case Type::Point3: {
      std::size_t start = 0;
      for (double& c : v.real) {
        std::size_t comma = initial.find(L',', start);
        c = start < initial.size() ? number(initial.substr(start, comma - start)) : 0;
        start = comma == std::wstring::npos ? initial.size() : comma + 1;
      }
      break;
    }
  }
}

// A whole text as a number, C locale; false when anything is left over.
bool wholeNumber(const std::wstring& text, double& value) {
  std::string ascii;
  for (wchar_t c : text) {
    if (c >= 128) return false;
    ascii.push_back(static_cast<char>(c));
  }
  std::size_t start = !ascii.empty() && ascii[0] == '+' ? 1 : 0;
  if (start == ascii.size()) return false;
  auto [end, error] = std::from_chars(ascii.data() + start, ascii.data() + ascii.size(), value);
  return error == std::errc() && end == ascii.data() + ascii.size();
}

// The alternatives of a range: "A|B|LOW..HIGH|>0".
std::vector<std::wstring> alternatives(const std::wstring& range) {
  std::vector<std::wstring> parts;
  std::size_t start = 0;
  for (;;) {
    std::size_t bar = range.find(L'|', start);
    parts.push_back(range.substr(start, bar - start));
    if (bar == std::wstring::npos) return parts;
    start = bar + 1;
  }
}

// One alternative: "N", "LOW..HIGH" with either end open, ">0" or "<0".
// False when it is not written as one of these.
bool alternativeAccepts(const std::wstring& part, double value, bool& accepts) {
  accepts = false;
  if (part == L">0" || part == L"<0") {
    accepts = part == L">0" ? value > 0 : value < 0;
    return true;
  }
  std::size_t dots = part.find(L"..");
  double low = 0, high = 0;
  if (dots == std::wstring::npos) {
    if (!wholeNumber(part, low)) return false;
    accepts = value == low;
    return true;
  }
  std::wstring lowText = part.substr(0, dots);
  std::wstring highText = part.substr(dots + 2);
  if (lowText.empty() && highText.empty()) return false;
  if (!lowText.empty() && !wholeNumber(lowText, low)) return false;
  if (!highText.empty() && !wholeNumber(highText, high)) return false;
  if (!lowText.empty() && !highText.empty() && low > high) return false;
  accepts = (lowText.empty() || value >= low) && (highText.empty() || value <= high);
  return true;
}
// Julian date (days and fraction) of a moment, as DATE and TDCREATE hold it.
double julian(std::chrono::system_clock::time_point t) {
  double seconds = std::chrono::duration<double>(t.time_since_epoch()).count();
  return 2440587.5 + seconds / 86400.0;
}

// CDATE: YYYYMMDD.HHMMSSmsec of the local time.
double calendarDate(std::chrono::system_clock::time_point t) {
  std::time_t whole = std::chrono::system_clock::to_time_t(t);
  std::tm local{};
#ifdef _WIN32
  if (const std::tm* now = std::localtime(&whole)) local = *now;  // one thread asks
#else
  localtime_r(&whole, &local);
#endif
  auto ms =
      std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch()).count() % 1000;
  double date = (local.tm_year + 1900) * 10000.0 + (local.tm_mon + 1) * 100.0 + local.tm_mday;
  double time = local.tm_hour * 10000.0 + local.tm_min * 100.0 + local.tm_sec + ms / 1000.0;
  return date + time / 1000000.0;
}

std::wstring withSeparator(std::wstring folder) {
  if (!folder.empty() && folder.back() != L'/' && folder.back() != L'\\')
    folder += static_cast<wchar_t>(std::filesystem::path::preferred_separator);
  return folder;
}

// The values the drawing and the clock give, put in place before a read.
void refresh(const std::wstring& name, Variable& v) {
  Session& s = session();
  auto now = std::chrono::system_clock::now();
  Drawing& drawing = Drawing::current();
  if (name == L"DWGNAME") {
    if (!s.drawingFile.empty()) v.text = s.drawingFile.filename().wstring();
  } else if (name == L"DWGPREFIX") {
    std::error_code ignored;
    std::filesystem::path folder =
        s.drawingFile.empty() ? std::filesystem::current_path(ignored)
                              : std::filesystem::absolute(s.drawingFile, ignored).parent_path();
    v.text = withSeparator(folder.wstring());
  } else if (name == L"DWGTITLED") {
    v.integer = s.drawingFile.empty() ? 0 : 1;
  } else if (name == L"DATE" || name == L"TDUPDATE" || name == L"TDUUPDATE") {
    v.real[0] = julian(now);
  } else if (name == L"TDCREATE" || name == L"TDUCREATE") {
    v.real[0] = julian(s.started);
  } else if (name == L"TDINDWG" || name == L"TDUSRTIMER") {
    v.real[0] = std::chrono::duration<double>(now - s.started).count() / 86400.0;
  } else if (name == L"CDATE") {
    v.real[0] = calendarDate(now);
  } else if (name == L"MILLISECS") {
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                  std::chrono::steady_clock::now().time_since_epoch())
                  .count();
    v.integer = static_cast<std::int32_t>(ms % 2147483647);
  } else if (name == L"EXTMIN" || name == L"EXTMAX") {
    Point3 low, high;
    if (modelSpaceExtents(drawing, low, high)) {
      const Point3& p = name == L"EXTMIN" ? low : high;
      v.real[0] = p.x;
      v.real[1] = p.y;
      v.real[2] = p.z;
    } else {
      setInitial(v);
    }
  } else if (name == L"CLAYER") {
    v.text = drawing.currentLayer;
  } else if (name == L"LTSCALE") {
    v.real[0] = drawing.linetypeScale;
  } else if (name == L"FILLMODE") {
    v.integer = drawing.fillMode ? 1 : 0;
  }
}

// Names the drawing must know before they are current.
bool drawingAccepts(const std::wstring& name, const std::wstring& value) {
  Drawing& drawing = Drawing::current();
  if (name == L"CLAYER") return drawing.layers().find(value).has_value();
  if (name == L"TEXTSTYLE") return drawing.styles().find(value).has_value();
  if (name == L"CELTYPE") return drawing.linetypes().find(value).has_value();
  // Model space is the drawing's only layout.
  if (name == L"CLAYOUT") return upperName(value) == L"MODEL";
  return true;
}

Variable* find(const std::wstring& name) {
  if (session().variables.empty()) resetSystemVariables();
  auto it = session().variables.find(upperName(name));
  return it == session().variables.end() ? nullptr : &it->second;
}

bool isPointNode(const resbuf& value) {
  return value.restype == RTPOINT || value.restype == RT3DPOINT;
}

}  // namespace

bool rangeWellFormed(const std::wstring& range) {
  if (range.empty()) return true;
  bool ignored = false;
  for (const std::wstring& part : alternatives(range))
    if (!alternativeAccepts(part, 0, ignored)) return false;
  return true;
}

bool rangeAccepts(const std::wstring& range, double value) {
  if (range.empty()) return true;
  for (const std::wstring& part : alternatives(range)) {
    bool accepts = false;
    if (alternativeAccepts(part, value, accepts) && accepts) return true;
  }
  return false;
}

void resetSystemVariables() {
  Session& s = session();
  s.variables.clear();
  s.drawingFile.clear();
  s.started = std::chrono::system_clock::now();
  for (const Definition& d : kDefinitions) {
    Variable& v = s.variables[d.name];
    v.definition = &d;
    setInitial(v);
  }
  for (const wchar_t* name : kSavedInDrawing) {
    auto it = s.variables.find(name);
    if (it != s.variables.end()) it->second.savedInDrawing = true;
  }
}

void setSavedVariableObserver(std::function<void(const wchar_t* name)> observer) {
  session().savedObserver = std::move(observer);
}

std::optional<SavedVariable> savedVariable(const std::wstring& name) {
  Variable* found = find(name);
  if (found == nullptr || !found->savedInDrawing) return std::nullopt;
  SavedVariable value;
  for (int i = 0; i < 3; ++i) value.real[i] = found->real[i];
  value.text = found->text;
  value.integer = found->integer;
  return value;
}

void restoreSavedVariable(const std::wstring& name, const SavedVariable& value) {
  Variable* found = find(name);
  if (found == nullptr || !found->savedInDrawing) return;
  for (int i = 0; i < 3; ++i) found->real[i] = value.real[i];
  found->text = value.text;
  found->integer = value.integer;
}

void setDrawingFile(const std::filesystem::path& path) {
  if (session().variables.empty()) resetSystemVariables();
  session().drawingFile = path;
}

int getVariable(const std::wstring& name, resbuf* result) {
  Variable* found = find(name);
  if (found == nullptr || result == nullptr) return RTERROR;
  Variable& v = *found;
  refresh(v.definition->name, v);
  if (result->restype == RTSTR || valueKindOf(result->restype) == ValueKind::Text) {
    // The node may arrive holding a text of its own; it is replaced.
    std::free(result->resval.rstring);
    result->resval.rstring = nullptr;
  }
  switch (v.definition->type) {
    case Type::Real:
      result->restype = RTREAL;
      result->resval.rreal = v.real[0];
      break;
    case Type::Text:
      result->restype = RTSTR;
      result->resval.rstring = copyText(v.text.c_str());
      break;
    case Type::Short:
      result->restype = RTSHORT;
      result->resval.rint = static_cast<std::int16_t>(v.integer);
      break;
    case Type::Long:
      result->restype = RTLONG;
      result->resval.rlong = v.integer;
      break;
    case Type::Point2:
    case Type::Point3:
      result->restype =
          static_cast<std::int16_t>(v.definition->type == Type::Point2 ? RTPOINT : RT3DPOINT);
      for (int i = 0; i < 3; ++i) result->resval.rpoint[i] = v.real[i];
      if (v.definition->type == Type::Point2) result->resval.rpoint[2] = 0;
      break;
  }
  return RTNORM;
}

int setVariable(const std::wstring& name, const resbuf& value) {
  Variable* found = find(name);
  if (found == nullptr || found->definition->access == ReadOnly) return RTERROR;
  return setHostVariable(name, value);
}

bool isSystemVariable(const std::wstring& name) { return find(name) != nullptr; }

bool isReadOnlyVariable(const std::wstring& name) {
  Variable* found = find(name);
  return found != nullptr && found->definition->access == ReadOnly;
}

int setHostVariable(const std::wstring& name, const resbuf& value) {
  Variable* found = find(name);
  if (found == nullptr) return RTERROR;
  Variable& v = *found;
  const Definition& d = *v.definition;
  // Told before any change; the journal drops what turns out unchanged.
  if (v.savedInDrawing && session().savedObserver) session().savedObserver(d.name);
  switch (d.type) {
    case Type::Real: {
      double x = 0;
      if (value.restype == RTREAL)
        x = value.resval.rreal;
      else if (value.restype == RTSHORT)
        x = value.resval.rint;
      else if (value.restype == RTLONG)
        x = value.resval.rlong;
      else
        return RTERROR;
      if (!std::isfinite(x) || !rangeAccepts(d.range, x)) return RTERROR;
      v.real[0] = x;
      if (std::wstring(d.name) == L"LTSCALE") Drawing::current().linetypeScale = x;
      return RTNORM;
    }
    case Type::Text: {
      if (value.restype != RTSTR) return RTERROR;
      std::wstring text = value.resval.rstring != nullptr ? value.resval.rstring : L"";
      if (!drawingAccepts(d.name, text)) return RTERROR;
      if (std::wstring(d.name) == L"CLAYER") Drawing::current().currentLayer = text;
      v.text = std::move(text);
      return RTNORM;
    }
    case Type::Short:
    case Type::Long: {
      std::int32_t x = 0;
      if (value.restype == RTSHORT)
        x = value.resval.rint;
      else if (value.restype == RTLONG)
        x = value.resval.rlong;
      else
        return RTERROR;
      if (d.type == Type::Short && (x < -32768 || x > 32767)) return RTERROR;
      if (!rangeAccepts(d.range, x)) return RTERROR;
      v.integer = x;
      if (std::wstring(d.name) == L"FILLMODE") Drawing::current().fillMode = x != 0;
      return RTNORM;
    }
    case Type::Point2:
    case Type::Point3:
      if (!isPointNode(value)) return RTERROR;
      for (double c : value.resval.rpoint)
        if (!std::isfinite(c)) return RTERROR;
      for (int i = 0; i < 3; ++i) v.real[i] = value.resval.rpoint[i];
      if (d.type == Type::Point2 || value.restype == RTPOINT) v.real[2] = 0;
      return RTNORM;
  }
  return RTERROR;
}

}  // namespace standin

int acedGetVar(const ACHAR* name, resbuf* result) {
  if (standin::Host::instance().faults().failGetVar || name == nullptr) return RTERROR;
  return standin::getVariable(name, result);
}

int acedSetVar(const ACHAR* name, const resbuf* value) {
  if (standin::Host::instance().faults().failSetVar || name == nullptr || value == nullptr)
    return RTERROR;
  return standin::setVariable(name, *value);
}
