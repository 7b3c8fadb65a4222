// UNDO's journal. Each step (a top-level form, a command, a BEgin ... End
// group) records what it changed: model-space entities added, erased or
// brought back, the records and extended data entities had before they
// changed (the list keeps records in place, see EntityJournal), layers, linetypes and text
// styles added or changed, block definitions added or replaced, and the drawing's own settings (the
// current layer, LTSCALE, PDMODE, PDSIZE, FILLMODE and the system variables a drawing saves). UNDO
// puts each back; REDO takes what the last UNDO or U took back forward again. Memory grows with
// what changed, never with the drawing's size; at most kStepsKept steps
// are kept.
#ifndef NORVALE_STANDIN_COMMANDS_UNDO_LOG_H
#define NORVALE_STANDIN_COMMANDS_UNDO_LOG_H

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "drawing.h"
#include "system_variables.h"
#include "table_purge.h"

namespace standin::commands {

constexpr std::size_t kStepsKept = 100;

class UndoLog : public EntityJournal {
 public:
  // Before a command or a top-level form changes the drawing. A step that
  // changed nothing gives its place to the next; inside BEgin ... End the
  // whole group is one step.
  void beginStep();
  void beginGroup();
  void endGroup();
  void mark();
  // Undoes `count` steps (fewer when fewer are kept); the number undone.
  std::size_t undo(std::size_t count);
  // Back to the last mark, or to the start when there is none; false when
  // there was nothing to undo.
  bool back(bool& reachedMark);
  // The steps the last UNDO, U or Back took back, done again; false when
  // there are none (any change since forgets them).
  bool redo();
  void clear();
  bool inGroup() const { return groupDepth_ > 0; }

  // A command that replaces block `index`'s definition hands over the old
  // one, for UNDO to put back.
  void blockReplaced(std::uint32_t index, Block before);
  // Block `index`'s definition is about to change in place: copied for
  // UNDO the first time in a step.
  void blockChanging(std::uint32_t index);
  // PURGE: before a table loses records, what the step changed in the
  // tables so far is taken down; after, the records purged, for UNDO to
  // put back first.
  void purging();
  void purged(std::vector<PurgedRecords> records);

  bool keeps(std::size_t i) override;
  void kept(std::size_t i, std::uint32_t slot) override;
  void erasing(std::size_t i, bool was) override;

 private:
  void extendedDataChanging(const EntityKey& key);
  void variableChanging(const wchar_t* name);
  struct Settings {
    std::wstring currentLayer;
    double linetypeScale = 1;
    int pointMode = 0;
    double pointSize = 0;
    bool fillMode = true;
  };
  // A table's records before the step changed them, and how many it had
  // when the step added some (kNoneAdded else).
  static constexpr std::size_t kNoneAdded = static_cast<std::size_t>(-1);
  template <class T>
  struct TableChanges {
    std::size_t countBefore = kNoneAdded;
    std::vector<std::pair<std::uint32_t, T>> before;
    std::vector<T> added;  // while undone, for REDO
  };
  struct BlockChanges {
    std::size_t countBefore = kNoneAdded;
    std::vector<std::pair<std::uint32_t, Block>> before;
    std::vector<Block> added;  // while undone, for REDO
  };
  struct Step {
    std::size_t firstAdded = 0;  // model space's size when the step began
    std::size_t endAdded = 0;    // and when it ended
    std::vector<std::pair<std::uint32_t, std::uint32_t>> slots;  // entity, its record before
    std::vector<std::pair<std::uint32_t, bool>> erasures;        // entity, erased before
    std::vector<bool> addedErased;                               // while undone, for REDO
    std::vector<std::pair<EntityKey, std::vector<ExtendedData>>> extendedData;  // before
    TableChanges<Layer> layers;
    TableChanges<Linetype> linetypes;
    TableChanges<TextStyle> styles;
    BlockChanges blocks;
    std::vector<PurgedRecords> purges;                              // in the order they were made
    std::optional<Settings> settings;                               // before, when they changed
    std::vector<std::pair<std::wstring, SavedVariable>> variables;  // before
    bool mark = false;
    bool changedNothing() const;
  };
  template <class T>
  struct Mirror {
    std::vector<T> records;
    void sync(const NameTable<T>& table);
    void close(const NameTable<T>& table, TableChanges<T>& changes);
  };

  void attach();
  void openStep();
  void closeStep();
  // Swaps the step's records with the drawing's: done, it is undone, and
  // undone, done again.
  void apply(Step& step, bool undoing);
  static void applyBlocks(BlockChanges& changes, bool undoing);
  void syncMirrors();

  std::deque<Step> steps_;
  bool open_ = false;  // steps_.back() takes the changes
  std::unordered_set<std::size_t> keptSlots_, keptErasures_, keptData_;
  std::unordered_set<std::wstring> keptVariables_;
  std::vector<Step> redo_;  // as the last UNDO took them back, newest first
  Mirror<Layer> layers_;
  Mirror<Linetype> linetypes_;
  Mirror<TextStyle> styles_;
  std::size_t blockCount_ = 0;
  Settings settings_;
  bool applying_ = false;
  int groupDepth_ = 0;
};

UndoLog& undoLog();

}  // namespace standin::commands

#endif
