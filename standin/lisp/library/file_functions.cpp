// Files by descriptor: open close read-line read-char write-line
// write-char, and where princ, prin1 and print write.
#include <cstdint>
#include <memory>

#include "builtins.h"
#include "file_stream.h"
#include "file_system.h"
#include "host.h"
#include "letter_case.h"
#include "printer.h"
#include "prompt_input.h"

namespace standin::lisp {
namespace {

constexpr std::int32_t kLastCharacter = 0x10FFFF;

// The stream of a FILE argument that is open in the direction asked for;
// any other value, a closed file or one open the other way is refused.
FileStream& streamOf(const ValuePtr& value, bool forReading) {
  if (!is(value, Kind::File)) badArgumentType(L"filep", value);
  FileStream& stream = *as<File>(value).stream;
  if (!stream.isOpen() || stream.forReading() != forReading) badArgumentType(L"streamp", value);
  return stream;
}

void writeTo(const ValuePtr& file, std::wstring_view text) {
  if (!streamOf(file, false).write(text))
    throw LispError{L"cannot write to " + printed(file, true)};
}

// (open NAME MODE [ENCODING]): a descriptor, or nil when the file cannot be
// opened or ENCODING is none the host knows. MODE is "r", "w" or "a" in
// either case; ENCODING "utf8" or "utf8-bom", else the locale's character
// set.
ValuePtr open(Interpreter&, const Arguments& args) {
  const std::wstring& name = stringValue(args[0]);
  std::wstring mode = lowerCase(stringValue(args[1]));
  FileStream::Direction direction;
  if (mode == L"r")
    direction = FileStream::Direction::Read;
  else if (mode == L"w")
    direction = FileStream::Direction::Write;
  else if (mode == L"a")
    direction = FileStream::Direction::Append;
  else
    throw LispError{L"bad argument value: " + printed(args[1], true)};
  FileStream::Encoding encoding = FileStream::Encoding::Locale;
  if (args.size() == 3 && args[2]) {
    std::wstring asked = lowerCase(stringValue(args[2]));
    if (asked == L"utf8")
      encoding = FileStream::Encoding::Utf8;
    else if (asked == L"utf8-bom")
      encoding = FileStream::Encoding::Utf8WithMark;
    else
      return nullptr;
  }
  if (name.find(L'\0') != std::wstring::npos) return nullptr;  // no such name
  std::unique_ptr<FileStream> stream = FileStream::open(pathOf(name), direction, encoding, name);
  if (!stream) return nullptr;
  return newValue<File>(name, std::shared_ptr<FileStream>(std::move(stream)));
}

// (close FILE): nil.
ValuePtr close(Interpreter&, const Arguments& args) {
  if (!is(args[0], Kind::File)) badArgumentType(L"filep", args[0]);
  FileStream& stream = *as<File>(args[0]).stream;
  if (!stream.isOpen()) badArgumentType(L"streamp", args[0]);
  if (!stream.close()) throw LispError{L"cannot write to " + printed(args[0], true)};
  return nullptr;
}

// What was typed at the keyboard and read-char has not read yet, the
// line's end included; a new line is asked for when it is used up.
std::unique_ptr<FileStream>& keyboard() {
  static std::unique_ptr<FileStream> typed;
  return typed;
}

FileStream& keyboardLine() {
  std::unique_ptr<FileStream>& typed = keyboard();
  if (!typed || typed->atEnd())
    typed = FileStream::ofText(ask(L"", PromptInput::Until::LineEnd) + L"\n");
  return *typed;
}

// (read-line [FILE]): the next line, nil at the end. Without FILE the rest
// of the keyboard's line, else a line typed; input that has ended cancels,
// as it does the get functions.
ValuePtr readLine(Interpreter&, const Arguments& args) {
  std::optional<std::wstring> line =
      args.empty() || !args[0] ? keyboardLine().readLine() : streamOf(args[0], true).readLine();
  return line ? makeString(std::move(*line)) : nullptr;
}

// (read-char [FILE]): the next character's code (10 for a line's end), nil
// at the end; from the keyboard as read-line.
ValuePtr readChar(Interpreter&, const Arguments& args) {
  std::optional<char32_t> code =
      args.empty() || !args[0] ? keyboardLine().readChar() : streamOf(args[0], true).readChar();
  return code ? makeInteger(static_cast<std::int32_t>(*code)) : nullptr;
}

// (write-line TEXT [FILE]): TEXT and a line's end; the value is TEXT.
ValuePtr writeLine(Interpreter&, const Arguments& args) {
  const std::wstring& text = stringValue(args[0]);
  if (args.size() == 2 && args[1])
    writeTo(args[1], text + L"\n");
  else
    Host::instance().print(text + L"\n");
  return args[0];
}

// (write-char CODE [FILE]): the character of CODE; the value is CODE.
ValuePtr writeChar(Interpreter&, const Arguments& args) {
  std::int32_t code = integerValue(args[0]);
  if (code < 1 || code > kLastCharacter)
    throw LispError{L"bad argument value: out of range: " + std::to_wstring(code)};
  std::wstring text = characterText(code);
  if (args.size() == 2 && args[1])
    writeTo(args[1], text);
  else
    Host::instance().print(text);
  return args[0];
}

}  // namespace

void printTo(const Arguments& args, std::size_t index, std::wstring_view text) {
  if (args.size() > index && args[index])
    writeTo(args[index], text);
  else
    Host::instance().print(text);
}

void addFileFunctions(Interpreter& lisp) {
  keyboard().reset();
  lisp.defineBuiltin(L"OPEN", open, 2, 3);
  lisp.defineBuiltin(L"CLOSE", close, 1, 1);
  lisp.defineBuiltin(L"READ-LINE", readLine, 0, 1);
  lisp.defineBuiltin(L"READ-CHAR", readChar, 0, 1);
  lisp.defineBuiltin(L"WRITE-LINE", writeLine, 1, 2);
  lisp.defineBuiltin(L"WRITE-CHAR", writeChar, 1, 2);
}

}  // namespace standin::lisp
