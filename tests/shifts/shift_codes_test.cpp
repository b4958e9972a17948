/*
 * Pins down the rules for shift codes, from one settings line up to a whole settings file and the
 * text of a roster cell. Reading, building from typed fields and writing are checked against each
 * other: a value that ShiftCodeValue produces has to read back through ReadShiftCode with the same
 * meaning. The settings tests go through PrivateProfile on a fake file system, so they compare
 * exact file contents. The last test looks cell text up in a table of codes. Starts are minutes
 * from midnight, lengths and breaks plain minutes.
 */
#include "shifts/shift_codes.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/private_profile.h"
#include "support/fake_file_system.h"

namespace dl {
namespace {

using test::FakeFileSystem;

const std::string kPath = "/home/ann/.config/dutyloom/DUTYLOOM.ini";

TEST(ShiftCodes, ReadsACodeLineOrRefusesIt) {
  struct CodeCase {
    const char* code;
    const char* value;
    int start, length, breakMinutes;
    ShiftKind kind;
  };
  // A shift may cross midnight: 23:00-07:00 starts at minute 1380 and lasts 480. The break and the
  // kind are both optional after the times, and spaces around each part are ignored.
  const CodeCase cases[] = {
      {"N", "23:00-07:00", 23 * 60, 8 * 60, 0, ShiftKind::Work},
      {"LD", "7A-7P,30", 7 * 60, 12 * 60, 30, ShiftKind::Work},
      {"AL", "9A-5P, leave", 9 * 60, 8 * 60, 0, ShiftKind::Leave},
      {"sl", "9A-5P,60,Leave", 9 * 60, 8 * 60, 60, ShiftKind::Leave},
      {"OFF", "off", 0, 0, 0, ShiftKind::Off},
      {"RD", "0-0,off", 0, 24 * 60, 0, ShiftKind::Off},
      {"D", " 7A-3P , 30 , work ", 7 * 60, 8 * 60, 30, ShiftKind::Work},
      {"ABCDEFGHIJK", "7A-3P", 7 * 60, 8 * 60, 0, ShiftKind::Work},
  };
  for (const CodeCase& c : cases) {
    SCOPED_TRACE(std::string(c.code) + "=" + c.value);
    std::optional<ShiftCode> code = ReadShiftCode(c.code, c.value);
    ASSERT_TRUE(code.has_value());
    EXPECT_EQ(code->code, c.code);
    // Bare "off" is the one case without times. "0-0,off" is timed, because an end equal to its
    // start means the next day, giving 1440 minutes.
    EXPECT_EQ(code->timed, c.length > 0);
    EXPECT_EQ(code->shift.start, c.start);
    EXPECT_EQ(code->shift.length, c.length);
    EXPECT_EQ(code->breakMinutes, c.breakMinutes);
    EXPECT_EQ(code->kind, c.kind);
    // What is written back reads as the same code.
    std::optional<ShiftCode> again = ReadShiftCode(code->code, ShiftCodeValue(*code));
    ASSERT_TRUE(again.has_value()) << ShiftCodeValue(*code);
    EXPECT_EQ(again->shift, code->shift);
    EXPECT_EQ(again->breakMinutes, code->breakMinutes);
    EXPECT_EQ(again->kind, code->kind);
  }
  // These sit just past the limits: twelve characters where eleven pass, and a break of 480
  // minutes that would fill the whole 8-hour shift. A break must come before the kind, and an
  // empty part between commas is refused. A code may not hold "=" or begin with ";" or "[", which
  // would change how its settings line is read.
  const std::pair<const char*, const char*> refused[] = {
      {"", "7A-3P"},
      {"ABCDEFGHIJKL", "7A-3P"},
      {"N", ""},
      {"N", "23:00"},
      {"N", "7A-3Q"},
      {"N", "leave"},
      {"N", "work"},
      {"N", "7A-3P,480"},
      {"N", "7A-3P,-30"},
      {"N", "7A-3P,holiday"},
      {"N", "7A-3P,leave,30"},
      {"N", "7A-3P,30,leave,x"},
      {"N", "7A-3P,,leave"},
      {"N\t1", "7A-3P"},
      {";N", "7A-3P"},
      {"[N", "7A-3P"},
      {"N=1", "7A-3P"},
  };
  for (const auto& [code, value] : refused) {
    EXPECT_FALSE(ReadShiftCode(code, value).has_value()) << code << "=" << value;
  }
}

TEST(ShiftCodes, FieldsAsTypedMakeTheCodeTheirValueReadsAs) {
  struct FieldsCase {
    const char* code;
    const char* times;
    const char* breakMinutes;
    ShiftKind kind;
    const char* spelt;  // the code as kept
    const char* value;  // as the settings file gets it
  };
  // Times keep the spelling typed, apart from outer spaces, while the break is rewritten as a
  // number, so " 0030 " becomes 30. An empty or zero break is left out of the value, and so is the
  // kind when it is work.
  const FieldsCase cases[] = {
      {"N", "23:00-07:00", "30", ShiftKind::Work, "N", "23:00-07:00,30"},
      {" LD ", " 7a-7p ", " 0030 ", ShiftKind::Work, "LD", "7a-7p,30"},
      {"AL", "7A-3P", "", ShiftKind::Leave, "AL", "7A-3P,leave"},
      {"AL", "7A-3P", "0", ShiftKind::Leave, "AL", "7A-3P,leave"},
      {"OFF", "", "", ShiftKind::Off, "OFF", "off"},
      {"OFF", "", "0", ShiftKind::Off, "OFF", "off"},
      {"RD", "7A-3P", "", ShiftKind::Off, "RD", "7A-3P,off"},
      {"ABCDEFGHIJK", "3P-11P", "479", ShiftKind::Work, "ABCDEFGHIJK", "3P-11P,479"},
  };
  // E has the same hours as the last case, which shows that two codes may share times.
  std::vector<ShiftCode> others = {*ReadShiftCode("E", "3P-11P")};
  for (const FieldsCase& c : cases) {
    SCOPED_TRACE(c.code);
    ShiftCode made;
    ASSERT_EQ(MakeShiftCode(c.code, c.times, c.breakMinutes, c.kind, others, &made),
              ShiftCodeFault::None);
    EXPECT_EQ(made.code, c.spelt);
    EXPECT_EQ(ShiftCodeValue(made), c.value);
    std::optional<ShiftCode> read = ReadShiftCode(c.spelt, c.value);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->shift, made.shift);
    EXPECT_EQ(read->breakMinutes, made.breakMinutes);
    EXPECT_EQ(read->kind, made.kind);
    EXPECT_EQ(read->timed, made.timed);
  }
  ShiftCode made;
  // "e" collides with E although the times differ, since codes are compared without regard to
  // case.
  EXPECT_EQ(MakeShiftCode("e", "7A-3P", "", ShiftKind::Work, others, &made),
            ShiftCodeFault::CodeTaken);
}

TEST(ShiftCodes, ASettingsFileKeepsTheCodesThatReadAndListsTheOthers) {
  FakeFileSystem fs;
  fs.addFile(kPath,
             "[DUTYLOOM]\nno_macro_rows=2\n"
             "[Shift Codes]\n"
             "D=7A-3P\n"
             "N = 11P-7A\n"
             "X=25-3\n"
             "night shift\n"
             "n=22:00-06:00\n"
             "AL=7A-3P,leave\n"
             "[Other]\nE=3P-11P\n");
  PrivateProfile profile(fs);
  ShiftCodeTable table = ReadShiftCodes(profile, kPath);
  std::vector<std::string> codes;
  for (const ShiftCode& c : table.codes) codes.push_back(c.code + "=" + ShiftText(c.shift));
  EXPECT_EQ(codes, (std::vector<std::string>{"D=07:00-15:00", "N=23:00-07:00", "AL=07:00-15:00"}));
  // Lines that give no code are kept whole, in file order. The later "n" is among them although
  // its times are valid: N already holds that code, and the first line wins.
  EXPECT_EQ(table.unread, (std::vector<std::string>{"X=25-3", "night shift", "n=22:00-06:00"}));
  EXPECT_TRUE(ReadShiftCodes(profile, "/home/ann/none.ini").codes.empty());
}

TEST(ShiftCodes, WritingBackChangesOnlyTheLinesOfChangedCodes) {
  const std::string before =
      "; ward 7\r\n"
      "[DUTYLOOM]\r\n"
      "no_macro_rows=2\r\n"
      "\r\n"
      "[Shift codes]\r\n"
      "  D = 7A-3P  \r\n"
      "E=3P-11P\r\n"
      "bad line\r\n"
      "n=11P-7A,30\r\n"
      "AL=7A-3P,leave\r\n"
      "\r\n"
      "[Other]\r\n"
      "OFF=kept\r\n";
  FakeFileSystem fs;
  fs.addFile(kPath, before);
  PrivateProfile profile(fs);
  ShiftCodeTable table = ReadShiftCodes(profile, kPath);
  // D, E, n and AL; "bad line" is not a code. The section is found although its heading is spelt
  // with a small c here.
  ASSERT_EQ(table.codes.size(), 4u);

  std::vector<ShiftCode> after = table.codes;
  after.erase(after.begin() + 1);                 // E deleted
  // With E erased, index 1 is n, which stood at index 2 before.
  after[1] = *ReadShiftCode("N", "10P-7A,60");    // n changed and spelt anew
  after.push_back(*ReadShiftCode("OFF", "off"));  // OFF added
  ASSERT_TRUE(WriteShiftCodes(profile, kPath, table.codes, after));

  // D keeps its odd spacing and "bad line" its place. The old n line is gone, and N and OFF are
  // added at the end of the section, ahead of the blank line. The OFF in the other section is
  // untouched.
  EXPECT_EQ(fs.contents(kPath),
            "; ward 7\r\n"
            "[DUTYLOOM]\r\n"
            "no_macro_rows=2\r\n"
            "\r\n"
            "[Shift codes]\r\n"
            "  D = 7A-3P  \r\n"
            "bad line\r\n"
            "AL=7A-3P,leave\r\n"
            "N=10P-7A,60\r\n"
            "OFF=off\r\n"
            "\r\n"
            "[Other]\r\n"
            "OFF=kept\r\n");
  ShiftCodeTable reread = ReadShiftCodes(profile, kPath);
  ASSERT_EQ(reread.codes.size(), 4u);
  EXPECT_EQ(reread.codes[2].code, "N");
  EXPECT_EQ(reread.codes[2].breakMinutes, 60);
  EXPECT_EQ(reread.codes[3].kind, ShiftKind::Off);

  // Writing the same codes again leaves the file alone.
  std::string written = fs.contents(kPath);
  ASSERT_TRUE(WriteShiftCodes(profile, kPath, reread.codes, reread.codes));
  EXPECT_EQ(fs.contents(kPath), written);
}

TEST(ShiftCodes, ACellIsACodeBeforeItIsAShift) {
  ShiftCodeTable table;
  // The last code is itself spelt like a shift but has other hours, so the result shows which
  // reading was used.
  table.codes = {*ReadShiftCode("N", "23:00-07:00"), *ReadShiftCode("AL", "7A-3P,leave"),
                 *ReadShiftCode("OFF", "off"), *ReadShiftCode("LD", "7A-7P,30"),
                 *ReadShiftCode("7A-3P", "7A-11A")};
  struct CellCase {
    const char* text;
    CellShift::Kind kind;
    const char* times;
    int breakMinutes;
    bool leave;
    const char* code;
  };
  // "7a-3p" gives 07:00-11:00 from the code, not 07:00-15:00 from its own text. "3P-11P" matches
  // no code and is read as plain times.
  const CellCase cases[] = {
      {"", CellShift::Kind::Empty, "", 0, false, nullptr},
      {"   ", CellShift::Kind::Empty, "", 0, false, nullptr},
      {"n", CellShift::Kind::Shift, "23:00-07:00", 0, false, "N"},
      {" ld  ", CellShift::Kind::Shift, "07:00-19:00", 30, false, "LD"},
      {"AL", CellShift::Kind::Shift, "07:00-15:00", 0, true, "AL"},
      {"Off", CellShift::Kind::Off, "", 0, false, "OFF"},
      {"7a-3p", CellShift::Kind::Shift, "07:00-11:00", 0, false, "7A-3P"},
      {"3P-11P", CellShift::Kind::Shift, "15:00-23:00", 0, false, nullptr},
      {"NIGHT", CellShift::Kind::Other, "", 0, false, nullptr},
      {"N N", CellShift::Kind::Other, "", 0, false, nullptr},
  };
  for (const CellCase& c : cases) {
    SCOPED_TRACE(c.text);
    CellShift cell = ReadCellShift(c.text, table);
    EXPECT_EQ(cell.kind, c.kind);
    if (cell.kind == CellShift::Kind::Shift) {
      EXPECT_EQ(ShiftText(cell.shift), c.times);
    }
    EXPECT_EQ(cell.breakMinutes, c.breakMinutes);
    EXPECT_EQ(cell.leave, c.leave);
    EXPECT_EQ(cell.code ? cell.code->code : "-", c.code ? c.code : "-");
  }
}

}  // namespace
}  // namespace dl
