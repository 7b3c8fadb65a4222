// What commands and UNDO cost run from LISP: one command on drawings of
// 1,000 and 1,000,000 entities (its cost must not grow with the drawing),
// a loop of a million LINE commands, UNDO of a step that moved many
// entities, with the memory each step keeps, and what handing a command
// its answers across calls adds: a turn between the LISP and the
// command's thread per call.
#include <benchmark/benchmark.h>

#include <string>

#include "drawing.h"
#include "host.h"
#include "interpreter.h"
#include "reader.h"

namespace {

using standin::lisp::Interpreter;
using standin::lisp::ValuePtr;

ValuePtr formOf(const std::wstring& text) { return standin::lisp::Reader(text).next().form; }

// A quiet host with `count` lines in model space; `e` names the first.
void drawLines(Interpreter& lisp, long count) {
  standin::Host::instance().reset();
  standin::Host::instance().setPrintSink([](std::wstring_view) {});
  lisp.run(L"(setvar \"CMDECHO\" 0)");
  lisp.run(L"(repeat " + std::to_wstring(count) +
           L" (entmake '((0 . \"LINE\") (10 0 0 0) (11 1 1 0))))(setq e (entnext))");
}

void BM_LineCommand(benchmark::State& state) {
  Interpreter lisp;
  drawLines(lisp, state.range(0));
  ValuePtr form = formOf(L"(command \"_.LINE\" \"0,0\" \"@1,1\" \"\")");
  for (auto _ : state) benchmark::DoNotOptimize(lisp.evaluate(form));
  state.SetItemsProcessed(state.iterations());
  standin::Host::instance().setPrintSink(nullptr);
}
BENCHMARK(BM_LineCommand)->Arg(1000)->Arg(1000000);

// MOVE changes its entity in place: its cost and the memory its undo step
// keeps do not depend on how many entities the drawing holds.
void BM_MoveCommand(benchmark::State& state) {
  Interpreter lisp;
  drawLines(lisp, state.range(0));
  ValuePtr form = formOf(L"(command \"_.MOVE\" e \"\" \"0,0\" \"1,0\")");
  const standin::EntityList& list = standin::Drawing::current().modelSpace();
  std::size_t before = list.memoryUsed();
  for (auto _ : state) benchmark::DoNotOptimize(lisp.evaluate(form));
  state.counters["bytes_per_step"] = benchmark::Counter(
      static_cast<double>(list.memoryUsed() - before) / static_cast<double>(state.iterations()));
  state.SetItemsProcessed(state.iterations());
  standin::Host::instance().setPrintSink(nullptr);
}
BENCHMARK(BM_MoveCommand)->Arg(1000)->Arg(1000000);

// A million commands, each a step of its own, run once.
void BM_LineLoop(benchmark::State& state) {
  Interpreter lisp;
  drawLines(lisp, 0);
  ValuePtr form = formOf(L"(progn (setq i 0) (repeat " + std::to_wstring(state.range(0)) +
                         L" (command \"_.LINE\" (list i 0) (list i 1) \"\") (setq i (1+ i))))");
  for (auto _ : state) benchmark::DoNotOptimize(lisp.evaluate(form));
  state.SetItemsProcessed(state.iterations() * state.range(0));
  standin::Host::instance().setPrintSink(nullptr);
}
BENCHMARK(BM_LineLoop)->Arg(1000000)->Iterations(1)->Unit(benchmark::kMillisecond);

// One step that moved every entity of the drawing, then UNDO of it: the
// undo points each entity back at the record it had.
void BM_UndoLongStep(benchmark::State& state) {
  Interpreter lisp;
  drawLines(lisp, state.range(0));
  ValuePtr move = formOf(L"(command \"_.MOVE\" \"ALL\" \"\" \"0,0\" \"1,0\")");
  ValuePtr undo = formOf(L"(command \"_.UNDO\" 1)");
  for (auto _ : state) {
    state.PauseTiming();
    lisp.evaluate(move);
    state.ResumeTiming();
    benchmark::DoNotOptimize(lisp.evaluate(undo));
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  standin::Host::instance().setPrintSink(nullptr);
}
BENCHMARK(BM_UndoLongStep)->Arg(100000)->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_LineFedAcrossCalls(benchmark::State& state) {
  standin::Host::instance().reset();
  standin::Host::instance().setPrintSink([](std::wstring_view) {});
  standin::lisp::Interpreter lisp;
  lisp.run(L"(setvar \"CMDECHO\" 0)");
  standin::lisp::Reader reader(
      L"(progn (command \"_.LINE\") (command \"0,0\") (command \"@1,1\") (command \"\"))");
  standin::lisp::ValuePtr form = reader.next().form;
  for (auto _ : state) benchmark::DoNotOptimize(lisp.evaluate(form));
  state.SetItemsProcessed(state.iterations());
  standin::Host::instance().setPrintSink(nullptr);
}
BENCHMARK(BM_LineFedAcrossCalls);

}  // namespace
