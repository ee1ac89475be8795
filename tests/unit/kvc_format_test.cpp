// Each output format of kvcwrite, loaded by the runtime's own ReadProgram.
#include <gtest/gtest.h>

#include <cstring>

#include "core/scramble.h"
#include "kvc_test_support.h"

namespace kv::tools::test {

namespace {

// The lines the loader must see: each record without its mark byte, and the marks.
void ExpectLoadsAs(const std::string& data, const std::vector<std::string>& records, uint64_t offset = 0) {
  // A failing ASSERT leaves only this helper; the calling test goes on with its next check.
  Program program;
  ASSERT_TRUE(Load(data, &program, offset).ok());
  ASSERT_EQ(program.count(), static_cast<int>(records.size()));
  for (int n = 1; n <= program.count(); ++n) {
    // Program lines count from 1, records from 0.
    const std::string& r = records[n - 1];
    // An empty record is no problem here: index 0 of an empty string reads as a zero byte, so it
    // counts as unmarked.
    bool mark = r[0] == '\x15';
    const Line& line = program.line(n);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(line.bytes), line.length), r.substr(mark ? 1 : 0)) << n;
    EXPECT_EQ(program.operatorMark[n], mark ? 1 : 0) << n;
  }
}

TEST(KvcFormat, EveryFormatLoadsBackToTheExactLines) {
  const struct {
    std::vector<std::string> options;
    char digit;
    // 0 means that the lines are not XORed. For the case with its own selection bytes the
    // expression gives 0x3C & 0x0F = 0x0C.
    uint8_t xorByte;
    bool cipher;
  } formats[] = {
      {{}, '5', 0, false},
      {{"--format", "plain"}, '5', 0, false},
      {{"--format", "5"}, '5', 0xA5, false},
      {{"--format", "5", "--xor", "20"}, '5', 0x20, false},
      // own selection bytes 0, 1, 12, 11: (h[20] | h[30]) & (h[19] | 0), position 31 reading as 0
      {{"--format", "5", "--key", "0F3C00000000000001" "0C0B"}, '5', (0x3C | 0x20) & 0x0F, false},
      {{"--format", "6"}, '6', 0, true},
      {{"--format", "6", "--key", "0123456789ABCDEF012345"}, '6', 0, true},
      {{"--format", "6", "--key", "00112233445566778899AA"}, '6', 0, false},  // h[19] = 0: cipher off
      {{"--format", "3"}, '3', 0x5A, false},
      {{"--format", "0", "--xor", "81"}, '0', 0x81, false},
  };
  std::vector<std::string> records = Records(kSampleProgram);
  std::string plain = ProgramData(kSampleProgram);
  for (const auto& f : formats) {
    // Nonempty option lists hold two or four words, so index 1 exists, and index 3 does whenever
    // there are more than two.
    SCOPED_TRACE(f.options.empty() ? "default" : f.options[1] + (f.options.size() > 2 ? " " + f.options[3] : ""));
    std::string data = ProgramData(kSampleProgram, f.options);
    // Scrambling changes bytes in place and must never change the length.
    ASSERT_EQ(data.size(), plain.size());
    // 11 bytes of signature, the format digit and 7 closing bytes make up the 19 compared here.
    EXPECT_EQ(data.substr(0, 19), std::string(" QWZ-KELVOS") + f.digit + " DATEI\x1A");
    // The scrambler is set up from the header bytes at the start of the data, so this checks what
    // the runtime would derive from them.
    LineScrambler scrambler(reinterpret_cast<const uint8_t*>(data.data()));
    EXPECT_EQ(scrambler.xorByte(), f.xorByte);
    EXPECT_EQ(scrambler.cipherActive(), f.cipher);
    // scrambled formats really change the line bytes, the others leave them
    EXPECT_EQ(data.substr(32) != plain.substr(32), f.xorByte != 0 || f.cipher);
    ExpectLoadsAs(data, records);
  }
}

TEST(KvcFormat, PlainHeaderHasBlanksAtTwentyAndTwentyOne) {
  std::string data = ProgramData("END\n");
  // 19 fixed bytes and 13 blanks fill the 32-byte header; the first record follows directly.
  EXPECT_EQ(data.substr(0, 32), std::string(" QWZ-KELVOS5 DATEI\x1A") + std::string(13, ' '));
  // A length byte of 1, then the one byte of END.
  EXPECT_EQ(data.substr(32), std::string("\x01\x02", 2));
}

TEST(KvcFormat, BytesAfterEndAreKeptAndThePositionAfterEndIsKnown) {
  std::string data = ProgramData("PRINT 1\nEND\n[bytes] \\xFFtail", {"--format", "6"});
  Program program;
  ASSERT_TRUE(Load(data, &program).ok());
  EXPECT_EQ(program.count(), 2);
  // The last 5 bytes are \xFF and "tail", so the position is that of the first byte behind the END
  // record. The next check shows that they stay unscrambled even in format 6.
  EXPECT_EQ(program.endPosition, data.size() - 5);
  EXPECT_EQ(data.substr(data.size() - 5), "\xFFtail");
}

TEST(KvcFormat, DamagedFilesFromRawAndBytesLines) {
  const struct {
    // In the cut-short case the length byte \x0A promises 10 bytes but only "AB" follows.
    std::string source;
    int message;
  } cases[] = {
      {"PRINT 1\n[raw]", kMsgDamaged},                        // a record of length 0
      {"[raw] \\x15", kMsgDamaged},                           // only the mark
      {"PRINT 1\n[bytes] \\x0AAB", kMsgDamaged},              // a record cut short
      {"[raw] \\x15\\x02", 0},                                // a marked END
      {"[raw] " + std::string(254, 'r') + "\nEND", 0},        // 254 bytes load
      {"[raw] \\x15" + std::string(254, 'r'), kMsgLineTooLong},  // 255, even with the mark
  };
  for (const auto& c : cases) {
    // The same damage must give the same message whether lines are plain, XORed or ciphered.
    for (const char* format : {"plain", "5", "6"}) {
      Program program;
      EXPECT_EQ(Load(ProgramData(c.source, {"--format", format}), &program).message, c.message)
          << c.source << " / " << format;
    }
  }
}

TEST(KvcFormat, AppendedToAnExecutable) {
  std::string exe(1000, '\0');
  // The step of 7 gives 256 different values before the pattern repeats, so bytes shifted by a
  // small distance would not compare equal.
  for (size_t i = 0; i < exe.size(); ++i) exe[i] = static_cast<char>(i * 7 + 3);
  // Zero at offset 128 marks an executable without a program.
  std::memset(&exe[128], 0, 4);
  std::string program = ProgramData(kSampleProgram, {"--format", "6"});
  std::string out, error;
  ASSERT_TRUE(AppendToExecutable(exe, program, &out, &error)) << error;
  EXPECT_EQ(out.size(), exe.size() + program.size());
  EXPECT_EQ(ReadLittleEndian32(out, 128), 1000u);
  EXPECT_EQ(out.substr(0, 128), exe.substr(0, 128));
  // 132 + 868 = 1000: apart from the four offset bytes the executable is copied unchanged.
  EXPECT_EQ(out.substr(132, 868), exe.substr(132));
  ExpectLoadsAs(out, Records(kSampleProgram), 1000);

  // appending to that result replaces the program it carries
  std::string again;
  ASSERT_TRUE(AppendToExecutable(out, ProgramData("END\n"), &again, &error)) << error;
  // The offset stays 1000 instead of moving to the end of the first result, so the old program is
  // dropped and the new one takes its place.
  EXPECT_EQ(ReadLittleEndian32(again, 128), 1000u);
  ExpectLoadsAs(again, {"\x02"}, 1000);

  // 131 bytes end one short of the four-byte field at 128 to 131.
  EXPECT_FALSE(AppendToExecutable(exe.substr(0, 131), program, &out, &error));
  std::string badOffset = exe;
  // The second byte in little-endian order makes the offset 0x7F00 = 32512, in a file of 1000
  // bytes.
  badOffset[129] = 0x7F;  // far beyond the file
  EXPECT_FALSE(AppendToExecutable(badOffset, program, &out, &error));
}

TEST(KvcFormat, FormatOptionConflictsAreRefused) {
  const std::vector<std::vector<std::string>> bad = {
      {"--format", "plain", "--key", "0123456789ABCDEF012345"},
      {"--format", "6", "--xor", "11"},
      {"--format", "5", "--key", "0123456789ABCDEF012345", "--xor", "11"},
      {"--header", std::string(64, '0'), "--format", "5"},
      {"--key", "12"},
      {"--xor", "1G"},
      {"--format", "55"},
      {"--format"},
  };
  for (const auto& words : bad) {
    FormatOptions o;
    // Fresh for each entry, so a text found below must come from this call.
    std::string error;
    EXPECT_FALSE(ParseFormatOptions(words, &o, &error)) << words[0];
    EXPECT_FALSE(error.empty());
  }
}

}  // namespace

}  // namespace kv::tools::test
