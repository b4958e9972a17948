/*
 * Keeps whole copies of the worksheet as it stood around each change and moves them between two
 * stacks. begin has keep copy the state; commit compares it with the worksheet and pushes it on
 * undo_ only when something differs. undo and redo first keep the present state for the opposite
 * stack, then copy the stored one back. Kept rows and states add their sizes to bytes_ through a
 * reference, and trim reads it to drop the oldest steps. State numbers travel with the steps, so
 * coming back to the saved state clears Altered.
 */
#include "model/edit_history.h"

#include <cstring>
#include <new>
#include <unordered_map>
#include <utility>
#include <vector>

namespace dl {

namespace {

// What the heap takes for a piece beyond its own size (its header and the shared row's count
// block), so that the bound holds for the memory really used.
constexpr size_t kAllocationOverhead = 48;

// 64-bit FNV-1a over the row's bytes. Equal hashes only suggest equal rows; holds still compares
// the bytes.
uint64_t RowHash(const char* bytes, size_t size) {
  uint64_t h = 14695981039346656037ull;
  for (size_t i = 0; i < size; ++i) {
    h ^= static_cast<unsigned char>(bytes[i]);
    h *= 1099511628211ull;
  }
  return h;
}

ViewPlace PlaceOf(const View& v) {
  return {v.SelectorName, v.SelectorDay, v.FirstVisibleName, v.FirstVisibleDay};
}

void PutPlace(View& v, const ViewPlace& p) {
  v.SelectorName = p.SelectorName;
  v.SelectorDay = p.SelectorDay;
  v.FirstVisibleName = p.FirstVisibleName;
  v.FirstVisibleDay = p.FirstVisibleDay;
}

}  // namespace

// The cells of one name as a state holds them; states share a row whose bytes are the same.
// Each row adds its size to the history's count while it lives.
struct KeptRow {
  KeptRow(const char* source, size_t size, uint64_t hash, size_t& counter)
      : bytes(new char[size]), size(size), hash(hash), counter(counter) {
    std::memcpy(bytes.get(), source, size);
    counter += footprint();
  }
  ~KeptRow() { counter -= footprint(); }
  KeptRow(const KeptRow&) = delete;
  KeptRow& operator=(const KeptRow&) = delete;

  // Two heap pieces are counted: the cell bytes and the row object with its count block. A 35-day
  // row adds 385 bytes of cells, 96 of overhead and the object's own size.
  size_t footprint() const { return sizeof(KeptRow) + size + 2 * kAllocationOverhead; }

  bool holds(const char* row, size_t rowSize, uint64_t rowHash) const {
    return size == rowSize && hash == rowHash && std::memcmp(bytes.get(), row, size) == 0;
  }

  std::unique_ptr<char[]> bytes;
  size_t size;
  uint64_t hash;
  // Refers to the history's bytes_, so the row must be gone before the history is.
  size_t& counter;
};

// Everything of the worksheet that a change can touch, as it stood at one moment.
struct HistoryState {
  explicit HistoryState(size_t& counter) : counter(counter) {
    count(sizeof(HistoryState) + kAllocationOverhead);
  }
  ~HistoryState() { counter -= counted; }
  HistoryState(const HistoryState&) = delete;
  HistoryState& operator=(const HistoryState&) = delete;

  void count(size_t n) {
    counter += n;
    counted += n;
  }

  int16_t NameCount = 0;
  int16_t WeekCount = 0;
  int16_t DayCount = 0;
  int16_t FieldSize = 0;
  NameListTable names;
  HeaderBlock header;
  FooterBlock footers;
  MacroTable macros;
  DayDateTable dayDates;
  std::vector<std::shared_ptr<const KeptRow>> rows;

  size_t& counter;
  size_t counted = 0;
};

namespace {

size_t RowSize(int16_t dayCount) {
  return static_cast<size_t>(dayCount) * kCellLength;
}

bool Matches(const HistoryState& s, const Worksheet& ws) {
  if (s.NameCount != ws.NameCount || s.WeekCount != ws.WeekCount || s.DayCount != ws.DayCount ||
      s.FieldSize != ws.FieldSize || s.names != *ws.NameList || s.header != *ws.Header ||
      s.footers != *ws.Footers || s.macros != *ws.Macros || s.dayDates != *ws.DayDates) {
    return false;
  }
  // The counts are known to be equal by now, so s.rows has an entry for each i and both rows are
  // size bytes long.
  const size_t size = RowSize(ws.DayCount);
  for (int i = 0; i < ws.NameCount; ++i) {
    if (std::memcmp(s.rows[i]->bytes.get(), ws.row(i), size) != 0) return false;
  }
  return true;
}

// Gives the worksheet the kept state. Every row is obtained before anything is changed, so
// that a failure leaves the worksheet as it was; false then.
bool Restore(const HistoryState& s, Worksheet& ws) {
  const size_t size = RowSize(s.DayCount);
  std::vector<std::unique_ptr<char[]>> rows;
  try {
    rows.reserve(static_cast<size_t>(s.NameCount));
  } catch (const std::bad_alloc&) {
    return false;
  }
  for (int i = 0; i < s.NameCount; ++i) {
    std::unique_ptr<char[]> row(new (std::nothrow) char[size]);
    if (!row) return false;
    std::memcpy(row.get(), s.rows[i]->bytes.get(), size);
    rows.push_back(std::move(row));
  }
  // From here on nothing allocates. The tables are overwritten in place, so the pointers in
  // MacroSlots stay valid.
  ws.NameCount = s.NameCount;
  ws.WeekCount = s.WeekCount;
  ws.DayCount = s.DayCount;
  ws.FieldSize = s.FieldSize;
  *ws.NameList = s.names;
  *ws.Header = s.header;
  *ws.Footers = s.footers;
  *ws.Macros = s.macros;
  *ws.DayDates = s.dayDates;
  RowTable& table = *ws.Rows;
  for (int i = 0; i < kMaxNames; ++i) {
    table[i] = i < s.NameCount ? std::move(rows[i]) : nullptr;
  }
  return true;
}

}  // namespace

EditHistory::EditHistory(size_t maxSteps, size_t maxBytes)
    : maxSteps_(maxSteps), maxBytes_(maxBytes) {}

EditHistory::~EditHistory() {
  // The states count themselves out of bytes_ as they go, so they go before it does.
  pending_.reset();
  undo_.clear();
  redo_.clear();
}

// Copies the worksheet into a new state, sharing with neighbour the rows it already holds. Null
// when memory runs out; a half-built state then takes its count back out of bytes_ as it is
// destroyed.
std::unique_ptr<HistoryState> EditHistory::keep(const Worksheet& ws,
                                                const HistoryState* neighbour) {
  if (!memoryAvailable()) return nullptr;
  try {
    auto s = std::make_unique<HistoryState>(bytes_);
    s->NameCount = ws.NameCount;
    s->WeekCount = ws.WeekCount;
    s->DayCount = ws.DayCount;
    s->FieldSize = ws.FieldSize;
    s->names = *ws.NameList;
    s->header = *ws.Header;
    s->footers = *ws.Footers;
    s->macros = *ws.Macros;
    s->dayDates = *ws.DayDates;
    s->rows.reserve(static_cast<size_t>(ws.NameCount));
    s->count(s->rows.capacity() * sizeof(s->rows[0]) + kAllocationOverhead);

    // A row is looked for at its own position in the neighbouring state first, then, since
    // inserting, deleting and exchanging names move rows, anywhere in it.
    std::unordered_map<uint64_t, const std::shared_ptr<const KeptRow>*> byHash;
    bool indexed = false;
    const size_t size = RowSize(ws.DayCount);
    for (int i = 0; i < ws.NameCount; ++i) {
      const char* row = ws.row(i);
      const uint64_t hash = RowHash(row, size);
      std::shared_ptr<const KeptRow> shared;
      if (neighbour) {
        if (static_cast<size_t>(i) < neighbour->rows.size() &&
            neighbour->rows[i]->holds(row, size, hash)) {
          shared = neighbour->rows[i];
        } else {
          if (!indexed) {
            // Built once, at the first row that is not at its old position. The map points into
            // neighbour's row list, which stays unchanged during the loop. Of several rows with
            // one hash the first is kept; should its bytes differ, the row is simply copied anew.
            for (const auto& r : neighbour->rows) byHash.emplace(r->hash, &r);
            indexed = true;
          }
          auto it = byHash.find(hash);
          if (it != byHash.end() && (*it->second)->holds(row, size, hash)) shared = *it->second;
        }
      }
      if (!shared) shared = std::make_shared<const KeptRow>(row, size, hash, bytes_);
      s->rows.push_back(std::move(shared));
    }
    return s;
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

void EditHistory::begin(const Worksheet& ws, const View& view) {
  if (depth_++ > 0) return;
  pendingPlace_ = PlaceOf(view);
  // The top of either stack is one change away from the present worksheet, so it is the likeliest
  // to share rows with it.
  const HistoryState* neighbour = !undo_.empty()   ? undo_.back().state.get()
                                  : !redo_.empty() ? redo_.back().state.get()
                                                   : nullptr;
  pending_ = keep(ws, neighbour);
  pendingFailed_ = !pending_;
}

bool EditHistory::commit(const Worksheet& ws, const View& view) {
  if (depth_ == 0 || --depth_ > 0) return false;
  std::unique_ptr<HistoryState> before = std::move(pending_);
  if (pendingFailed_) {
    // Without the state before this change no step could lead back past it.
    pendingFailed_ = false;
    forget();
    // Nothing is left to compare with, so the worksheet gets a new number and no longer counts as
    // the saved state.
    currentState_ = nextState_++;
    return false;
  }
  // An unchanged worksheet keeps its number and its redo steps.
  if (Matches(*before, ws)) return false;
  try {
    // The step stores the number of the state before the change. From state 0, the first change
    // stores 0 and the worksheet becomes 1; undo then brings 0 back, which equals savedState_ if
    // no save came between.
    undo_.push_back(Step{std::move(before), currentState_, pendingPlace_, PlaceOf(view)});
  } catch (const std::bad_alloc&) {
    forget();
    currentState_ = nextState_++;
    return false;
  }
  currentState_ = nextState_++;
  redo_.clear();
  trim();
  return true;
}

HistoryResult EditHistory::undo(Worksheet& ws, View& view) {
  if (!canUndo()) return HistoryResult::Nothing;
  Step& last = undo_.back();
  // The present state is kept before anything is touched, so a failure leaves the worksheet and
  // the steps alone. last stays valid because only redo_ grows.
  std::unique_ptr<HistoryState> now = keep(ws, last.state.get());
  if (!now) return HistoryResult::OutOfMemory;
  try {
    redo_.push_back(Step{std::move(now), currentState_, last.before, last.after});
  } catch (const std::bad_alloc&) {
    return HistoryResult::OutOfMemory;
  }
  if (!Restore(*last.state, ws)) {
    redo_.pop_back();
    return HistoryResult::OutOfMemory;
  }
  currentState_ = last.number;
  PutPlace(view, last.before);
  // last refers into undo_, so its number and place are read before it is removed.
  undo_.pop_back();
  ws.Altered = !atSavedState();
  return HistoryResult::Done;
}

// The same exchange as in undo with the stacks swapped: the present state goes to undo_ under its
// own number, and the view takes the place noted at commit.
HistoryResult EditHistory::redo(Worksheet& ws, View& view) {
  if (!canRedo()) return HistoryResult::Nothing;
  Step& next = redo_.back();
  std::unique_ptr<HistoryState> now = keep(ws, next.state.get());
  if (!now) return HistoryResult::OutOfMemory;
  try {
    undo_.push_back(Step{std::move(now), currentState_, next.before, next.after});
  } catch (const std::bad_alloc&) {
    return HistoryResult::OutOfMemory;
  }
  if (!Restore(*next.state, ws)) {
    undo_.pop_back();
    return HistoryResult::OutOfMemory;
  }
  currentState_ = next.number;
  PutPlace(view, next.after);
  redo_.pop_back();
  ws.Altered = !atSavedState();
  return HistoryResult::Done;
}

void EditHistory::reset() {
  forget();
  // nextState_ only grows, so the new number matches no earlier state.
  currentState_ = nextState_++;
  savedState_ = currentState_;
}

void EditHistory::forget() {
  undo_.clear();
  redo_.clear();
}

// Dropping a step frees only the rows that no other state shares, so several steps may go before
// bytes_ fits. A newest state that alone exceeds maxBytes_ goes too, leaving undo_ empty.
void EditHistory::trim() {
  while (undo_.size() > maxSteps_) undo_.pop_front();
  while (bytes_ > maxBytes_ && !undo_.empty()) undo_.pop_front();
}

}  // namespace dl
