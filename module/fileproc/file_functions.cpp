// RENAME_FILE, DELETE_FILE and START_WAIT_EXE: each takes string arguments,
// reports nothing, and releases its argument list once it accepted it.
#include <string>

#include "file_system.h"
#include "function_table.h"
#include "host_interface.h"
#include "win_services.h"

namespace norvale {
namespace {

// START_WAIT_EXE's command line, whole: a cut one would run another command.
std::string commandLineBuffer;

bool isText(const resbuf* node) { return node != nullptr && node->restype == RTSTR; }

const ACHAR* textOf(const resbuf* node) {
  return node->resval.rstring != nullptr ? node->resval.rstring : L"";
}

// Starts the command line and returns when the program has ended, keeping
// the thread's windows served meanwhile. Always 1: a program that cannot
// be started passes unnoticed.
std::int32_t startAndWait(char* commandLine) {
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = SW_SHOW;
  PROCESS_INFORMATION process{};
  if (!CreateProcessA(nullptr, commandLine, nullptr, nullptr, FALSE, CREATE_DEFAULT_ERROR_MODE,
                      nullptr, nullptr, &startup, &process))
    return 1;
  WaitForInputIdle(process.hProcess, INFINITE);
  for (;;) {
    DWORD woken = MsgWaitForMultipleObjects(1, &process.hProcess, FALSE, INFINITE, QS_ALLINPUT);
    // A wait that fails would fail again at once: waiting on would spin
    // forever without ever seeing the end.
    if (woken == WAIT_OBJECT_0 || woken == WAIT_FAILED) break;
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
      if (message.message == WM_PAINT) TranslateMessage(&message);
      DispatchMessageA(&message);
    }
  }
  CloseHandle(process.hProcess);
  CloseHandle(process.hThread);
  return 1;
}

}  // namespace

std::int32_t startWaitExe() {
  resbuf* arguments = acedGetArgs();
  if (!isText(arguments)) return 0;
  // A command line with characters that have no 8-bit form is not run.
  if (toNarrow(textOf(arguments), commandLineBuffer)) startAndWait(commandLineBuffer.data());
  acutRelRb(arguments);
  return 1;
}

std::int32_t deleteFile() {
  resbuf* arguments = acedGetArgs();
  if (!isText(arguments)) return 0;
  unlinkWideName(textOf(arguments));
  acutRelRb(arguments);
  return 1;
}

std::int32_t renameFile() {
  resbuf* arguments = acedGetArgs();
  if (!isText(arguments) || !isText(arguments->rbnext)) return 0;
  std::string from;
  std::string to;
  // Names with characters that have no 8-bit form would name other files.
  if (toNarrow(textOf(arguments), from) && toNarrow(textOf(arguments->rbnext), to))
    renameWithoutReplacing(from, to);
  acutRelRb(arguments);
  return 1;
}

}  // namespace norvale
