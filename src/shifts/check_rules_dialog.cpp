/*
 * Reads the rules from the settings file, lets the user edit a copy in a modal dialog and writes
 * back the differences. The event handler fills the fields, checks them on OK and ends the dialog
 * with 1 only when every field reads. EditCheckRules then compares the handler's rules with those
 * it read to decide which lines to write.
 */
#include "shifts/check_rules_dialog.h"

#include "resources/dutyloom/dialogs.h"
#include "resources/dutyloom/ids.h"
#include "resources/dutyloom/strings.h"
#include "shifts/roster_check.h"

namespace dl {

namespace {

// A label without its mnemonic mark, as a message names the field.
std::string Unmarked(std::string_view label) {
  std::string out;
  for (char c : label) {
    if (c != '&') out += c;
  }
  return out;
}

// Holds its own copy of the rules but only a reference to the services, which must outlive it.
class CheckRulesEvents : public DialogEvents {
 public:
  CheckRulesEvents(const CheckRulesServices& services, const CheckRules& rules)
      : services_(services), rules_(rules) {}

  const CheckRules& rules() const { return rules_; }

  void onInit(Dialog& d) override {
    // The edit fields have consecutive ids in rule order, so rule r belongs to field kChkFirstEdit
    // + r. Three characters are enough for the largest value, 168.
    for (int r = 0; r < kCheckRuleCount; ++r) {
      d.setTextLimit(res::kChkFirstEdit + r, 3);
      d.setText(res::kChkFirstEdit + r, std::to_string(rules_.values[r]));
    }
    d.setFocus(res::kChkFirstEdit);
  }

  void onCommand(Dialog& d, int id) override {
    switch (id) {
      case res::kIdOk: {
        // The values are gathered in a separate object, so a refused field leaves rules_ as it
        // was.
        CheckRules read;
        for (int r = 0; r < kCheckRuleCount; ++r) {
          int field = res::kChkFirstEdit + r;
          std::string text = d.text(field);
          // An empty text, a non-digit or a number such as 169 gives -1; spaces around a number
          // are accepted.
          read.values[r] = ReadRuleValue(text);
          if (read.values[r] < 0) {
            std::string label = Unmarked(res::CheckRuleLabel(r));
            ShowAlert(services_.boxes, label.c_str(), res::String(res::kCheckRuleRange1).data(),
                      res::String(res::kCheckRuleRange2).data());
            // Selecting the whole text lets typing replace it; returning without end keeps the
            // dialog open at the first bad field.
            d.setFocus(field);
            d.setSelection(field, 0, static_cast<int>(text.size()));
            return;
          }
        }
        rules_ = read;
        d.end(1);
        break;
      }
      case res::kIdCancel:
        d.end(0);
        break;
      case res::kChkHelp:
        services_.help.open(res::kHelpCheckRules);
        break;
      default:
        break;
    }
  }

 private:
  const CheckRulesServices& services_;
  CheckRules rules_;
};

}  // namespace

bool EditCheckRules(const CheckRulesServices& services) {
  ReadRules read = ReadCheckRules(services.profile, services.settingsPath);
  // A rule whose line did not read is written back even when its shown default is kept, so
  // that the file says what the check uses.
  CheckRules before = read.rules;
  // Each unread line has the form key=text, and comparing up to the equals sign keeps a key from
  // matching a longer one. The -1 differs from every value OK accepts, so WriteCheckRules sees a
  // change and writes the rule.
  for (const std::string& line : read.unread) {
    for (int r = 0; r < kCheckRuleCount; ++r) {
      std::string key = std::string(CheckRuleKey(static_cast<CheckRule>(r))) + "=";
      if (line.compare(0, key.size(), key) == 0) before.values[r] = -1;
    }
  }
  CheckRulesEvents events(services, read.rules);
  if (services.dialogs.runModal(res::CheckRulesDialog(), events) != 1) return false;
  // Writing goes on after a failed rule, so some rules may have reached the file even when this
  // reports failure.
  if (!WriteCheckRules(services.profile, services.settingsPath, before, events.rules())) {
    ShowAlert(services.boxes, res::String(res::kCheckRulesNotWritten).data());
    return false;
  }
  return true;
}

}  // namespace dl
