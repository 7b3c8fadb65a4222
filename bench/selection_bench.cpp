// ssget "X" over a drawing of 100000 entities (half lines on two layers,
// half circles of growing radius) with filters of each kind: the plain
// type test that reads the entity's summary, a -4 relational test that
// reads the entity's whole list, and logical groupings of both; then a
// window, a crossing window and a fence, which test each entity by what it
// draws.
#include <benchmark/benchmark.h>

#include <string>

#include "drawing.h"
#include "interpreter.h"

namespace {

constexpr int kEntities = 100000;

void fillDrawing() {
  standin::Drawing& drawing = standin::Drawing::current();
  drawing.clear();
  std::uint32_t walls = drawing.layers().intern(L"WALLS");
  for (int i = 0; i < kEntities; ++i) {
    if (i % 2 == 0) {
      standin::Line line{};
      line.properties.layer = i % 4 == 0 ? walls : 0;
      line.end = {static_cast<double>(i), 1, 0};
      drawing.modelSpace().add(line);
    } else {
      standin::Circle circle{};
      circle.radius = 1 + i % 100;
      drawing.modelSpace().add(circle);
    }
  }
}

void run(benchmark::State& state, const std::wstring& source) {
  fillDrawing();
  standin::lisp::Interpreter lisp;
  for (auto _ : state) {
    auto outcome = lisp.run(source);
    if (outcome.failed) state.SkipWithError("the filter failed");
    benchmark::DoNotOptimize(outcome.value);
  }
  state.SetItemsProcessed(state.iterations() * kEntities);
}

void select(benchmark::State& state, const wchar_t* filter) {
  run(state, std::wstring(L"(sslength (ssget \"X\" '") + filter + L"))");
}

void typeTest(benchmark::State& state) { select(state, L"((0 . \"LINE\"))"); }
BENCHMARK(typeTest)->Unit(benchmark::kMillisecond);

void layerOrType(benchmark::State& state) {
  select(state, L"((-4 . \"<OR\") (8 . \"WALLS\") (0 . \"ARC\") (-4 . \"OR>\"))");
}
BENCHMARK(layerOrType)->Unit(benchmark::kMillisecond);

void relationalRadius(benchmark::State& state) {
  select(state, L"((0 . \"CIRCLE\") (-4 . \">\") (40 . 50.0))");
}
BENCHMARK(relationalRadius)->Unit(benchmark::kMillisecond);

void notRelationalPoint(benchmark::State& state) {
  select(state, L"((-4 . \"<NOT\") (-4 . \">,*,*\") (11 100.0 0.0 0.0) (-4 . \"NOT>\"))");
}
BENCHMARK(notRelationalPoint)->Unit(benchmark::kMillisecond);

// The lines from x = 0 to 50000 along y 0..1 lie wholly inside; every
// circle, centred on the origin, sticks out.
void windowHalf(benchmark::State& state) {
  run(state, L"(sslength (ssget \"W\" '(-1 -1) '(50000 2)))");
}
BENCHMARK(windowHalf)->Unit(benchmark::kMillisecond);

// Crosses the circles of radius 50 and more and touches every line.
void crossingRing(benchmark::State& state) {
  run(state, L"(sslength (ssget \"C\" '(50 -1) '(51 0.5)))");
}
BENCHMARK(crossingRing)->Unit(benchmark::kMillisecond);

void fenceThrough(benchmark::State& state) {
  run(state, L"(sslength (ssget \"F\" '((25 -200) (25 200) (75 200))))");
}
BENCHMARK(fenceThrough)->Unit(benchmark::kMillisecond);

}  // namespace
