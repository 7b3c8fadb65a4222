// The stand-in host: loaded modules, the AutoLISP functions they define,
// their invocation, the command line, the dynamic linker's records and the
// faults tests inject. One host per process, as with the real one.
#ifndef NORVALE_STANDIN_HOST_H
#define NORVALE_STANDIN_HOST_H

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "host_rx.h"
#include "host_types.h"
#include "loader.h"

namespace standin {

// Faults a test can ask for; counters count calls since the last reset.
struct Faults {
  int refuseDefunCall = 0;  // refuse the k-th acedDefun call (1-based); 0: none
  bool failGetVar = false;
  bool failSetVar = false;
  std::set<long> refuseEntMakeCalls;  // 1-based acdbEntMake call numbers
  int defunCalls = 0;
  long entMakeCalls = 0;
};

// A host text as a path and back: UTF-8 on Windows whatever the code page
// (a narrow path there would be read in the code page), the locale's bytes
// elsewhere.
std::filesystem::path hostPath(const std::string& text);
std::string hostText(const std::filesystem::path& path);

// What every module exports, and the interface release this host speaks.
using EntryPointFunction = AcRx::AppRetCode (*)(AcRx::AppMsgCode message, void* applicationId);
using ApiVersionFunction = int (*)();
constexpr int kHostApiVersion = 18;

struct Module {
  std::string path;
  std::unique_ptr<LoadedLibrary> library;
  EntryPointFunction entryPoint = nullptr;
};

struct DefinedFunction {
  Module* module = nullptr;
  std::int16_t code = 0;
};

class Host {
 public:
  static Host& instance();

  // Back to a fresh host: modules unloaded, functions, variables, symbols,
  // drawing, faults and records cleared.
  void reset();

  // Loads a module and sends it AcRx::kInitAppMsg and AcRx::kLoadDwgMsg.
  // False with `error` set when it is no module for this host or its
  // start-up fails; a module that failed is unloaded again.
  bool loadModule(const std::string& path, std::string& error);

  // Sends a module AcRx::kUnloadDwgMsg and AcRx::kUnloadAppMsg, forgets the
  // functions it defined and unmaps it. `name` is its path, its file name,
  // or that without extension. False with `error` set when no such module
  // is loaded, it stays locked, or it refuses.
  bool unloadModule(const std::string& name, std::string& error);
  // The loaded modules' paths, in the order they were loaded.
  std::vector<std::string> modulePaths() const;

  // Functions by upper-case name.
  const DefinedFunction* findFunction(const std::wstring& name) const;
  // Invokes a defined function with an argument list the host takes over;
  // false when the name is not defined.
  bool invoke(const std::wstring& name, resbuf* arguments);

  // Command line: everything printed goes to the sink as it comes.
  void print(std::wstring_view text);
  void setPrintSink(std::function<void(std::wstring_view)> sink) { printSink_ = std::move(sink); }
  // Ends the current line unless nothing is on it, so that what follows
  // stands on a line of its own.
  void freshLine() {
    if (!atLineStart_) print(L"\n");
  }

  // AutoLISP symbols, as the evaluator holds them: a lookup that returns a
  // new host list for the value (null for nil).
  void setSymbolSource(std::function<resbuf*(const std::wstring&)> source) {
    symbolSource_ = std::move(source);
  }
  resbuf* symbolValue(const std::wstring& name) const {
    return symbolSource_ ? symbolSource_(name) : nullptr;
  }

  Faults& faults() { return faults_; }

  // A command failed (a name that is none, an answer it refused): the host
  // says so on the command line and goes on, but a headless run must fail.
  void noteCommandFailure() { commandFailed_ = true; }
  // Whether one failed since the last call.
  bool takeCommandFailure() {
    bool failed = commandFailed_;
    commandFailed_ = false;
    return failed;
  }

  // What the modules asked of the dynamic linker.
  std::vector<void*> unlockedApplications;
  std::vector<void*> mdiAwareApplications;

  // The invocation under way (innermost).
  struct Invocation {
    std::int16_t code;
    resbuf* arguments;
  };
  const Invocation* currentInvocation() const {
    return invocations_.empty() ? nullptr : &invocations_.back();
  }
  // Module receiving a message right now; acedDefun defines into it.
  Module* activeModule() const { return activeModule_; }

  // Sends one application message to a module, as the host does.
  AcRx::AppRetCode send(Module& module, AcRx::AppMsgCode message);
  // Drops a module with its functions and registrations, and unmaps it.
  void forget(Module& module);

  // Records a definition made by `module`.
  void define(const std::wstring& name, Module* module, std::int16_t code);

 private:
  Host() = default;

  std::vector<std::unique_ptr<Module>> modules_;
  std::map<std::wstring, DefinedFunction> functions_;
  std::vector<Invocation> invocations_;
  Module* activeModule_ = nullptr;
  std::function<void(std::wstring_view)> printSink_;
  bool atLineStart_ = true;
  std::function<resbuf*(const std::wstring&)> symbolSource_;
  Faults faults_;
  bool commandFailed_ = false;
};

}  // namespace standin

#endif
