// Files and folders by name: vl-directory-files vl-file-copy vl-file-delete
// vl-file-rename vl-file-size vl-file-systime vl-file-directory-p vl-mkdir,
// and names taken apart or made: vl-filename-base vl-filename-directory
// vl-filename-extension vl-filename-mktemp. A name that is not there, or
// that the system refuses, gives nil rather than an error.
#include <algorithm>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <fstream>

#include "builtins.h"
#include "file_system.h"
#include "letter_case.h"

namespace fs = std::filesystem;

namespace standin::lisp {
namespace {

// LISP code writes paths with either slash on every platform.
bool isSeparator(wchar_t c) { return c == L'/' || c == L'\\'; }

// Where the name proper begins: after the last slash or drive colon.
std::size_t nameStart(const std::wstring& path) {
  for (std::size_t i = path.size(); i > 0; --i)
    if (isSeparator(path[i - 1]) || path[i - 1] == L':') return i;
  return 0;
}

// The path of a string argument; none for a text holding a NUL, which no
// file is called.
bool pathArgument(const ValuePtr& value, fs::path& path) {
  const std::wstring& text = stringValue(value);
  if (text.empty() || text.find(L'\0') != std::wstring::npos) return false;
  path = pathOf(text);
  return true;
}

// A file-name pattern as Windows reads one: * any run, ? one character,
// letters in either case; "*.*" is every name.
bool patternMatches(std::wstring_view pattern, std::wstring_view name) {
  if (pattern == L"*.*") return true;
  std::size_t p = 0;
  std::size_t n = 0;
  std::size_t starP = std::wstring_view::npos;
  std::size_t starN = 0;
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == L'*') {
      starP = p++;
      starN = n;
    } else if (p < pattern.size() &&
               (pattern[p] == L'?' || lowerCase(pattern[p]) == lowerCase(name[n]))) {
      ++p;
      ++n;
    } else if (starP != std::wstring_view::npos) {
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == L'*') ++p;
  return p == pattern.size();
}

// (vl-directory-files [FOLDER PATTERN WHICH]): the names in FOLDER (the
// current one when nil) that match PATTERN, sorted; WHICH -1 for folders
// only (with "." and ".."), 1 for files only, else both. nil for none.
ValuePtr vlDirectoryFiles(Interpreter&, const Arguments& args) {
  fs::path folder = L".";
  if (!args.empty() && args[0] && !pathArgument(args[0], folder)) return nullptr;
  std::wstring pattern = args.size() > 1 && args[1] ? stringValue(args[1]) : L"*.*";
  std::int32_t which = args.size() > 2 && args[2] ? integerValue(args[2]) : 0;
  std::error_code error;
  fs::directory_iterator it(folder, error);
  if (error) return nullptr;
  std::vector<std::wstring> names;
  if (which <= 0)
    for (const wchar_t* dots : {L".", L".."})
      if (patternMatches(pattern, dots)) names.emplace_back(dots);
  for (; it != fs::directory_iterator(); it.increment(error)) {
    if (error) return nullptr;
    bool isFolder = it->is_directory(error);
    if ((which < 0 && !isFolder) || (which > 0 && isFolder)) continue;
    std::wstring name = textOf(it->path().filename());
    if (patternMatches(pattern, name)) names.push_back(std::move(name));
  }
  std::sort(names.begin(), names.end());
  Arguments out;
  for (std::wstring& name : names) out.push_back(makeString(std::move(name)));
  return makeList(out);
}

// (vl-file-copy FROM TO [APPEND]): the number of bytes copied; nil when
// FROM cannot be read, or TO exists and APPEND is nil, or cannot be written.
ValuePtr vlFileCopy(Interpreter&, const Arguments& args) {
  fs::path from;
  fs::path to;
  if (!pathArgument(args[0], from) || !pathArgument(args[1], to)) return nullptr;
  bool append = args.size() == 3 && args[2];
  std::error_code error;
  if (!fs::is_regular_file(from, error) || fs::is_directory(to, error)) return nullptr;
  if (!append && fs::exists(to, error)) return nullptr;
  std::ifstream in(from, std::ios::binary);
  if (!in) return nullptr;
  std::ofstream out(to, append ? std::ios::binary | std::ios::app : std::ios::binary);
  if (!out) return nullptr;
  std::int64_t copied = 0;
  char buffer[8192];
  while (in) {
    in.read(buffer, sizeof buffer);
    std::streamsize got = in.gcount();
    if (got <= 0) break;
    out.write(buffer, got);
    copied += got;
  }
  out.close();
  if (in.bad() || !out) return nullptr;
  return makeInteger(static_cast<std::int32_t>(std::min<std::int64_t>(copied, INT32_MAX)));
}

// (vl-file-delete NAME): T once the file is gone; a folder is not deleted.
ValuePtr vlFileDelete(Interpreter&, const Arguments& args) {
  fs::path path;
  std::error_code error;
  if (!pathArgument(args[0], path) || fs::is_directory(path, error)) return nullptr;
  return boolean(fs::remove(path, error) && !error);
}

// (vl-file-rename OLD NEW): T once renamed; nil when NEW exists. A file
// goes to another file system as a copy, the old one then deleted.
ValuePtr vlFileRename(Interpreter&, const Arguments& args) {
  fs::path from;
  fs::path to;
  if (!pathArgument(args[0], from) || !pathArgument(args[1], to)) return nullptr;
  std::error_code error;
  if (!fs::exists(from, error) || fs::exists(to, error)) return nullptr;
  fs::rename(from, to, error);
  if (!error) return trueValue();
  if (error != std::errc::cross_device_link || !fs::is_regular_file(from, error)) return nullptr;
  if (!fs::copy_file(from, to, error)) return nullptr;
  if (!fs::remove(from, error)) {
    // Both or neither: the copy goes when the old one cannot.
    std::error_code ignored;
    fs::remove(to, ignored);
    return nullptr;
  }
  return trueValue();
}

// (vl-file-size NAME): bytes, 0 for a folder, nil when there is none.
ValuePtr vlFileSize(Interpreter&, const Arguments& args) {
  fs::path path;
  if (!pathArgument(args[0], path)) return nullptr;
  std::error_code error;
  fs::file_status status = fs::status(path, error);
  if (error || !fs::exists(status)) return nullptr;
  if (fs::is_directory(status)) return makeInteger(0);
  std::uintmax_t size = fs::file_size(path, error);
  if (error) return nullptr;
  return makeInteger(static_cast<std::int32_t>(std::min<std::uintmax_t>(size, INT32_MAX)));
}

// (vl-file-systime NAME): when it last changed, in local time, as (YEAR
// MONTH WEEKDAY DAY HOURS MINUTES SECONDS MILLISECONDS), Sunday weekday 0.
ValuePtr vlFileSystime(Interpreter&, const Arguments& args) {
  fs::path path;
  if (!pathArgument(args[0], path)) return nullptr;
  std::tm local{};
  int milliseconds = 0;
  if (!modificationTime(path, local, milliseconds)) return nullptr;
  return makeList({makeInteger(local.tm_year + 1900), makeInteger(local.tm_mon + 1),
                   makeInteger(local.tm_wday), makeInteger(local.tm_mday),
                   makeInteger(local.tm_hour), makeInteger(local.tm_min), makeInteger(local.tm_sec),
                   makeInteger(milliseconds)});
}

ValuePtr vlFileDirectoryP(Interpreter&, const Arguments& args) {
  fs::path path;
  std::error_code error;
  return boolean(pathArgument(args[0], path) && fs::is_directory(path, error));
}

// (vl-mkdir NAME): T once the folder is made; nil when it was there.
ValuePtr vlMkdir(Interpreter&, const Arguments& args) {
  fs::path path;
  std::error_code error;
  return boolean(pathArgument(args[0], path) && fs::create_directory(path, error) && !error);
}

// Where the extension of a name begins: its last dot; npos for none.
std::size_t extensionStart(const std::wstring& path) {
  std::size_t start = nameStart(path);
  std::size_t dot = path.rfind(L'.');
  return dot == std::wstring::npos || dot < start ? std::wstring::npos : dot;
}

// (vl-filename-base PATH): the name without folder and extension.
ValuePtr vlFilenameBase(Interpreter&, const Arguments& args) {
  const std::wstring& path = stringValue(args[0]);
  std::size_t start = nameStart(path);
  std::size_t end = std::min(extensionStart(path), path.size());
  return makeString(path.substr(start, end - start));
}

// (vl-filename-directory PATH): the folder, without the last slash; "" for
// a bare name.
ValuePtr vlFilenameDirectory(Interpreter&, const Arguments& args) {
  const std::wstring& path = stringValue(args[0]);
  std::size_t start = nameStart(path);
  if (start == 0) return makeString(L"");
  if (path[start - 1] == L':') return makeString(path.substr(0, start));
  // The root keeps its slash, "c:/" its own.
  bool root = start == 1 || (start == 3 && path[1] == L':');
  return makeString(path.substr(0, root ? start : start - 1));
}

// (vl-filename-extension PATH): ".ext", nil when the name has none.
ValuePtr vlFilenameExtension(Interpreter&, const Arguments& args) {
  const std::wstring& path = stringValue(args[0]);
  std::size_t dot = extensionStart(path);
  return dot == std::wstring::npos ? nullptr : makeString(path.substr(dot));
}

// (vl-filename-mktemp [PATTERN FOLDER EXTENSION]): a name no file has yet,
// the first five characters of PATTERN's name ("$VL~~" without one) and
// three digits, in FOLDER, else PATTERN's folder, else the folder TMP or
// TEMP names, else the current one. The file is not made.
ValuePtr vlFilenameMktemp(Interpreter&, const Arguments& args) {
  std::wstring pattern = !args.empty() && args[0] ? stringValue(args[0]) : L"$VL~~";
  std::size_t start = nameStart(pattern);
  std::size_t dot = extensionStart(pattern);
  std::wstring base = pattern.substr(start, std::min(dot, pattern.size()) - start).substr(0, 5);
  std::wstring extension = dot == std::wstring::npos ? L"" : pattern.substr(dot);
  if (args.size() > 2 && args[2]) extension = stringValue(args[2]);
  std::wstring folder;
  if (args.size() > 1 && args[1])
    folder = stringValue(args[1]);
  else if (start > 0)
    folder = pattern.substr(0, start);
  else if (std::optional<std::wstring> tmp = environmentValue(L"TMP"))
    folder = *tmp;
  else if (std::optional<std::wstring> temp = environmentValue(L"TEMP"))
    folder = *temp;
  if (!folder.empty() && !isSeparator(folder.back())) folder += L'/';
  static int next = 0;  // a new number each time, as the host counts
  for (int tries = 0; tries < 1000; ++tries) {
    int number = next;
    next = (next + 1) % 1000;
    std::wstring digits = std::to_wstring(number);
    digits.insert(0, 3 - digits.size(), L'0');
    std::wstring name = folder + base + digits + extension;
    std::error_code error;
    if (!fs::exists(pathOf(name), error) && !error) return makeString(name);
  }
  return nullptr;  // every number is taken
}

}  // namespace

void addFileNameFunctions(Interpreter& lisp) {
  lisp.defineBuiltin(L"VL-DIRECTORY-FILES", vlDirectoryFiles, 0, 3);
  lisp.defineBuiltin(L"VL-FILE-COPY", vlFileCopy, 2, 3);
  lisp.defineBuiltin(L"VL-FILE-DELETE", vlFileDelete, 1, 1);
  lisp.defineBuiltin(L"VL-FILE-RENAME", vlFileRename, 2, 2);
  lisp.defineBuiltin(L"VL-FILE-SIZE", vlFileSize, 1, 1);
  lisp.defineBuiltin(L"VL-FILE-SYSTIME", vlFileSystime, 1, 1);
  lisp.defineBuiltin(L"VL-FILE-DIRECTORY-P", vlFileDirectoryP, 1, 1);
  lisp.defineBuiltin(L"VL-MKDIR", vlMkdir, 1, 1);
  lisp.defineBuiltin(L"VL-FILENAME-BASE", vlFilenameBase, 1, 1);
  lisp.defineBuiltin(L"VL-FILENAME-DIRECTORY", vlFilenameDirectory, 1, 1);
  lisp.defineBuiltin(L"VL-FILENAME-EXTENSION", vlFilenameExtension, 1, 1);
  lisp.defineBuiltin(L"VL-FILENAME-MKTEMP", vlFilenameMktemp, 0, 3);
}

}  // namespace standin::lisp
