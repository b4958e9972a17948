#include "setup/sha256.h"

#include <gtest/gtest.h>

#include <string>

namespace dl::test {
namespace {

// The standard's own examples, and messages whose padding falls on each side of a block's end.
TEST(Sha256, KnownDigests) {
  struct Case {
    std::string message;
    const char* digest;
  } cases[] = {
      {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
      {"abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqklmnopqrlm"
       "nopqrsmnopqrstnopqrstu",
       "cf5b16a778af8380036ce59e7b0492370b249b11e8f07a51afac45037afee9d1"},
      {std::string(1000000, 'a'),
       "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message.substr(0, 20));
    Sha256 digest;
    digest.add(c.message);
    EXPECT_EQ(digest.hex(), c.digest);
  }
}

// A message given in pieces of any size, across block boundaries, has the digest of the whole.
TEST(Sha256, PiecesGiveTheDigestOfTheWhole) {
  std::string message;
  for (int i = 0; i < 300; ++i) message += static_cast<char>(i * 7 + 3);
  for (size_t length : {55u, 56u, 63u, 64u, 65u, 119u, 120u, 300u}) {
    Sha256 whole;
    whole.add(message.substr(0, length));
    std::string expected = whole.hex();
    for (size_t piece : {1u, 3u, 63u, 64u, 100u}) {
      SCOPED_TRACE(std::to_string(length) + " in pieces of " + std::to_string(piece));
      Sha256 pieces;
      for (size_t at = 0; at < length; at += piece) {
        pieces.add(message.substr(at, std::min(piece, length - at)));
      }
      EXPECT_EQ(pieces.hex(), expected);
    }
  }
}

}  // namespace
}  // namespace dl::test
