// The read-ahead of the host file system's handles: whatever order reads, seeks and writes come
// in, a handle must give the bytes, positions and results of a file read without any buffer.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "platform/posix_file_system.h"
#include "support/temp_directory.h"

namespace dl {
namespace {

using test::TempDirectory;

// The sizes below are built from the buffer's size, so the steps still cross its edges when that
// size changes.
constexpr int64_t kAhead = PosixFileSystem::kReadAheadSize;

// Bytes that differ from their neighbours, so that a read from the wrong place shows.
std::string Pattern(int64_t size) {
  // The values run through all of 0 to 250 before they repeat, as 7 and 251 share no factor: byte
  // 35 is 245 and byte 36 is 252 % 251 = 1. A read that is off by anything but a multiple of 251
  // bytes therefore shows.
  std::string bytes(static_cast<size_t>(size), '\0');
  for (int64_t i = 0; i < size; ++i) bytes[static_cast<size_t>(i)] = static_cast<char>(i * 7 % 251);
  return bytes;
}

// What a file without any buffer does: the bytes and one position.
struct PlainFile {
  std::string bytes;
  int64_t position = 0;

  std::string read(int64_t count) {
    // A position past the end is allowed and reads nothing. The check is also needed because
    // substr throws when it starts beyond the string.
    if (position >= static_cast<int64_t>(bytes.size())) return std::string();
    // substr stops at the end of the string, which gives the short read: at 500 of 900 bytes, a
    // read of 500 returns 400.
    std::string part = bytes.substr(static_cast<size_t>(position), static_cast<size_t>(count));
    position += static_cast<int64_t>(part.size());
    return part;
  }
  void write(const std::string& data) {
    size_t at = static_cast<size_t>(position);
    // A write beyond the end fills the gap with zeros, as the system does. With 300 bytes and a
    // write of 10 at 400, bytes 300 to 399 become zero and the size 410.
    if (bytes.size() < at + data.size()) bytes.resize(at + data.size(), '\0');
    bytes.replace(at, data.size(), data);
    position += static_cast<int64_t>(data.size());
  }
  int64_t seek(int64_t offset, SeekOrigin origin) {
    int64_t base = origin == SeekOrigin::Start     ? 0
                   : origin == SeekOrigin::Current ? position
                                                   : static_cast<int64_t>(bytes.size());
    // A seek before the start fails and leaves the position alone, while one past the end is
    // accepted and does not change the size.
    if (base + offset < 0) return -1;
    return position = base + offset;
  }
};

enum class Op { Read, Write, Seek };

struct Step {
  Op op;
  int64_t amount;  // bytes to read or write, or the seek's offset
  // Only a Seek uses this; reads and writes go from the current position.
  SeekOrigin origin = SeekOrigin::Start;
};

Step Read(int64_t count) {
  return {Op::Read, count};
}
Step Write(int64_t count) {
  return {Op::Write, count};
}
Step Seek(int64_t offset, SeekOrigin origin) {
  return {Op::Seek, offset, origin};
}

class ReadAheadTest : public ::testing::Test {
 protected:
  // Runs the steps on a ReadWrite handle of a file of `size` bytes and on the plain model,
  // checking every result, the position after every step and the file's bytes at the end.
  void runAgainstPlainFile(int64_t size, const std::vector<Step>& steps) {
    PlainFile plain{Pattern(size)};
    dir.write("data", plain.bytes);
    FileHandle h = fs.open(dir / "data", OpenMode::ReadWrite);
    ASSERT_NE(h, kNoFile);
    // Each write uses the next letter, so a read that returns bytes from an older write differs
    // from the model.
    char written = 'a';
    for (size_t i = 0; i < steps.size(); ++i) {
      const Step& s = steps[i];
      SCOPED_TRACE(testing::Message() << "step " << i);
      switch (s.op) {
        case Op::Read: {
          std::string expected = plain.read(s.amount);
          // Neither the pattern, the letters nor the zeros of a gap contain 0xff, so bytes that
          // were counted but not filled in stand out.
          std::string got(static_cast<size_t>(s.amount), '\xff');
          ASSERT_EQ(fs.read(h, got.data(), s.amount), static_cast<int64_t>(expected.size()));
          got.resize(expected.size());
          ASSERT_EQ(got, expected);
          break;
        }
        case Op::Write: {
          std::string data(static_cast<size_t>(s.amount), written);
          written = written == 'z' ? 'a' : static_cast<char>(written + 1);
          // The model is written first, but both start from the same position because the step
          // before ended with that check.
          plain.write(data);
          ASSERT_EQ(fs.write(h, data.data(), s.amount), s.amount);
          break;
        }
        case Op::Seek: {
          int64_t expected = plain.seek(s.amount, s.origin);
          ASSERT_EQ(fs.seek(h, s.amount, s.origin), expected);
          break;
        }
      }
      // A seek by 0 reports the position without moving. It goes through the handle as well, so
      // each step is followed by a seek that must not upset the buffered bytes.
      ASSERT_EQ(fs.seek(h, 0, SeekOrigin::Current), plain.position);
    }
    EXPECT_EQ(fs.close(h), 0);
    // Compared as a plain truth value, so a mismatch prints the short message and not the bytes of
    // two large files.
    EXPECT_TRUE(dir.read("data") == plain.bytes) << "the file's bytes differ";
  }

  PosixFileSystem fs;
  TempDirectory dir;
};

TEST_F(ReadAheadTest, MixedReadsSeeksAndWritesMatchAFileWithoutABuffer) {
  // Two full buffers and a partial one, so reads can cross from one buffer to the next and still
  // run into the end.
  const int64_t big = 2 * kAhead + 1000;
  struct Case {
    const char* name;
    int64_t size;
    std::vector<Step> steps;
  } cases[] = {
      {"small records across several buffers",
       big,
       {Read(410), Read(13), Read(770), Read(kAhead - 1000), Read(5000), Read(kAhead), Read(4000)}},
      {"seek back and forward inside the buffer",
       big,
       {Read(100), Seek(10, SeekOrigin::Start), Read(20), Seek(-25, SeekOrigin::Current), Read(5),
        Seek(500, SeekOrigin::Current), Read(3), Seek(0, SeekOrigin::Current), Read(1)}},
      {"seek to the very end of the buffered bytes and past them",
       big,
       {Read(1), Seek(kAhead, SeekOrigin::Start), Read(10), Seek(kAhead + 5, SeekOrigin::Start),
        Read(10), Seek(0, SeekOrigin::Start), Read(10)}},
      {"seek outside the buffer and from the end",
       big,
       {Read(8), Seek(kAhead + 300, SeekOrigin::Start), Read(16), Seek(-40, SeekOrigin::End),
        Read(100), Seek(-kAhead - 2000, SeekOrigin::Current), Read(64)}},
      {"failed seeks leave the position",
       big,
       {Read(50), Seek(-51, SeekOrigin::Current), Read(1), Seek(-1, SeekOrigin::Start), Read(1),
        Seek(-big - 1, SeekOrigin::End), Read(2)}},
      {"interleaved small and large reads",
       big,
       {Read(3), Read(kAhead), Read(7), Read(kAhead + 5), Read(2), Read(kAhead * 3), Read(1)}},
      {"reads at and after the end",
       900,
       {Read(500), Read(500), Read(10), Read(0), Seek(5000, SeekOrigin::Start), Read(10),
        Seek(-1, SeekOrigin::End), Read(kAhead * 2), Read(1)}},
      {"an empty file", 0, {Read(1), Read(kAhead), Seek(0, SeekOrigin::End), Read(3)}},
      {"writes after reads land at the handle's position",
       big,
       {Read(100), Write(10), Read(20), Seek(50, SeekOrigin::Start), Write(5), Read(40),
        Seek(30, SeekOrigin::Start), Read(30), Read(kAhead), Write(3), Read(2)}},
      {"reads see what the handle wrote",
       2000,
       {Read(10), Seek(0, SeekOrigin::Start), Write(20), Seek(0, SeekOrigin::Start), Read(40),
        Seek(0, SeekOrigin::End), Write(100), Seek(-150, SeekOrigin::End), Read(200)}},
      {"a write past the end after reading it all",
       300,
       {Read(1000), Seek(400, SeekOrigin::Start), Write(10), Seek(290, SeekOrigin::Start),
        Read(200)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A failed ASSERT in the helper leaves only the helper, so the remaining cases still run.
    runAgainstPlainFile(c.size, c.steps);
  }
}

TEST_F(ReadAheadTest, ManyRandomStepsMatchAFileWithoutABuffer) {
  // The fixed seed repeats the same steps on each run with the same standard library, so a failing
  // step number can be found again.
  std::mt19937 random(20261223);
  const int64_t size = 3 * kAhead + 777;
  std::vector<Step> steps;
  // Both ends are included, so reads, writes and seeks of 0 occur as well.
  auto amount = [&](int64_t most) {
    return static_cast<int64_t>(std::uniform_int_distribution<int64_t>(0, most)(random));
  };
  for (int i = 0; i < 2000; ++i) {
    int kind = std::uniform_int_distribution<int>(0, 9)(random);
    if (kind < 5) {
      // Of the ten kinds, 0 to 4 read, 5 writes and the rest seek. Kind 0 asks for up to two
      // buffers, the others for small records that a buffer can serve.
      steps.push_back(Read(amount(kind == 0 ? 2 * kAhead : 900)));
    } else if (kind < 6) {
      steps.push_back(Write(amount(300)));
    } else {
      // Kinds 6 and 7 both give 0, 8 gives 1 and 9 gives 2. The cast goes by the numeric values of
      // SeekOrigin, so reordering that enum changes which seeks are tried.
      auto origin = static_cast<SeekOrigin>(kind - 7 < 0 ? 0 : kind - 7);
      // From the start the offset reaches up to 100 bytes past the original end, from the current
      // position one buffer either way, and from the end it may go back beyond the start, which
      // tries failing seeks too.
      int64_t offset = origin == SeekOrigin::Start     ? amount(size + 100)
                       : origin == SeekOrigin::Current ? amount(2 * kAhead) - kAhead
                                                       : -amount(size + 100);
      steps.push_back(Seek(offset, origin));
    }
  }
  runAgainstPlainFile(size, steps);
}

TEST_F(ReadAheadTest, AReadOnlyHandleServesRecordsAndRefusesWrites) {
  std::string bytes = Pattern(kAhead + 300);
  dir.write("data", bytes);
  FileHandle h = fs.open(dir / "data", OpenMode::Read);
  ASSERT_NE(h, kNoFile);
  char record[13];
  ASSERT_EQ(fs.read(h, record, 13), 13);
  EXPECT_EQ(std::string(record, 13), bytes.substr(0, 13));
  // A refused write neither moves the handle nor loses what it reads next.
  EXPECT_EQ(fs.write(h, "x", 1), -1);
  // The position is what the caller has consumed, 13, and not how far the buffer was filled.
  EXPECT_EQ(fs.seek(h, 0, SeekOrigin::Current), 13);
  ASSERT_EQ(fs.read(h, record, 13), 13);
  EXPECT_EQ(std::string(record, 13), bytes.substr(13, 13));
  EXPECT_EQ(fs.close(h), 0);
  EXPECT_EQ(dir.read("data"), bytes);
}

TEST_F(ReadAheadTest, AnErrorFromTheSystemIsAFailedReadNotAShortOne) {
  std::string bytes = Pattern(kAhead + 300);
  dir.write("data", bytes);
  FileHandle h = fs.open(dir / "data", OpenMode::Read);
  ASSERT_NE(h, kNoFile);
  std::string got(static_cast<size_t>(kAhead), '\0');
  // Small as it is, this read fills the buffer, which the next steps depend on.
  ASSERT_EQ(fs.read(h, got.data(), 10), 10);
  // The descriptor goes away behind the handle's back, so the next read(2) fails.
  ASSERT_EQ(::close(h), 0);
  // Bytes 10 to 29 come out of the buffer without a call to the system, so the lost descriptor
  // does not matter yet.
  EXPECT_EQ(fs.read(h, got.data(), 20), 20) << "bytes read ahead are still the file's";
  // Past the buffered bytes, first by refilling the buffer, then by a read of the caller's own.
  EXPECT_EQ(fs.read(h, got.data(), kAhead), -1);
  // The failure is not taken for the end of the file: later reads, small or large, give -1 again
  // and not 0.
  EXPECT_EQ(fs.read(h, got.data(), 5), -1);
  EXPECT_EQ(fs.read(h, got.data(), kAhead), -1);
  // The descriptor is already closed, so the system's close fails and that result is passed on.
  EXPECT_EQ(fs.close(h), -1);
}

TEST_F(ReadAheadTest, AClosedHandleKeepsNothingForTheNextFileOnItsNumber) {
  dir.write("first", "first file's bytes");
  dir.write("second", "SECOND FILE");
  FileHandle a = fs.open(dir / "first", OpenMode::Read);
  ASSERT_NE(a, kNoFile);
  char buffer[32] = {};
  // Takes 5 of the 18 bytes, which leaves the rest where a stale buffer could hand it out later.
  ASSERT_EQ(fs.read(a, buffer, 5), 5);
  ASSERT_EQ(fs.close(a), 0);
  // A closed handle reads nothing, and the buffered rest of the file does not stand in for it.
  EXPECT_EQ(fs.read(a, buffer, 5), -1);
  EXPECT_EQ(fs.seek(a, 0, SeekOrigin::Current), -1);

  FileHandle b = fs.open(dir / "second", OpenMode::Read);
  ASSERT_NE(b, kNoFile);
  // The rest of the test proves something only if the number is the same, since state kept per
  // number could not show up otherwise.
  ASSERT_EQ(b, a) << "the system hands out the lowest free number";
  // The new file starts at 0 and not at the 5 where the old one stopped.
  EXPECT_EQ(fs.seek(b, 0, SeekOrigin::Current), 0);
  ASSERT_EQ(fs.read(b, buffer, 32), 11);
  EXPECT_EQ(std::string(buffer, 11), "SECOND FILE");
  EXPECT_EQ(fs.close(b), 0);
}

}  // namespace
}  // namespace dl
