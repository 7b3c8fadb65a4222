// The process services (CreateProcessA, WaitForInputIdle,
// MsgWaitForMultipleObjects, CloseHandle) off Windows, and what they
// record for tests. A program is started directly, never through a shell:
// its command line is split by the Windows rules (command_line.h) and the
// program is searched on PATH. Only what the module asks for is offered:
// no application name, the host's environment and current directory.
// Handles are small host records.
#ifndef NORVALE_STANDIN_PROCESSES_H
#define NORVALE_STANDIN_PROCESSES_H

#include <cstddef>
#include <string>
#include <vector>

#include "win_services.h"

namespace standin {

// What one CreateProcessA call was given and answered. Only the latest
// kKeptStartRequests are kept, each with at most the first
// kKeptCommandLineBytes of its command line, so that a host that runs for
// long keeps bounded records.
constexpr std::size_t kKeptStartRequests = 32;
constexpr std::size_t kKeptCommandLineBytes = 4096;
struct StartRequest {
  bool hasApplicationName = false;
  std::string commandLine;
  bool hasProcessAttributes = false;
  bool hasThreadAttributes = false;
  BOOL inheritHandles = FALSE;
  DWORD creationFlags = 0;
  bool hasEnvironment = false;
  bool hasCurrentDirectory = false;
  STARTUPINFOA startupInfo{};
  BOOL started = FALSE;
  DWORD processId = 0;
};
std::vector<StartRequest> startRequests();

// Process and thread handles not yet closed.
std::size_t openHandleCount();

// The next `count` calls of MsgWaitForMultipleObjects answer WAIT_FAILED.
void failWaits(int count);

// Forgets the start requests and ends failWaits; open handles stay.
void resetProcessRecords();

}  // namespace standin

#endif
