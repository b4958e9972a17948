// The canvas of paper over a recording canvas, whose characters are 6 units wide at full width:
// which texts it narrows or cuts, and which it draws without their background box.
#include <gtest/gtest.h>

#include <string>

#include "print/print_page.h"
#include "support/recording_canvas.h"

namespace dl::test {
namespace {

// Full width and a height of 40, so a character cell is 6 by 40 units and any other stretch in the
// log comes from the canvas.
const Font kFont{40, 400, false, false, "Sans"};
constexpr unsigned kLine = kTextSingleLine | kTextVCentre | kTextNoPrefix;

// One text in one box, with the text and stretch expected in the log; a null drawn means that no
// text may be drawn at all.
struct FitCase {
  const char* what;
  const char* text;
  int width;  // of the box, from x = 100
  unsigned align;
  const char* drawn;
  int stretch;
};

TEST(PaperCanvasTest, TextsTooWideAreNarrowedThenCutAfterAWholeCharacter) {
  // Ten characters need 60 units. A room of 50 is 83 percent and gives stretch 80; 40 is 66
  // percent and gives 65. Below 60 the text is cut instead: at 60 a character takes 3.6 units, so
  // a room of 30 holds 8 whole ones. Blanks at the open end don't count, so "ABC" with seven
  // trailing spaces needs 18 units and stays at full width. In a room of 2 not even one character
  // fits.
  const FitCase cases[] = {
      {"fits exactly", "ABCDE", 30, kTextLeft, "ABCDE", 100},
      {"fits, right-aligned", "ABCDE", 31, kTextRight, "ABCDE", 100},
      {"narrowed to the next step below the room", "ABCDEFGHIJ", 50, kTextLeft, "ABCDEFGHIJ", 80},
      {"narrowed, centred", "ABCDEFGHIJ", 40, kTextCentre, "ABCDEFGHIJ", 65},
      {"narrowest that still fits whole", "ABCDEFGHIJ", 36, kTextRight, "ABCDEFGHIJ", 60},
      {"cut, left-aligned keeps its start", "ABCDEFGHIJ", 30, kTextLeft, "ABCDEFGH", 60},
      {"cut, right-aligned keeps its end", "ABCDEFGHIJ", 30, kTextRight, "CDEFGHIJ", 60},
      {"cut, centred keeps its start", "ABCDEFGHIJ", 30, kTextCentre, "ABCDEFGH", 60},
      {"trailing spaces may run over", "ABC       ", 30, kTextLeft, "ABC       ", 100},
      {"leading spaces may run over", "       ABC", 30, kTextRight, "       ABC", 100},
      {"spaces alone show nothing", "          ", 6, kTextCentre, "          ", 100},
      {"too narrow for one letter", "ABC", 2, kTextLeft, nullptr, 0},
  };
  for (const FitCase& c : cases) {
    SCOPED_TRACE(c.what);
    DrawLog log;
    RecordingCanvas recording(log);
    PaperCanvas paper(recording);
    paper.setFont(kFont);
    Rect box{100, 10, 100 + c.width, 50};
    paper.drawText(box, c.text, kLine | c.align);
    std::vector<DrawOp> texts;
    for (const DrawOp& op : log.ops) {
      if (op.kind == DrawOp::Text) texts.push_back(op);
    }
    if (!c.drawn) {
      EXPECT_TRUE(texts.empty());
    } else {
      ASSERT_EQ(texts.size(), 1u);
      EXPECT_EQ(texts[0].text, c.drawn);
      EXPECT_EQ(texts[0].font.stretch, c.stretch);
      EXPECT_EQ(texts[0].font.height, kFont.height);
      // The box and the alignment are handed on unchanged; narrowing and cutting touch the font
      // and the text alone.
      EXPECT_EQ(texts[0].rect, box);
      EXPECT_EQ(texts[0].flags, kLine | c.align);
    }
    // The font the style chose is the one selected afterwards.
    EXPECT_EQ(log.fonts.back().stretch, 100);
    // Narrowing selects another font for a while, so the last font set must be the style's own
    // again, or the next text would come out narrow.
    EXPECT_EQ(log.fonts.back().height, kFont.height);
  }
}

TEST(PaperCanvasTest, TextsOutsideTheFittingRuleComeAsTheyAre) {
  // 120 units wide against boxes of 30, so the fitting rule would show at once if it were applied.
  const std::string wide(20, 'W');
  struct Case {
    const char* what;
    unsigned flags;
    bool filler;
  } cases[] = {
      {"unclipped", kLine | kTextNoClip, false},
      {"several lines", kTextWordBreak | kTextNoPrefix, false},
      {"a filler runs to the box's edge", kLine, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DrawLog log;
    RecordingCanvas recording(log);
    PaperCanvas paper(recording);
    paper.setFont(kFont);
    // PrintFiller chooses its own flags; for this case c.flags is just what the log must show.
    if (c.filler) {
      PrintFiller(paper, {0, 0, 30, 40}, wide);
    } else {
      paper.drawText({0, 0, 30, 40}, wide, c.flags);
    }
    std::vector<DrawOp> texts = log.texts(wide);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].flags, c.flags);
    EXPECT_EQ(texts[0].font.stretch, 100);
  }
}

struct BoxCase {
  const char* what;
  // Draws whatever is on the page before the text under test. The lambdas capture nothing, which
  // lets them convert to this plain function pointer.
  void (*before)(PaperCanvas&);
  bool boxed;
};

// What counts is the cell the characters cover, 100 to 160 across, and not the wider box they are
// given. Where nothing lies beneath, the background box is left out.
TEST(PaperCanvasTest, ABackgroundBoxIsDrawnOnlyOverWhatIsAlreadyOnThePage) {
  // The text goes at (100, 10) to (160, 50), its cell 10 characters of 6 units by 40.
  const BoxCase cases[] = {
      {"blank paper", [](PaperCanvas&) {}, false},
      {"a rule through the box",
       [](PaperCanvas& p) {
         p.setPen(Pen{PenStyle::Solid, 2, kBlack});
         Line(p, 0, 30, 400, 30);
       },
       true},
      {"a thick rule just above the box reaches into it",
       [](PaperCanvas& p) {
         p.setPen(Pen{PenStyle::Solid, 6, kBlack});
         // The line runs at y = 6, four units above the cell's top at 10, and must still count as
         // reaching it.
         Line(p, 0, 6, 400, 6);
       },
       true},
      {"a rule well clear of the box",
       [](PaperCanvas& p) {
         p.setPen(Pen{PenStyle::Solid, 2, kBlack});
         Line(p, 0, 200, 400, 200);
       },
       false},
      {"a null pen draws nothing",
       [](PaperCanvas& p) {
         // The same line as in the first rule case, so the pen's style alone decides the result.
         p.setPen(Pen{PenStyle::Null, 0, kBlack});
         Line(p, 0, 30, 400, 30);
       },
       false},
      {"shading under the box",
       [](PaperCanvas& p) {
         // With a null pen the rectangle has no outline, so it is the brush's fill that must count
         // as something on the page.
         p.setPen(Pen{PenStyle::Null, 0, kBlack});
         p.setBrush(ShadeBrush());
         p.rectangle({0, 0, 400, 60});
       },
       true},
      {"another text under it",
       [](PaperCanvas& p) {
         // Twenty characters from x = 50 reach to 170 and so lie under the whole cell.
         p.drawText({50, 10, 400, 50}, std::string(20, 'X'), kLine);
       },
       true},
      {"another text that ends before it",
       [](PaperCanvas& p) {
         // One character covers 0 to 6 across, far from the cell's left side at 100.
         p.drawText({0, 10, 60, 50}, "X", kLine);
       },
       false},
      {"a rule on the page before",
       [](PaperCanvas& p) {
         p.setPen(Pen{PenStyle::Solid, 2, kBlack});
         Line(p, 0, 30, 400, 30);
         // What was drawn is remembered per page. Without a fresh start here the rule would
         // wrongly give the text on the new page a box.
         p.newPage();
       },
       false},
  };
  for (const BoxCase& c : cases) {
    SCOPED_TRACE(c.what);
    DrawLog log;
    RecordingCanvas recording(log);
    PaperCanvas paper(recording);
    paper.setFont(kFont);
    c.before(paper);
    paper.drawText({100, 10, 400, 50}, "ABCDEFGHIJ", kLine);
    std::vector<DrawOp> texts = log.texts("ABCDEFGHIJ");
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].opaque, c.boxed);
    // The device is opaque again for whatever comes next.
    paper.drawText({100, 10, 400, 50}, "second", kLine);
    // The second text lies on the first, so it needs its box in every case, including those where
    // the first was drawn without one.
    EXPECT_TRUE(log.texts("second").at(0).opaque);
  }
}

TEST(PaperCanvasTest, TransparentTextStaysTransparent) {
  DrawLog log;
  RecordingCanvas recording(log);
  PaperCanvas paper(recording);
  paper.setFont(kFont);
  paper.setBackgroundOpaque(false);
  paper.drawText({0, 0, 100, 40}, "A", kLine);
  // B lies on A, where opaque text would get its box. A transparent setting made by the caller
  // must win over that.
  paper.drawText({0, 0, 100, 40}, "B", kLine);
  EXPECT_FALSE(log.texts("A").at(0).opaque);
  EXPECT_FALSE(log.texts("B").at(0).opaque);
}

// The cell of a drawn text across, as the recording canvas measures it.
std::pair<int, int> CellAcross(const DrawOp& op) {
  // Width in units, rounded down: "Master Schedule" has 15 characters, 15 * 6 * 100 / 100 = 90,
  // and centred in a band of 200 it covers 55 to 145.
  int width =
      static_cast<int>(op.text.size()) * RecordingCanvas::kAverageWidth * op.font.stretch / 100;
  int left = op.rect.left;
  if (op.flags & kTextCentre) {
    left = (op.rect.left + op.rect.right - width) / 2;
  } else if (op.flags & kTextRight) {
    left = op.rect.right - width;
  }
  return {left, left + width};
}

struct BandCase {
  const char* what;
  int width;
  // True when the heading's box is the whole band; false when it gets a smaller box between the
  // two side texts.
  bool headingCentredOnBand;
  bool headingShown;
};

TEST(PaperCanvasTest, AHeadingBandKeepsItsThreeTextsApart) {
  // "Dated: X" is 48 units, "Page: 1" 42 and "Master Schedule" 90 at full width; the gap is
  // one average character.
  const BandCase cases[] = {
      {"room for all three", 200, true, true},
      {"heading between the sides", 160, false, true},
      {"heading cut in the room between", 130, false, true},
      {"sides alone fill the band", 80, false, false},
  };
  PrintMeasures m = ComputePrintMeasures(300, 300, 100, 140);
  for (const BandCase& c : cases) {
    SCOPED_TRACE(c.what);
    DrawLog log;
    RecordingCanvas recording(log);
    PaperCanvas paper(recording);
    PrintSelection selection(paper, m);
    Rect band{0, 0, c.width, 68};
    PrintHeadingBand(selection, band, "Master Schedule", "Dated: X", "Page: 1");
    // The band uses more than one font, and callers can rely on the text font being selected
    // afterwards.
    EXPECT_EQ(selection.font(), PrintFontRole::Text);
    std::vector<DrawOp> texts;
    for (const DrawOp& op : log.ops) {
      if (op.kind == DrawOp::Text) texts.push_back(op);
    }
    std::vector<DrawOp> heading;
    for (const DrawOp& op : texts) {
      // Matched by its first word, because the heading may have lost its end.
      if (op.text.rfind("Master", 0) == 0) heading.push_back(op);
    }
    ASSERT_EQ(heading.size(), c.headingShown ? 1u : 0u);
    if (c.headingShown) {
      EXPECT_EQ(heading[0].rect == band, c.headingCentredOnBand);
    }
    for (size_t i = 0; i < texts.size(); ++i) {
      auto [left, right] = CellAcross(texts[i]);
      EXPECT_GE(left, band.left) << texts[i].text;
      EXPECT_LE(right, band.right) << texts[i].text;
      for (size_t k = i + 1; k < texts.size(); ++k) {
        auto [otherLeft, otherRight] = CellAcross(texts[k]);
        // Each pair is tested both ways round, since the order in which the three texts are drawn
        // is left open; cells may touch but not overlap.
        EXPECT_TRUE(right <= otherLeft || otherRight <= left)
            << texts[i].text << " / " << texts[k].text;
      }
    }
  }
}

}  // namespace
}  // namespace dl::test
