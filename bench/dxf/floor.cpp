// The floor of any DXF import: read every group pair line by line (two
// fgets per pair), convert the code, convert every value of a code from 10
// to 59 to a double, and nothing else.
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: dxf_floor FILE.dxf\n");
    return 2;
  }
  std::FILE* file = std::fopen(argv[1], "r");
  if (file == nullptr) {
    std::perror(argv[1]);
    return 1;
  }
  char code[256];
  char value[256];
  long pairs = 0;
  double sum = 0;
  while (std::fgets(code, sizeof code, file) != nullptr &&
         std::fgets(value, sizeof value, file) != nullptr) {
    int c = std::atoi(code);
    if (c >= 10 && c <= 59) sum += std::strtod(value, nullptr);
    ++pairs;
  }
  std::fclose(file);
  std::printf("%ld pairs, sum %g\n", pairs, sum);
  return 0;
}
