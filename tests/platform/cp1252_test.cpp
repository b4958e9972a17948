#include "platform/cp1252.h"

#include <gtest/gtest.h>

namespace dl {
namespace {

struct Mapping {
  unsigned char byte;
  char32_t unicode;
};

// A sample over every region of the table: ASCII, the 0x80-0x9F block with its undefined
// bytes, and the Latin-1 half.
constexpr Mapping kMappings[] = {
    {0x00, 0x0000}, {0x41, 0x0041}, {0x7F, 0x007F}, {0x80, 0x20AC}, {0x81, 0x0081}, {0x82, 0x201A},
    {0x85, 0x2026}, {0x8A, 0x0160}, {0x8D, 0x008D}, {0x8E, 0x017D}, {0x8F, 0x008F}, {0x90, 0x0090},
    {0x91, 0x2018}, {0x92, 0x2019}, {0x96, 0x2013}, {0x97, 0x2014}, {0x99, 0x2122}, {0x9C, 0x0153},
    {0x9D, 0x009D}, {0x9F, 0x0178}, {0xA0, 0x00A0}, {0xE9, 0x00E9}, {0xFF, 0x00FF},
};

TEST(Cp1252, MapsBytesBothWays) {
  for (const Mapping& m : kMappings) {
    SCOPED_TRACE(static_cast<int>(m.byte));
    EXPECT_EQ(Cp1252ToUnicode(m.byte), m.unicode);
    EXPECT_EQ(UnicodeToCp1252(m.unicode), m.byte);
  }
}

TEST(Cp1252, EveryByteRoundTrips) {
  for (int b = 0; b < 256; ++b) {
    EXPECT_EQ(UnicodeToCp1252(Cp1252ToUnicode(static_cast<unsigned char>(b))), b) << b;
  }
}

TEST(Cp1252, CharactersOutsideTheSetHaveNoByte) {
  // C1 controls that the set replaced, and characters it never had.
  for (char32_t c : {char32_t{0x0080}, char32_t{0x0085}, char32_t{0x009F}, char32_t{0x0100},
                     char32_t{0x20AD}, char32_t{0x4E2D}, char32_t{0x1F600}}) {
    EXPECT_EQ(UnicodeToCp1252(c), -1) << static_cast<uint32_t>(c);
  }
}

TEST(Cp1252, ConvertsTextToUtf16) {
  EXPECT_EQ(Cp1252ToUtf16("A\x80\xE9"), u"A\u20AC\u00E9");
  EXPECT_EQ(Cp1252ToUtf16(std::string_view("\0~", 2)), std::u16string(u"\0~", 2));
}

TEST(Cp1252, TypableBytesAreThoseThatStandForNoControlCharacter) {
  // A byte is typable exactly when its Unicode character is neither a C0 or C1 control nor
  // DEL, which leaves the accented letters and the punctuation of 128 to 159 typable.
  for (int b = 0; b < 256; ++b) {
    SCOPED_TRACE(b);
    char32_t u = Cp1252ToUnicode(static_cast<unsigned char>(b));
    bool control = u < 0x20 || (u >= 0x7F && u <= 0x9F);
    EXPECT_EQ(IsTypableCp1252(static_cast<unsigned char>(b)), !control);
  }
}

}  // namespace
}  // namespace dl
