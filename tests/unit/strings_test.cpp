/*
 * Checks the text and crypt functions by direct calls, without the evaluator. Functions that can
 * reject an argument return a text with an error code and are checked in tables; the others return
 * their value directly and are compared one by one. Results longer than 255 characters are a
 * recurring edge case. The crypt tests keep their key in a local CryptKey, which SetCryptKey must
 * fill before Crypt changes anything.
 */
#include <gtest/gtest.h>

#include <string>

#include "lang/crypt.h"
#include "lang/strings.h"

namespace kv {

namespace {

// One row of a table; the call is already done when the row is built, so result holds its finished
// outcome.
struct TextCase {
  const char* what;
  TextResult result;
  const char* text;
  int error;
};

void ExpectCases(const std::initializer_list<TextCase>& cases) {
  for (const TextCase& c : cases) {
    EXPECT_EQ(c.result.error, c.error) << c.what;
    // After an expected error the text is not compared, so the "" in such rows says nothing about
    // it.
    if (c.error == 0) EXPECT_EQ(c.result.text.str(), c.text) << c.what;
  }
}

}  // namespace

// Counts past the end are clipped, but a position of 0 is error 204. @INS$ puts the text before
// the given position, or at the end if that lies beyond it. LeftText has no error to report, so
// its plain text is wrapped in braces to fit the table.
TEST(Strings, CuttingByPositionAndCount) {
  const KString abc("abc");
  ExpectCases({
      {"@MID$ from 4 for 2", MidText(abc, 4, 2), "", 0},
      {"@MID$ from 2 for 10", MidText(abc, 2, 10), "bc", 0},
      {"@MID$ from 1 for 0", MidText(abc, 1, 0), "", 0},
      {"@MID$ from 0", MidText(abc, 0, 1), "", 204},
      {"@RIGHT$ 3", RightText(abc, 3), "abc", 0},
      {"@RIGHT$ 1", RightText(abc, 1), "c", 0},
      {"@RIGHT$ 4", RightText(abc, 4), "", 204},
      {"@RIGHT$ 0", RightText(abc, 0), "", 204},
      {"@LEFT$ 4", {LeftText(abc, 4)}, "abc", 0},
      {"@LEFT$ -1", {LeftText(abc, -1)}, "", 0},
      {"@DEL$ 2,1", DeleteText(abc, 2, 1), "ac", 0},
      {"@DEL$ 2,99", DeleteText(abc, 2, 99), "a", 0},
      {"@DEL$ 4,1", DeleteText(abc, 4, 1), "abc", 0},
      {"@DEL$ 1,0", DeleteText(abc, 1, 0), "abc", 0},
      {"@DEL$ 0", DeleteText(abc, 0, 1), "", 204},
      {"@INS$ at 10", InsertText("X", abc, 10), "abcX", 0},
      {"@INS$ at 1", InsertText("X", abc, 1), "Xabc", 0},
      {"@INS$ at 3", InsertText("X", abc, 3), "abXc", 0},
      {"@INS$ at 0", InsertText("X", abc, 0), "", 204},
  });
}

TEST(Strings, BuildingAndSearching) {
  const std::string hundred(100, 'x');
  // A third copy would make 300 characters, so it is left out whole. JoinTexts below cuts instead:
  // 200 + 100 becomes 255.
  EXPECT_EQ(RepeatText(KString(hundred), 3).size(), 200);
  EXPECT_EQ(RepeatText("ab", 200).size(), 254);  // whole copies only
  EXPECT_EQ(RepeatText("ab", -1).size(), 0);
  EXPECT_EQ(SpaceText(300).str(), std::string(255, ' '));
  EXPECT_EQ(SpaceText(-3).size(), 0);
  EXPECT_EQ(JoinTexts(KString(std::string(200, 'a')), KString(std::string(100, 'b'))).size(), 255);
  EXPECT_EQ(FindText("bc", "abcbc"), 2);
  EXPECT_EQ(FindText("", "abc"), 0);
  EXPECT_EQ(FindText("x", "abc"), 0);
  EXPECT_EQ(FindText("abcd", "abc"), 0);
  EXPECT_EQ(FindText("abc", "abc"), 1);
  EXPECT_EQ(FindText("c", "abc"), 3);
  // The match overlaps failed attempts at 1 and 2, so the search may advance by just one character
  // after a miss.
  EXPECT_EQ(FindText("aab", "aaaab"), 3);
  EXPECT_EQ(FindText("ab", "aaa"), 0);
  EXPECT_EQ(FirstCode(""), 0);
  EXPECT_EQ(FirstCode("\xFF"), 255);
  EXPECT_EQ(CharacterText(321).str(), "A");
  EXPECT_EQ(CharacterText(-1).str(), "\xFF");
  // Code 0 is an ordinary character and does not end a string.
  EXPECT_EQ(CharacterText(0).size(), 1);
  EXPECT_EQ(TrimText(" \t\r\nab c\x01 ").str(), "ab c");
}

// Texts compared in blocks: a near miss at every byte of every block length comes before
// the real occurrence, which is found where std::string finds it.
TEST(Strings, SearchSkipsNearMissesAtEveryByte) {
  // For n = 3 the text is "aZc" "abZ" "abc", with the match at 7. The n - 1 misses and the match
  // make n * n bytes: 225 for 15, but 256 for 16.
  for (size_t n = 2; n <= 15; ++n) {  // n * n bytes: within a string's 255
    std::string what;
    for (size_t i = 0; i < n; ++i) what += static_cast<char>('a' + i);
    std::string in;
    for (size_t miss = 1; miss < n; ++miss) {
      std::string near = what;
      near[miss] = 'Z';
      in += near;
    }
    in += what;
    EXPECT_EQ(FindText(KString(what), KString(in)), static_cast<int32_t>(in.find(what) + 1)) << n;
    // Without its last byte the real occurrence is incomplete, so a compare that runs past the end
    // would show up here.
    EXPECT_EQ(FindText(KString(what), KString(in.substr(0, in.size() - 1))), 0) << n;
  }
}

// \xD7 and \xF7 are the multiplication and division signs; they lie 32 apart like a letter pair
// but must stay. \xDF and \xFF stay too, having no capital 32 below.
TEST(Strings, CaseConversionOfWindows1252Letters) {
  EXPECT_EQ(UpperText("abc\xE4\xF6\xFC\xDF\xFF\xF7\xE0\xFE").str(), "ABC\xC4\xD6\xDC\xDF\xFF\xF7\xC0\xDE");
  EXPECT_EQ(LowerText("ABC\xC4\xD6\xDC\xDF\xD7\xC0\xDE").str(), "abc\xE4\xF6\xFC\xDF\xD7\xE0\xFE");
}

TEST(Strings, FieldsAndReplacement) {
  ExpectCases({
      {"field 2 of a,b,c", FieldText("a,b,c", 2, ","), "b", 0},
      {"field 2 of a,,c", FieldText("a,,c", 2, ","), "", 0},
      {"field 3 of a,,c", FieldText("a,,c", 3, ","), "c", 0},
      {"field beyond the last", FieldText("a,b", 5, ","), "", 0},
      {"separator of two characters", FieldText("a::b::c", 3, "::"), "c", 0},
      {"empty separator, field 1", FieldText("a,b", 1, ""), "a,b", 0},
      {"empty separator, field 2", FieldText("a,b", 2, ""), "", 0},
      {"field 0", FieldText("a,b", 0, ","), "", 205},
  });
  EXPECT_EQ(ReplaceText("aaa", "aa", "b").str(), "ba");
  // Inserted text is not searched again; otherwise replacing "a" by "aa" would never end.
  EXPECT_EQ(ReplaceText("banana", "a", "aa").str(), "baanaanaa");
  EXPECT_EQ(ReplaceText("abc", "", "x").str(), "abc");
  EXPECT_EQ(ReplaceText("abc", "b", "").str(), "ac");
  EXPECT_EQ(ReplaceText(KString(std::string(200, 'a')), "a", "bb").size(), 255);
}

TEST(Crypt, KeyIsBuiltFromTheLowTwoBitsAndRepeated) {
  CryptKey k;
  SetCryptKey(k, "ABC");  // 65, 66, 67 mod 4 = 1, 2, 3
  ASSERT_EQ(k.key.size(), 255);
  EXPECT_EQ(k.key.byte(0), 64);
  EXPECT_EQ(k.key.byte(1), 128);
  EXPECT_EQ(k.key.byte(2), 192);
  EXPECT_EQ(k.key.byte(3), 64);
  EXPECT_EQ(k.key.byte(254), 192);  // 255 is a multiple of 3: the last copy is whole
  // An empty key replaces the one set above, which turns scrambling off again.
  SetCryptKey(k, "");
  EXPECT_TRUE(k.key.empty());
}

TEST(Crypt, ScramblesTopBitsFromTheKeyEndAndRestoresOnSecondPass) {
  CryptKey k;
  EXPECT_EQ(Crypt(k, "abc").str(), "abc");  // no key: unchanged
  SetCryptKey(k, "AB");  // 64, 128, 64, ...: key character 255 is 64, 254 is 128
  const KString once = Crypt(k, "aa");
  EXPECT_EQ(once.byte(0), 'a' ^ 64);
  EXPECT_EQ(once.byte(1), 'a' ^ 128);
  KString all;
  // Codes 0 to 254 fill a string to its limit, so every key position is used once.
  for (int c = 0; c < 255; ++c) all.append(static_cast<char>(c));
  EXPECT_EQ(Crypt(k, Crypt(k, all)).view(), all.view());
  // Without this check a Crypt that changed nothing would also pass the line above.
  EXPECT_NE(Crypt(k, all).view(), all.view());
}

}  // namespace kv
