// The host thread's message queue and window procedure, as the message
// services (PeekMessageA, TranslateMessage, DispatchMessageA and the
// wait in MsgWaitForMultipleObjects) see them. The stand-in host has one
// thread with one queue; every message goes to its one window procedure.
#ifndef NORVALE_STANDIN_MESSAGES_H
#define NORVALE_STANDIN_MESSAGES_H

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "win_services.h"

namespace standin {

// Appends a message to the queue and wakes a waiting host. Any thread.
void postMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Receives every dispatched message; its result is DispatchMessageA's.
// Without one, dispatching does nothing and answers 0.
void setWindowProcedure(std::function<LRESULT(const MSG&)> procedure);

// How many of the latest records each list below keeps.
constexpr std::size_t kKeptServiceRecords = 1024;

// The messages handed to TranslateMessage, in order. Translating posts no
// character messages here: it only records.
std::vector<MSG> translatedMessages();

// One line per call of a process or message service, in order, naming the
// service and what it was asked or answered, e.g. "WaitForInputIdle
// INFINITE", "MsgWaitForMultipleObjects 1 FALSE INFINITE 0x4FF -> 0",
// "PeekMessageA -> 15", "DispatchMessageA 15", "CloseHandle process".
std::vector<std::string> serviceLog();
void logServiceCall(std::string line);

// Empties the queue, the records and the log, and drops the procedure.
void resetWindowServices();

// For the wait service: a descriptor that is readable after a post, and
// whether a message arrived since the queue was last looked at.
int queueWakeDescriptor();
bool queueHasNewInput();
void drainQueueWake();

}  // namespace standin

#endif
