/*
 * Lists how often each assignment occurs for one day or one person in a modal dialog that can step
 * to the others. An open call sets the mode and index in the shared Loading state, obtains the
 * buffers and runs the event handler, wrapped together with an accessible view. Painting the
 * dialog or moving the index bar counts again through ComputeLoading and draws the result; moving
 * the list bar only draws. Handler and view both read the same buffers, which therefore have to
 * outlive them.
 */
#include "loading/loading_dialog.h"

#include <algorithm>
#include <cstdio>
#include <new>
#include <string_view>

#include "display/accessible_dialog.h"
#include "display/accessible_text.h"
#include "display/palette.h"
#include "display/screen_font.h"
#include "loading/loading.h"
#include "model/text.h"
#include "platform/message_boxes.h"
#include "resources/dutyloom/dialogs.h"
#include "resources/dutyloom/ids.h"
#include "resources/dutyloom/strings.h"

namespace dl {

namespace {

constexpr int kVisibleRows = 12;
// Twelve steps of 15 from y 61 end at 241, just inside the frame's lower edge at 242, so neither
// number can grow without moving the frame in paintFace.
constexpr int kRowStep = 15;
// Shorter than the visible list, so a page step keeps at least four rows of the previous view on
// screen.
constexpr int kListPage = 8;

// The dialog's own 8-point font, used for the column heads and the title.
constexpr Font kDialogFont{-11, 400, false, false, "MS Sans Serif"};

constexpr unsigned kBoxText = kTextSingleLine | kTextVCentre | kTextNoPrefix;

// The counts as assistive technology reads them: a table of the assignment texts and how often
// each occurs, under the day or the person counted, which stands beside it as its title.
class LoadingContent : public PaintedContent {
 public:
  LoadingContent(const Worksheet& ws, const Loading& state) : ws_(ws), state_(state) {}
  AccessibleKind kind() const override { return AccessibleKind::Table; }
  std::string tableName() const override {
    return std::string(res::String(res::kAccessibleLoadingList));
  }
  int rowCount() const override { return state_.LoadingEntryCount; }
  int columnCount() const override { return state_.LoadingEntryCount > 0 ? 2 : 0; }
  std::string columnHeader(int column) const override {
    if (column < 0 || column > 1) return {};
    return std::string(
        res::String(column == 0 ? res::kAccessibleLoadingText : res::kAccessibleLoadingCount));
  }
  // The row counts from the start of the whole list, not from the first visible row, so entries
  // scrolled out of view can be read too.
  std::string cellText(int row, int column) const override {
    if (row < 0 || row >= state_.LoadingEntryCount) return {};
    if (column == 1) return std::to_string(state_.LoadingCounts[row]);
    // The texts stand right-aligned in their eleven characters.
    std::string text = AccessibleText({state_.LoadingTexts.get() + row * kCellLength, kCellLength});
    text.erase(0, text.find_first_not_of(' '));
    return text;
  }
  // A row scrolled out of view gets an empty rectangle. With LoadingListTop 8, row 10 has k = 2
  // and its top at 63 + 30 = 93. The boxes have to match those filled in paintContents.
  Rect cellRect(int row, int column) const override {
    int k = row - state_.LoadingListTop;
    if (k < 0 || k >= kVisibleRows || column < 0 || column > 1) return {};
    int top = 63 + kRowStep * k;
    return column == 0 ? Rect{24, top, 137, top + 14} : Rect{144, top, 173, top + 14};
  }
  int elementCount() const override { return 1; }
  AccessibleElement element(int) const override {
    AccessibleElement e;
    std::string_view title =
        state_.LoadingByPerson
            ? std::string_view(ws_.nameEntry(state_.LoadingIndex) + 1, kCellLength)
            : std::string_view(ws_.dayDate(state_.LoadingIndex), kCellLength);
    e.name = e.value = AccessibleText(title);
    e.rect = {24, 18, 173, 35};
    return e;
  }

 private:
  const Worksheet& ws_;
  const Loading& state_;
};

class LoadingDialogEvents : public DialogEvents {
 public:
  explicit LoadingDialogEvents(const LoadingDialogContext& context)
      : context_(context), ws_(context.ws), state_(context.loading) {}

  void onInit(Dialog& d) override {
    bool byPerson = state_.LoadingByPerson;
    d.setCaption(res::String(byPerson ? res::kLoadingByPersonTitle : res::kLoadingByDayTitle));
    // The bar walks the dimension that is not counted: names when one person's days are counted,
    // days otherwise. Its upper end is the count itself, one past the last index, which nextIndex
    // clamps.
    d.setScrollRange(res::kLoadingIndexBar, 0, byPerson ? ws_.NameCount : ws_.DayCount);
  }

  // The first paint is what fills the list, since the dialog opens with no entries counted. A
  // later paint counts again as well and so puts a scrolled list back to its top.
  void onPaint(Dialog& d) override {
    std::unique_ptr<Canvas> c = d.canvas();
    paintFace(*c);
    recompute(d);
    paintContents(d, *c);
  }

  void onCommand(Dialog& d, int id) override {
    if (id == res::kIdCancel) {
      d.end(0);
    } else if (id == res::kLoadingHelp) {
      context_.help.open(res::kHelpLoading);
    }
  }

  void onScroll(Dialog& d, int id, ScrollCode code, int position) override {
    if (id == res::kLoadingIndexBar) {
      ScrollCode& last = state_.LastIndexScrollCode[state_.LoadingByPerson ? 1 : 0];
      // The remembered code has to be read before remember overwrites it, or an end message would
      // find only itself and no click would move. From index 4, LineDown leaves next at 4 and the
      // EndScroll after it makes it 5, if there is such an index.
      int next = nextIndex(act(code, last, position, lastIndexPosition_));
      remember(code, position, last, lastIndexPosition_);
      // The EndScroll that follows a ThumbPosition names the place already taken, so it ends here
      // without a second count.
      if (next != state_.LoadingIndex) {
        state_.LoadingIndex = static_cast<int16_t>(next);
        std::unique_ptr<Canvas> c = d.canvas();
        recompute(d);
        paintContents(d, *c);
      }
    } else if (id == res::kLoadingListBar) {
      ScrollCode& last = state_.LastListScrollCode;
      int next = nextListTop(act(code, last, position, lastListPosition_));
      remember(code, position, last, lastListPosition_);
      // A list move leaves the entries as they are, so they are drawn again without counting.
      if (next != state_.LoadingListTop) {
        state_.LoadingListTop = static_cast<int16_t>(next);
        std::unique_ptr<Canvas> c = d.canvas();
        paintContents(d, *c);
      }
    }
  }

 private:
  // What a scroll message asks for.
  struct Step {
    ScrollCode code;
    int position;
  };

  // An end-of-scroll message carries out the code the bar sent before it, so a click moves one
  // step on release and a held button does not repeat. The remembered thumb position goes with
  // its code, so the end of a drag acts at the dropped place rather than at the end message's
  // own position. Any other message only has its code remembered; the step it returns names no
  // move.
  static Step act(ScrollCode code, ScrollCode last, int position, int lastPosition) {
    if (code == ScrollCode::EndScroll) return {last, lastPosition};
    if (code == ScrollCode::ThumbPosition) return {code, position};
    return {ScrollCode::EndScroll, 0};
  }

  // Storing the end message too makes each step happen once: a second EndScroll in a row finds
  // EndScroll here and moves nothing.
  static void remember(ScrollCode code, int position, ScrollCode& last, int& lastPosition) {
    last = code;
    lastPosition = position;
  }

  int nextIndex(Step step) const {
    bool byPerson = state_.LoadingByPerson;
    int m = byPerson ? ws_.NameCount : ws_.DayCount;
    // A page is a week of days or 16 names.
    int page = byPerson ? 16 : 7;
    int index = state_.LoadingIndex;
    switch (step.code) {
      case ScrollCode::LineUp:
        return index > 0 ? index - 1 : index;
      case ScrollCode::LineDown:
        return index < m - 1 ? index + 1 : index;
      case ScrollCode::PageUp:
        return index > page ? index - page : index > 0 ? 0 : index;
      case ScrollCode::PageDown:
        // With 28 days, a page down from 19 gives 26; from 22 it would pass the end and stops at
        // 27.
        return index < m - 1 - page ? index + page : index < m - 1 ? m - 1 : index;
      case ScrollCode::ThumbPosition:
        // The inner max keeps the upper bound from falling below 0 when there is nothing to step
        // through, as std::clamp requires.
        return std::clamp(step.position, 0, std::max(0, m - 1));
      // Home and End on the focused bar go to the first and the last day or person.
      case ScrollCode::Top:
        return 0;
      case ScrollCode::Bottom:
        return std::max(0, m - 1);
      default:
        return index;
    }
  }

  int nextListTop(Step step) const {
    // The last top that still fills the list: 20 entries allow tops 0 to 8, and 12 or fewer allow
    // only 0.
    int last = std::max(0, state_.LoadingEntryCount - kVisibleRows);
    int top = state_.LoadingListTop;
    switch (step.code) {
      case ScrollCode::LineUp:
        return top > 0 ? top - 1 : top;
      case ScrollCode::LineDown:
        return top < last ? top + 1 : top;
      case ScrollCode::PageUp:
        return top > kListPage ? top - kListPage : top > 0 ? 0 : top;
      case ScrollCode::PageDown:
        // With 30 entries last is 18, so pages down from 0 go to 8, 16 and then 18.
        return top < last - kListPage ? top + kListPage : top < last ? last : top;
      case ScrollCode::ThumbPosition:
        return std::clamp(step.position, 0, last);
      case ScrollCode::Top:
        return 0;
      case ScrollCode::Bottom:
        return last;
      default:
        return top;
    }
  }

  // The panel, the row grooves, the frame and the column heads.
  void paintFace(Canvas& c) {
    c.setPen(Pen{PenStyle::Solid, 1, kBlack});
    c.setBrush(Brush::solid(palette::kLightGrey));
    c.rectangle({10, 10, 186, 247});

    for (int k = 0; k < kVisibleRows; ++k) {
      int y = 61 + kRowStep * k;
      c.setPen(Pen{PenStyle::Solid, 1, palette::kMidGrey});
      Line(c, 20, y, 176, y);
      c.setPen(Pen{PenStyle::Solid, 1, kWhite});
      Line(c, 20, y + 1, 176, y + 1);
    }

    c.setPen(Pen{PenStyle::Solid, 2, palette::kDarkBlue});
    // The frame is drawn over the finished grooves, so it needs an empty brush to leave them
    // visible.
    c.setBrush(Brush::none());
    c.rectangle({20, 15, 176, 242});
    Line(c, 20, 37, 176, 37);
    Line(c, 20, 60, 176, 60);
    Line(c, 140, 37, 140, 242);

    c.setFont(kDialogFont);
    c.setTextColour(kBlack);
    c.setBackgroundColour(palette::kLightGrey);
    c.setBackgroundOpaque(true);
    c.drawText({24, 40, 136, 57}, "Assignment", kTextRight | kBoxText);
    c.drawText({144, 40, 172, 57}, "No.", kTextCentre | kBoxText);
  }

  // Counts the current day or person afresh and returns the list to its top.
  void recompute(Dialog& d) {
    // The number of cells counted depends on the mode and not on the index, so buffers obtained
    // once at opening fit every day or person stepped to.
    state_.LoadingEntryCount = static_cast<int16_t>(
        ComputeLoading(ws_, context_.memory, state_.LoadingByPerson, state_.LoadingIndex,
                       state_.LoadingTexts.get(), state_.LoadingCounts.get()));
    state_.LoadingListTop = 0;
    d.setScrollRange(res::kLoadingListBar, 0, state_.LoadingEntryCount);
  }

  // The title box, the twelve list rows from LoadingListTop and both thumbs.
  void paintContents(Dialog& d, Canvas& c) {
    std::string_view title =
        state_.LoadingByPerson
            ? std::string_view(ws_.nameEntry(state_.LoadingIndex) + 1, kCellLength)
            : std::string_view(ws_.dayDate(state_.LoadingIndex), kCellLength);
    FillBox(c, {24, 18, 173, 35}, palette::kLightGrey);
    c.setFont(kDialogFont);
    c.setTextColour(kBlack);
    c.setBackgroundColour(palette::kLightGrey);
    c.setBackgroundOpaque(true);
    c.drawText({24, 18, 172, 34}, title, kTextCentre | kBoxText);

    for (int k = 0; k < kVisibleRows; ++k) {
      int top = 63 + kRowStep * k;
      // Both boxes are cleared before the test for an entry, so old text goes when a list gets
      // shorter: with 5 entries, rows 5 to 11 come out blank.
      FillBox(c, {24, top, 137, top + 14}, palette::kLightGrey);
      FillBox(c, {144, top, 173, top + 14}, palette::kLightGrey);
      int entry = state_.LoadingListTop + k;
      if (entry >= state_.LoadingEntryCount) continue;
      c.setFont(ScreenFont);
      c.setTextColour(kBlack);
      c.setBackgroundColour(palette::kLightGrey);
      c.setBackgroundOpaque(true);
      c.drawText({24, top, 136, top + 13},
                 std::string_view(state_.LoadingTexts.get() + entry * kCellLength, kCellLength),
                 kTextRight | kBoxText);
      // The counts are 16-bit, so even -32768 with its terminator takes 7 of the 8 characters.
      char count[8];
      std::snprintf(count, sizeof count, "%d", state_.LoadingCounts[entry]);
      c.drawText({144, top, 172, top + 13}, count, kTextCentre | kBoxText);
    }

    // Setting the thumbs from the state shows the clamped place rather than the one where a thumb
    // was dropped.
    d.setScrollPosition(res::kLoadingIndexBar, state_.LoadingIndex);
    d.setScrollPosition(res::kLoadingListBar, state_.LoadingListTop);
  }

  const LoadingDialogContext& context_;
  const Worksheet& ws_;
  Loading& state_;
  // These positions start at 0 with each new handler, while the codes they belong to stay in
  // Loading and are reset by RunLoadingDialog.
  int lastIndexPosition_ = 0;
  int lastListPosition_ = 0;
};

// Obtains the two buffers for m cells, runs the dialog and releases them.
void RunLoadingDialog(const LoadingDialogContext& context, bool byPerson, int index, int m) {
  Loading& state = context.loading;
  state.LoadingByPerson = byPerson;
  state.LoadingIndex = static_cast<int16_t>(index);
  state.LoadingListTop = 0;
  state.LoadingEntryCount = 0;
  // Clearing the codes keeps an end message that arrives first from replaying a step left from an
  // earlier opening. The bool serves as index 0 or 1.
  state.LastIndexScrollCode[byPerson] = ScrollCode::EndScroll;
  state.LastListScrollCode = ScrollCode::EndScroll;
  size_t entries = static_cast<size_t>(m);
  if (context.memory.available(kMemoryWorkArea)) {
    // Each of the m cells may hold a different text, so m = 100 takes 2 x 100 x 11 = 2200
    // characters. With nothrow a failure leaves a null pointer, tested below, instead of throwing.
    state.LoadingTexts.reset(new (std::nothrow) char[2 * entries * kCellLength]);
  }
  if (state.LoadingTexts && context.memory.available(kMemoryWorkArea)) {
    state.LoadingCounts.reset(new (std::nothrow) int16_t[entries]);
  }
  if (state.LoadingTexts && state.LoadingCounts) {
    LoadingDialogEvents events(context);
    LoadingContent content(context.ws, state);
    AccessibleDialogEvents told(events, content);
    context.dialogs.runModal(res::LoadingDialog(), told);
  } else {
    ShowAlert(context.boxes, res::String(res::kUnableToAllocateMemory).data());
  }
  // Both outcomes come through here, so texts obtained without counts are released too. The
  // handler and the view have gone out of scope by now, and nothing of theirs still points into
  // the buffers.
  state.LoadingTexts.reset();
  state.LoadingCounts.reset();
  state.LoadingEntryCount = 0;
}

}  // namespace

// The size passed has to agree with the m that ComputeLoading derives from the mode: names for a
// day, days for a person.
void OpenLoadingByDay(const LoadingDialogContext& context, int day) {
  RunLoadingDialog(context, false, day, context.ws.NameCount);
}

void OpenLoadingByPerson(const LoadingDialogContext& context, int name) {
  RunLoadingDialog(context, true, name, context.ws.DayCount);
}

}  // namespace dl
