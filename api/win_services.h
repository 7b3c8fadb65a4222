// The Windows process and message services the module calls. On Windows
// they are the system's own; elsewhere the host supplies them with the same
// names, values and records.
#ifndef NORVALE_API_WIN_SERVICES_H
#define NORVALE_API_WIN_SERVICES_H

#if defined(_WIN32)
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else

#include <cstdint>

#include "host_types.h"

using BOOL = int;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using UINT = unsigned int;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;
using HANDLE = void*;
using HWND = void*;
using LPSTR = char*;
using LPCSTR = const char*;

constexpr BOOL FALSE = 0;
constexpr BOOL TRUE = 1;
constexpr DWORD INFINITE = 0xFFFFFFFFu;
constexpr DWORD WAIT_OBJECT_0 = 0;
constexpr DWORD WAIT_FAILED = 0xFFFFFFFFu;
constexpr DWORD QS_ALLINPUT = 0x04FF;
constexpr DWORD STARTF_USESHOWWINDOW = 0x00000001;
constexpr WORD SW_SHOW = 5;
constexpr DWORD CREATE_DEFAULT_ERROR_MODE = 0x04000000;
constexpr UINT PM_REMOVE = 0x0001;
constexpr UINT WM_PAINT = 0x000F;
constexpr UINT WM_KEYDOWN = 0x0100;
constexpr UINT WM_KEYUP = 0x0101;
constexpr UINT WM_CHAR = 0x0102;
constexpr UINT WM_QUIT = 0x0012;

struct SECURITY_ATTRIBUTES {
  DWORD nLength;
  void* lpSecurityDescriptor;
  BOOL bInheritHandle;
};

struct STARTUPINFOA {
  DWORD cb;
  LPSTR lpReserved;
  LPSTR lpDesktop;
  LPSTR lpTitle;
  DWORD dwX, dwY, dwXSize, dwYSize, dwXCountChars, dwYCountChars, dwFillAttribute;
  DWORD dwFlags;
  WORD wShowWindow;
  WORD cbReserved2;
  unsigned char* lpReserved2;
  HANDLE hStdInput, hStdOutput, hStdError;
};

struct PROCESS_INFORMATION {
  HANDLE hProcess;
  HANDLE hThread;
  DWORD dwProcessId;
  DWORD dwThreadId;
};

struct POINT {
  std::int32_t x, y;
};

struct MSG {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  DWORD time;
  POINT pt;
};

NORVALE_HOST_API BOOL CreateProcessA(LPCSTR applicationName, LPSTR commandLine,
                                     SECURITY_ATTRIBUTES* processAttributes,
                                     SECURITY_ATTRIBUTES* threadAttributes, BOOL inheritHandles,
                                     DWORD creationFlags, void* environment,
                                     LPCSTR currentDirectory, STARTUPINFOA* startupInfo,
                                     PROCESS_INFORMATION* processInformation);
NORVALE_HOST_API DWORD WaitForInputIdle(HANDLE process, DWORD milliseconds);
NORVALE_HOST_API DWORD MsgWaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL waitAll,
                                                 DWORD milliseconds, DWORD wakeMask);
NORVALE_HOST_API BOOL PeekMessageA(MSG* msg, HWND window, UINT filterMin, UINT filterMax,
                                   UINT removeMessage);
NORVALE_HOST_API BOOL TranslateMessage(const MSG* msg);
NORVALE_HOST_API LRESULT DispatchMessageA(const MSG* msg);
NORVALE_HOST_API BOOL CloseHandle(HANDLE object);

#endif
#endif
