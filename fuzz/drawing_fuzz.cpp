// The drawing's own DXF reader on arbitrary file contents (ASCII or
// binary): a drawing it opens is saved, and what is saved must open again,
// so the writer is driven by whatever the reader kept.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "drawing.h"
#include "drawing_files.h"

namespace {

class Harness {
 public:
  Harness() {
    // A memory file system keeps the per-input writes cheap.
    std::string base = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
    std::string pattern = base + "/norvale-drawing-fuzz-XXXXXX";
    const char* made = mkdtemp(pattern.data());
    if (made == nullptr) std::abort();
    folder_ = made;
    input_ = folder_ + "/input.dxf";
    saved_ = folder_ + "/saved.dxf";
  }
  ~Harness() {
    std::remove(input_.c_str());
    std::remove(saved_.c_str());
    rmdir(folder_.c_str());
  }

  void run(const std::uint8_t* data, std::size_t size) {
    std::FILE* file = std::fopen(input_.c_str(), "wb");
    if (file == nullptr) std::abort();
    if (size > 0 && std::fwrite(data, 1, size, file) != size) std::abort();
    std::fclose(file);
    standin::Drawing drawing;
    std::string error;
    if (!standin::openDrawing(input_, drawing, error)) return;
    if (!standin::saveDrawing(drawing, saved_, error)) {
      std::fprintf(stderr, "an opened drawing could not be saved: %s\n", error.c_str());
      std::abort();
    }
    standin::Drawing back;
    if (!standin::openDrawing(saved_, back, error)) {
      std::fprintf(stderr, "a saved drawing does not open: %s\n", error.c_str());
      std::abort();
    }
  }

 private:
  std::string folder_;
  std::string input_;
  std::string saved_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Harness harness;
  harness.run(data, size);
  return 0;
}
