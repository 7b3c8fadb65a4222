// The run itself: the drawing and the module first, then each form evaluated, its errors
// reported and recorded. Scripts and the terminal are in command_line.cpp and interactive.cpp.
#include "session.h"

#include <chrono>
#include <filesystem>
#include <iostream>

#include "cancel.h"
#include "command_context.h"
#include "console_functions.h"
#include "drawing_files.h"
#include "file_stream.h"
#include "host.h"
#include "locale_text.h"
#include "printer.h"
#include "process_setup.h"
#include "prompt_input.h"
#include "reader.h"
#include "render.h"
#include "source_location.h"
#include "standard_streams.h"
#include "system_variables.h"
#include "undo_log.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <sys/stat.h>
#endif

namespace console {
namespace {

// Text with a line break goes out at once; progress printed without one
// (an import's dots, one per ten entities) goes out with the first print
// this long after the last flush, or when the form ends or input is
// awaited. A flush per dot was a system call per ten entities. On a
// terminal a person watches: everything goes out at once, or what a long
// evaluation printed before its work would stay unseen.
constexpr std::chrono::milliseconds kProgressFlush{50};

constexpr const wchar_t* kInputEnded =
    L"the input has ended, and a prompt was asked again after it was cancelled";

// Whether `path` is the console's own standard input: /dev/stdin, or the
// file standard input comes from.
bool isStandardInput(const std::filesystem::path& path) {
#if defined(_WIN32)
  (void)path;
  return false;
#else
  struct stat input {};
  struct stat named {};
  return fstat(0, &input) == 0 && stat(path.c_str(), &named) == 0 && input.st_dev == named.st_dev &&
         input.st_ino == named.st_ino;
#endif
}

}  // namespace

using standin::Host;
using standin::lisp::Interpreter;
using standin::lisp::Reader;
using standin::lisp::SourceLocation;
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
  return argumentOf(self.parent_path() / "norvale.arx");
}

Session::Session(ConsoleOptions options)
    : options_(std::move(options)), screen_(isTerminal(stdout)) {
  standin::commands::commandHooks().savePath =
      options_.savePath.empty() ? std::filesystem::path() : argumentPath(options_.savePath);
  standin::commands::commandHooks().quit = [] { throw ExitRequest{}; };
  Host::instance().setPrintSink([this](std::wstring_view text) {
    if (capturing_) captured_.append(text);
    write(text);
  });
}

Session::~Session() {
  Host::instance().setPrintSink(nullptr);
  standin::lisp::setPromptInput(nullptr);
  standin::commands::commandHooks() = {};
}

void Session::write(std::wstring_view text) {
  std::string bytes = standin::lisp::encodeText(text);
  std::fwrite(bytes.data(), 1, bytes.size(), stdout);
  std::chrono::steady_clock::time_point now = std::chrono::steady_clock::now();
  if (screen_ || text.find(L'\n') != std::wstring_view::npos || now - flushed_ >= kProgressFlush)
    flush();
}

void Session::flush() {
  std::fflush(stdout);
  flushed_ = std::chrono::steady_clock::now();
}

int Session::run() {
  if (!options_.transcriptPath.empty() &&
      !transcript_.open(argumentPath(options_.transcriptPath))) {
    std::cerr << "norvale: cannot write the transcript " << options_.transcriptPath << "\n";
    return 2;
  }
  bool standardInputRuns =
      options_.files.empty() && options_.expressions.empty() && options_.scriptPath.empty();
  // The drawing would swallow the forms, or the script, before they ran.
  if (!options_.openPath.empty() && isStandardInput(argumentPath(options_.openPath)) &&
      (standardInputRuns ||
       (!options_.scriptPath.empty() && isStandardInput(argumentPath(options_.scriptPath))))) {
    std::cerr << "norvale: --open " << options_.openPath
              << " is standard input, which the forms are read from: give the drawing as a "
                 "file of its own\n";
    return 2;
  }
  // The drawing is open before the module loads, as in the host.
  if (!prepareDrawing() || !loadModule()) return 1;
  nameCatalog();
  if (!standardInputRuns) answerFromStandardInput();
  for (const std::string& path : options_.files)
    if (!exiting_) runFile(path);
  for (const std::string& expression : options_.expressions)
    if (!exiting_) runForms(standin::lisp::decodeBytes(expression), true, true);
  if (!options_.scriptPath.empty() && !exiting_) runScript(options_.scriptPath);
  if (standardInputRuns) runStandardInput();
  // A file left open loses its text silently when the disk is full.
  for (const std::wstring& name : standin::lisp::closeOpenFiles()) {
    Interpreter::reportError(L"cannot write to the file " + name + L", open when the run ended");
    failed_ = true;
  }
  flush();
  if (!finishDrawing()) failed_ = true;
  return failed_ ? 1 : 0;
}

bool Session::loadModule() {
  if (options_.noModule) return true;
  std::string path = options_.modulePath.empty() ? defaultModulePath() : options_.modulePath;
  std::string error;
  if (Host::instance().loadModule(path, error)) {
    loadedModule_ = path;
    return true;
  }
  std::cerr << "norvale: cannot load the module " << path << ": " << error << "\n";
  return false;
}

void Session::nameCatalog() {
  std::filesystem::path folder = options_.catalogDir;
  if (folder.empty() && !loadedModule_.empty()) {
    folder = standin::hostPath(loadedModule_).parent_path();
    if (folder.empty()) folder = ".";
  }
  if (folder.empty()) return;
  catalogFolder_ = standin::hostText(folder);
  // The module appends "lang.msg" to m_adir as it is.
  char last = catalogFolder_.back();
  if (last != '/' && last != static_cast<char>(std::filesystem::path::preferred_separator))
    catalogFolder_ += static_cast<char>(std::filesystem::path::preferred_separator);
  interpreter_.setValue(L"M_ADIR",
                        standin::lisp::makeString(standin::lisp::decodeBytes(catalogFolder_)));
}

bool Session::prepareDrawing() {
  standin::Drawing& drawing = standin::Drawing::current();
  std::string error;
  if (!options_.openPath.empty() &&
      !standin::openDrawing(argumentPath(options_.openPath), drawing, error)) {
    std::cerr << "norvale: cannot open " << options_.openPath << ": " << error << "\n";
    return false;
  }
  if (!options_.openPath.empty()) standin::setDrawingFile(argumentPath(options_.openPath));
  if (!options_.entMakeLogPath.empty() &&
      !entMakeLog_.open(argumentPath(options_.entMakeLogPath), drawing, error)) {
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
    report(standin::saveDrawing(drawing, argumentPath(options_.savePath), error, &notSaved),
           options_.savePath);
    if (!notSaved.empty())
      std::cerr << "norvale: " << options_.savePath
                << " lacks what it cannot hold as read: " << notSaved << "\n";
  }
  std::string note;
  auto noted = [&](const std::string& path) {
    if (!note.empty()) std::cerr << "norvale: " << path << ": " << note << "\n";
  };
  if (!options_.svgPath.empty()) {
    report(standin::renderSvg(drawing, argumentPath(options_.svgPath), error, standin::kPictureSize,
                              &note),
           options_.svgPath);
    noted(options_.svgPath);
  }
  if (!options_.pngPath.empty()) {
    report(standin::renderPng(drawing, argumentPath(options_.pngPath), error, standin::kPictureSize,
                              &note),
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
  {
    // A file's forms run as load runs them: a command one leaves unfinished
    // goes on with the next ones' calls, and the input answers it at the end.
    Interpreter::FormsTogether together(interpreter_);
    runForms(source, false, true, path);
  }
  if (exiting_) return;
  Interpreter::Outcome finished;
  try {
    finished = interpreter_.finishWaitingCommand();
  } catch (const ExitRequest&) {
    exiting_ = true;
  }
  if (Host::instance().takeCommandFailure()) failed_ = true;
  if (finished.failed) {
    failed_ = true;
    Interpreter::reportError(finished.error);
  }
}

std::size_t Session::runForms(std::wstring_view text, bool echo, bool final,
                              const std::string& file) {
  Reader reader(text);
  // Where each list of the text starts, to name the line of the innermost
  // form that fails; `forms` keeps those lists alive meanwhile.
  Reader::Positions positions;
  std::vector<ValuePtr> forms;
  if (!file.empty()) reader.notePositions(&positions);
  standin::lisp::LineCounter lines(text);
  cancelled_ = false;
  while (!exiting_ && !cancelled_) {
    Reader::Result next = reader.next();
    std::wstring_view formText = text.substr(next.begin, next.end - next.begin);
    SourceLocation where{file, file.empty() ? 0 : lineOffset_ + lines.lineAt(next.begin)};
    bool failed = false;
    switch (next.status) {
      case Reader::Status::End:
        return text.size();
      case Reader::Status::Form:
        if (!file.empty()) forms.push_back(next.form);
        failed = !runForm(formText, next.form, echo, where, text, positions);
        break;
      case Reader::Status::Incomplete:
        if (!final) return next.begin;
        fail(formText, next.error, where);
        return text.size();
      case Reader::Status::Error:
        fail(formText, next.error, where);
        failed = true;
        break;
    }
    // A file stops at its first error, as load stops.
    if (failed && !file.empty()) return text.size();
  }
  return text.size();
}

bool Session::runForm(std::wstring_view text, const ValuePtr& form, bool echo,
                      const SourceLocation& where, std::wstring_view source,
                      const Reader::Positions& positions) {
  if (where.file.empty() && asksToLeave(form)) {
    // (exit) or (quit) typed at the prompt or given with -e leaves.
    exiting_ = true;
    record(text, nullptr, L"", false, L"");
    return true;
  }
  captured_.clear();
  // Only the transcript wants what a form printed: a script's long command
  // would otherwise keep every prompt it showed.
  capturing_ = transcript_.isOpen();
  standin::lisp::takeErrorLocation();
  // A cancel asked for between forms is for none of them.
  standin::lisp::clearCancelRequest();
  standin::lisp::clearInputEnded();
  Interpreter::Outcome outcome;
  // Each form typed or read is a step UNDO can take back.
  standin::commands::undoLog().beginStep();
  try {
    outcome = interpreter_.evaluate(form);
  } catch (const ExitRequest&) {
    // QUIT leaves once the form is on record.
    exiting_ = true;
  } catch (const standin::lisp::InputEnded&) {
    // Reported below, past the application's *error*.
    outcome.failed = true;
    outcome.error = kInputEnded;
    exiting_ = true;
  }
  capturing_ = false;
  // A command that failed (unknown, an answer refused) fails the run, though
  // the form goes on as in the host.
  if (Host::instance().takeCommandFailure()) failed_ = true;
  if (outcome.failed) {
    failed_ = true;
    // Cancelled at the terminal: the key's echo ("^C") is where the cursor
    // was, and the rest of what was typed with the form is dropped.
    if (atTerminal_ && outcome.error == L"Function cancelled") {
      write(L"\n");
      cancelled_ = true;
    }
    SourceLocation inner = standin::lisp::takeErrorLocation();
    // The application's *error* has said what it had to say.
    if (!outcome.handled) {
      Interpreter::reportError(outcome.error);
      if (inner.file.empty() && !where.file.empty()) {
        std::size_t offset =
            standin::lisp::failedOffset(positions, interpreter_.failedForm(), source.size() + 1);
        if (offset <= source.size())
          inner = {where.file, lineOffset_ + standin::lisp::lineOf(source, offset)};
      }
      reportLocation(inner.file.empty() ? where : inner);
    }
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
  record(text, outcome.value, captured_, outcome.failed, outcome.error);
  flush();
  return !outcome.failed;
}

void Session::fail(std::wstring_view text, const std::wstring& error, const SourceLocation& where) {
  failed_ = true;
  Interpreter::reportError(error);
  reportLocation(where);
  record(text, nullptr, L"", true, error);
}

void Session::reportLocation(const SourceLocation& where) {
  if (where.file.empty()) return;
  Host::instance().print(L"; in " + standin::lisp::decodeBytes(where.file) + L", line " +
                         std::to_wstring(where.line) + L"\n");
}

void Session::record(std::wstring_view text, const ValuePtr& value, std::wstring_view output,
                     bool failed, const std::wstring& error) {
  if (transcript_.write(text, value, output, failed, error)) return;
  failed_ = true;
  std::cerr << "norvale: cannot write the transcript " << options_.transcriptPath << ": "
            << transcript_.writeError() << "\n";
}

void Session::runStandardInput() {
  if (isTerminal(stdin)) {
    runTerminal();
    return;
  }
  // Forms, commands and the answers to their prompts, as in a script.
  CommandLineInput input(
      [](std::wstring& line) {
        std::string bytes;
        if (!std::getline(std::cin, bytes)) return false;
        line = standin::lisp::decodeBytes(bytes);
        return true;
      },
      true);
  standin::lisp::setPromptInput(&input);
  runCommandLine(input, false, "");
  standin::lisp::setPromptInput(nullptr);
}

}  // namespace console
