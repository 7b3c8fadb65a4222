// Writing and reading a length in each notation, beside the C library's way
// of printing a number with four decimals and reading it back, measured in
// the same run.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "length_value.h"

namespace {

using norvale::LengthValue;

constexpr double kLength = 150.0625;
// The same length as each notation writes it with automatic precision.
const char* const kWritten[] = {"150.0625", "150.0625\"", "12' 6-1/16\"", "12' 6.0625\""};

void printAndReadBack(benchmark::State& state) {
  char text[64];
  double number = kLength;
  for (auto _ : state) {
    benchmark::DoNotOptimize(number);
    std::snprintf(text, sizeof text, "%.4f", number);
    double back = std::strtod(text, nullptr);
    benchmark::DoNotOptimize(back);
  }
}
BENCHMARK(printAndReadBack);

void setValue(benchmark::State& state) {
  LengthValue length;
  length.initialize(static_cast<std::int32_t>(state.range(0)), 0, 0.0);
  double number = kLength;
  for (auto _ : state) {
    benchmark::DoNotOptimize(number);
    length.setValue(number);
    benchmark::DoNotOptimize(length.value);
  }
  state.SetLabel(length.text);
}
BENCHMARK(setValue)->DenseRange(0, 3);

void setText(benchmark::State& state) {
  LengthValue length;
  const auto notation = static_cast<std::int32_t>(state.range(0));
  length.initialize(notation, 0, 0.0);
  const std::string written = kWritten[notation];
  for (auto _ : state) {
    length.setText(written);
    benchmark::DoNotOptimize(length.value);
  }
  state.SetLabel(length.text);
}
BENCHMARK(setText)->DenseRange(0, 3);

}  // namespace
