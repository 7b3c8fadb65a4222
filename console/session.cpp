#include "session.h"

#include <chrono>
#include <filesystem>
#include <iostream>

#include "drawing_files.h"
#include "host.h"
#include "locale_text.h"
#include "printer.h"
#include "reader.h"
#include "render.h"

#if defined(_WIN32)
#include <io.h>
#include <windows.h>
#define NORVALE_ISATTY _isatty
#define NORVALE_FILENO _fileno
#else
#include <unistd.h>
#define NORVALE_ISATTY isatty
#define NORVALE_FILENO fileno
#endif

namespace console {
namespace {

// Text with a line break goes out at once; progress printed without one
// (an import's dots, one per ten entities) goes out with the first print
// this long after the last flush, or when the form ends or input is
// awaited. A flush per dot was a system call per ten entities.
constexpr std::chrono::milliseconds kProgressFlush{50};

}  // namespace

using standin::Host;
using standin::lisp::Interpreter;
using standin::lisp::Reader;
using standin::lisp::ValuePtr;

std::string defaultModulePath() {
  std::filesystem::path self;
#if defined(_WIN32)
  wchar_t buffer[MAX_PATH];
  DWORD n = GetModuleFileNameW(nullptr, buffer, MAX_PATH);
  if (n > 0 && n < MAX_PATH) self = std::filesystem::path(std::wstring(buffer, n));
#else
  std::error_code ignored;
  self = std::filesystem::read_symlink("/proc/self/exe", ignored);
#endif
  return (self.parent_path() / "norvale.arx").string();
}

Session::Session(ConsoleOptions options) : options_(std::move(options)) {
  Host::instance().setPrintSink([this](std::wstring_view text) {
    if (capturing_) captured_.append(text);
    write(text);
  });
}

Session::~Session() { Host::instance().setPrintSink(nullptr); }

void Session::write(std::wstring_view text) {
  std::string bytes = standin::lisp::encodeText(text);
  std::fwrite(bytes.data(), 1, bytes.size(), stdout);
  std::chrono::steady_clock::time_point now = std::chrono::steady_clock::now();
  if (text.find(L'\n') != std::wstring_view::npos || now - flushed_ >= kProgressFlush) flush();
}

void Session::flush() {
  std::fflush(stdout);
  flushed_ = std::chrono::steady_clock::now();
}

int Session::run() {
  if (!options_.transcriptPath.empty() && !transcript_.open(options_.transcriptPath)) {
    std::cerr << "norvale: cannot write the transcript " << options_.transcriptPath << "\n";
    return 2;
  }
  // The drawing is open before the module loads, as in the host.
  if (!prepareDrawing() || !loadModule()) return 1;
  for (const std::string& path : options_.files) runFile(path);
  for (const std::string& expression : options_.expressions)
    runForms(standin::lisp::decodeBytes(expression), true, true);
  if (options_.files.empty() && options_.expressions.empty()) runStandardInput();
  if (!finishDrawing()) failed_ = true;
  return failed_ ? 1 : 0;
}

bool Session::loadModule() {
  if (options_.noModule) return true;
  std::string path = options_.modulePath.empty() ? defaultModulePath() : options_.modulePath;
  std::string error;
  if (Host::instance().loadModule(path, error)) return true;
  std::cerr << "norvale: cannot load the module " << path << ": " << error << "\n";
  return false;
}

bool Session::prepareDrawing() {
  standin::Drawing& drawing = standin::Drawing::current();
  std::string error;
  if (!options_.openPath.empty() && !standin::openDrawing(options_.openPath, drawing, error)) {
    std::cerr << "norvale: cannot open " << options_.openPath << ": " << error << "\n";
    return false;
  }
  if (!options_.entMakeLogPath.empty() &&
      !entMakeLog_.open(options_.entMakeLogPath, drawing, error)) {
    std::cerr << "norvale: cannot write " << options_.entMakeLogPath << ": " << error << "\n";
    return false;
  }
  return true;
}

bool Session::finishDrawing() {
  const standin::Drawing& drawing = standin::Drawing::current();
  bool ok = true;
  std::string error;
  auto report = [&](bool done, const std::string& path) {
    if (done) return;
    std::cerr << "norvale: cannot write " << path << ": " << error << "\n";
    ok = false;
  };
  if (!options_.entMakeLogPath.empty()) report(entMakeLog_.close(error), options_.entMakeLogPath);
  if (!options_.savePath.empty()) {
    std::string notSaved;
    report(standin::saveDrawing(drawing, options_.savePath, error, &notSaved), options_.savePath);
    if (!notSaved.empty())
      std::cerr << "norvale: " << options_.savePath
                << " lacks what the drawing does not keep: " << notSaved << "\n";
  }
  std::string note;
  auto noted = [&](const std::string& path) {
    if (!note.empty()) std::cerr << "norvale: " << path << ": " << note << "\n";
  };
  if (!options_.svgPath.empty()) {
    report(standin::renderSvg(drawing, options_.svgPath, error, standin::kPictureSize, &note),
           options_.svgPath);
    noted(options_.svgPath);
  }
  if (!options_.pngPath.empty()) {
    report(standin::renderPng(drawing, options_.pngPath, error, standin::kPictureSize, &note),
           options_.pngPath);
    noted(options_.pngPath);
  }
  return ok;
}

void Session::runFile(const std::string& path) {
  std::wstring source;
  if (!standin::lisp::readTextFile(path, source)) {
    failed_ = true;
    Interpreter::reportError(
        L"LOAD failed: " +
        standin::lisp::printed(standin::lisp::makeString(standin::lisp::decodeBytes(path)), true));
    return;
  }
  runForms(source, false, true);
}

std::size_t Session::runForms(std::wstring_view text, bool echo, bool final) {
  Reader reader(text);
  for (;;) {
    Reader::Result next = reader.next();
    std::wstring_view formText = text.substr(next.begin, next.end - next.begin);
    switch (next.status) {
      case Reader::Status::End:
        return text.size();
      case Reader::Status::Form:
        runForm(formText, next.form, echo);
        break;
      case Reader::Status::Incomplete:
        if (!final) return next.begin;
        fail(formText, next.error);
        return text.size();
      case Reader::Status::Error:
        fail(formText, next.error);
        break;
    }
  }
}

void Session::runForm(std::wstring_view text, const ValuePtr& form, bool echo) {
  captured_.clear();
  capturing_ = true;
  Interpreter::Outcome outcome = interpreter_.evaluate(form);
  capturing_ = false;
  if (outcome.failed) {
    failed_ = true;
    Interpreter::reportError(outcome.error);
  } else if (echo) {
    // The command line shows what a form typed at it evaluated to; (princ)
    // at the end of a form keeps it quiet.
    std::wstring shown = standin::lisp::printed(outcome.value, true);
    if (!shown.empty()) {
      Host& host = Host::instance();
      host.freshLine();
      host.print(shown + L"\n");
    }
  }
  transcript_.write(text, outcome.value, captured_, outcome.failed, outcome.error);
  flush();
}

void Session::fail(std::wstring_view text, const std::wstring& error) {
  failed_ = true;
  Interpreter::reportError(error);
  transcript_.write(text, nullptr, L"", true, error);
}

void Session::runStandardInput() {
  bool terminal = NORVALE_ISATTY(NORVALE_FILENO(stdin)) != 0;
  Host& host = Host::instance();
  std::wstring pending;
  std::string line;
  for (;;) {
    if (terminal && pending.empty()) {
      host.freshLine();
      write(L"Command: ");
      flush();
    }
    if (!std::getline(std::cin, line)) break;
    pending += standin::lisp::decodeBytes(line);
    pending += L'\n';
    std::size_t kept = runForms(pending, true, false);
    pending.erase(0, kept);
    if (pending.find_first_not_of(L" \t\r\n") == std::wstring::npos) pending.clear();
  }
  if (terminal) write(L"\n");
  runForms(pending, true, true);
}

}  // namespace console
