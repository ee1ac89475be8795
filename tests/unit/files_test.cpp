// The file slots, their text and byte channels, the pending I/O error code, and the
// transfers between areas and files.
#include <string>

#include "file_fixture.h"

namespace kv::test {

using Files = FileTest;

TEST_F(Files, PendingCodeIsReadOnceAndDiscardedByTheNextSlotCommand) {
  Do(Cmd::kRESET, "#1");
  EXPECT_EQ(Pending(), 102);  // before ASSIGN
  EXPECT_EQ(Pending(), 0);
  Do(Cmd::kASSIGN, "#1, \"fehlt.txt\"");
  Do(Cmd::kRESET, "#1");
  Do(Cmd::kASSIGN, "#2, \"x.txt\"");  // ASSIGN keeps it
  EXPECT_EQ(Pending(), 2);
  Do(Cmd::kRESET, "#1");
  Do(Cmd::kREWRITE, "#2");  // discards it, and succeeds
  EXPECT_EQ(Pending(), 0);
  Do(Cmd::kCLOSE, "#1");
  EXPECT_EQ(Pending(), 103);
  // The search error value joins the code until both are read.
  EXPECT_EQ(Text(Call(Fn::kFINDFIRST_S) + "\"*.none\")"), "");
  Do(Cmd::kRESET, "#1");
  EXPECT_EQ(Pending(), 2 | 18);
  EXPECT_EQ(Pending(), 0);
  // A command without "#" and a number outside 1 to 15 are fatal.
  EXPECT_FALSE(Run(Cmd::kRESET, "1"));
  EXPECT_EQ(LastBox(), Message(104));
  EXPECT_FALSE(Run(Cmd::kRESET, "#16"));
  EXPECT_EQ(LastBox(), Message(210));
  EXPECT_FALSE(Eval(Call(Fn::kEOF) + "0)"));
  EXPECT_EQ(LastBox(), Message(210));
}

TEST_F(Files, TextLinesEndAtLfCrLfOrCrAndKeep255Characters) {
  const std::string longLine(300, 'x');
  Write("in.txt", "eins\r\nzwei\ndrei\rvier\r\n" + longLine + "\nletzte");
  Do(Cmd::kDECLARE, "S$");
  Do(Cmd::kASSIGN, "#1, \"in.txt\"");
  Do(Cmd::kRESET, "#1");
  for (const std::string& expected : {std::string("eins"), std::string("zwei"), std::string("drei"),
                                      std::string("vier"), std::string(255, 'x'), std::string("letzte")}) {
    EXPECT_EQ(Text(Call(Fn::kEOF) + "#1)"), "0");
    Do(Cmd::kINPUT, "#1, S$");
    EXPECT_EQ(Cell("S$").text().view(), expected);
  }
  EXPECT_EQ(Text(Call(Fn::kEOF) + "1)"), "1");
  Do(Cmd::kINPUT, "#1, S$");  // at the end: an empty line, no error
  EXPECT_EQ(Cell("S$").text().view(), "");
  EXPECT_EQ(Pending(), 0);
}

TEST_F(Files, InputConvertsTheLineForEachKindAndKeepsItForTheInputVariables) {
  Write("in.txt", "12abc\r\n-7\r\n3.25\r\n  Text \r\n");
  Do(Cmd::kDECLARE, "I%, L&, F!, S$");
  Do(Cmd::kASSIGN, "#1, \"in.txt\"");
  Do(Cmd::kRESET, "#1");
  Do(Cmd::kINPUT, "#1, i%");
  Do(Cmd::kINPUT, "#1, L&");
  Do(Cmd::kINPUT, "#1, F!");
  Do(Cmd::kINPUT, "#1, S$");
  EXPECT_EQ(Cell("I%").integer(), 12);
  EXPECT_EQ(Cell("L&").integer(), -7);
  EXPECT_EQ(Cell("F!").real(), 3.25);
  EXPECT_EQ(Cell("S$").text().view(), "  Text ");
  EXPECT_EQ(rt->lastInput.integer, 12);
  EXPECT_EQ(rt->lastInput.longInteger, -7);
  EXPECT_EQ(rt->lastInput.text.view(), "  Text ");
  // An undeclared name is fatal; a channel that cannot be read leaves the variable alone.
  EXPECT_FALSE(Run(Cmd::kINPUT, "#1, N%"));
  EXPECT_EQ(LastBox(), Message(215, "N%"));
  ResetHost();
  Do(Cmd::kINPUT, "#2, S$");
  EXPECT_EQ(Pending(), 103);
  EXPECT_EQ(Cell("S$").text().view(), "  Text ");
}

TEST_F(Files, PrintWritesItemsAsTheConsoleDoesWithCrLf) {
  Do(Cmd::kASSIGN, "#1, \"out.txt\"");
  Do(Cmd::kREWRITE, "#1");
  Do(Cmd::kPRINT, "#1, \"a\"; 1, 2.5");
  Do(Cmd::kPRINT, "#1");
  Do(Cmd::kPRINT, "#1, \"ohne\";");
  Do(Cmd::kNUMBERWIDTH, "4");
  Do(Cmd::kDECIMALS, "1");
  Do(Cmd::kPRINT, "#1, 7, 2.25,");  // an exact half rounds away from zero
  EXPECT_EQ(Read("out.txt"), "a1 2.500000\r\n\r\nohne   7  2.3 \r\n");  // written through at once
  Do(Cmd::kCLOSE, "#1");
  Do(Cmd::kAPPEND, "#1");
  Do(Cmd::kPRINT, "#1, \"mehr\"");
  Do(Cmd::kCLOSE, "#1");
  EXPECT_EQ(Read("out.txt"), "a1 2.500000\r\n\r\nohne   7  2.3 \r\nmehr\r\n");
  Do(Cmd::kRESET, "#1");
  Do(Cmd::kPRINT, "#1, \"x\"");
  EXPECT_EQ(Pending(), 105);
  Do(Cmd::kASSIGN, "#2, \"fehlt.txt\"");
  Do(Cmd::kAPPEND, "#2");
  EXPECT_EQ(Pending(), 2);
}

TEST_F(Files, OpenBinCreatesOnlyWhatDoesNotExist) {
  Do(Cmd::kASSIGN, "#1, \"neu.bin\"");
  Do(Cmd::kOPENBIN, "#1");
  EXPECT_EQ(Pending(), 0);
  Do(Cmd::kPUTBYTE, "#1, 321");
  EXPECT_EQ(Text(Call(Fn::kFILEPOS) + "#1)"), "1");
  Do(Cmd::kSEEKBIN, "#1, 0");
  EXPECT_EQ(Text(Call(Fn::kGETBYTE) + "#1)"), "65");
  EXPECT_EQ(Text(Call(Fn::kGETBYTE) + "#1)"), "-1");  // at the end
  EXPECT_EQ(Pending(), 38);
  Do(Cmd::kSEEKBIN, "#1, -1");
  EXPECT_EQ(Pending(), 131);
  Do(Cmd::kCLOSEBIN, "#1");
  Do(Cmd::kCLOSEBIN, "#1");
  EXPECT_EQ(Pending(), 103);
  EXPECT_EQ(Text(Call(Fn::kGETFILESIZE) + "#1)"), "-1");
  EXPECT_EQ(Pending(), 103);
  // A file that exists but cannot be opened as asked is not emptied by the fallback.
  Write("fest.bin", "wichtig");
  ASSERT_TRUE(Eval(Call(Fn::kGETFATTR) + "#1)"));
  Do(Cmd::kASSIGN, "#2, \"fest.bin\"");
  Do(Cmd::kSETFATTR, "#2, 1");
  ASSERT_TRUE(Eval(Call(Fn::kGETFATTR) + "#2)"));
  EXPECT_EQ(r().integer & 1, 1);  // read-only
  Do(Cmd::kOPENBIN, "#2");
  EXPECT_EQ(Pending(), 5);
  EXPECT_EQ(Read("fest.bin"), "wichtig");
  Do(Cmd::kFILEMODE, "$100");  // the low 8 bits: 0, read only
  Do(Cmd::kOPENBIN, "#2");
  EXPECT_EQ(Text(Call(Fn::kGETFILESIZE) + "#2)"), "7");
  Do(Cmd::kPUTBYTE, "#2, 1");
  EXPECT_EQ(Pending(), 5);
}

TEST_F(Files, RenameEraseAndTheNamedFilesFunctions) {
  Write("alt.txt", "abc");
  Do(Cmd::kASSIGN, "#1, \"alt.txt\"");
  Do(Cmd::kRENAME, "#1, \"neu.txt\"");
  EXPECT_EQ(Pending(), 0);
  EXPECT_EQ(Read("neu.txt"), "abc");
  Do(Cmd::kRENAME, "#1, \"weiter.txt\"");
  Do(Cmd::kOPENBIN, "#1");
  EXPECT_EQ(Text(Call(Fn::kGETFILESIZE) + "#1)"), "3");
  Do(Cmd::kCLOSEBIN, "#1");
  // A failed rename still gives the slot the new name.
  Do(Cmd::kASSIGN, "#2, \"fehlt.txt\"");
  Do(Cmd::kRENAME, "#2, \"anders.txt\"");
  EXPECT_EQ(Pending(), 2);
  EXPECT_EQ(rt->files.slots[2].name.view(), "anders.txt");
  Do(Cmd::kASSIGN, "#2, \"weiter.txt\"");
  EXPECT_EQ(Text(Call(Fn::kGETFATTR) + "#2)"), "32");
  const std::string date = Text(Call(Fn::kFILEDATE_S) + "#2)");
  EXPECT_EQ(date.size(), 8u);
  EXPECT_EQ(date.substr(0, 2), "20");
  Do(Cmd::kERASE, "#2");
  EXPECT_EQ(Text(Call(Fn::kGETFATTR) + "#2)"), "65535");
  EXPECT_EQ(Text(Call(Fn::kFILEDATE_S) + "#2)"), "");
  EXPECT_EQ(Pending(), 2);
  Do(Cmd::kERASE, "#2");
  EXPECT_EQ(Pending(), 2);
  // @FILESIZE by name: a long integer, or warning 209 and -1.
  ASSERT_TRUE(Eval(Call(Fn::kFILESIZE) + "\"neu.txt\")"));
  EXPECT_EQ(r().type, Type::Long);
  EXPECT_EQ(r().integer, -1);
  EXPECT_EQ(LastBox(), Message(209, "neu.txt"));
  Write("drei.bin", "123");
  ASSERT_TRUE(Eval(Call(Fn::kFILESIZE) + "\"drei.bin\")"));
  EXPECT_EQ(r().integer, 3);
  EXPECT_EQ(Text(Call(Fn::kFULLPATH_S) + "\"a\\\\..\\\\drei.bin\")"), Dir() + "/drei.bin");
  EXPECT_EQ(Text(Call(Fn::kSHORTPATH_S) + "\"drei.bin\")"), "drei.bin");
  EXPECT_EQ(Text(Call(Fn::kSHORTPATH_S) + "\"keine.bin\")"), "");
}

TEST_F(Files, TransfersBetweenAreasAndFilesKeepToTheirBounds) {
  Do(Cmd::kDECLARE, "A#");
  Do(Cmd::kDIMAREA, "A#, 10");
  Do(Cmd::kSETCHARS, "A#, 0 = \"0123456789\"");
  Do(Cmd::kASSIGN, "#1, \"daten.bin\"");
  Do(Cmd::kBLOCKWRITE, "#1, A#, 0, 2");
  EXPECT_EQ(Pending(), 103);
  Do(Cmd::kOPENBIN, "#1");
  Do(Cmd::kBLOCKWRITE, "1, A#, 4, 6");  // offset + count = the highest offset
  Do(Cmd::kBLOCKWRITE, "#1, A#, 0, 0");
  EXPECT_EQ(Read("daten.bin"), "456789");
  for (const char* args : {"#1, A#, 5, 6", "#1, A#, -1, 2", "#1, A#, 2, -1"}) {
    EXPECT_FALSE(Run(Cmd::kBLOCKWRITE, args)) << args;
    EXPECT_EQ(LastBox(), Message(207)) << args;
  }
  ResetHost();
  Do(Cmd::kSEEKBIN, "#1, 1");
  EXPECT_EQ(Text(Call(Fn::kBLOCKREAD) + "#1, A#, 0, 10)"), "5");  // only 5 bytes remain
  EXPECT_EQ(Text(Call(Fn::kAREACHARS_S) + "A#, 0, 10)"), "5678956789");
  EXPECT_EQ(Text(Call(Fn::kBLOCKREAD) + "1, A#, 0, 3)"), "0");
  EXPECT_EQ(Pending(), 0);
  EXPECT_FALSE(Eval(Call(Fn::kBLOCKREAD) + "#1, A#, 1, 10)"));
  EXPECT_EQ(LastBox(), Message(207));
}

TEST_F(Files, LoadTextAreaTakesLinesWhileTheyFit) {
  Write("text.txt", "abc\r\ndefgh\nij\r\nk\r\n");
  Do(Cmd::kDECLARE, "A#, B#");
  Do(Cmd::kDIMAREA, "A#, 20");
  ASSERT_TRUE(Run(Cmd::kLOADTEXTAREA, "A#, \"text.txt\""));
  EXPECT_EQ(LastBox(), Message(244));  // "k" would make 17, the limit
  EXPECT_EQ(Text(Call(Fn::kAREASTRING_S) + "A#, 0)"), "abc\r\ndefgh\r\nij\r\n");
  ResetHost();
  EXPECT_FALSE(Run(Cmd::kLOADTEXTAREA, "B#, \"text.txt\""));
  EXPECT_EQ(LastBox(), Message(243));
  ResetHost();
  // An earlier failure still pending makes the opening fail.
  Do(Cmd::kRESET, "#1");
  EXPECT_FALSE(Run(Cmd::kLOADTEXTAREA, "A#, \"text.txt\""));
  EXPECT_EQ(LastBox(), Message(300, "text.txt"));
  EXPECT_EQ(rt->files.pending, 0);
}

}  // namespace kv::test
