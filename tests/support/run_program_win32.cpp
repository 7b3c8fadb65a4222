// Windows: arguments quoted as the C run-time splits them, the test's environment plus the run's
// as a sorted block, and CreateProcessW with the streams on inherited handles.
#include <windows.h>

#include <map>

#include "run_program.h"

namespace testing_support {
namespace {

std::wstring wide(const std::string& utf8) {
  if (utf8.empty()) return {};
  int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring out(static_cast<std::size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), out.data(), n);
  return out;
}

// One word of a command line as the C run-time splits it again: quotes
// around it, backslashes doubled only where a quote follows them.
void appendWord(std::wstring& line, const std::wstring& word) {
  if (!line.empty()) line += L' ';
  line += L'"';
  std::size_t backslashes = 0;
  for (wchar_t c : word) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    line.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
    backslashes = 0;
    line += c;
  }
  line.append(backslashes * 2, L'\\');
  line += L'"';
}

HANDLE openInherited(const std::filesystem::path& path, bool write) {
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  return CreateFileW(path.c_str(), write ? GENERIC_WRITE : GENERIC_READ,
                     FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                     write ? CREATE_ALWAYS : OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

// The test's environment with the run's additions, as a block of
// NUL-terminated entries sorted by name (case-blind), closed by a NUL.
std::wstring environmentBlock(const ProgramRun& run) {
  auto caseBlind = [](const std::wstring& a, const std::wstring& b) {
    return _wcsicmp(a.c_str(), b.c_str()) < 0;
  };
  std::map<std::wstring, std::wstring, decltype(caseBlind)> entries(caseBlind);
  wchar_t* own = GetEnvironmentStringsW();
  for (const wchar_t* e = own; *e != L'\0'; e += wcslen(e) + 1) {
    std::wstring entry(e);
    std::size_t eq = entry.find(L'=', 1);
    if (eq != std::wstring::npos) entries[entry.substr(0, eq)] = entry.substr(eq + 1);
  }
  FreeEnvironmentStringsW(own);
  for (const auto& [name, value] : run.environment) entries[wide(name)] = wide(value);
  std::wstring block;
  for (const auto& [name, value] : entries) block += name + L'=' + value + L'\0';
  return block + L'\0';
}

}  // namespace

int runProgram(const ProgramRun& run) {
  std::wstring line;
  appendWord(line, wide(run.program));
  for (const std::string& a : run.arguments) appendWord(line, wide(a));
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = openInherited(run.input, false);
  startup.hStdOutput = openInherited(run.output, true);
  startup.hStdError = openInherited(run.error, true);
  std::wstring environment = environmentBlock(run);
  PROCESS_INFORMATION process{};
  bool started =
      startup.hStdInput != INVALID_HANDLE_VALUE && startup.hStdOutput != INVALID_HANDLE_VALUE &&
      startup.hStdError != INVALID_HANDLE_VALUE &&
      CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, CREATE_UNICODE_ENVIRONMENT,
                     environment.data(), run.directory.empty() ? nullptr : run.directory.c_str(),
                     &startup, &process);
  for (HANDLE h : {startup.hStdInput, startup.hStdOutput, startup.hStdError})
    if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
  if (!started) return -1;
  DWORD status = static_cast<DWORD>(-1);
  if (WaitForSingleObject(process.hProcess, INFINITE) != WAIT_OBJECT_0 ||
      !GetExitCodeProcess(process.hProcess, &status))
    status = static_cast<DWORD>(-1);
  CloseHandle(process.hProcess);
  CloseHandle(process.hThread);
  return static_cast<int>(status);
}

}  // namespace testing_support
