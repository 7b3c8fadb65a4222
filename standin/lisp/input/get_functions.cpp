// The user-input functions: initget and the get functions, answered from
// the console's input (a terminal, standard input or a script).
#include "answers.h"
#include "builtins.h"
#include "printer.h"

namespace standin::lisp {
namespace {

// The optional message argument: a string or nothing.
std::wstring messageOf(const Arguments& args, std::size_t at) {
  if (args.size() <= at || !args[at]) return L"";
  return stringValue(args[at]);
}

// [point] [message]: a leading string is the message alone.
struct PointAndMessage {
  std::optional<Point3> base;
  std::wstring message;
};
PointAndMessage pointAndMessage(const Arguments& args, bool pointRequired) {
  PointAndMessage out;
  if (args.size() > 2) throw LispError{L"too many arguments"};
  if (!args.empty() && is(args[0], Kind::String) && !pointRequired) {
    if (args.size() > 1) badArgumentType(L"2D/3D point", args[0]);
    out.message = as<String>(args[0]).text;
    return out;
  }
  if (!args.empty() && args[0]) {
    out.base = pointFrom(args[0]);
    if (!out.base) badArgumentType(L"2D/3D point", args[0]);
  } else if (pointRequired) {
    badArgumentType(L"2D/3D point", args.empty() ? nullptr : args[0]);
  }
  out.message = messageOf(args, 1);
  return out;
}

ValuePtr replyValue(const Reply& reply, bool integer = false) {
  switch (reply.kind) {
    case Reply::Kind::None:
      return nullptr;
    case Reply::Kind::Point:
      return pointValue(reply.point);
    case Reply::Kind::Number:
      return integer ? makeInteger(static_cast<std::int32_t>(reply.number))
                     : makeReal(reply.number);
    case Reply::Kind::Text:
      return makeString(reply.text);
    case Reply::Kind::Value:
      return reply.value;
  }
  return nullptr;
}

// (initget [BITS] [KEYWORDS]): rules for the next get function only.
ValuePtr initget(Interpreter&, const Arguments& args) {
  InputRules rules;
  std::size_t at = 0;
  if (at < args.size() && !is(args[at], Kind::String)) {
    if (args[at]) rules.bits = integerValue(args[at]);
    ++at;
  }
  if (at < args.size()) {
    if (args[at]) rules.keywords = Keywords(stringValue(args[at]));
    ++at;
  }
  if (at < args.size()) throw LispError{L"too many arguments"};
  setInputRules(std::move(rules));
  return nullptr;
}

ValuePtr getstring(Interpreter& lisp, const Arguments& args) {
  takeInputRules();  // getstring takes no rules, but uses them up
  bool spaces = false;
  std::wstring message;
  if (!args.empty() && is(args[0], Kind::String)) {
    if (args.size() > 1) badArgumentType(L"stringp", args[1]);
    message = as<String>(args[0]).text;
  } else {
    spaces = !args.empty() && args[0];
    message = messageOf(args, 1);
  }
  TypedAnswers typed(lisp);
  Reply reply = Asker(lisp, typed).text(message, spaces);
  if (reply.kind == Reply::Kind::Value) return makeString(printed(reply.value, false));
  return makeString(reply.text);
}

ValuePtr getint(Interpreter& lisp, const Arguments& args) {
  TypedAnswers typed(lisp);
  return replyValue(Asker(lisp, typed, takeInputRules()).integer(messageOf(args, 0)), true);
}

ValuePtr getreal(Interpreter& lisp, const Arguments& args) {
  TypedAnswers typed(lisp);
  return replyValue(Asker(lisp, typed, takeInputRules()).real(messageOf(args, 0)));
}

ValuePtr getkword(Interpreter& lisp, const Arguments& args) {
  TypedAnswers typed(lisp);
  return replyValue(Asker(lisp, typed, takeInputRules()).keyword(messageOf(args, 0)));
}

ValuePtr getpoint(Interpreter& lisp, const Arguments& args) {
  PointAndMessage in = pointAndMessage(args, false);
  TypedAnswers typed(lisp);
  return replyValue(
      Asker(lisp, typed, takeInputRules()).point(in.message, in.base ? &*in.base : nullptr));
}

ValuePtr getcorner(Interpreter& lisp, const Arguments& args) {
  PointAndMessage in = pointAndMessage(args, true);
  TypedAnswers typed(lisp);
  return replyValue(Asker(lisp, typed, takeInputRules()).point(in.message, &*in.base));
}

ValuePtr getdist(Interpreter& lisp, const Arguments& args) {
  PointAndMessage in = pointAndMessage(args, false);
  TypedAnswers typed(lisp);
  return replyValue(
      Asker(lisp, typed, takeInputRules()).distance(in.message, in.base ? &*in.base : nullptr));
}

// Both read a typed angle from ANGBASE in ANGDIR's direction; getangle
// answers a rotation from ANGBASE, getorient a direction from the east.
ValuePtr askAngle(Interpreter& lisp, const Arguments& args, Asker::AngleFrom from) {
  PointAndMessage in = pointAndMessage(args, false);
  TypedAnswers typed(lisp);
  return replyValue(
      Asker(lisp, typed, takeInputRules()).angle(in.message, in.base ? &*in.base : nullptr, from));
}

ValuePtr getangle(Interpreter& lisp, const Arguments& args) {
  return askAngle(lisp, args, Asker::AngleFrom::Rotation);
}

ValuePtr getorient(Interpreter& lisp, const Arguments& args) {
  return askAngle(lisp, args, Asker::AngleFrom::Orientation);
}

// (getfiled TITLE DEFAULT EXTENSION FLAGS): the file dialog answered from
// the input as a file name, EXTENSION added to a name without one; nil
// for Enter, as for a cancelled dialog.
ValuePtr getfiled(Interpreter& lisp, const Arguments& args) {
  const std::wstring& title = stringValue(args[0]);
  stringValue(args[1]);
  const std::wstring& extension = stringValue(args[2]);
  integerValue(args[3]);
  takeInputRules();
  TypedAnswers typed(lisp);
  Reply reply = Asker(lisp, typed).text(title + L": ", true);
  if (reply.kind != Reply::Kind::Text) badArgumentType(L"stringp", reply.value);
  std::wstring name = reply.text;
  if (name.empty()) return nullptr;
  std::size_t slash = name.find_last_of(L"/\\");
  std::size_t dot = name.rfind(L'.');
  bool hasExtension = dot != std::wstring::npos && (slash == std::wstring::npos || dot > slash);
  bool oneExtension = !extension.empty() && extension.find_first_of(L"*?;,") == std::wstring::npos;
  if (!hasExtension && oneExtension) name += L"." + extension;
  return makeString(std::move(name));
}

}  // namespace

void addGetFunctions(Interpreter& lisp) {
  setInputRules({});
  lisp.defineBuiltin(L"INITGET", initget, 0, 2);
  lisp.defineBuiltin(L"GETSTRING", getstring, 0, 2);
  lisp.defineBuiltin(L"GETINT", getint, 0, 1);
  lisp.defineBuiltin(L"GETREAL", getreal, 0, 1);
  lisp.defineBuiltin(L"GETKWORD", getkword, 0, 1);
  lisp.defineBuiltin(L"GETPOINT", getpoint, 0, 2);
  lisp.defineBuiltin(L"GETCORNER", getcorner, 1, 2);
  lisp.defineBuiltin(L"GETDIST", getdist, 0, 2);
  lisp.defineBuiltin(L"GETANGLE", getangle, 0, 2);
  lisp.defineBuiltin(L"GETORIENT", getorient, 0, 2);
  lisp.defineBuiltin(L"GETFILED", getfiled, 4, 4);
}

}  // namespace standin::lisp
