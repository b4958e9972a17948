// Printing through a real QPrinter to PDF files, with the real cancel dialog over a real main
// window; the files are checked with poppler's tools.
#include "platform/qt/qt_printing.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QPageSize>
#include <QPainter>
#include <QPicture>
#include <QRadioButton>
#include <QTimer>
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/qt/qt_canvas.h"
#include "platform/qt/qt_dialog_host.h"
#include "platform/qt/qt_window.h"
#include "print/print_job.h"
#include "print/weeks_dialog.h"
#include "resources/dutyloom/ids.h"
#include "resources/dutyloom/menus.h"
#include "shell/commands.h"
#include "shell/worksheet_stages.h"
#include "support/command_output.h"
#include "support/fake_platform.h"
#include "support/sample_worksheet.h"
#include "support/temp_directory.h"

namespace dl::qt {
namespace {

using test::FakePlatform;
using test::Output;
using test::TempDirectory;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::StartsWith;

// A pdfinfo field such as "Pages" or "Page size".
std::string PdfField(const std::string& file, const std::string& field) {
  std::string info = Output("pdfinfo '" + file + "' 2>&1");
  size_t at = info.find(field + ":");
  if (at == std::string::npos) return "(no " + field + ") " + info;
  size_t start = info.find_first_not_of(' ', at + field.size() + 1);
  return info.substr(start, info.find('\n', start) - start);
}

// A scheduler with a real main window, real dialogs and real printers; the rest is faked.
struct QtPrintingApp {
  QtPrintingApp()
      : window(res::MainMenu()),
        host(&window),
        printing(&window),
        app(Platform{window, host, fakes.boxes, fakes.files, fakes.profile, fakes.clock, fakes.help,
                     fakes.chooser, printing, fakes.clipboard}) {
    AllocateWorksheet(app);
    ResetWorksheet(app.ws, app.view, app.platform.clock);
    test::SetStartDate(app, "07-Jan-1996");  // a Sunday
    window.resize(900, 700);
    window.show();
  }
  ~QtPrintingApp() { FreeWorksheet(app); }

  // Weeks, and people working every day of them (in field size 0 as a "#").
  void fill(int weeks, int people, int fieldSize = 1) {
    app.ws.FieldSize = static_cast<int16_t>(fieldSize);
    test::SetWeekCount(app, weeks);
    for (int p = 0; p < people; ++p) {
      std::string name = "NURSE" + std::to_string(10 + p);
      test::AddName(app, name);
      for (int d = 0; d < app.ws.DayCount; ++d) test::SetCell(app, p, d, fieldSize ? "D" : "#");
    }
  }

  // A fresh A4 printer writing to file.
  std::unique_ptr<PrintDevice> printer(const std::string& file) {
    std::unique_ptr<PrintDevice> device = printing.openPrinter(file);
    static_cast<QtPrintDevice&>(*device).printer().setPageSize(QPageSize(QPageSize::A4));
    return device;
  }

  FakePlatform fakes;
  QtWindow window;
  QtDialogHost host;
  QtPrinting printing;
  App app;
  CancelDialogPlace cancelPlace{host, window};
};

// The print cancel dialog while it is up.
QDialog* CancelDialog() {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    auto* d = qobject_cast<QDialog*>(w);
    if (d && d->isVisible() && d->windowTitle() == "PRINTING") return d;
  }
  return nullptr;
}

TEST(QtPrinting, APdfOfOnePageAndOneOfABlockContinued) {
  struct Case {
    int people, fieldSize;
    std::string pages;
  } cases[] = {{3, 1, "1"}, {50, 0, "2"}};  // A4 at 1200 dpi has 50 lines a page
  for (const Case& c : cases) {
    SCOPED_TRACE(c.people);
    QtPrintingApp q;
    q.fill(1, c.people, c.fieldSize);
    std::memset(q.app.ws.headerField(header::kTitle), ' ', 60);
    std::memcpy(q.app.ws.headerField(header::kTitle) + 1, "Ward Seven Roster", 17);
    TempDirectory dir;
    std::string file = dir / "roster.pdf";
    std::unique_ptr<PrintDevice> device = q.printer(file);
    EXPECT_EQ(PrintDocument(PrintSourceOf(q.app), *device, kPrintMasterCalendar, kAllWeeks,
                            &q.cancelPlace),
              PrintOutcome::Printed);
    device.reset();
    EXPECT_EQ(PdfField(file, "Pages"), c.pages);
    EXPECT_THAT(PdfField(file, "Page size"), StartsWith("595 x 842 pts (A4)"));
    EXPECT_EQ(PdfField(file, "Title"), "DUTYLOOM");

    std::string text = Output("pdftotext -layout '" + file + "' -");
    size_t title = text.find("Ward Seven Roster");
    size_t heading = text.find("Master Schedule");
    size_t page = text.find("Page: 1");
    size_t sunday = text.find("07-Jan-1996");
    size_t saturday = text.find("13-Jan-1996");
    size_t first = text.find("NURSE10");
    size_t second = text.find("NURSE11");
    EXPECT_NE(title, std::string::npos) << text;
    EXPECT_LT(title, heading);
    EXPECT_NE(page, std::string::npos);
    EXPECT_LT(heading, sunday);
    EXPECT_LT(sunday, saturday);
    EXPECT_LT(saturday, first);
    EXPECT_LT(first, second);
    if (c.pages == "2") {
      EXPECT_NE(text.find("Page: 2"), std::string::npos);
      // The last three entries went on together to the second page.
      EXPECT_GT(text.find("NURSE57"), text.find("Page: 2"));
      EXPECT_LT(text.find("NURSE56"), text.find("Page: 2"));
    }
    // Only the finished file is left.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
  }
}

TEST(QtPrinting, ACancelledJobKeepsTheEarlierFileAndTheNextJobPrints) {
  QtPrintingApp q;
  q.fill(4, 24);  // a page or more a week
  TempDirectory dir;
  std::string file = dir / "roster.pdf";
  // An earlier print of the same name.
  {
    std::unique_ptr<PrintDevice> device = q.printer(file);
    ASSERT_EQ(
        PrintDocument(PrintSourceOf(q.app), *device, kPrintMasterCalendar, 0x0001, &q.cancelPlace),
        PrintOutcome::Printed);
  }
  std::string before = dir.read("roster.pdf");
  ASSERT_FALSE(before.empty());

  // The user presses Escape in the dialog the second time the job lets it act: after the first
  // page.
  bool sawDialog = false, mainWasDisabled = false, noCloseButton = false, centred = false;
  std::string deviceText;
  int sightings = 0;
  QTimer press;
  QObject::connect(&press, &QTimer::timeout, [&] {
    QDialog* d = CancelDialog();
    if (!d || ++sightings < 2) return;
    press.stop();
    sawDialog = true;
    mainWasDisabled = !q.window.isEnabled() && d->isEnabled();
    // Centred on the main window, each size counted with both its edges.
    QRect main = q.window.frameGeometry(), own = d->frameGeometry();
    centred = own.left() == main.left() + ((main.width() + 1 - (own.width() + 1)) >> 1) &&
              own.top() == main.top() + ((main.height() + 1 - (own.height() + 1)) >> 1);
    noCloseButton = !(d->windowFlags() & Qt::WindowCloseButtonHint);
    if (auto* dialog = dynamic_cast<QtDialog*>(d)) deviceText = dialog->text(res::kPrintDeviceText);
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(d, &escape);
  });
  press.start(0);
  {
    std::unique_ptr<PrintDevice> device = q.printer(file);
    EXPECT_EQ(PrintDocument(PrintSourceOf(q.app), *device, kPrintMasterCalendar, kAllWeeks,
                            &q.cancelPlace),
              PrintOutcome::Cancelled);
  }
  EXPECT_TRUE(sawDialog);
  EXPECT_TRUE(mainWasDisabled);
  EXPECT_TRUE(noCloseButton);
  EXPECT_TRUE(centred);
  EXPECT_EQ(deviceText, "Disk File");
  EXPECT_EQ(dir.read("roster.pdf"), before);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
  EXPECT_TRUE(q.window.isEnabled());
  EXPECT_EQ(CancelDialog(), nullptr);
  EXPECT_THAT(q.fakes.boxes.warnings, IsEmpty());

  // A landscape job, then the next one comes out portrait with all its pages.
  {
    std::unique_ptr<PrintDevice> device = q.printer(dir / "matrix.pdf");
    PrintDocument(PrintSourceOf(q.app), *device, kPrintMasterMatrix, kAllWeeks, &q.cancelPlace);
    EXPECT_GT(device->printableWidthMm(), device->printableHeightMm());
  }
  {
    std::unique_ptr<PrintDevice> device = q.printer(file);
    EXPECT_EQ(PrintDocument(PrintSourceOf(q.app), *device, kPrintMasterCalendar, kAllWeeks,
                            &q.cancelPlace),
              PrintOutcome::Printed);
  }
  EXPECT_THAT(PdfField(file, "Page size"), StartsWith("595 x 842 pts (A4)"));
  EXPECT_GT(std::stoi(PdfField(file, "Pages")), 3);
  EXPECT_NE(dir.read("roster.pdf"), before);
}

TEST(QtPrinting, EnterInTheCancelDialogCancelsToo) {
  QtPrintingApp q;
  q.fill(10, 30);
  TempDirectory dir;
  QTimer press;
  QObject::connect(&press, &QTimer::timeout, [&] {
    if (QDialog* d = CancelDialog()) {
      press.stop();
      QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
      QApplication::sendEvent(d, &enter);
    }
  });
  press.start(0);
  std::unique_ptr<PrintDevice> device = q.printer(dir / "roster.pdf");
  EXPECT_EQ(
      PrintDocument(PrintSourceOf(q.app), *device, kPrintMasterCalendar, kAllWeeks, &q.cancelPlace),
      PrintOutcome::Cancelled);
  EXPECT_FALSE(std::filesystem::exists(dir / "roster.pdf"));
}

TEST(QtPrinting, AnOutputThatCannotBeWrittenIsReportedAndLeavesNothing) {
  QtPrintingApp q;
  q.fill(1, 2);
  TempDirectory dir;
  // A directory the program cannot write into: a file stands where it should be, or (for a
  // user other than root) one without write permission.
  dir.write("blocked", "x");
  std::vector<std::string> targets = {dir / "blocked/roster.pdf"};
  if (geteuid() != 0) {
    std::filesystem::create_directory(dir / "readonly");
    std::filesystem::permissions(
        dir / "readonly", std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    targets.push_back(dir / "readonly/roster.pdf");
  }
  for (const std::string& target : targets) {
    SCOPED_TRACE(target);
    q.fakes.boxes.warnings.clear();
    std::unique_ptr<PrintDevice> device = q.printer(target);
    EXPECT_EQ(PrintDocument(PrintSourceOf(q.app), *device, kPrintMasterCalendar, kAllWeeks,
                            &q.cancelPlace),
              PrintOutcome::Failed);
    EXPECT_THAT(q.fakes.boxes.warnings,
                ElementsAre(StartsWith("unable to write file\r\nroster.pdf")));
    EXPECT_FALSE(std::filesystem::exists(target));
    EXPECT_TRUE(q.window.isEnabled());
    EXPECT_EQ(CancelDialog(), nullptr);
  }
  if (geteuid() != 0) {
    std::filesystem::permissions(dir / "readonly", std::filesystem::perms::owner_all);
  }
}

TEST(QtPrinting, AJobWithoutPagesMakesNoFile) {
  QtPrintingApp q;
  TempDirectory dir;
  std::unique_ptr<PrintDevice> device = q.printer(dir / "none.pdf");
  EXPECT_EQ(PrintDocument(PrintSourceOf(q.app), *device, kPrintMasterCalendar, 0, nullptr),
            PrintOutcome::Printed);
  device.reset();
  EXPECT_FALSE(std::filesystem::exists(dir / "none.pdf"));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 0);
}

// The real weeks dialog: each row's Omit and Print buttons are a pair of their own.
TEST(QtPrinting, EachWeekRowIsARadioPairOfItsOwn) {
  QtPrintingApp q;
  q.fill(4, 1);
  QTimer act;
  bool acted = false;
  QObject::connect(&act, &QTimer::timeout, [&] {
    auto* d = dynamic_cast<QtDialog*>(QApplication::activeModalWidget());
    if (!d || acted) return;
    acted = true;
    auto radio = [d](int id) { return static_cast<QRadioButton*>(d->control(id)); };
    radio(res::kWeeksFirstOmit + 1)->click();
    radio(res::kWeeksFirstOmit + 3)->click();
    EXPECT_FALSE(radio(res::kWeeksFirstPrint + 1)->isChecked());
    EXPECT_TRUE(radio(res::kWeeksFirstPrint + 0)->isChecked());
    EXPECT_TRUE(radio(res::kWeeksFirstPrint + 2)->isChecked());
    EXPECT_TRUE(radio(res::kWeeksFirstOmit + 1)->isChecked());
    EXPECT_FALSE(radio(res::kWeeksFirstPrint + 4)->isEnabled());
    EXPECT_EQ(radio(res::kWeeksFirstPrint + 2)->text().toStdString(), "21-Jan-1996");
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(d, &enter);
  });
  act.start(10);
  // A dialog nobody closes must not hang the run; ending it earlier would fail a slow run.
  QTimer::singleShot(60000, [] {
    if (auto* d = dynamic_cast<QtDialog*>(QApplication::activeModalWidget())) d->end(0);
  });
  EXPECT_EQ(WeeksToPrintDialog(q.host, q.app.platform.help, q.app.ws, true), 0b0101);
  EXPECT_TRUE(acted);
}

// A dotted line on paper is one dashed stroke, with the very dots it has on screen.
TEST(QtPrinting, DottedLinesOnPaperHaveTheScreensDots) {
  struct Line {
    Point from, to;
    bool opaque;
  } lines[] = {{{3, 5}, {61, 5}, true},
               {{61, 9}, {3, 9}, true},
               {{7, 12}, {7, 50}, false},
               {{11, 50}, {11, 12}, true},
               {{20, 20}, {33, 20}, false}};
  auto draw = [&lines](Canvas& canvas) {
    canvas.setBackgroundColour(Rgb(255, 255, 0));
    canvas.setPen(Pen{PenStyle::Dot, 1, kBlack});
    for (const Line& l : lines) {
      canvas.setBackgroundOpaque(l.opaque);
      canvas.moveTo(l.from.x, l.from.y);
      canvas.lineTo(l.to.x, l.to.y);
    }
  };
  QImage screen(64, 64, QImage::Format_RGB32);
  screen.fill(Qt::white);
  {
    QPainter painter(&screen);
    QtCanvas canvas(painter);
    draw(canvas);
  }
  QPicture picture;  // a device of vector output, as a printer is
  {
    QPainter painter(&picture);
    QtCanvas canvas(painter);
    draw(canvas);
  }
  QImage paper(64, 64, QImage::Format_RGB32);
  paper.fill(Qt::white);
  {
    QPainter painter(&paper);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.drawPicture(0, 0, picture);
  }
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) {
      ASSERT_EQ(paper.pixel(x, y), screen.pixel(x, y)) << x << "," << y;
    }
  }
}

// The main window ignores a close request while it is disabled.
class CloseCounter : public WindowEvents {
 public:
  void onClose() override { ++closes; }
  int closes = 0;
};

TEST(QtPrinting, ADisabledMainWindowIgnoresCloseRequests) {
  QtWindow window(res::MainMenu());
  CloseCounter events;
  window.setEventSink(&events);
  window.show();
  window.setEnabled(false);
  window.close();
  EXPECT_EQ(events.closes, 0);
  window.setEnabled(true);
  window.close();
  EXPECT_EQ(events.closes, 1);
  Rect frame = window.frameRect();
  EXPECT_GT(frame.width(), 0);
  window.setEventSink(nullptr);
}

}  // namespace
}  // namespace dl::qt
