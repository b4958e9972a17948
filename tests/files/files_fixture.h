#pragma once
// A started scheduler with helpers to shape the worksheet, build worksheet files byte by byte in
// every layout, and save and load them through the fake file system.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "files/file_commands.h"
#include "files/worksheet_format.h"
#include "files/worksheet_io.h"
#include "platform/message_boxes.h"
#include "shell/commands.h"
#include "shell/worksheet_stages.h"
#include "support/fake_platform.h"

namespace dl::test {

// A text padded with spaces, or cut, to exactly n bytes.
inline std::string Padded(std::string_view text, size_t n, char fill = ' ') {
  std::string s(text.substr(0, n));
  s.resize(n, fill);
  return s;
}

// Puts bytes into a file image at an offset, growing it when needed.
inline void Put(std::string& image, size_t offset, std::string_view bytes) {
  if (image.size() < offset + bytes.size()) image.resize(offset + bytes.size(), ' ');
  image.replace(offset, bytes.size(), bytes);
}

// The 128-byte header of a file of version 2.00 and later.
inline std::string HeaderImage(std::string_view version, std::string_view startDate,
                               char fieldDigit, std::string_view title, std::string_view weeks,
                               std::string_view names, std::string_view reserved = "") {
  std::string h(128, ' ');
  Put(h, 0, Padded(version, 5, '\0'));
  h[5] = 'x';  // carried over unchanged by a save
  Put(h, 6, Padded(startDate, 11));
  h[17] = 0;
  h[18] = '9';  // recomputed by the loader
  Put(h, 19, "01-Jan-1990");
  h[30] = 0;
  h[31] = fieldDigit;
  Put(h, 32, Padded(title, 60));
  h[92] = 0;
  Put(h, 93, Padded(weeks, 2));
  h[95] = 0;
  Put(h, 96, Padded(names, 3));
  h[99] = 0;
  Put(h, 100, Padded(reserved, 28));
  return h;
}

// A file of version 4.00 or later with `names` persons of `weeks` weeks; macros as the version
// holds them (none below 5.00, four for 5.00 and 5.01, ten from 5.02), every macro slot k
// holding "M<k>". Person n is "P<n>", its cell d holds "<n>/<d>".
inline std::string CurrentImage(std::string_view version, int names, int weeks,
                                std::string_view startDate = "05-Mar-1996", char fieldDigit = '3') {
  char counts[8];
  std::snprintf(counts, sizeof counts, "%2d", weeks);
  std::string weeksText = counts;
  std::snprintf(counts, sizeof counts, "%3d", names);
  std::string image =
      HeaderImage(version, startDate, fieldDigit, "A TITLE", weeksText, counts, "reserved bytes");
  for (int n = 0; n < names; ++n) {
    image += static_cast<char>(n % 5 == 4 ? 'L' : 7);
    image += Padded("P" + std::to_string(n), 11);
    image += ' ';
  }
  image += Padded("first footer", 80) + std::string(1, '\0') + Padded("second footer", 80) +
           std::string(1, '\0');
  int version100 = ParseFileVersion(std::string(version).c_str());
  int macros = version100 >= 502 ? 10 : version100 >= 500 ? 4 : 0;
  for (int k = 0; k < macros; ++k) image += Padded("M" + std::to_string(k), 11) + '\0';
  for (int n = 0; n < names; ++n) {
    for (int d = 0; d < 7 * weeks; ++d) {
      image += n % 5 == 4 ? std::string(11, '~')
                          : Padded(std::to_string(n) + "/" + std::to_string(d), 11);
    }
  }
  return image;
}

// A file of versions 2.00 to 3.99: 32 names, 35 days, one footer.
inline std::string SecondImage(std::string_view version, std::string_view startDate = "05-Mar-1996",
                               std::string_view weeks = " 9", std::string_view names = "100") {
  std::string image = HeaderImage(version, startDate, '2', "OLD TITLE", weeks, names, "kept");
  for (int n = 0; n < 32; ++n) image += "?" + Padded("N" + std::to_string(n), 11);
  image += Padded("the footer", 80) + "#";
  for (int n = 0; n < 32; ++n) {
    for (int d = 0; d < 35; ++d) image += Padded(std::to_string(n) + "-" + std::to_string(d), 11);
  }
  return image;
}

// A file below version 2.00: 32 names, 35 days of one character, one footer.
inline std::string OldestImage(std::string_view version, std::string_view year,
                               std::string_view month, std::string_view day) {
  std::string h(128, '.');
  Put(h, 0, Padded(version, 5, '\0'));
  Put(h, 13, year);
  Put(h, 18, month);
  Put(h, 21, day);
  Put(h, 93, "12-Feb-1991");
  std::string image = h + Padded("OLDEST TITLE", 44);
  for (int n = 0; n < 32; ++n) image += "?" + Padded("O" + std::to_string(n), 11);
  image += Padded("oldest footer", 80);
  for (int n = 0; n < 32; ++n) {
    for (int d = 0; d < 35; ++d) image += static_cast<char>('A' + (n + d) % 26);
  }
  return image;
}

// Writes the App's worksheet to the path its file object holds, as a Save does.
inline bool SaveNamedWorksheet(App& app) {
  return SaveWorksheet(app.ws, *app.WorksheetFile, app.platform.files, app.platform.clock);
}

struct FilesFixture : ::testing::Test, StartedApp {
  FilesFixture() { fakes.files.directories["/plans"] = true; }

  // A worksheet of `names` persons by `weeks` weeks; cell (n, d) holds "<n>.<d>".
  void shape(int names, int weeks) {
    Worksheet& ws = app.ws;
    for (auto& row : *ws.Rows) row.reset();
    ws.WeekCount = static_cast<int16_t>(weeks);
    ws.DayCount = static_cast<int16_t>(7 * weeks);
    for (int n = 0; n < names; ++n) {
      char* entry = ws.nameEntry(n);
      entry[0] = kPersonKind;
      std::memcpy(entry + 1, Padded("NAME " + std::to_string(n), 11).data(), 11);
      entry[12] = ' ';
      (*ws.Rows)[n] = NewRow(app, ws.DayCount, false);
      for (int d = 0; d < ws.DayCount; ++d) {
        std::memcpy(ws.cell(n, d), Padded(std::to_string(n) + "." + std::to_string(d), 11).data(),
                    11);
      }
    }
    ws.NameCount = static_cast<int16_t>(names);
    StoreNameCountText(ws);
    StoreWeeksText(ws);
  }

  // Saves the worksheet under path as the Save command does for a named worksheet.
  bool saveTo(const std::string& path) {
    app.WorksheetFile->setFileName(path);
    app.ws.HasFileName = 1;
    return SaveNamedWorksheet(app);
  }

  // Loads the file at path through the open dialog.
  bool load(const std::string& path) {
    fakes.chooser.answers.push_back(path);
    return LoadWorksheet(FileCommandsOf(app));
  }

  // Everything a file stores, in the model's terms, for comparing two worksheets.
  std::string contents() const {
    const Worksheet& ws = app.ws;
    std::string s = std::to_string(ws.NameCount) + "/" + std::to_string(ws.WeekCount) + "/" +
                    std::to_string(ws.DayCount) + "/" + std::to_string(ws.FieldSize) + "|";
    std::string h(ws.Header->data(), kHeaderSize);
    s += h.substr(6, 13) + h.substr(31, 97) + "|";  // all but the version and the saved date
    s += std::string(ws.NameList->data(), kNameEntrySize * ws.NameCount) + "|";
    s += std::string(ws.Footers->data(), kFooterBlockSize) + "|";
    for (int k = 0; k < kMacroCount; ++k) s += std::string(ws.macro(k), kMacroSlotSize);
    for (int n = 0; n < ws.NameCount; ++n) s += std::string(ws.row(n), 11 * ws.DayCount);
    return s;
  }

  std::string cell(int n, int d) const { return std::string(app.ws.cell(n, d), 11); }
  std::string name(int n) const { return std::string(app.ws.nameEntry(n) + 1, 11); }
  std::string headerText(int offset, size_t n) const {
    return std::string(app.ws.headerField(offset), n);
  }
  std::string macro(int k) const { return std::string(app.ws.macro(k), 12); }
  std::string lastWarning() const {
    return fakes.boxes.warnings.empty() ? "" : fakes.boxes.warnings.back();
  }
  // A temporary or backup file left in the directory beside the worksheets.
  std::vector<std::string> leftovers() {
    std::vector<std::string> found;
    for (const std::string& name : fakes.files.listDirectory("/plans")) {
      if (name.find(".tmp") != std::string::npos || name.find("BAK") != std::string::npos) {
        found.push_back(name);
      }
    }
    return found;
  }
};

// Three lines as ShowAlert joins them.
// A scheduler over the fakes but with the given file system.
struct HostApp {
  explicit HostApp(FileSystem& files)
      : app(Platform{fakes.window, fakes.dialogs, fakes.boxes, files, fakes.profile, fakes.clock,
                     fakes.help, fakes.chooser, fakes.printing, fakes.clipboard}) {
    AllocateWorksheet(app);
    ResetWorksheet(app.ws, app.view, app.platform.clock);
  }
  ~HostApp() { FreeWorksheet(app); }

  // Five persons over two weeks; every cell holds the mark and its position.
  void fill(char mark) {
    Worksheet& ws = app.ws;
    ws.WeekCount = 2;
    ws.DayCount = 14;
    for (int n = 0; n < 5; ++n) {
      char* entry = ws.nameEntry(n);
      entry[0] = kPersonKind;
      std::memcpy(entry + 1, Padded("P" + std::to_string(n), 11).data(), 11);
      entry[12] = ' ';
      (*ws.Rows)[n] = NewRow(app, ws.DayCount, false);
      for (int d = 0; d < ws.DayCount; ++d) {
        std::string text = std::string(1, mark) + std::to_string(n * 100 + d);
        std::memcpy(ws.cell(n, d), Padded(text, 11).data(), 11);
      }
    }
    ws.NameCount = 5;
  }
  char firstMark() const { return app.ws.cell(0, 0)[0]; }

  FakePlatform fakes;
  App app;
};

inline std::string Alert(std::string_view a, std::string_view b = "", std::string_view c = "") {
  return std::string(a) + "\r\n" + std::string(b) + "\r\n" + std::string(c);
}

}  // namespace dl::test
