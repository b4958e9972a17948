#include "shifts/shift_codes_dialog.h"

#include <algorithm>
#include <vector>

#include "resources/dutyloom/dialogs.h"
#include "resources/dutyloom/ids.h"
#include "resources/dutyloom/strings.h"
#include "shifts/shift_codes.h"

namespace dl {

namespace {

// Room to type past a limit, so that a code too long is told rather than cut.
constexpr int kFieldLimit = 40;

std::string Text(int id) {
  return std::string(res::String(id));
}

// A row of the list: the code, its times as written or "off", its break and its kind.
std::string CodeRow(const ShiftCode& c) {
  std::string row = c.code + ": ";
  row += c.timed ? c.times : Text(res::kCodeRowOff);
  if (c.breakMinutes > 0) {
    std::string pattern = Text(res::kCodeRowBreak);
    size_t at = pattern.find("%d");
    if (at != std::string::npos) pattern.replace(at, 2, std::to_string(c.breakMinutes));
    row += pattern;
  }
  if (c.kind == ShiftKind::Leave) row += Text(res::kCodeRowLeave);
  if (c.kind == ShiftKind::Off && c.timed) row += ", " + Text(res::kCodeRowOff);
  return row;
}

// What the dialog says of the settings file's code lines that did not read.
std::string NotReadText(const std::vector<std::string>& unread) {
  if (unread.empty()) return Text(res::kCodesAllRead);
  std::string text = Text(res::kCodeLinesNotRead);
  for (size_t i = 0; i < unread.size(); ++i) {
    if (i > 0) text += "   ";
    text += unread[i];
  }
  return text;
}

class ShiftCodesEvents : public DialogEvents {
 public:
  ShiftCodesEvents(const ShiftCodesDialogContext& context, ShiftCodeTable table)
      : context_(context),
        before_(table.codes),
        codes_(std::move(table.codes)),
        unread_(std::move(table.unread)) {}

  void onInit(Dialog& d) override {
    for (int id : {res::kCodesCode, res::kCodesTimes, res::kCodesBreak}) {
      d.setTextLimit(id, kFieldLimit);
    }
    d.setText(res::kCodesNotRead, NotReadText(unread_));
    showList(d, codes_.empty() ? -1 : 0);
  }

  void onCommand(Dialog& d, int id) override {
    switch (id) {
      case res::kCodesList:
        showFields(d, d.listSelection(res::kCodesList));
        break;
      case res::kCodesAdd:
        add(d);
        break;
      case res::kCodesChange:
        change(d);
        break;
      case res::kCodesDelete:
        remove(d);
        break;
      case res::kIdOk:
        // The dialog stays open when the file could not take the codes, so that nothing typed
        // is lost.
        if (!WriteShiftCodes(context_.profile, context_.settingsPath, before_, codes_)) {
          ShowAlert(context_.boxes, Text(res::kCodesNotWritten).c_str(),
                    Text(res::kCodesNotWrittenFile).c_str());
          return;
        }
        d.end(1);
        break;
      case res::kIdCancel:
        d.end(0);
        break;
      case res::kCodesHelp:
        context_.help.open(res::kHelpShifts);
        break;
      default:
        break;
    }
  }

 private:
  // Fills the list and selects row (none for -1), with the fields showing that code.
  void showList(Dialog& d, int row) {
    std::vector<std::string> rows;
    rows.reserve(codes_.size());
    for (const ShiftCode& c : codes_) rows.push_back(CodeRow(c));
    d.setListItems(res::kCodesList, rows);
    d.setListSelection(res::kCodesList, row);
    showFields(d, row);
  }

  // Shows code row in the fields; empty fields and a work code for no row.
  void showFields(Dialog& d, int row) {
    const ShiftCode* c = row >= 0 && row < static_cast<int>(codes_.size())
                             ? &codes_[static_cast<size_t>(row)]
                             : nullptr;
    d.setText(res::kCodesCode, c ? c->code : "");
    d.setText(res::kCodesTimes, c ? c->times : "");
    d.setText(res::kCodesBreak,
              c && c->breakMinutes > 0 ? std::to_string(c->breakMinutes) : std::string());
    ShiftKind kind = c ? c->kind : ShiftKind::Work;
    d.setChecked(res::kCodesWork, kind == ShiftKind::Work);
    d.setChecked(res::kCodesLeave, kind == ShiftKind::Leave);
    d.setChecked(res::kCodesOff, kind == ShiftKind::Off);
  }

  // The code the fields make against others; after telling what is wrong and putting the focus
  // on the field at fault, false.
  bool fieldsCode(Dialog& d, const std::vector<ShiftCode>& others, ShiftCode* made) {
    std::string code = d.text(res::kCodesCode);
    std::string times = d.text(res::kCodesTimes);
    ShiftKind kind = d.isChecked(res::kCodesOff)     ? ShiftKind::Off
                     : d.isChecked(res::kCodesLeave) ? ShiftKind::Leave
                                                     : ShiftKind::Work;
    ShiftCodeFault fault = MakeShiftCode(code, times, d.text(res::kCodesBreak), kind, others, made);
    int field = res::kCodesCode;
    std::vector<std::string> lines;
    switch (fault) {
      case ShiftCodeFault::None:
        return true;
      case ShiftCodeFault::CodeEmpty:
        lines = {Text(res::kCodeEmpty)};
        break;
      case ShiftCodeFault::CodeTooLong:
        lines = {Text(res::kCodeTooLong), Text(res::kCodeTooLongLimit)};
        break;
      case ShiftCodeFault::CodeCharacters:
        lines = {Text(res::kCodeCharacters), Text(res::kCodeCharactersAccents),
                 Text(res::kCodeCharactersStart)};
        break;
      case ShiftCodeFault::CodeTaken:
        lines = {code, Text(res::kCodeTaken)};
        break;
      case ShiftCodeFault::TimesMissing:
        field = res::kCodesTimes;
        lines = {Text(res::kCodeNeedsTimes), Text(res::kCodeNeedsTimesExample)};
        break;
      case ShiftCodeFault::TimesUnread:
        field = res::kCodesTimes;
        lines = {times, Text(res::kCodeTimesUnread), Text(res::kCodeTimesExample)};
        break;
      case ShiftCodeFault::BreakUnread:
        field = res::kCodesBreak;
        lines = {Text(res::kCodeBreakUnread), Text(res::kCodeBreakUnreadExample)};
        break;
      case ShiftCodeFault::BreakTooLong:
        field = res::kCodesBreak;
        lines = {Text(res::kCodeBreakTooLong), Text(res::kCodeBreakTooLongShift)};
        break;
    }
    lines.resize(3);
    ShowAlert(context_.boxes, lines[0].c_str(), lines[1].empty() ? nullptr : lines[1].c_str(),
              lines[2].empty() ? nullptr : lines[2].c_str());
    d.setFocus(field);
    d.setSelection(field, 0, static_cast<int>(d.text(field).size()));
    return false;
  }

  // The selected row; after telling that none is, -1.
  int selectedRow(Dialog& d) {
    int row = d.listSelection(res::kCodesList);
    if (row >= 0 && row < static_cast<int>(codes_.size())) return row;
    ShowAlert(context_.boxes, Text(res::kCodeNoneSelected).c_str());
    d.setFocus(res::kCodesList);
    return -1;
  }

  void add(Dialog& d) {
    ShiftCode made;
    if (!fieldsCode(d, codes_, &made)) return;
    codes_.push_back(std::move(made));
    showList(d, static_cast<int>(codes_.size()) - 1);
  }

  void change(Dialog& d) {
    int row = selectedRow(d);
    if (row < 0) return;
    std::vector<ShiftCode> others = codes_;
    others.erase(others.begin() + row);
    ShiftCode made;
    if (!fieldsCode(d, others, &made)) return;
    codes_[static_cast<size_t>(row)] = std::move(made);
    showList(d, row);
  }

  void remove(Dialog& d) {
    int row = selectedRow(d);
    if (row < 0) return;
    codes_.erase(codes_.begin() + row);
    showList(d, std::min(row, static_cast<int>(codes_.size()) - 1));
  }

  const ShiftCodesDialogContext& context_;
  // The codes as the settings file held them, so that only what changed is written.
  std::vector<ShiftCode> before_;
  std::vector<ShiftCode> codes_;
  std::vector<std::string> unread_;
};

}  // namespace

bool EditShiftCodes(const ShiftCodesDialogContext& context) {
  ShiftCodesEvents events(context, ReadShiftCodes(context.profile, context.settingsPath));
  return context.dialogs.runModal(res::ShiftCodesDialog(), events) == 1;
}

}  // namespace dl
