// The drawing's own DXF reader and writer on arbitrary file contents (ASCII
// or binary), from memory: a drawing it opens is saved, the save opened and
// saved again, and the two saves must be the same bytes; its extents are
// worked out and a small picture drawn, both under their bounds of work.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "drawing.h"
#include "drawing_files.h"
#include "extents.h"
#include "render.h"

namespace {

// A picture this small still walks every entity the bound lets it.
constexpr int kPictureSide = 48;

void fail(const char* what, const std::string& detail) {
  std::fprintf(stderr, "%s: %s\n", what, detail.c_str());
  std::abort();
}

bool readFromMemory(const void* data, std::size_t size, standin::Drawing& drawing,
                    std::string& error) {
  // fmemopen refuses an empty buffer; the reader must refuse an empty file.
  static const char nothing = 0;
  std::FILE* file = fmemopen(size > 0 ? const_cast<void*>(data) : const_cast<char*>(&nothing),
                             size > 0 ? size : 1, "rb");
  if (file == nullptr) std::abort();
  bool ok = size > 0 && standin::readDrawing(file, drawing, error);
  std::fclose(file);
  return ok;
}

class Harness {
 public:
  Harness() {
    // The picture goes to a file: a memory file system keeps that cheap.
    std::string base = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
    std::string pattern = base + "/norvale-drawing-fuzz-XXXXXX";
    const char* made = mkdtemp(pattern.data());
    if (made == nullptr) std::abort();
    folder_ = made;
    picture_ = folder_ + "/picture.png";
  }
  ~Harness() {
    std::remove(picture_.c_str());
    rmdir(folder_.c_str());
  }

  void run(const std::uint8_t* data, std::size_t size) {
    standin::Drawing drawing;
    std::string error;
    if (!readFromMemory(data, size, drawing, error)) return;
    std::string first;
    if (!standin::saveDrawingText(drawing, first, error))
      fail("an opened drawing was not saved", error);
    standin::Drawing back;
    if (!readFromMemory(first.data(), first.size(), back, error))
      fail("a saved drawing does not open", error);
    std::string second;
    if (!standin::saveDrawingText(back, second, error))
      fail("a reopened drawing was not saved", error);
    if (second != first)
      fail("the second save differs from the first", firstDifference(first, second));
    standin::Point3 low, high;
    standin::modelSpaceExtents(drawing, low, high);
    std::string note;
    if (!standin::renderPng(drawing, picture_, error, kPictureSide, &note))
      fail("no picture was drawn", error);
  }

 private:
  static std::string firstDifference(const std::string& a, const std::string& b) {
    std::size_t at = 0;
    while (at < a.size() && at < b.size() && a[at] == b[at]) ++at;
    std::size_t from = at > 80 ? at - 80 : 0;
    return "at byte " + std::to_string(at) + "\n--- first\n" + a.substr(from, 160) +
           "\n--- second\n" + b.substr(from, 160);
  }

  std::string folder_;
  std::string picture_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Harness harness;
  harness.run(data, size);
  return 0;
}
