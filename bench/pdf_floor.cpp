// The floor of the whole-process print benchmark: the least a Qt program can do to put the
// master calendar's amount of text into a PDF. It starts offscreen, draws 128 x 70 cells of 11
// characters, seven to a line and 46 lines a page, with QPdfWriter, and ends.
#include <QFont>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <cstdlib>

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  int qtArgc = 1;
  QGuiApplication app(qtArgc, argv);
  QPdfWriter writer(QString::fromLocal8Bit(argv[1]));
  writer.setResolution(300);
  QPainter painter(&writer);
  painter.setFont(QFont("Liberation Sans", 9));
  constexpr int kNames = 128, kWeeks = 10, kLinesPerPage = 46;
  const int lineHeight = painter.viewport().height() / (kLinesPerPage + 4);
  const int columnWidth = painter.viewport().width() / 7;
  int line = 0;
  for (int week = 0; week < kWeeks; ++week) {
    for (int name = 0; name < kNames; ++name) {
      if (line == kLinesPerPage) {
        writer.newPage();
        line = 0;
      }
      for (int day = 0; day < 7; ++day) {
        QRect cell(day * columnWidth, (line + 2) * lineHeight, columnWidth, lineHeight);
        painter.drawText(
            cell, Qt::AlignLeft | Qt::AlignVCenter,
            QString::asprintf("%02d:%02dA-%02dP%d", name % 12 + 1, day * 7, week, name % 10));
      }
      ++line;
    }
  }
  return painter.end() ? 0 : 1;
}
