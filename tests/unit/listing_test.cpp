// The list buffer, its commands, and the directory listings: @FINDFIRST$, @FINDNEXT$ and
// ADDFILES, plain and recursive.
#include <filesystem>
#include <string>

#include "file_fixture.h"

namespace kv::test {

namespace {

class Listing : public FileTest {
 public:
  std::string List() {
    std::string all;
    for (int i = 0; i < rt->list.count(); ++i) all += (i ? "|" : "") + rt->list.at(i).str();
    return all;
  }
  void Fill(int entries) {
    while (rt->list.count() < entries) rt->list.append("x");
  }
};

}  // namespace

TEST_F(Listing, CommandsAppendReplaceAndRead) {
  EXPECT_EQ(Text("%\x86"), "-1");
  Do(Cmd::kADDSTRING, "\"eins\"");
  Do(Cmd::kADDSTRING, "2.5");  // numbers in their text form
  rt->list.append(std::string(300, 'z'));  // cut at 255
  EXPECT_EQ(Text("%\x86"), "2");
  EXPECT_EQ(rt->list.at(2).size(), 255);
  Do(Cmd::kSETLISTITEM, "1, \"zwei\"");
  EXPECT_EQ(Text(Call(Fn::kLISTENTRY_S) + "1)"), "zwei");
  EXPECT_EQ(Text(Call(Fn::kLISTENTRY_S) + "-1)"), "");
  EXPECT_FALSE(Eval(Call(Fn::kLISTENTRY_S) + "3)"));
  EXPECT_EQ(LastBox(), Message(206));
  for (const char* args : {"3, \"x\"", "-1, \"x\""}) {
    EXPECT_FALSE(Run(Cmd::kSETLISTITEM, args));
    EXPECT_EQ(LastBox(), Message(233)) << args;
  }
  ResetHost();
  Do(Cmd::kCLEARLIST, "");
  EXPECT_EQ(rt->list.count(), 0);
  // A full list takes nothing more.
  Fill(ListBuffer::kMaxEntries);
  EXPECT_FALSE(Run(Cmd::kADDSTRING, "\"zuviel\""));
  EXPECT_EQ(LastBox(), Message(232));
  EXPECT_EQ(rt->list.count(), ListBuffer::kMaxEntries);
  EXPECT_EQ(Text("%\x86"), "32767");
}

TEST_F(Listing, SearchEntriesAndTheSearchErrorValue) {
  Write("b.txt", "");
  Write("a.txt", "");
  std::filesystem::create_directory("sub.txt");
  // The order is the system's: collect the entries, then compare them sorted.
  std::string entries[4];
  entries[0] = Text(Call(Fn::kFINDFIRST_S) + "\"*.txt\")");
  for (int i = 1; i < 4; ++i) entries[i] = Text(Call(Fn::kFINDNEXT_S) + ")");
  EXPECT_EQ(Pending(), 18);  // the fourth step found nothing
  std::sort(entries, entries + 3);
  EXPECT_EQ(entries[0] + entries[1] + entries[2] + "/" + entries[3], "[sub.txt]a.txtb.txt/");
  EXPECT_EQ(Text(Call(Fn::kFINDFIRST_S) + "\"a.*\")"), "a.txt");
  EXPECT_EQ(Pending(), 0);
}

TEST_F(Listing, PlainAddFilesRunsTheSharedSearchToItsEnd) {
  Write("a.txt", "");
  Write("b.dat", "");
  EXPECT_EQ(Text(Call(Fn::kFINDFIRST_S) + "\"*.*\")").empty(), false);
  Do(Cmd::kADDFILES, "\"*.txt\"");
  EXPECT_EQ(List(), "a.txt");
  EXPECT_EQ(Text(Call(Fn::kFINDNEXT_S) + ")"), "");
  EXPECT_EQ(Pending(), 18);
  Do(Cmd::kADDFILES, "\"*.*\"");
  EXPECT_EQ(rt->list.count(), 5);  // a.txt, then ".", "..", a.txt and b.dat
  EXPECT_EQ(Pending(), 18);
  // A full list is fatal here.
  Fill(ListBuffer::kMaxEntries - 1);
  EXPECT_FALSE(Run(Cmd::kADDFILES, "\"*.*\""));
  EXPECT_EQ(LastBox(), Message(232));
}

TEST_F(Listing, RecursiveAddFilesListsFullPathsBelowAndComesBack) {
  std::filesystem::create_directories("d/e");
  for (const char* name : {"x.txt", "d/y.txt", "d/e/z.txt", "d/e/n.dat"}) Write(name, "");
  EXPECT_EQ(Text(Call(Fn::kFINDFIRST_S) + "\"*.*\")").empty(), false);  // the shared search
  Do(Cmd::kADDFILES, "*\"*.txt\"");
  EXPECT_EQ(List(), Dir() + "/x.txt|" + Dir() + "/d/y.txt|" + Dir() + "/d/e/z.txt");
  EXPECT_EQ(std::filesystem::current_path().string(), Dir());
  EXPECT_FALSE(Text(Call(Fn::kFINDNEXT_S) + ")").empty());  // left where it was
  // A full list drops further paths without an error.
  Do(Cmd::kCLEARLIST, "");
  Fill(ListBuffer::kMaxEntries - 1);
  Do(Cmd::kADDFILES, "*\"*.txt\"");
  EXPECT_EQ(rt->list.at(ListBuffer::kMaxEntries - 1).str(), Dir() + "/x.txt");
  EXPECT_EQ(std::filesystem::current_path().string(), Dir());
}

TEST_F(Listing, RecursiveSearchEntersAtMost511Subdirectories) {
  for (int i = 0; i < 512; ++i) {
    const std::string sub = "s" + std::to_string(i);
    std::filesystem::create_directory(sub);
    Write(sub + "/f.txt", "");
  }
  Do(Cmd::kADDFILES, "*\"f.txt\"");
  EXPECT_EQ(rt->list.count(), 511);
}

}  // namespace kv::test
