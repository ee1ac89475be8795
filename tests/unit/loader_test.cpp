/*
 * Feeds hand-built program bytes to ReadProgram and FindProgram and checks the loaded lines,
 * message numbers and exit codes. The loader tests join a header with length-prefixed records,
 * pass them through Load as a memory source and read lines back with Text, counting from 1. The
 * scrambling tests encode lines under different header settings and expect the plain text after
 * loading. The last group needs files on disk, because FindProgram settles on a path and header
 * offset from the arguments, the running module or the open dialog.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "core/loader.h"
#include "core/program.h"
#include "core/runtime.h"
#include "program_builder.h"
#include "test_host.h"

namespace kv {

using test::Bytes;
using test::Line;
using test::PlainHeader;
using test::ProgramBytes;

namespace {

LoadOutcome Load(const Bytes& bytes, Program& program, uint64_t offset = 0) {
  sys::MemorySource source(bytes.data(), bytes.size());
  return ReadProgram(source, offset, program);
}

// Builds the string from the stored length, so a zero byte inside a line would not cut it short.
std::string Text(const Program& p, int n) {
  return std::string(reinterpret_cast<const char*>(p.line(n).bytes), p.line(n).length);
}

}  // namespace

TEST(Loader, PlainLinesWithOperatorMarksAndEnd) {
  Bytes bytes = ProgramBytes(PlainHeader(), {Line("\x15\xCE" "A%=1+2"), Line("\xFEx"), Line("\x02"), Line("junk")});
  bytes.push_back(0xFF);  // records after END may hold anything, even an invalid length
  Program p;
  ASSERT_TRUE(Load(bytes, p).ok());
  ASSERT_EQ(p.count(), 3);
  // The leading 0x15 is taken off the line and kept as operatorMark instead, so the text starts at
  // the token 0xCE.
  EXPECT_EQ(Text(p, 1), "\xCE" "A%=1+2");
  EXPECT_EQ(p.operatorMark[1], 1);
  EXPECT_EQ(p.operatorMark[2], 0);
  EXPECT_EQ(Text(p, 3), "\x02");
  // Each record counts its length byte too: 1 + 8, 1 + 2 and 1 + 1 after the 32-byte header give
  // 46.
  EXPECT_EQ(p.endPosition, 32u + 9 + 3 + 2);  // just after the END record
}

TEST(Loader, FileWithoutEndLoadsEveryRecord) {
  Bytes bytes = ProgramBytes(PlainHeader(), {Line("\xFE"), Line("\x27rem")});
  Program p;
  ASSERT_TRUE(Load(bytes, p).ok());
  EXPECT_EQ(p.count(), 2);
  // With no END record the position is the file size: 32 + 2 + 5 = 39.
  EXPECT_EQ(p.endPosition, bytes.size());
}

TEST(Loader, RejectsDamagedFiles) {
  Bytes good = ProgramBytes(PlainHeader(), {Line("\xFE")});
  Bytes badMagic = good;
  badMagic[5] = 'x';
  Bytes truncated = good;
  // Announces ten bytes but only one follows.
  truncated.push_back(10);
  truncated.push_back('A');
  Bytes zeroLength = good;
  zeroLength.push_back(0);
  Bytes onlyMarker = ProgramBytes(PlainHeader(), {Line("\x15")});
  struct Case {
    const char* name;
    Bytes bytes;
    int message;
  } cases[] = {
      {"short header", Bytes(good.begin(), good.begin() + 31), 905},
      {"wrong magic", badMagic, 905},
      {"empty file", {}, 905},
      {"truncated record", truncated, 906},
      {"record of length 0", zeroLength, 906},
      {"marker without token", onlyMarker, 906},
      {"255-byte record", ProgramBytes(PlainHeader(), {Bytes(255, 0xFE)}), 902},
      {"255-byte record starting with the marker", ProgramBytes(PlainHeader(), {Line("\x15" + std::string(254, 'x'))}), 902},
  };
  // The truncated and zero-length cases hold a good record before the bad one, so a count of 0
  // means a failed load keeps none of the lines already read.
  for (const Case& c : cases) {
    Program p;
    LoadOutcome o = Load(c.bytes, p);
    EXPECT_EQ(o.message, c.message) << c.name;
    EXPECT_EQ(o.exitCode, 1) << c.name;
    EXPECT_EQ(p.count(), 0) << c.name;
  }
}

// The limit of 254 applies to the record as stored, marker included. Marker plus 253 bytes fits
// and leaves a line of 253, while marker plus 254 is refused with 902 although the line alone
// would fit.
TEST(Loader, LineLengthLimit) {
  Program p;
  ASSERT_TRUE(Load(ProgramBytes(PlainHeader(), {Bytes(254, 0xFE)}), p).ok());
  EXPECT_EQ(p.line(1).length, 254);
  ASSERT_TRUE(Load(ProgramBytes(PlainHeader(), {Line("\x15" + std::string(253, '\xFE'))}), p).ok());
  EXPECT_EQ(p.line(1).length, 253);
}

TEST(Loader, LineCountLimit) {
  std::vector<Bytes> lines(kMaxLines, Line("\xFE"));
  Program p;
  ASSERT_TRUE(Load(ProgramBytes(PlainHeader(), lines), p).ok());
  EXPECT_EQ(p.count(), kMaxLines);
  lines.push_back(Line("\xFE"));
  EXPECT_EQ(Load(ProgramBytes(PlainHeader(), lines), p).message, 901);
}

TEST(Loader, HeaderAtAnOffsetForAppendedPrograms) {
  Bytes bytes(1000, 'M');
  Bytes program = ProgramBytes(PlainHeader(), {Line("\x02")});
  bytes.insert(bytes.end(), program.begin(), program.end());
  Program p;
  ASSERT_TRUE(Load(bytes, p, 1000).ok());
  EXPECT_EQ(p.count(), 1);
  // Counted from the start of the file, not from the header: 1000 + 32 + 2 = 1034.
  EXPECT_EQ(p.endPosition, 1000u + 34);
}

// The stored bytes of each scheme, written by hand, decode to the same lines.
TEST(Scrambling, EachRuleOfTheHeader) {
  const Bytes lines[] = {Line("\x15\xCE" "A%=1"), Line("\x02")};
  // Only the line bytes are changed; the header and the length bytes stay readable, as the loader
  // needs them to find the records.
  auto storedWithXor = [&](Bytes header, uint8_t x) {
    Bytes out = header;
    for (const Bytes& l : lines) {
      out.push_back(static_cast<uint8_t>(l.size()));
      for (uint8_t b : l) out.push_back(b ^ x);
    }
    return out;
  };
  Bytes other = PlainHeader('3');
  other[20] = 0x11;
  other[21] = 0x24;  // XOR byte 0x35
  Bytes five = PlainHeader('5');
  // Fills bytes 19 to 25 with 0x11, 0x21, up to 0x71. A selector n in bytes 26 to 29 picks h[19 +
  // n], so 1 picks 0x21 at position 20.
  for (int i = 19; i <= 25; ++i) five[i] = static_cast<uint8_t>(0x10 * (i - 18) + 1);
  five[26] = 1;   // h[20] = 0x21
  five[27] = 2;   // h[21] = 0x31
  five[28] = 20;  // beyond 30: 0
  five[29] = 3;   // h[22] = 0x41
  // (h27sel | h29sel) & (h26sel | h28sel) = (0x31 | 0x41) & (0x21 | 0) = 0x71 & 0x21 = 0x21
  Bytes fiveFar = five;
  // With bytes 26 and 28 both selecting 0, the right side of the AND is 0, so 0x71 & 0 gives 0
  // whatever bytes 27 and 29 pick. 19 + 236 = 255 is the highest position that still fits a byte.
  fiveFar[26] = 200;  // every selected position is beyond 30: XOR byte 0
  fiveFar[28] = 236;
  Bytes sixPlain = PlainHeader('6');  // blanks at 20-21 win over the format digit
  struct Case {
    const char* name;
    Bytes file;
  } cases[] = {
      {"other digit", storedWithXor(other, 0x35)},
      {"format 5", storedWithXor(five, 0x21)},
      {"format 5, far indexes", storedWithXor(fiveFar, 0x00)},
      {"format 6 with blanks", storedWithXor(sixPlain, 0x00)},
  };
  for (const Case& c : cases) {
    Program p;
    ASSERT_TRUE(Load(c.file, p).ok()) << c.name;
    ASSERT_EQ(p.count(), 2) << c.name;
    EXPECT_EQ(Text(p, 1), "\xCE" "A%=1") << c.name;
    // The marker is scrambled with its line, for example 0x15 ^ 0x35 = 0x20 in the first case, so
    // it can be recognised only after decoding.
    EXPECT_EQ(p.operatorMark[1], 1) << c.name;
  }
}

TEST(Scrambling, Format6IsOneCipherStreamAcrossLines) {
  Bytes header = PlainHeader('6');
  const char key[] = "Schl\xFC" "ssel-06";
  // Overwrites the blanks at 20-21, which would otherwise switch the scrambling off. Just the
  // first 11 characters are copied, filling bytes 19 to 29.
  std::memcpy(header.data() + 19, key, 11);
  // Encipher the line bytes as one stream by hand; the length bytes stay outside it.
  Cfb8 cfb;
  // Started once before the loop: in CFB each enciphered byte feeds into the following ones, so a
  // restart for each line would give different bytes from the second line on.
  cfb.start(header.data() + 19, 11, header.data() + 19);
  Bytes file = header;
  for (std::string l : {std::string("\xCE" "A$=\"x\""), std::string("\xFE"), std::string("\x02")}) {
    file.push_back(static_cast<uint8_t>(l.size()));
    for (char ch : l) file.push_back(cfb.encrypt(static_cast<uint8_t>(ch)));
  }
  Program p;
  ASSERT_TRUE(Load(file, p).ok());
  ASSERT_EQ(p.count(), 3);
  EXPECT_EQ(Text(p, 1), "\xCE" "A$=\"x\"");
  EXPECT_EQ(Text(p, 3), "\x02");

  // The digit is still 6 and bytes 20-21 are not blank, so the zero at byte 19 alone decides that
  // the plain lines load unchanged.
  header[19] = 0;  // a key starting with 0 leaves the cipher inactive
  Program q;
  ASSERT_TRUE(Load(ProgramBytes(header, {Line("\xFE" "abc"), Line("\x02")}), q).ok());
  EXPECT_EQ(Text(q, 1), "\xFE" "abc");
}

// A format-6 program file as fixed bytes, enciphered by an independent implementation
// (tests/oracles/cfb8_reference.py) with the key "Schl\xFCssel-0" at header bytes 19-29.
TEST(Scrambling, AFixedFormat6FileLoads) {
  const char* hex =
      "2051575a2d4b454c564f53362044415445491a5363686cfc7373656c2d30202009c7b661dcf7b2509c8901420109";
  Bytes file;
  // Two digits make one byte. Testing both p[0] and p[1] keeps the loop from stepping past the end
  // of the string.
  for (const char* p = hex; p[0] && p[1]; p += 2) file.push_back(static_cast<uint8_t>(std::stoi(std::string(p, 2), nullptr, 16)));
  Program p;
  ASSERT_TRUE(Load(file, p).ok());
  ASSERT_EQ(p.count(), 3);
  EXPECT_EQ(Text(p, 1), "\xA2\"Gr\xFC\xDF" "e\"");
  EXPECT_EQ(p.operatorMark[1], 1);
  EXPECT_EQ(Text(p, 2), "\xFE");
  EXPECT_EQ(Text(p, 3), "\x02");
}

// Gives each test a directory named after the process id, so test processes running at the same
// time do not share files. program_ is a header with a lone END record, 34 bytes.
class FindingTheProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    test::ResetHost();
    dir_ = std::filesystem::temp_directory_path() / ("kv_find_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
    program_ = ProgramBytes(PlainHeader(), {Line("\x02")});
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::string Path(const std::string& name) { return (dir_ / name).string(); }

  std::filesystem::path dir_;
  Bytes program_;
  Runtime rt_;
};

TEST_F(FindingTheProgram, CommandLineCheckComparesElevenBytes) {
  test::WriteFile(Path("ok.kvc"), program_);
  // Ten bytes, one short of what the check compares.
  test::WriteFile(Path("short.kvc"), Bytes(program_.begin(), program_.begin() + 10));
  EXPECT_TRUE(IsProgramFile(Path("ok.kvc")));
  EXPECT_FALSE(IsProgramFile(Path("short.kvc")));
  EXPECT_FALSE(IsProgramFile(Path("missing.kvc")));
  EXPECT_FALSE(IsProgramFile(""));
}

TEST_F(FindingTheProgram, NameWithoutDotGetsTheExtension) {
  // Passes the check under its own name, but the file opened has ".KVC" appended.
  std::string bare = "/tmp/kvfind" + std::to_string(::getpid());
  test::WriteFile(bare, program_);
  rt_.arguments = {bare};
  ProgramLocation where;
  ASSERT_TRUE(FindProgram(rt_, &where).ok());
  // No .KVC file is created here, so success only means that a location was chosen, not that the
  // file can be opened.
  EXPECT_EQ(where.path, bare + ".KVC");
  // This file lies outside dir_, so TearDown would not remove it.
  std::filesystem::remove(bare);
}

TEST_F(FindingTheProgram, AppendedProgramWinsWhenTheArgumentIsNoProgram) {
  Bytes exe(300, 'Z');
  // The header offset sits in bytes 128 to 131, lowest byte first: 0x2C + 0x01 * 256 = 44 + 256 =
  // 300, exactly where the program is appended.
  exe[128] = 0x2C;
  exe[129] = 0x01;  // offset 300
  exe[130] = exe[131] = 0;
  exe.insert(exe.end(), program_.begin(), program_.end());
  test::WriteFile(Path("self.exe"), exe);
  test::Host().modulePath = Path("self.exe");
  rt_.arguments = {"data.txt"};
  ProgramLocation where;
  ASSERT_TRUE(FindProgram(rt_, &where).ok());
  EXPECT_EQ(where.path, Path("self.exe"));
  EXPECT_EQ(where.headerOffset, 300u);

  test::WriteFile(Path("ok.kvc"), program_);
  rt_.arguments = {Path("ok.kvc")};  // a program file as first argument is taken instead
  ASSERT_TRUE(FindProgram(rt_, &where).ok());
  EXPECT_EQ(where.path, Path("ok.kvc"));
  // The same variable still held 300 from the call before, so the offset must be set anew for a
  // plain program file.
  EXPECT_EQ(where.headerOffset, 0u);
}

TEST_F(FindingTheProgram, OpenDialogWithoutArguments) {
  // The blanks and the tab around the path must be stripped before it is used.
  test::Host().dialogPaths = {"  " + Path("ok.kvc") + " \t"};
  ProgramLocation where;
  ASSERT_TRUE(FindProgram(rt_, &where).ok());
  EXPECT_EQ(where.path, Path("ok.kvc"));

  LoadOutcome cancelled = FindProgram(rt_, &where);  // no more paths: cancelled
  EXPECT_EQ(cancelled.message, 803);
  // Cancelling ends with exit code 2, unlike the 1 of a damaged file.
  EXPECT_EQ(cancelled.exitCode, 2);
}

}  // namespace kv
