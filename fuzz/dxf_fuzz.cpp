// DXF_TO_ENTITY on arbitrary file contents, through the stand-in host with
// the module linked in, in checked mode: a leaked or twice-released list
// aborts the run like any sanitizer report does.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "drawing.h"
#include "host.h"
#include "host_api.h"
#include "host_rx.h"
#include "result_buffers.h"

extern "C" AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode message, void* applicationId);

namespace {

// One host for the whole run, with the module's functions defined in it
// and a catalog, so that messages are looked up as in a real import.
class Harness {
 public:
  Harness() {
    // A memory file system keeps the per-input write cheap.
    std::string base = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
    std::string pattern = base + "/norvale-dxf-fuzz-XXXXXX";
    const char* made = mkdtemp(pattern.data());
    if (made == nullptr) std::abort();
    folder_ = made;
    input_ = folder_ + "/input.dxf";
    if (std::FILE* catalog = std::fopen((folder_ + "/lang.msg").c_str(), "w")) {
      for (int n = 63; n <= 71; ++n) std::fprintf(catalog, "%d <%d>\n", n, n);
      std::fclose(catalog);
    }
    standin::Host& host = standin::Host::instance();
    host.reset();
    standin::setChecked(true);
    std::wstring folder(folder_.begin(), folder_.end());
    host.setSymbolSource([folder](const std::wstring& name) -> resbuf* {
      if (standin::upperName(name) != L"M_ADIR") return nullptr;
      resbuf* value = acutNewRb(RTSTR);
      value->resval.rstring = standin::copyText((folder + L"/").c_str());
      return value;
    });
    module_.path = "linked in";
    module_.entryPoint = acrxEntryPoint;
    host.send(module_, AcRx::kInitAppMsg);
    host.send(module_, AcRx::kLoadDwgMsg);
  }
  ~Harness() {
    std::remove(input_.c_str());
    std::remove((folder_ + "/lang.msg").c_str());
    rmdir(folder_.c_str());
  }

  void import(const std::uint8_t* data, std::size_t size) {
    std::FILE* file = std::fopen(input_.c_str(), "wb");
    if (file == nullptr) std::abort();
    if (size > 0) std::fwrite(data, 1, size, file);
    std::fclose(file);
    standin::Drawing::current().clear();
    standin::Host::instance().faults() = standin::Faults{};
    std::wstring path(input_.begin(), input_.end());
    standin::Host::instance().invoke(L"DXF_TO_ENTITY", standin::newTextNode(RTSTR, path));
    for (const std::string& problem : standin::takeProblems()) {
      std::fprintf(stderr, "host reports: %s\n", problem.c_str());
      std::abort();
    }
  }

 private:
  standin::Module module_;
  std::string folder_;
  std::string input_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Harness harness;
  harness.import(data, size);
  return 0;
}
