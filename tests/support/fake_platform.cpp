/*
 * Stands in for the user and the surroundings of the program. Calls from the program change plain
 * fields that a test reads, while click, choose and activate change a control and then call the
 * dialog's event handler. Modal dialogs, message boxes and file choosers each take the front entry
 * of a queue filled beforehand, and fall back to a fixed reply when it is empty. The profile keeps
 * its values in one sorted map under joined keys. StartedApp builds an App on these fakes, which
 * are declared before it and so outlive it.
 */
#include "support/fake_platform.h"

#include <algorithm>
#include <cctype>

#include "shell/worksheet_stages.h"

namespace dl::test {

std::unique_ptr<Canvas> FakeWindow::canvas() {
  if (canvasFactory) return canvasFactory();
  return std::make_unique<RecordingCanvas>(drawLog);
}

void FakeWindow::setScrollRange(ScrollBar bar, int minimum, int maximum, bool) {
  ScrollState& s = bar == ScrollBar::Horizontal ? horizontal : vertical;
  s.minimum = minimum;
  s.maximum = maximum;
  // std::clamp needs a lower bound no greater than the upper. A range of 5 to 2 is therefore
  // treated as 5 to 5 and puts the position at 5, while the stored maximum stays 2.
  s.position = std::clamp(s.position, minimum, std::max(minimum, maximum));
}

void FakeWindow::setScrollPosition(ScrollBar bar, int position, bool) {
  ScrollState& s = bar == ScrollBar::Horizontal ? horizontal : vertical;
  s.position = std::clamp(position, s.minimum, std::max(s.minimum, s.maximum));
}

void FakeWindow::destroy() {
  if (destroyed) return;
  // Set before the handler runs, so a destroy called from onDestroy returns at once and the event
  // is sent only once.
  destroyed = true;
  if (sink) sink->onDestroy();
}

// Keeps a reference to the template, which must outlive the dialog.
FakeDialog::FakeDialog(const DialogTemplate& t) : tmpl(t), caption(t.caption) {
  int group = 0;
  for (const ControlTemplate& c : t.controls) {
    // Starters at the first and third of four controls give groups 1, 1, 2, 2. Controls ahead of
    // the first starter share group 0.
    if (c.startsGroup) ++group;
    FakeControl& fc = controls[c.id];
    fc.kind = c.kind;
    fc.text = std::string(c.text);
    fc.group = group;
    fc.upperCase = c.upperCase;
    fc.readOnly = c.readOnly;
    // Turns position and size into edges: 30 by 8 at (10, 20) becomes {10, 20, 40, 28}.
    fc.geometry = {c.x, c.y, c.x + c.width, c.y + c.height};
  }
}

// An id the template lacks gets a new default control instead of an error, so a mistyped id reads
// as empty text.
FakeControl& FakeDialog::control(int id) {
  return controls[id];
}

void FakeDialog::setText(int id, std::string_view text) {
  FakeControl& c = control(id);
  c.text = std::string(text);
  // A limit of 0 means none. Only edit fields are cut here, and neither upperCase nor readOnly
  // affects text the program sets.
  if (c.kind == ControlKind::Edit && c.limit > 0 && c.text.size() > static_cast<size_t>(c.limit)) {
    c.text.resize(static_cast<size_t>(c.limit));
  }
}

void FakeDialog::setChecked(int id, bool checked) {
  control(id).checked = checked;
}

void FakeDialog::setSelection(int id, int start, int end) {
  control(id).selectionStart = start;
  control(id).selectionEnd = end;
}

void FakeDialog::setScrollRange(int id, int minimum, int maximum) {
  control(id).scrollMin = minimum;
  control(id).scrollMax = maximum;
}

std::unique_ptr<Canvas> FakeDialog::canvas() {
  if (canvasFactory) return canvasFactory();
  return std::make_unique<RecordingCanvas>(drawLog);
}

void FakeDialog::repaintAll() {
  ++paints;
  if (events) events->onPaint(*this);
}

void FakeDialog::click(int id) {
  FakeControl& c = control(id);
  if (c.kind == ControlKind::RadioButton) {
    // The loop clears the clicked button as well, so it must be checked afterwards.
    for (auto& [otherId, other] : controls) {
      if (other.kind == ControlKind::RadioButton && other.group == c.group) other.checked = false;
    }
    c.checked = true;
  } else if (c.kind == ControlKind::CheckBox) {
    c.checked = !c.checked;
  }
  // Sent last, so that the handler already sees the new state.
  if (events) events->onCommand(*this, id);
}

void FakeDialog::setListItems(int id, const std::vector<std::string>& items) {
  control(id).items = items;
  // New rows drop the old grey marks and the selection, and no event is sent.
  control(id).greyed.assign(items.size(), false);
  control(id).selected = -1;
}

void FakeDialog::choose(int id, int row) {
  control(id).selected = row;
  if (events) events->onCommand(*this, id);
}

void FakeDialog::activate(int id, int row) {
  choose(id, row);
  if (events) events->onListActivate(*this, id);
}

void FakeDialog::setListRowGreyed(int id, int index, bool greyed) {
  FakeControl& c = control(id);
  if (index < 0 || static_cast<size_t>(index) >= c.items.size()) return;
  c.greyed.resize(c.items.size());
  c.greyed[static_cast<size_t>(index)] = greyed;
}

// Sends no event, unlike click and choose; a script that needs the handler to hear of the edit
// must call it.
void FakeDialog::type(int id, std::string_view text) {
  FakeControl& c = control(id);
  if (c.readOnly) return;
  c.text = std::string(text);
  if (c.limit > 0 && c.text.size() > static_cast<size_t>(c.limit)) {
    c.text.resize(static_cast<size_t>(c.limit));
  }
  if (c.upperCase) {
    // The cast to unsigned char matters because std::toupper is undefined for negative values
    // other than EOF.
    for (char& ch : c.text) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  }
}

namespace {

// A fake dialog that tells its host when it closes, so that the host lists only open ones.
class TrackedDialog : public FakeDialog {
 public:
  TrackedDialog(const DialogTemplate& t, std::vector<FakeDialog*>& open)
      : FakeDialog(t), open_(open) {
    open_.push_back(this);
  }
  // Reaches into the host's list, so the host must outlive each modeless dialog it hands out.
  ~TrackedDialog() override { std::erase(open_, this); }

 private:
  std::vector<FakeDialog*>& open_;
};

}  // namespace

int FakeDialogHost::runModal(const DialogTemplate& dialog, DialogEvents& events) {
  shown.emplace_back(dialog.name);
  // Lives only for this call, so a script must not keep a pointer to it.
  FakeDialog d(dialog);
  d.events = &events;
  if (scripts.empty()) {
    events.onInit(d);
    // onInit may end the dialog itself; only if it did not is command 2 sent, and 2 is also the
    // result when that leaves the dialog open.
    if (!d.ended) events.onCommand(d, 2);
    return d.ended ? d.result : 2;
  }
  // Taken off the queue before it runs, so a dialog opened from inside the script gets the next
  // one. The script must call onInit itself, and -1 comes back if it never ends the dialog.
  Script script = std::move(scripts.front());
  scripts.pop_front();
  script(d, events);
  return d.ended ? d.result : -1;
}

std::unique_ptr<Dialog> FakeDialogHost::openModeless(const DialogTemplate& dialog,
                                                     DialogEvents& events) {
  shown.emplace_back(dialog.name);
  auto d = std::make_unique<TrackedDialog>(dialog, modeless);
  d->events = &events;
  events.onInit(*d);
  return d;
}

std::unique_ptr<FloatingDialog> FakeDialogHost::openModelessHidden(const DialogTemplate& dialog,
                                                                   DialogEvents& events) {
  shown.emplace_back(dialog.name);
  auto d = std::make_unique<TrackedDialog>(dialog, modeless);
  // Set before onInit, so the handler can already measure the frame.
  d->geometry = {0, 0, hiddenFrameSize.width, hiddenFrameSize.height};
  d->events = &events;
  events.onInit(*d);
  return d;
}

bool FakeMessageBoxes::question(std::string_view text, std::string_view caption,
                                bool yesIsDefault) {
  questions.push_back({std::string(text), std::string(caption), yesIsDefault, false, {}});
  // With no answer queued the reply is No, even when yesIsDefault is true.
  if (answers.empty()) return false;
  bool answer = answers.front();
  answers.pop_front();
  return answer;
}

MessageBoxes::Answer FakeMessageBoxes::questionWithButtons(std::string_view text,
                                                           std::string_view caption,
                                                           std::string_view yes,
                                                           std::string_view no,
                                                           std::string_view cancel) {
  questions.push_back({std::string(text),
                       std::string(caption),
                       true,
                       true,
                       {std::string(yes), std::string(no), std::string(cancel)}});
  if (choices.empty()) return Answer::Cancel;
  Answer answer = choices.front();
  choices.pop_front();
  return answer;
}

MessageBoxes::Answer FakeMessageBoxes::questionOrCancel(std::string_view text,
                                                        std::string_view caption,
                                                        bool yesIsDefault) {
  // Without a queued choice, question records the call and takes from answers, so the record's
  // withCancel is corrected afterwards. Cancel can come only from choices.
  if (choices.empty()) {
    bool yes = question(text, caption, yesIsDefault);
    questions.back().withCancel = true;
    return yes ? Answer::Yes : Answer::No;
  }
  questions.push_back({std::string(text), std::string(caption), yesIsDefault, true, {}});
  Answer answer = choices.front();
  choices.pop_front();
  return answer;
}

std::optional<std::string> FakeFileChooser::chooseOpen(const FileChooserRequest& request) {
  return answer(false, request);
}

std::optional<std::string> FakeFileChooser::chooseSave(const FileChooserRequest& request) {
  return answer(true, request);
}

std::optional<std::string> FakeFileChooser::answer(bool save, const FileChooserRequest& request) {
  asked.push_back({save, request});
  // A queued nullopt cancels too, but uses up its entry.
  if (answers.empty()) return std::nullopt;
  std::optional<std::string> chosen = std::move(answers.front());
  answers.pop_front();
  if (chosen) chosen = WithDefaultExtension(*chosen, request.defaultExtension);
  return chosen;
}

std::string FakeProfile::keyOf(const std::string& path, std::string_view section,
                               std::string_view key) {
  std::string k = path + "|" + std::string(section) + "|" + std::string(key);
  size_t bar = k.find('|');
  // Lower-cases from the first bar on, leaving the path's case alone: "/A.ini", "Main", "Key"
  // becomes "/A.ini|main|key".
  std::transform(k.begin() + static_cast<long>(bar), k.end(), k.begin() + static_cast<long>(bar),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return k;
}

std::string FakeProfile::readString(const std::string& path, std::string_view section,
                                    std::string_view key, std::string_view fallback,
                                    size_t maxLength) {
  auto it = values.find(keyOf(path, section, key));
  std::string v = it == values.end() ? std::string(fallback) : it->second;
  // The cut applies to the fallback as well as to a stored value.
  if (v.size() > maxLength) v.resize(maxLength);
  return v;
}

bool FakeProfile::writeString(const std::string& path, std::string_view section,
                              std::string_view key, std::string_view value) {
  if (failWrites) return false;
  values[keyOf(path, section, key)] = std::string(value);
  return true;
}

std::vector<std::string> FakeProfile::readSection(const std::string& path,
                                                  std::string_view section) {
  // The empty key leaves a prefix ending in a bar, so "main" does not match "main2". Keys with one
  // prefix are neighbours in the sorted map, so the first mismatch ends the section.
  std::string prefix = keyOf(path, section, "");
  std::vector<std::string> lines;
  for (auto it = values.lower_bound(prefix); it != values.end(); ++it) {
    if (it->first.compare(0, prefix.size(), prefix) != 0) break;
    lines.push_back(it->first.substr(prefix.size()) + "=" + it->second);
  }
  return lines;
}

bool FakeProfile::removeKey(const std::string& path, std::string_view section,
                            std::string_view key) {
  if (failWrites) return false;
  // Removing a key that is not there still succeeds.
  values.erase(keyOf(path, section, key));
  return true;
}

StartedApp::StartedApp() : app(fakes.platform()) {
  AllocateWorksheet(app);
  ReadSettings(app.settings, SettingsFileOf(app));
  ResetWorksheet(app.ws, app.view, app.platform.clock);
  app.ws.EditBuffer.fill(' ');
  // Leaves eleven blanks, at 0 to 10, before the terminator.
  app.ws.EditBuffer[11] = 0;
}

StartedApp::~StartedApp() {
  // Runs while app and the fakes still exist, since members are destroyed after this body.
  FreeWorksheet(app);
}

}  // namespace dl::test
