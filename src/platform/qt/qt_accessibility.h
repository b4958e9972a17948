#pragma once
// The painted content of a widget told to assistive technology through Qt's accessibility
// interfaces: the widget's own interface gains a table (or list) of cell interfaces with their
// header cells, and the named elements painted beside it.
#include <QAccessible>
#include <QObject>
#include <QPointer>
#include <QString>
#include <unordered_map>
#include <vector>

#include "platform/accessibility.h"
#include "platform/dialog_template.h"

class QWidget;

namespace dl::qt {

class QtAccessibility : public QObject, public Accessibility {
 public:
  // Tells of what is painted on surface; focusHolder is the widget that holds the keyboard for
  // the painted content (the surface itself, or an invisible control on it).
  QtAccessibility(QWidget* surface, QWidget* focusHolder);
  ~QtAccessibility() override;

  bool listening() const override;
  void setContent(const AccessibleContent* content) override;
  void contentReset() override;
  void cellChanged(AccessibleCell cell) override;
  void currentChanged() override;
  void selectionChanged() override;
  void elementChanged(int index) override;

  // What the interfaces read.
  const AccessibleContent* content() const { return content_; }
  QWidget* surface() const { return surface_; }
  // Whether the keyboard is on the painted content now.
  bool holdsFocus() const;
  // The interfaces of the painted parts, made when first asked for and kept until the content
  // is reset; null when there is no such part.
  QAccessibleInterface* table();
  QAccessibleInterface* cell(int row, int column);
  QAccessibleInterface* rowHeader(int row);
  QAccessibleInterface* columnHeader(int column);
  QAccessibleInterface* element(int index);
  // The number of parts the surface's own interface adds after its widgets: the table, then
  // the elements.
  int partCount() const;
  QAccessibleInterface* part(int index);
  int indexOfPart(const QAccessibleInterface* part) const;
  // The surface's accessible interface for its widget, when it is one of ours.
  static QtAccessibility* of(QObject* widget);
  // Hands the surface's events to deliver instead of the platform's bridge, and makes the
  // surface listen, while deliver is set; for measuring what a listener costs without one.
  void deliverTo(void (*deliver)(QAccessibleEvent*)) { deliver_ = deliver; }

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  QAccessibleInterface* cached(std::unordered_map<int, QAccessible::Id>& cache, int key,
                               QAccessibleInterface* (*make)(QtAccessibility&, int));
  void dropParts();
  void tell(QAccessibleInterface* iface, QAccessible::Event event);

  QWidget* surface_;
  QPointer<QWidget> focusHolder_;
  void (*deliver_)(QAccessibleEvent*) = nullptr;
  const AccessibleContent* content_ = nullptr;
  QAccessible::Id table_ = 0;
  std::unordered_map<int, QAccessible::Id> cells_;
  std::unordered_map<int, QAccessible::Id> rowHeaders_;
  std::unordered_map<int, QAccessible::Id> columnHeaders_;
  std::unordered_map<int, QAccessible::Id> elements_;
};

// Names a control built from a template for assistive technology: one with a text of its own
// by that text, an edit field, a list or a scroll bar by the label that comes right before it
// in the template; the "&" that marks a mnemonic is left out. label carries a label to the
// control after it.
void NameTemplateControl(QWidget* widget, const ControlTemplate& control, QString& label);

// A text with the "&" marks of its mnemonic left out; "&&" stands for one "&".
QString WithoutMnemonic(const QString& text);

}  // namespace dl::qt
