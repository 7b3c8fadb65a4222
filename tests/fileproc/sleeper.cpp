// Test helper that ends late, then leaves a file to show it got there.
//   sleeper DONE MS                        sleeps MS milliseconds
//   sleeper DONE until RELEASE STARTED     creates STARTED, then waits until
//                                          RELEASE exists (at most 60 s)
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace {

bool exists(const char* path) {
  std::FILE* f = std::fopen(path, "rb");
  if (f == nullptr) return false;
  std::fclose(f);
  return true;
}

bool touch(const char* path) {
  std::FILE* f = std::fopen(path, "wb");
  return f != nullptr && std::fclose(f) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  using std::chrono::milliseconds;
  if (argc == 3) {
    std::this_thread::sleep_for(milliseconds(std::atoi(argv[2])));
  } else if (argc == 5 && std::strcmp(argv[2], "until") == 0) {
    if (!touch(argv[4])) return 3;
    auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!exists(argv[3])) {
      if (std::chrono::steady_clock::now() > giveUp) return 4;
      std::this_thread::sleep_for(milliseconds(2));
    }
  } else {
    return 2;
  }
  return touch(argv[1]) ? 0 : 5;
}
