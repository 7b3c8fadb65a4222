// Modules loaded and unloaded and the messages sent to them, the functions they define and their
// calls (leaks checked around each), and the host functions a module calls back.
#include "host.h"

#include <algorithm>
#include <cstdarg>
#include <cwchar>
#include <cwctype>
#include <filesystem>

#include "drawing.h"
#include "host_api.h"
#include "loader.h"
#include "result_buffers.h"
#include "system_variables.h"

namespace standin {

Host& Host::instance() {
  static Host host;
  return host;
}

void Host::reset() {
  functions_.clear();
  modules_.clear();  // unloads
  invocations_.clear();
  activeModule_ = nullptr;
  unlockedApplications.clear();
  mdiAwareApplications.clear();
  faults_ = Faults{};
  commandFailed_ = false;
  symbolSource_ = nullptr;
  atLineStart_ = true;
  resetSystemVariables();
  Drawing::current().clear();
}

AcRx::AppRetCode Host::send(Module& module, AcRx::AppMsgCode message) {
  Module* previous = activeModule_;
  activeModule_ = &module;
  AcRx::AppRetCode result = module.entryPoint(message, &module);
  activeModule_ = previous;
  return result;
}

std::filesystem::path hostPath(const std::string& text) {
#if defined(_WIN32)
  return std::filesystem::u8path(text);
#else
  return text;
#endif
}

std::string hostText(const std::filesystem::path& path) {
#if defined(_WIN32)
  return path.u8string();
#else
  return path.string();
#endif
}

bool Host::loadModule(const std::string& path, std::string& error) {
  auto module = std::make_unique<Module>();
  module->path = path;
  module->library = LoadedLibrary::open(path, error);
  if (!module->library) return false;
  module->entryPoint =
      reinterpret_cast<EntryPointFunction>(module->library->symbol("acrxEntryPoint"));
  auto version = reinterpret_cast<ApiVersionFunction>(module->library->symbol("acrxGetApiVersion"));
  if (module->entryPoint == nullptr || version == nullptr) {
    error = path + " is not a module: it exports no acrxEntryPoint and acrxGetApiVersion";
    return false;
  }
  if (version() != kHostApiVersion) {
    error = path + " was built for host interface " + std::to_string(version()) +
            ", this host speaks " + std::to_string(kHostApiVersion);
    return false;
  }
  Module& loaded = *module;
  modules_.push_back(std::move(module));
  std::size_t mark = allocationMark();
  // A module that cannot start is unloaded again, without further messages.
  if (send(loaded, AcRx::kInitAppMsg) != AcRx::kRetOK) {
    forget(loaded);
    error = path + " failed to start: its entry point refused the start-up message";
    return false;
  }
  send(loaded, AcRx::kLoadDwgMsg);  // the one open drawing
  reportLeaksSince(mark, "module start-up");
  return true;
}

void Host::forget(Module& module) {
  for (auto f = functions_.begin(); f != functions_.end();)
    f = f->second.module == &module ? functions_.erase(f) : std::next(f);
  unlockedApplications.erase(
      std::remove(unlockedApplications.begin(), unlockedApplications.end(), &module),
      unlockedApplications.end());
  mdiAwareApplications.erase(
      std::remove(mdiAwareApplications.begin(), mdiAwareApplications.end(), &module),
      mdiAwareApplications.end());
  modules_.erase(
      std::find_if(modules_.begin(), modules_.end(),
                   [&](const std::unique_ptr<Module>& m) { return m.get() == &module; }));
}

namespace {

bool sameName(std::string a, std::string b) {
  for (std::string* text : {&a, &b})
    for (char& c : *text)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return a == b;
}

}  // namespace

bool Host::unloadModule(const std::string& name, std::string& error) {
  auto named = [&](const std::unique_ptr<Module>& m) {
    std::filesystem::path path = hostPath(m->path);
    return sameName(m->path, name) || sameName(hostText(path.filename()), name) ||
           sameName(hostText(path.stem()), name);
  };
  auto it = std::find_if(modules_.begin(), modules_.end(), named);
  if (it == modules_.end()) {
    error = "no module " + name + " is loaded";
    return false;
  }
  Module& module = **it;
  // A module stays locked in unless it unlocked itself.
  auto unlocked = std::find(unlockedApplications.begin(), unlockedApplications.end(), &module);
  if (unlocked == unlockedApplications.end()) {
    error = module.path + " is locked";
    return false;
  }
  std::size_t mark = allocationMark();
  send(module, AcRx::kUnloadDwgMsg);
  if (send(module, AcRx::kUnloadAppMsg) != AcRx::kRetOK) {
    error = module.path + " refused to unload";
    return false;
  }
  reportLeaksSince(mark, "module unloading");
  forget(module);  // unmaps it
  return true;
}

std::vector<std::string> Host::modulePaths() const {
  std::vector<std::string> paths;
  for (const auto& module : modules_) paths.push_back(module->path);
  return paths;
}

void Host::define(const std::wstring& name, Module* module, std::int16_t code) {
  functions_[upperName(name)] = DefinedFunction{module, code};
}

const DefinedFunction* Host::findFunction(const std::wstring& name) const {
  auto it = functions_.find(upperName(name));
  return it == functions_.end() ? nullptr : &it->second;
}

bool Host::invoke(const std::wstring& name, resbuf* arguments) {
  const DefinedFunction* function = findFunction(name);
  if (function == nullptr) {
    freeChain(arguments);
    return false;
  }
  DefinedFunction target = *function;  // the table may change during the call
  beginArguments(arguments);
  invocations_.push_back(Invocation{target.code, arguments});
  std::size_t mark = allocationMark();
  send(*target.module, AcRx::kInvkSubrMsg);
  invocations_.pop_back();
  endArguments(arguments);
  std::wstring upper = upperName(name);
  reportLeaksSince(mark, "a call of " + std::string(upper.begin(), upper.end()));
  return true;
}

void Host::print(std::wstring_view text) {
  if (!text.empty()) atLineStart_ = text.back() == L'\n';
  if (printSink_) printSink_(text);
}

}  // namespace standin

using standin::Host;

int acedDefun(const ACHAR* name, int functionCode) {
  Host& host = Host::instance();
  standin::Faults& faults = host.faults();
  ++faults.defunCalls;
  if (faults.refuseDefunCall == faults.defunCalls) return 0;
  if (name == nullptr || *name == L'\0' || host.activeModule() == nullptr) return 0;
  // Function codes are short integers that are not negative.
  if (functionCode < 0 || functionCode > 32767) return 0;
  host.define(name, host.activeModule(), static_cast<std::int16_t>(functionCode));
  return RTNORM;
}

// The drawing makes the entity; the host counts the call for the faults a
// test injects and tells the entmake log.
int acdbEntMake(const resbuf* entity) {
  Host& host = Host::instance();
  standin::Faults& faults = host.faults();
  ++faults.entMakeCalls;
  standin::Drawing& drawing = standin::Drawing::current();
  int status =
      faults.refuseEntMakeCalls.count(faults.entMakeCalls) != 0 ? RTERROR : drawing.make(entity);
  if (drawing.observer) drawing.observer(entity, status);
  return status;
}

int acedGetFunCode() {
  const Host::Invocation* call = Host::instance().currentInvocation();
  return call == nullptr ? RTERROR : call->code;
}

resbuf* acedGetArgs() {
  const Host::Invocation* call = Host::instance().currentInvocation();
  return call == nullptr ? nullptr : call->arguments;
}

int acedGetSym(const ACHAR* name, resbuf** value) {
  if (name == nullptr || value == nullptr) return RTERROR;
  // The value replaces what the pointer held; the host takes that back.
  acutRelRb(*value);
  *value = Host::instance().symbolValue(name);
  if (*value == nullptr) *value = acutNewRb(RTNIL);
  return RTNORM;
}

int acutPrintf(const ACHAR* format, ...) {
  if (format == nullptr) return 0;
  std::wstring buffer(256, L'\0');
  for (;;) {
    std::va_list args;
    va_start(args, format);
    int n = std::vswprintf(buffer.data(), buffer.size(), format, args);
    va_end(args);
    if (n >= 0) {
      buffer.resize(static_cast<std::size_t>(n));
      break;
    }
    if (buffer.size() >= (1u << 24)) return 0;  // not a length problem: a bad format
    buffer.assign(buffer.size() * 4, L'\0');
  }
  Host::instance().print(buffer);
  return static_cast<int>(buffer.size());
}
