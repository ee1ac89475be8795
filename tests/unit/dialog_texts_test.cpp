/*
 * Checks the text helpers behind dialogs: file filters made of NUL-separated pairs, list entries
 * joined into one text, text split back into lines, and window titles matched by prefix. Small
 * wrappers turn the output parameters and the line callback into return values, so most cases
 * compare whole strings. Joining for a window text obeys a size limit and reports omissions;
 * joining for the editor does not.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/model/dialog_texts.h"

namespace kv {

using namespace std::string_literals;

namespace {

std::string ForWindow(const ListBuffer& list, bool* leftOut) {
  // The old content must be gone afterwards, which shows that joining replaces the text rather
  // than appending to it.
  std::string text = "old";
  JoinEntriesForWindowText(list, &text, leftOut);
  return text;
}

std::string AsLines(const ListBuffer& list) {
  std::string text = "old";
  JoinEntriesAsLines(list, &text);
  return text;
}

ListBuffer ListOf(const std::vector<std::string>& entries) {
  ListBuffer list;
  for (const std::string& e : entries) list.append(e);
  return list;
}

std::vector<std::string> Lines(std::string_view text, size_t stopAfter = 100) {
  std::vector<std::string> lines;
  ForEachLine(text, [&](const KString& line) {
    lines.push_back(line.str());
    // Returning false ends the walk. The line is stored first, so stopAfter = 2 yields two lines,
    // not one.
    return lines.size() < stopAfter;
  });
  return lines;
}

}  // namespace

TEST(OpenFilter, AListBecomesNulSeparatedPairsAndAPlainTextIsAlsoTheName) {
  struct Case {
    const char* text;
    std::string pairs;
    const char* name;
  } cases[] = {
      {"Texte|*.TXT", "Texte\0*.TXT\0\0"s, ""},
      {"Texte|*.TXT|Alle|*.*", "Texte\0*.TXT\0Alle\0*.*\0\0"s, ""},
      {"C:\\Daten\\*.dbf", "C:\\Daten\\*.dbf\0\0"s, "C:\\Daten\\*.dbf"},
      {"", "\0\0"s, ""},
  };
  OpenFilter f;  // reused, as the dialog reuses it
  for (const Case& c : cases) {
    // The filter keeps its content between cases, so the last, empty text also proves that the
    // name and pairs of the case before it are cleared.
    MakeOpenFilter(c.text, &f);
    EXPECT_EQ(f.pairs, c.pairs) << c.text;
    EXPECT_EQ(f.initialName.str(), c.name) << c.text;
  }
}

TEST(SavePattern, TakesTheExtensionOfTheFileNamePartOnly) {
  struct Case {
    const char* name;
    const char* pattern;
  } cases[] = {
      {"daten.dat", "*.dat"},
      {"C:\\Daten.alt\\liste", "*."},
      {"C:\\Daten.alt\\liste.txt", "*.txt"},
      {"ordner.x/liste", "*."},
      {"A:name.b", "*.b"},
      {"", "*."},
      {"archiv.tar.gz", "*.gz"},
  };
  for (const Case& c : cases) EXPECT_EQ(SavePattern(c.name).str(), c.pattern) << c.name;
  std::string pairs = "alt";
  MakeSaveFilter("daten.dat", &pairs);
  // A save filter has a single pair, with the pattern serving as its own description. The s suffix
  // keeps the embedded NULs in the expected string.
  EXPECT_EQ(pairs, "*.dat\0*.dat\0\0"s);
}

TEST(JoinEntries, WindowTextEndsEveryEntryAndLeavesOutWhatReachesTheLimit) {
  // Starts as true so that the first call has to reset it when everything fits.
  bool leftOut = true;
  EXPECT_EQ(ForWindow(ListOf({"A", "B"}), &leftOut), "A\r\nB\r\n");
  EXPECT_FALSE(leftOut);
  EXPECT_EQ(ForWindow(ListOf({}), &leftOut), "");

  // 250 entries of 255 characters make 64,250 characters with their CR LFs: the entry
  // that would reach 63999 is left out, a later short one still fits.
  ListBuffer list;
  const std::string big(255, 'x');
  for (int i = 0; i < 250; ++i) list.append(big);
  list.append("kurz");
  std::string text = ForWindow(list, &leftOut);
  EXPECT_TRUE(leftOut);
  // The last CR LF does not count towards the limit, hence the minus 2.
  EXPECT_LT(text.size() - 2, kListTextLimit);
  EXPECT_EQ(text.substr(text.size() - 6), "kurz\r\n");
  // 248 * 257 + 255 = 63991 takes the 249th; 249 * 257 + 255 would reach the limit.
  EXPECT_EQ(text.size(), 249 * 257 + 6u);
}

TEST(JoinEntries, EditorLinesShowEveryEntryBeyondTheWindowTextLimit) {
  EXPECT_EQ(AsLines(ListOf({"eins", "zwei", "drei"})), "eins\r\nzwei\r\ndrei");
  EXPECT_EQ(AsLines(ListOf({})), "");
  ListBuffer list;
  for (int i = 0; i < 400; ++i) list.append(std::string(255, 'a' + i % 26));
  std::string text = AsLines(list);
  // Here CR LF stands only between entries: 400 entries need 399 separators, 102,798 characters in
  // all.
  EXPECT_EQ(text.size(), 400 * 255 + 399 * 2u);
  // The default stopAfter of 100 would end the count long before the 400th line.
  EXPECT_EQ(Lines(text, 1000).size(), 400u);
}

TEST(ForEachLine, SplitsAtCrLfCutsAt255AndStopsWhenAsked) {
  EXPECT_EQ(Lines("eins\r\nzwei"), (std::vector<std::string>{"eins", "zwei"}));
  EXPECT_EQ(Lines("eins\r\n"), (std::vector<std::string>{"eins", ""}));
  EXPECT_EQ(Lines(""), (std::vector<std::string>{""}));
  EXPECT_EQ(Lines("a\nb\rc"), (std::vector<std::string>{"a\nb\rc"}));  // only CR LF ends a line
  // Only the first piece is checked: 300 characters without a line end are cut to 255.
  EXPECT_EQ(Lines(std::string(300, 'q') + "\r\nz")[0], std::string(255, 'q'));
  EXPECT_EQ(Lines("1\r\n2\r\n3\r\n4", 2).size(), 2u);
}

TEST(TitleMatches, ComparesThePrefixWithoutCaseAndSkipsEmptyTitles) {
  struct Case {
    const char* title;
    const char* prefix;
    bool match;
  } cases[] = {
      {"Probe \xE4", "probe", true}, {"Probe \xE4", "PROBE \xC4", true}, {"Probe", "Probe ", false},
      {"Pro", "probe", false},       {"Irgendwas", "", true},             {"", "", false},
      {"Xprobe", "probe", false},
  };
  // \xE4 and \xC4 are the small and capital a-umlaut in the Windows code page, so case folding has
  // to go beyond ASCII. An empty prefix matches a title with text, but not an empty one.
  for (const Case& c : cases) EXPECT_EQ(TitleMatches(c.title, c.prefix), c.match) << c.title << "/" << c.prefix;
}

}  // namespace kv
