// What a command costs run from LISP, on drawings of growing size: the
// undo step each command keeps is a snapshot of the drawing's erasures,
// so its cost grows with the drawing. And what handing a command its
// answers across calls adds: a turn between the LISP and the command's
// thread per call.
#include <benchmark/benchmark.h>

#include "host.h"
#include "interpreter.h"
#include "reader.h"

namespace {

void BM_LineCommand(benchmark::State& state) {
  standin::Host::instance().reset();
  standin::Host::instance().setPrintSink([](std::wstring_view) {});
  standin::lisp::Interpreter lisp;
  lisp.run(L"(setvar \"CMDECHO\" 0)");
  lisp.run(L"(repeat " + std::to_wstring(state.range(0)) +
           L" (entmake '((0 . \"LINE\") (10 0 0 0) (11 1 1 0))))");
  standin::lisp::Reader reader(L"(command \"_.LINE\" \"0,0\" \"@1,1\" \"\")");
  standin::lisp::ValuePtr form = reader.next().form;
  for (auto _ : state) benchmark::DoNotOptimize(lisp.evaluate(form));
  state.SetItemsProcessed(state.iterations());
  standin::Host::instance().setPrintSink(nullptr);
}
BENCHMARK(BM_LineCommand)->Arg(0)->Arg(10000)->Arg(100000);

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
