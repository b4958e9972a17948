#pragma once
// The edit history: the worksheet as it stood before each change the user made, so that every
// change can be taken back and made again exactly, with no inverse of any command to get wrong.
// A state is kept whole (counts, names, header, footers, macros, day dates and every row), but
// rows that are byte for byte those of the state kept just before are shared, so a change of one
// cell costs a few kilobytes rather than a copy of the whole grid.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>

#include "model/view.h"
#include "model/worksheet.h"

namespace dl {

// The most steps the history keeps, and the most memory its states may take; the oldest steps
// go first when either is exceeded.
constexpr size_t kHistorySteps = 500;
constexpr size_t kHistoryBytes = size_t{32} * 1024 * 1024;

// Where the selector and the view origin stood; undo and redo put them back.
struct ViewPlace {
  int16_t SelectorName = 0;
  int16_t SelectorDay = 0;
  int16_t FirstVisibleName = 0;
  int16_t FirstVisibleDay = 0;
};

enum class HistoryResult {
  Done,
  // There was no step to undo or redo, or a change is being made.
  Nothing,
  // The memory for the state to keep could not be had; the worksheet is as it was.
  OutOfMemory,
};

struct HistoryState;

class EditHistory {
 public:
  explicit EditHistory(size_t maxSteps = kHistorySteps, size_t maxBytes = kHistoryBytes);
  ~EditHistory();
  EditHistory(const EditHistory&) = delete;
  EditHistory& operator=(const EditHistory&) = delete;

  // Says whether the memory for one more kept state may be had; tests make it fail.
  std::function<bool()> memoryAvailable = [] { return true; };

  // Notes the worksheet before a change. Calls nest; only the outermost pair counts.
  void begin(const Worksheet& ws, const View& view);
  // Ends the change begun: when the worksheet now differs from what begin noted, the change
  // becomes a step that undo takes back, and whatever could be redone is dropped. True when a
  // step was added. When begin could not keep the state, every step is forgotten instead, since
  // undo could no longer lead back through this change.
  bool commit(const Worksheet& ws, const View& view);

  bool canUndo() const { return !undo_.empty() && depth_ == 0; }
  bool canRedo() const { return !redo_.empty() && depth_ == 0; }
  // Puts back the worksheet as it stood before the last step, with the selector and the view
  // where they were when the change began; the worksheet is altered unless that is the state
  // last saved.
  HistoryResult undo(Worksheet& ws, View& view);
  // Makes the last step undone again, with the selector and the view where the change left
  // them.
  HistoryResult redo(Worksheet& ws, View& view);

  // Forgets every step: the worksheet in memory was replaced by a new or a loaded one, which
  // is also the state its file holds.
  void reset();
  // The worksheet as it stands now is what its file holds, or a new one: it is no longer
  // altered, and undo and redo know this state again as the saved one. The one place that
  // clears Altered.
  void markSaved(Worksheet& ws) {
    savedState_ = currentState_;
    ws.Altered = false;
  }
  // Whether the worksheet is in the state it had when it was last saved, loaded or made new.
  bool atSavedState() const { return currentState_ == savedState_; }

  // The number of the worksheet's state now: every change, undo, redo and reset gives another,
  // so that a view of the worksheet can tell it is out of date.
  uint64_t stateNumber() const { return currentState_; }
  size_t undoSteps() const { return undo_.size(); }
  size_t redoSteps() const { return redo_.size(); }
  // The memory the kept states take, every shared row counted once.
  size_t bytes() const { return bytes_; }

 private:
  struct Step {
    std::unique_ptr<HistoryState> state;
    // The number of the worksheet state the kept state is.
    uint64_t number = 0;
    ViewPlace before, after;
  };

  std::unique_ptr<HistoryState> keep(const Worksheet& ws, const HistoryState* neighbour);
  void forget();
  void trim();

  size_t maxSteps_;
  size_t maxBytes_;
  size_t bytes_ = 0;
  std::deque<Step> undo_;
  std::deque<Step> redo_;

  int depth_ = 0;
  std::unique_ptr<HistoryState> pending_;
  bool pendingFailed_ = false;
  ViewPlace pendingPlace_;

  // Every state of the worksheet gets a number of its own, so that the saved one is known again
  // when undo or redo comes back to it.
  uint64_t nextState_ = 1;
  uint64_t currentState_ = 0;
  uint64_t savedState_ = 0;
};

// One change as the user sees it: the worksheet is noted when the object is made, and when it
// goes out of scope the change becomes a step of the history if the worksheet differs, and the
// worksheet counts as altered. This is the only way the worksheet becomes altered, so that no
// change can forget to ask "save changes?" later.
class EditStep {
 public:
  EditStep(EditHistory& history, Worksheet& ws, const View& view)
      : history_(history), ws_(ws), view_(view) {
    history_.begin(ws_, view_);
  }
  ~EditStep() {
    if (history_.commit(ws_, view_) || !cancelled_) ws_.Altered = true;
  }
  EditStep(const EditStep&) = delete;
  EditStep& operator=(const EditStep&) = delete;

  // The user backed out or the change could not be made: the worksheet counts as altered only
  // if it differs after all.
  void cancel() { cancelled_ = true; }

 private:
  EditHistory& history_;
  Worksheet& ws_;
  const View& view_;
  bool cancelled_ = false;
};

}  // namespace dl
