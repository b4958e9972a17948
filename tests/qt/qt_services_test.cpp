#include "platform/qt/qt_services.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "platform/qt/qt_dialog_host.h"
#include "support/fake_platform.h"

namespace dl::qt {
namespace {

// Acts on the message box once it is up; a box the test fails to close is closed by its No or
// Cancel after a while so that the run goes on; the while is long enough not to close a box on
// a machine whose every CPU is busy before the test could act on it.
void WhenUp(const std::function<void(QMessageBox&)>& act) {
  auto* poll = new QTimer;
  QObject::connect(poll, &QTimer::timeout, [poll, act] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return;
    poll->stop();
    poll->deleteLater();
    act(*box);
  });
  poll->start(10);
  QTimer::singleShot(60000, [] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      if (QAbstractButton* b = box->button(QMessageBox::No)) b->click();
      if (QAbstractButton* b = box->button(QMessageBox::Cancel)) b->click();
    }
  });
}

TEST(QtMessageBoxes, AWarningCarriesTheProgramsName) {
  QtMessageBoxes boxes(nullptr);
  QString caption;
  WhenUp([&](QMessageBox& box) {
    caption = box.windowTitle();
    QTest::keyClick(&box, Qt::Key_Escape);
  });
  boxes.warning("Date is invalid\r\n\r\n");
  EXPECT_EQ(caption, QApplication::applicationName());
  EXPECT_FALSE(caption.isEmpty());
}

TEST(QtMessageBoxes, CtrlCCopiesWhatABoxSays) {
  QtMessageBoxes boxes(nullptr);
  QApplication::clipboard()->setText("before");
  QString copied;
  WhenUp([&](QMessageBox& box) {
    QTest::keyClick(&box, Qt::Key_C, Qt::ControlModifier);
    copied = QApplication::clipboard()->text();
    EXPECT_TRUE(box.isVisible()) << "copying leaves the box up";
    QTest::keyClick(&box, Qt::Key_Return);
  });
  boxes.warning("7A-3Q\r\ndoes not read as a shift,\r\n");
  EXPECT_TRUE(copied.startsWith("7A-3Q")) << copied.toStdString();
  EXPECT_TRUE(copied.contains("does not read as a shift,")) << copied.toStdString();
}

// A Yes/No question has no way out but its two buttons.
TEST(QtMessageBoxes, AYesNoQuestionIgnoresEscapeAndTheCloseBox) {
  QtMessageBoxes boxes(nullptr);
  bool stillUp = false;
  WhenUp([&](QMessageBox& box) {
    EXPECT_EQ(box.windowTitle(), "Question");
    EXPECT_FALSE(box.windowFlags() & Qt::WindowCloseButtonHint);
    QTest::keyClick(&box, Qt::Key_Escape);
    box.close();
    stillUp = box.isVisible();
    QTest::keyClick(&box, Qt::Key_Y);  // the button's letter answers
  });
  EXPECT_TRUE(boxes.question("Clear worksheet?", "Question", false));
  EXPECT_TRUE(stillUp);
}

TEST(QtMessageBoxes, TheQuestionWithCancelTakesEscapeAndTheCloseBoxAsCancel) {
  QtMessageBoxes boxes(nullptr);
  for (bool byEscape : {true, false}) {
    WhenUp([byEscape](QMessageBox& box) {
      EXPECT_EQ(box.defaultButton(), box.button(QMessageBox::Yes));
      if (byEscape) {
        QTest::keyClick(&box, Qt::Key_Escape);
      } else {
        box.close();
      }
    });
    EXPECT_EQ(boxes.questionOrCancel("Worksheet altered, do you want to save it", "Question", true),
              MessageBoxes::Answer::Cancel)
        << (byEscape ? "Escape" : "the close box");
  }
  WhenUp([](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_N); });
  EXPECT_EQ(boxes.questionOrCancel("Worksheet altered, do you want to save it", "Question", true),
            MessageBoxes::Answer::No);
}

// The question with buttons of the caller's words answers by keyboard as every box: Enter the
// first, each button's letter its own, Escape and the close box Cancel.
TEST(QtMessageBoxes, TheQuestionWithItsOwnButtonsAnswersByKeyboard) {
  QtMessageBoxes boxes(nullptr);
  struct Case {
    const char* what;
    std::function<void(QMessageBox&)> act;
    MessageBoxes::Answer answer;
  } cases[] = {
      {"Enter", [](QMessageBox& b) { QTest::keyClick(&b, Qt::Key_Return); },
       MessageBoxes::Answer::Yes},
      {"R", [](QMessageBox& b) { QTest::keyClick(&b, Qt::Key_R); }, MessageBoxes::Answer::Yes},
      {"Alt+A", [](QMessageBox& b) { QTest::keyClick(&b, Qt::Key_A, Qt::AltModifier); },
       MessageBoxes::Answer::No},
      {"Escape", [](QMessageBox& b) { QTest::keyClick(&b, Qt::Key_Escape); },
       MessageBoxes::Answer::Cancel},
      {"the close box", [](QMessageBox& b) { b.close(); }, MessageBoxes::Answer::Cancel},
  };
  for (const Case& c : cases) {
    QStringList words;
    QString caption;
    WhenUp([&](QMessageBox& box) {
      caption = box.windowTitle();
      for (QMessageBox::StandardButton b : {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel})
        words << box.button(b)->text();
      EXPECT_EQ(box.defaultButton(), box.button(QMessageBox::Yes));
      c.act(box);
    });
    EXPECT_EQ(
        boxes.questionWithButtons("JUNE.QD_ is in use by Ann on ward1 since 05.03.1996 14:30.",
                                  "Worksheet in Use", "Open &Read-Only", "Open &Anyway", "Cancel"),
        c.answer)
        << c.what;
    EXPECT_EQ(caption, "Worksheet in Use");
    EXPECT_EQ(words, QStringList({"Open &Read-Only", "Open &Anyway", "Cancel"}));
  }
}

// F1 in a message box opens the help at the page given and leaves the box open; a dialog built
// from a template keeps its own F1, and a window that is no dialog is left alone.
TEST(HelpKey, F1InAMessageBoxOpensTheHelpAndTemplateDialogsKeepTheirOwn) {
  test::FakeHelp help;
  HelpKey key(help, 119);

  QtMessageBoxes boxes(nullptr);
  bool stillOpen = false;
  WhenUp([&](QMessageBox& box) {
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &box, Qt::Key_F1);
    stillOpen = box.isVisible();
    box.button(QMessageBox::Ok)->click();
  });
  boxes.warning("Date is invalid");
  EXPECT_EQ(help.opened, std::vector<int>{119});
  EXPECT_TRUE(stillOpen);

  struct Events : DialogEvents {
    std::vector<int> commands;
    void onCommand(Dialog&, int id) override { commands.push_back(id); }
  } events;
  DialogTemplate t{"help", "Help", 0, 0, 120, 40, kDialogCaption, {}, nullptr, 52};
  t.controls = {{ControlKind::PushButton, 52, "Help", 4, 4, 40, 14}};
  QtDialogHost host(nullptr);
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* d = dynamic_cast<QtDialog*>(QApplication::activeModalWidget());
    if (!d) return;
    poll.stop();
    QTest::keyClick(d->control(52), Qt::Key_F1);
    d->end(0);
  });
  poll.start(10);
  host.runModal(t, events);
  EXPECT_EQ(events.commands, std::vector<int>{52});
  EXPECT_EQ(help.opened, std::vector<int>{119}) << "the template dialog's F1 opened the help too";

  QWidget plain;
  plain.show();
  QTest::keyClick(&plain, Qt::Key_F1);
  EXPECT_EQ(help.opened, std::vector<int>{119}) << "a window that is no dialog";
}

}  // namespace
}  // namespace dl::qt
