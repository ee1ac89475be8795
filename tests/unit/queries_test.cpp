/*
 * Checks the key, mouse and menu queries, the program's parameters and the drive queries by
 * calling their functions directly with plain values. Only the drive tests depend on the machine,
 * so they compare results with the process's own directory or with each other.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include "lang/command_line.h"
#include "lang/drives.h"
#include "lang/input_queries.h"

namespace kv {

TEST(InputQueries, KeysMouseAndMenu) {
  EXPECT_EQ(KeyIn("jJnN", 'n').integer, 1);
  EXPECT_EQ(KeyIn("jJnN", 'x').integer, 0);
  EXPECT_EQ(KeyIn("", 'x').integer, 0);
  EXPECT_EQ(KeyIn("a", 'a' + 256).integer, 1);  // only the byte counts
  // Both corners belong to the rectangle: x 10 and y 40 lie on its edges, while x 31 or y 19 is
  // one pixel outside.
  EXPECT_EQ(MouseIn(10, 20, 30, 40, 10, 40).integer, 1);
  EXPECT_EQ(MouseIn(10, 20, 30, 40, 31, 30).integer, 0);
  EXPECT_EQ(MouseIn(10, 20, 30, 40, 15, 19).integer, 0);
  EXPECT_EQ(MouseInText(1, 1, 1, 1, 0, 0).integer, 1);
  // Cells are 8 pixels wide and 13 high and count from 1, so pixel 8,13 is the first of column 2,
  // row 2.
  EXPECT_EQ(MouseInText(2, 2, 2, 2, 8, 13).integer, 1);
  EXPECT_EQ(MouseInText(1, 1, 1, 1, 8, 12).integer, 0);  // column 2
  EXPECT_EQ(MouseInText(1, 1, 1, 1, 7, 13).integer, 0);  // row 2
  EXPECT_EQ(IsMenuItem(0xFFFF, -1).integer, 1);          // a signed 16-bit number
  EXPECT_EQ(IsMenuItem(0x10005, 5).integer, 1);
  EXPECT_EQ(IsMenuItem(5, 6).integer, 0);
  EXPECT_EQ(IsKey(13, 13).integer, 1);
  EXPECT_EQ(IsKey(13, 27).type, Type::Integer);
}

TEST(CommandLine, ParametersFromOneAndTheRuntimeAtZero) {
  const std::vector<std::string> args = {"PROG.KVC", "-x"};
  EXPECT_EQ(ParameterText(args, "C:\\KELVRUN.EXE", 0).text.str(), "C:\\KELVRUN.EXE");
  EXPECT_EQ(ParameterText(args, "", 1).text.str(), "PROG.KVC");
  EXPECT_EQ(ParameterText(args, "", 2).text.str(), "-x");
  EXPECT_EQ(ParameterText(args, "", 2).error, 0);
  // Two arguments make 2 the last valid number.
  EXPECT_EQ(ParameterText(args, "", 3).error, 208);
  EXPECT_EQ(ParameterText(args, "", -1).error, 208);
}

TEST(Drives, CurrentDriveAndUnknownDrives) {
  char cwd[256];
  ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
  EXPECT_EQ(DriveCurrentDirectory("@").str(), cwd);
  EXPECT_EQ(DriveCurrentDirectory("").str(), cwd);
  EXPECT_EQ(DriveCurrentDirectory("Q").str(), "");  // the native build has no drive letters
  EXPECT_GT(DiskSize("@").integer, 0);
  EXPECT_GE(DiskSize("@").integer, DiskFree("@").integer);
  EXPECT_EQ(DiskFree("Q:").integer, -1);
  EXPECT_EQ(DiskFree("\x01").integer, -1);
  EXPECT_EQ(DiskFree("@").type, Type::Long);
}

}  // namespace kv
