#pragma once
// A channel to assistive technology that records what the system tells it and reads the
// content as a screen reader would.
#include <ostream>
#include <string>
#include <vector>

#include "platform/accessibility.h"

namespace dl::test {

class FakeAccessibility : public Accessibility {
 public:
  // One thing the system told, in order.
  struct Told {
    enum Kind { Reset, Cell, Current, Selection, Element } kind;
    AccessibleCell cell;  // the changed cell, or the current cell when it was told
    int element = -1;
    friend bool operator==(const Told&, const Told&) = default;
    friend void PrintTo(const Told& t, std::ostream* out) {
      static const char* const kinds[] = {"reset", "cell", "current", "selection", "element"};
      *out << kinds[t.kind] << " (" << t.cell.row << ", " << t.cell.column << ") " << t.element;
    }
  };

  bool listening() const override { return listens; }
  void setContent(const AccessibleContent* c) override { content = c; }
  void contentReset() override { told.push_back({Told::Reset, {}, -1}); }
  void cellChanged(AccessibleCell cell) override { told.push_back({Told::Cell, cell, -1}); }
  void currentChanged() override {
    told.push_back({Told::Current, content ? content->current() : AccessibleCell{}, -1});
  }
  void selectionChanged() override { told.push_back({Told::Selection, {}, -1}); }
  void elementChanged(int index) override { told.push_back({Told::Element, {}, index}); }

  // The told things of one kind, in order.
  std::vector<Told> only(Told::Kind kind) const {
    std::vector<Told> out;
    for (const Told& t : told) {
      if (t.kind == kind) out.push_back(t);
    }
    return out;
  }
  // The names of every element, as a screen reader lists them; hidden ones are left out.
  std::vector<std::string> shownElementNames() const {
    std::vector<std::string> out;
    for (int i = 0; content && i < content->elementCount(); ++i) {
      AccessibleElement e = content->element(i);
      if (e.shown) out.push_back(e.name);
    }
    return out;
  }

  // Whether an assistive technology listens; none does until a test says so.
  bool listens = false;
  const AccessibleContent* content = nullptr;
  std::vector<Told> told;
};

}  // namespace dl::test
