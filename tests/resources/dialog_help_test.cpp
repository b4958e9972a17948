// F1 in a dialog presses the Help its template names; these tests hold every template to naming
// the Help it shows, so that a dialog given a Help button cannot leave F1 opening the main help.
#include <gtest/gtest.h>

#include <string>

#include "resources/dutyloom/dialogs.h"
#include "resources/dutyloom/ids.h"
#include "resources/setup/dialogs.h"

namespace dl::test {
namespace {

// A control's or menu item's text without its mnemonic mark.
std::string Plain(std::string_view text) {
  std::string plain;
  for (char c : text) {
    if (c != '&') plain += c;
  }
  return plain;
}

// The id of the push button or menu item called Help, 0 when there is none.
int HelpShown(const DialogTemplate& t) {
  for (const ControlTemplate& c : t.controls) {
    bool button = c.kind == ControlKind::PushButton || c.kind == ControlKind::DefaultPushButton;
    if (button && Plain(c.text) == "Help") return c.id;
  }
  if (t.menu) {
    for (const MenuItem& item : t.menu->items) {
      if (Plain(item.text) == "Help" && item.children.empty()) return item.id;
    }
  }
  return 0;
}

TEST(DialogHelp, EveryTemplateNamesTheHelpItShowsForF1) {
  struct Case {
    const DialogTemplate& dialog;
    int page;  // the page F1 opens without a Help; 0 for the main help
  };
  const Case cases[] = {
      {res::AboutDialog(), 0},
      {res::ConfigDialog(), 0},
      {res::LoadingDialog(), 0},
      {res::FormatDialog(), 0},
      {res::CalendarDialog(), 0},
      {res::MacroDialog(), 0},
      {res::PersonnelDialog(), 0},
      {res::GeneralInputDialog(), 0},
      {res::FileInfoDialog(), 0},
      {res::WeeksToPrintDialog(), 0},
      {res::CancelPrintDialog(), 0},
      {res::ShiftCodesDialog(), 0},
      {res::CheckRulesDialog(), 0},
      {res::HoursWindow(), res::kHelpShifts},
      {res::CheckRosterWindow(), 0},
      {res::PublishDialog(), 0},
      {res::setup::DirOrFolderDialog(), 0},
  };
  int withHelp = 0;
  for (const Case& c : cases) {
    const DialogTemplate& t = c.dialog;
    EXPECT_EQ(t.helpCommand, HelpShown(t)) << t.name;
    EXPECT_EQ(t.helpPage, c.page) << t.name;
    if (t.helpCommand) ++withHelp;
  }
  // The personnel list's Help is a menu item, the others are buttons.
  EXPECT_EQ(res::PersonnelDialog().helpCommand, res::kPersonnelHelp);
  EXPECT_EQ(withHelp, 10) << "a Help was lost or found where there is none";
}

}  // namespace
}  // namespace dl::test
