// A step's state taken and put back, steps that changed nothing dropped, a group kept as one
// step, and marks, which UNDO with a number passes over and UNDO Back stops at.
#include "undo_log.h"

#include "command_context.h"

namespace standin::commands {

UndoLog::State UndoLog::capture() const {
  const Drawing& drawing = Drawing::current();
  State s;
  const EntityList& list = drawing.modelSpace();
  s.entityCount = list.size();
  s.erased.resize(list.size());
  for (std::size_t i = 0; i < list.size(); ++i) s.erased[i] = list.erased(i);
  for (std::size_t i = 0; i < drawing.layers().size(); ++i) s.layers.push_back(drawing.layers()[i]);
  s.currentLayer = currentLayer();
  return s;
}

bool UndoLog::unchanged(const State& s) const {
  const Drawing& drawing = Drawing::current();
  const EntityList& list = drawing.modelSpace();
  if (s.entityCount != list.size() || s.layers.size() != drawing.layers().size() ||
      s.currentLayer != currentLayer())
    return false;
  for (std::size_t i = 0; i < list.size(); ++i)
    if (s.erased[i] != list.erased(i)) return false;
  for (std::size_t i = 0; i < s.layers.size(); ++i) {
    const Layer& a = s.layers[i];
    const Layer& b = drawing.layers()[i];
    if (a.colour != b.colour || a.flags != b.flags || a.linetype != b.linetype) return false;
  }
  return true;
}

void UndoLog::restore(const State& s) {
  Drawing& drawing = Drawing::current();
  EntityList& list = drawing.modelSpace();
  for (std::size_t i = 0; i < list.size(); ++i) {
    bool erased = i >= s.entityCount || s.erased[i];
    if (list.erased(i) != erased) list.setErased(i, erased);
  }
  // Layers made since stay (entities may name them); their settings go back.
  for (std::size_t i = 0; i < s.layers.size() && i < drawing.layers().size(); ++i) {
    Layer& layer = drawing.layers()[i];
    layer.colour = s.layers[i].colour;
    layer.flags = s.layers[i].flags;
    layer.linetype = s.layers[i].linetype;
  }
  setCurrentLayer(s.currentLayer);
}

void UndoLog::dropEmptySteps() {
  while (!steps_.empty() && !steps_.back().mark && unchanged(steps_.back())) steps_.pop_back();
}

void UndoLog::beginStep() {
  if (groupDepth_ > 0) return;
  dropEmptySteps();
  steps_.push_back(capture());
  if (steps_.size() > kStepsKept) steps_.erase(steps_.begin());
}

void UndoLog::beginGroup() {
  if (groupDepth_ == 0) beginStep();
  ++groupDepth_;
}

void UndoLog::endGroup() {
  if (groupDepth_ > 0) --groupDepth_;
}

void UndoLog::mark() {
  dropEmptySteps();
  steps_.push_back(capture());
  steps_.back().mark = true;
}

std::size_t UndoLog::undo(std::size_t count) {
  groupDepth_ = 0;
  std::size_t done = 0;
  while (done < count && !steps_.empty()) {
    dropEmptySteps();
    if (steps_.empty()) break;
    State state = std::move(steps_.back());
    steps_.pop_back();
    // A mark is no step of its own: undoing passes over it.
    if (state.mark && unchanged(state)) continue;
    restore(state);
    ++done;
  }
  return done;
}

bool UndoLog::back(bool& reachedMark) {
  groupDepth_ = 0;
  reachedMark = false;
  bool any = false;
  while (!steps_.empty()) {
    State state = std::move(steps_.back());
    steps_.pop_back();
    if (!unchanged(state)) any = true;
    restore(state);
    if (state.mark) {
      reachedMark = true;
      break;
    }
  }
  return any;
}

void UndoLog::clear() {
  steps_.clear();
  groupDepth_ = 0;
}

UndoLog& undoLog() {
  static UndoLog log;
  return log;
}

}  // namespace standin::commands
