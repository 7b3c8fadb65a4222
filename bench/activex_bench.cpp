// The ActiveX functions over a drawing of 100000 lines and circles: vlax-for reading a
// property of each entity, and the curve functions along a polyline of 1000 bulged vertices
// and an ellipse, whose length is integrated; a named selection set filled by Select with a
// filter, walked with vlax-for and by Item; the numerical crossings of a spline and an
// ellipse, an ellipse's offset spline, and a hatch's loop from a polyline of 1000 vertices.
#include <benchmark/benchmark.h>

#include <string>

#include "drawing.h"
#include "interpreter.h"

namespace {

constexpr int kEntities = 100000;

void fillDrawing() {
  standin::Drawing& drawing = standin::Drawing::current();
  drawing.clear();
  for (int i = 0; i < kEntities; ++i) {
    if (i % 2 == 0) {
      standin::Line line{};
      line.end = {static_cast<double>(i), 1, 0};
      drawing.modelSpace().add(line);
    } else {
      standin::Circle circle{};
      circle.radius = 1 + i % 100;
      drawing.modelSpace().add(circle);
    }
  }
}

void run(benchmark::State& state, const std::wstring& setup, const std::wstring& source,
         long items) {
  standin::lisp::Interpreter lisp;
  if (lisp.run(setup).failed) state.SkipWithError("the setup failed");
  for (auto _ : state) {
    auto outcome = lisp.run(source);
    if (outcome.failed) state.SkipWithError("the form failed");
    benchmark::DoNotOptimize(outcome.value);
  }
  state.SetItemsProcessed(state.iterations() * items);
}

const wchar_t* kModelSpace =
    L"(setq ms (vla-get-ModelSpace (vla-get-ActiveDocument (vlax-get-acad-object))))";

void walkLayers(benchmark::State& state) {
  fillDrawing();
  run(state, kModelSpace,
      L"(setq n 0) (vlax-for o ms (if (= (vla-get-Layer o) \"0\") (setq n (1+ n))))", kEntities);
}
BENCHMARK(walkLayers)->Unit(benchmark::kMillisecond);

void walkLengths(benchmark::State& state) {
  fillDrawing();
  run(state, kModelSpace,
      L"(setq total 0.0) (vlax-for o ms (setq total (+ total (vlax-curve-getDistAtParam o "
      L"(vlax-curve-getEndParam o)))))",
      kEntities);
}
BENCHMARK(walkLengths)->Unit(benchmark::kMillisecond);

void polylinePoints(benchmark::State& state) {
  standin::Drawing::current().clear();
  std::wstring make = L"(setq p (entmakex (append '((0 . \"LWPOLYLINE\") (90 . 1000) (70 . 0))";
  make += L" (apply 'append (mapcar '(lambda (i) (list (list 10 i (rem i 2)) '(42 . 0.3)))";
  make +=
      L" (progn (setq i -1 l nil) (repeat 1000 (setq l (cons (setq i (1+ i)) l))) (reverse "
      L"l)))))))";
  run(state, make, L"(setq d 0.0) (repeat 1000 (vlax-curve-getPointAtDist p (setq d (+ d 1.0))))",
      1000);
}
BENCHMARK(polylinePoints)->Unit(benchmark::kMillisecond);

void ellipseDistances(benchmark::State& state) {
  standin::Drawing::current().clear();
  run(state,
      std::wstring(kModelSpace) +
          L"(setq e (vla-AddEllipse ms (vlax-3d-point 0 0 0) (vlax-3d-point 40 0 0) 0.3))",
      L"(setq d 0.0) (repeat 100 (vlax-curve-getParamAtDist e (setq d (+ d 1.5))))", 100);
}
BENCHMARK(ellipseDistances)->Unit(benchmark::kMillisecond);

// Select All with a filter that keeps the circles, into a set emptied first.
const wchar_t* kSelectCircles =
    L"(vla-Clear s) (vla-Select s acSelectionSetAll nil nil '(0) '(\"CIRCLE\"))";

void selectFiltered(benchmark::State& state) {
  fillDrawing();
  run(state,
      L"(setq s (vla-Add (vla-get-SelectionSets (vla-get-ActiveDocument "
      L"(vlax-get-acad-object))) \"BENCH\"))",
      std::wstring(kSelectCircles) + L"(setq n 0) (vlax-for o s (setq n (1+ n)))", kEntities);
}
BENCHMARK(selectFiltered)->Unit(benchmark::kMillisecond);

void setItems(benchmark::State& state) {
  fillDrawing();
  run(state,
      L"(setq s (vla-Add (vla-get-SelectionSets (vla-get-ActiveDocument "
      L"(vlax-get-acad-object))) \"BENCH\"))" +
          std::wstring(kSelectCircles),
      L"(setq i -1) (repeat 1000 (vla-Item s (setq i (1+ i))))", 1000);
}
BENCHMARK(setItems)->Unit(benchmark::kMillisecond);

void splineCrossings(benchmark::State& state) {
  standin::Drawing::current().clear();
  run(state,
      std::wstring(kModelSpace) +
          L"(setq e (vla-AddEllipse ms (vlax-3d-point 0 0 0) (vlax-3d-point 40 0 0) 0.3)"
          L"      s (vlax-invoke ms 'AddSpline '(-50 -20 0 -20 15 0 0 -15 0 20 15 0 50 -20 0)"
          L"          '(1 1 0) '(1 -1 0)))",
      L"(repeat 10 (vlax-invoke s 'IntersectWith e acExtendNone))", 10);
}
BENCHMARK(splineCrossings)->Unit(benchmark::kMillisecond);

void ellipseOffsets(benchmark::State& state) {
  standin::Drawing::current().clear();
  run(state,
      std::wstring(kModelSpace) +
          L"(setq e (vla-AddEllipse ms (vlax-3d-point 0 0 0) (vlax-3d-point 40 0 0) 0.3))",
      L"(repeat 10 (vla-Offset e 2.0))", 10);
}
BENCHMARK(ellipseOffsets)->Unit(benchmark::kMillisecond);

void hatchLoops(benchmark::State& state) {
  standin::Drawing::current().clear();
  std::wstring make = std::wstring(kModelSpace) + L"(setq i -1 pts nil)";
  make += L"(repeat 1000 (setq i (1+ i) a (/ (* 2 pi i) 1000.0)";
  make += L"  pts (append pts (list (* 50 (cos a)) (* 50 (sin a))))))";
  make += L"(setq p (vlax-invoke ms 'AddLightWeightPolyline pts)) (vla-put-Closed p :vlax-true)";
  run(state, make,
      L"(repeat 10 (vla-AppendOuterLoop (vla-AddHatch ms 1 \"ANSI31\" :vlax-false) p))", 10);
}
BENCHMARK(hatchLoops)->Unit(benchmark::kMillisecond);

}  // namespace
