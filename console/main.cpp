#include <cstdio>
#include <string>

#include "host.h"

int main(int argc, char** argv) {
  std::string module = argc > 1 ? argv[1] : "norvale.arx";
  std::string error;
  if (!standin::Host::instance().loadModule(module, error)) {
    std::fprintf(stderr, "norvale: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
