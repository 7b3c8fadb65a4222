// The journal's steps opened, closed and taken back: entity records pointed
// back to, erasures and additions turned round, table records and settings
// swapped with the drawing's, and marks, which UNDO with a number passes
// over and UNDO Back stops at.
#include "undo_log.h"

#include <algorithm>

namespace standin::commands {
namespace {

bool same(const Layer& a, const Layer& b) {
  return a.name == b.name && a.colour == b.colour && a.linetype == b.linetype &&
         a.flags == b.flags && a.lineweight == b.lineweight && a.plotted == b.plotted;
}
bool same(const Linetype& a, const Linetype& b) {
  return a.name == b.name && a.description == b.description && a.pattern == b.pattern;
}
bool same(const TextStyle& a, const TextStyle& b) {
  return a.name == b.name && a.font == b.font && a.bigFont == b.bigFont &&
         a.fixedHeight == b.fixedHeight && a.widthFactor == b.widthFactor &&
         a.obliqueAngle == b.obliqueAngle && a.flags == b.flags && a.generation == b.generation;
}

EntityList& modelSpace() { return Drawing::current().modelSpace(); }

// Undone, the records added go (kept for REDO); done again, they come back
// in their places, and the changed ones swap with what the table has.
template <class T, class Changes>
void applyTable(NameTable<T>& table, Changes& changes, bool undoing) {
  if (undoing) {
    for (auto it = changes.before.rbegin(); it != changes.before.rend(); ++it)
      if (it->first < table.size()) std::swap(table[it->first], it->second);
    if (changes.countBefore < table.size()) {
      for (std::size_t i = changes.countBefore; i < table.size(); ++i)
        changes.added.push_back(table[i]);
      table.truncate(changes.countBefore);
    }
  } else {
    for (T& record : changes.added) table[table.intern(record.name)] = std::move(record);
    changes.added.clear();
    for (auto& [index, record] : changes.before)
      if (index < table.size()) std::swap(table[index], record);
  }
}

}  // namespace

bool UndoLog::Step::changedNothing() const {
  return slots.empty() && erasures.empty() && extendedData.empty() && firstAdded == endAdded &&
         layers.before.empty() && layers.countBefore == kNoneAdded && linetypes.before.empty() &&
         linetypes.countBefore == kNoneAdded && styles.before.empty() &&
         styles.countBefore == kNoneAdded && blocks.countBefore == kNoneAdded &&
         blocks.before.empty() && purges.empty() && !settings && variables.empty();
}

template <class T>
void UndoLog::Mirror<T>::sync(const NameTable<T>& table) {
  records.clear();
  for (std::size_t i = 0; i < table.size(); ++i) records.push_back(table[i]);
}

// What the step changed in a table, by the table as the step began; the
// count before is only set when the step added records.
template <class T>
void UndoLog::Mirror<T>::close(const NameTable<T>& table, TableChanges<T>& changes) {
  std::size_t kept = std::min(records.size(), table.size());
  for (std::size_t i = 0; i < kept; ++i)
    if (!same(records[i], table[i])) {
      changes.before.emplace_back(static_cast<std::uint32_t>(i), records[i]);
      records[i] = table[i];
    }
  if (table.size() > records.size()) {
    changes.countBefore = records.size();
    for (std::size_t i = records.size(); i < table.size(); ++i) records.push_back(table[i]);
  }
}

void UndoLog::syncMirrors() {
  const Drawing& d = Drawing::current();
  layers_.sync(d.layers());
  linetypes_.sync(d.linetypes());
  styles_.sync(d.styles());
  settings_ = {d.currentLayer, d.linetypeScale, d.pointMode, d.pointSize, d.fillMode};
  blockCount_ = d.blocks().size();
}

// A list made anew (a drawing opened or cleared) drops its journal: what
// the steps recorded was of the list before.
void UndoLog::attach() {
  if (modelSpace().journal() == this) return;
  steps_.clear();
  redo_.clear();
  open_ = false;
  modelSpace().setJournal(this);
  Drawing::current().extras.beforeChange = [this](const EntityKey& key) {
    extendedDataChanging(key);
  };
  setSavedVariableObserver([this](const wchar_t* name) { variableChanging(name); });
  syncMirrors();
}

void UndoLog::openStep() {
  Step step;
  step.firstAdded = step.endAdded = modelSpace().size();
  steps_.push_back(std::move(step));
  open_ = true;
  // clear() costs the buckets even when empty: a step that kept nothing is
  // the common case.
  if (!keptSlots_.empty()) keptSlots_.clear();
  if (!keptErasures_.empty()) keptErasures_.clear();
  if (!keptData_.empty()) keptData_.clear();
  if (!keptVariables_.empty()) keptVariables_.clear();
}

void UndoLog::closeStep() {
  if (!open_) return;
  open_ = false;
  Step& step = steps_.back();
  const Drawing& d = Drawing::current();
  step.endAdded = d.modelSpace().size();
  layers_.close(d.layers(), step.layers);
  linetypes_.close(d.linetypes(), step.linetypes);
  styles_.close(d.styles(), step.styles);
  if (d.blocks().size() > blockCount_) step.blocks.countBefore = blockCount_;
  blockCount_ = d.blocks().size();
  Settings now{d.currentLayer, d.linetypeScale, d.pointMode, d.pointSize, d.fillMode};
  if (now.currentLayer != settings_.currentLayer || now.linetypeScale != settings_.linetypeScale ||
      now.pointMode != settings_.pointMode || now.pointSize != settings_.pointSize ||
      now.fillMode != settings_.fillMode) {
    step.settings = settings_;
    settings_ = now;
  }
  auto& variables = step.variables;
  variables.erase(std::remove_if(variables.begin(), variables.end(),
                                 [](const auto& v) { return savedVariable(v.first) == v.second; }),
                  variables.end());
  if (step.changedNothing()) {
    steps_.pop_back();
    return;
  }
  redo_.clear();
  while (steps_.size() > kStepsKept) steps_.pop_front();
}

bool UndoLog::keeps(std::size_t i) {
  if (applying_ || !open_ || i >= steps_.back().firstAdded) return false;
  return keptSlots_.insert(i).second;
}

void UndoLog::kept(std::size_t i, std::uint32_t slot) {
  steps_.back().slots.emplace_back(static_cast<std::uint32_t>(i), slot);
}

void UndoLog::erasing(std::size_t i, bool was) {
  if (applying_ || !open_ || i >= steps_.back().firstAdded) return;
  if (keptErasures_.insert(i).second)
    steps_.back().erasures.emplace_back(static_cast<std::uint32_t>(i), was);
}

// Only model space's entities that the step did not make, as for records.
void UndoLog::purging() {
  if (applying_ || !open_) return;
  Step& step = steps_.back();
  const Drawing& d = Drawing::current();
  layers_.close(d.layers(), step.layers);
  linetypes_.close(d.linetypes(), step.linetypes);
  styles_.close(d.styles(), step.styles);
  if (d.blocks().size() > blockCount_ && step.blocks.countBefore == kNoneAdded)
    step.blocks.countBefore = blockCount_;
  blockCount_ = d.blocks().size();
}

void UndoLog::purged(std::vector<PurgedRecords> records) {
  if (applying_ || !open_) return;
  for (PurgedRecords& p : records) steps_.back().purges.push_back(std::move(p));
  const Drawing& d = Drawing::current();
  layers_.sync(d.layers());
  linetypes_.sync(d.linetypes());
  styles_.sync(d.styles());
  blockCount_ = d.blocks().size();
  // What follows is indexed as the tables are now: a step of its own.
  closeStep();
  openStep();
}

void UndoLog::blockReplaced(std::uint32_t index, Block before) {
  if (applying_ || !open_) return;
  Step& step = steps_.back();
  // A block the step made needs nothing more: UNDO drops it whole.
  if (index >= blockCount_) return;
  for (const auto& kept : step.blocks.before)
    if (kept.first == index) return;  // the first definition is the one to put back
  step.blocks.before.emplace_back(index, std::move(before));
}

void UndoLog::blockChanging(std::uint32_t index) {
  if (applying_ || !open_ || index >= blockCount_) return;
  for (const auto& kept : steps_.back().blocks.before)
    if (kept.first == index) return;
  const Block& now = Drawing::current().blocks()[index];
  Block before{now.name, now.base, EntityList{}, now.defined};
  for (std::size_t i = 0; i < now.entities.size(); ++i) {
    before.entities.addCopy(now.entities, i);
    if (now.entities.erased(i)) before.entities.setErased(i, true);
  }
  blockReplaced(index, std::move(before));
}

// Undone, the blocks added leave the table (kept for REDO) and replaced
// ones swap back; done again, the other way round.
void UndoLog::applyBlocks(BlockChanges& changes, bool undoing) {
  NameTable<Block>& table = Drawing::current().blocks();
  if (undoing) {
    for (auto it = changes.before.rbegin(); it != changes.before.rend(); ++it)
      if (it->first < table.size()) std::swap(table[it->first], it->second);
    if (changes.countBefore < table.size()) {
      for (std::size_t i = changes.countBefore; i < table.size(); ++i)
        changes.added.push_back(std::move(table[i]));
      table.truncate(changes.countBefore);
    }
    return;
  }
  for (Block& block : changes.added) {
    std::wstring name = block.name;
    table[table.intern(name)] = std::move(block);
  }
  changes.added.clear();
  for (auto& [index, block] : changes.before)
    if (index < table.size()) std::swap(table[index], block);
}

void UndoLog::extendedDataChanging(const EntityKey& key) {
  if (applying_ || !open_ || key[0] != 0 || key[2] != 0 || key[1] >= steps_.back().firstAdded)
    return;
  if (!keptData_.insert(key[1]).second) return;
  const std::vector<ExtendedData>* now = Drawing::current().extras.extendedData(key);
  steps_.back().extendedData.emplace_back(key, now ? *now : std::vector<ExtendedData>{});
}

void UndoLog::variableChanging(const wchar_t* name) {
  if (applying_ || !open_ || !keptVariables_.insert(name).second) return;
  if (auto value = savedVariable(name)) steps_.back().variables.emplace_back(name, *value);
}

void UndoLog::apply(Step& step, bool undoing) {
  applying_ = true;
  EntityList& list = modelSpace();
  Drawing& d = Drawing::current();
  // A purge renumbered what the step did before it: it is taken back first
  // and done again last.
  if (undoing)
    for (auto it = step.purges.rbegin(); it != step.purges.rend(); ++it) restoreRecords(d, *it);
  if (!undoing) {  // the entities it added come back as they were
    for (std::size_t k = 0; k < step.addedErased.size(); ++k)
      list.setErased(step.firstAdded + k, step.addedErased[k]);
    step.addedErased.clear();
  }
  for (auto& [i, slot] : step.slots) {
    std::uint32_t now = list.slot(i);
    list.setSlot(i, slot);
    slot = now;
  }
  for (auto& [i, erased] : step.erasures) {
    bool now = list.erased(i);
    list.setErased(i, erased);
    erased = now;
  }
  for (auto& [key, data] : step.extendedData) {
    const std::vector<ExtendedData>* now = d.extras.extendedData(key);
    std::vector<ExtendedData> was = now ? *now : std::vector<ExtendedData>{};
    d.extras.setAllExtendedData(key, std::move(data));
    data = std::move(was);
  }
  if (undoing) {
    step.addedErased.clear();
    for (std::size_t i = step.firstAdded; i < step.endAdded; ++i) {
      step.addedErased.push_back(list.erased(i));
      list.setErased(i, true);
    }
  }
  applyTable(d.layers(), step.layers, undoing);
  applyTable(d.linetypes(), step.linetypes, undoing);
  applyTable(d.styles(), step.styles, undoing);
  applyBlocks(step.blocks, undoing);
  if (!undoing)
    for (PurgedRecords& p : step.purges) purgeRecords(d, p);
  if (step.settings) {
    Settings now{d.currentLayer, d.linetypeScale, d.pointMode, d.pointSize, d.fillMode};
    d.currentLayer = step.settings->currentLayer;
    d.linetypeScale = step.settings->linetypeScale;
    d.pointMode = step.settings->pointMode;
    d.pointSize = step.settings->pointSize;
    d.fillMode = step.settings->fillMode;
    step.settings = now;
  }
  for (auto& [name, value] : step.variables) {
    std::optional<SavedVariable> now = savedVariable(name);
    restoreSavedVariable(name, value);
    if (now) value = std::move(*now);
  }
  syncMirrors();
  applying_ = false;
}

void UndoLog::beginStep() {
  if (groupDepth_ > 0) return;
  attach();
  closeStep();
  openStep();
}

void UndoLog::beginGroup() {
  if (groupDepth_ == 0) beginStep();
  ++groupDepth_;
}

void UndoLog::endGroup() {
  if (groupDepth_ > 0) --groupDepth_;
}

void UndoLog::mark() {
  attach();
  closeStep();
  Step mark;
  mark.mark = true;
  steps_.push_back(std::move(mark));
  openStep();
}

std::size_t UndoLog::undo(std::size_t count) {
  attach();
  closeStep();
  groupDepth_ = 0;
  std::vector<Step> undone;
  while (undone.size() < count && !steps_.empty()) {
    Step step = std::move(steps_.back());
    steps_.pop_back();
    if (step.mark) continue;  // a mark is no step of its own: undoing passes over it
    apply(step, true);
    undone.push_back(std::move(step));
  }
  std::size_t done = undone.size();
  if (done > 0) redo_ = std::move(undone);
  openStep();  // what the rest of the form changes is a step of its own
  return done;
}

bool UndoLog::back(bool& reachedMark) {
  attach();
  closeStep();
  groupDepth_ = 0;
  reachedMark = false;
  std::vector<Step> undone;
  while (!steps_.empty()) {
    Step step = std::move(steps_.back());
    steps_.pop_back();
    if (step.mark) {
      reachedMark = true;
      break;
    }
    apply(step, true);
    undone.push_back(std::move(step));
  }
  bool any = !undone.empty();
  if (any) redo_ = std::move(undone);
  openStep();
  return any;
}

bool UndoLog::redo() {
  attach();
  closeStep();
  bool any = !redo_.empty();
  for (auto it = redo_.rbegin(); it != redo_.rend(); ++it) {
    apply(*it, false);
    steps_.push_back(std::move(*it));
  }
  redo_.clear();
  while (steps_.size() > kStepsKept) steps_.pop_front();
  openStep();
  return any;
}

void UndoLog::clear() {
  Drawing::current().extras.beforeChange = nullptr;
  setSavedVariableObserver(nullptr);
  steps_.clear();
  redo_.clear();
  open_ = false;
  groupDepth_ = 0;
  if (modelSpace().journal() == this) modelSpace().setJournal(nullptr);
}

UndoLog& undoLog() {
  static UndoLog log;
  return log;
}

}  // namespace standin::commands
