/*
 * Checks the drawing rules that need no window: colour numbers, brush and pen descriptions, cursor
 * numbers and resource names. Most cases call plain functions with tables of values. The colour
 * part functions and the true colour switch go through the Runtime's dispatch tables instead, with
 * the argument text set beforehand and the outcome read from the Runtime.
 */
#include <gtest/gtest.h>

#include "core/tokens.h"
#include "core/runtime.h"
#include "ui/model/cursor_table.h"
#include "ui/model/drawing_state.h"
#include "ui/model/resource_name.h"

namespace kv {

namespace {

Results Call(Runtime& rt, Fn code, const char* args) {
  // The function reads its own argument from here, so callers pass the closing bracket too, as in
  // "31)".
  rt.interp.args = KString(args);
  rt.functions[static_cast<uint8_t>(code)](rt);
  return rt.result;
}

}  // namespace

TEST(ColourNumbers, FifteenBitComponentsBecomeEightCPlusSeven) {
  struct Case {
    int32_t colour;
    uint32_t ref;
  } cases[] = {
      {0, 0x000000}, {31, 0x0000FF}, {992, 0x00FF00}, {31744, 0xFF0000}, {32767, 0xFFFFFF}, {1, 0x00000F},
      {32, 0x000F00}, {1024, 0x0F0000},
  };
  // Each component has five bits, red lowest. A component c becomes 8c + 7, but 0 stays 0: colour
  // 32 is green 1 and gives 0x0F in the green byte.
  for (const Case& c : cases) EXPECT_EQ(ColourRef(false, c.colour), c.ref) << c.colour;
  EXPECT_EQ(ColourRef(true, 0x123456), 0x123456u);
}

TEST(ColourNumbers, ReadBackSwapsGreenAndBlue) {
  struct Case {
    int32_t drawn, read;
  } cases[] = {{31, 31}, {1, 1}, {992, 31744}, {31744, 992}, {32767, 32767}, {0, 0}};
  // Drawing and reading back is no identity: 992 is drawn as 0x00FF00 and read as 31744. Only
  // colours with equal green and blue parts survive unchanged.
  for (const Case& c : cases) EXPECT_EQ(ColourNumber(false, ColourRef(false, c.drawn)), c.read) << c.drawn;
  EXPECT_EQ(ColourNumber(true, 0x563412), 0x563412);
}

TEST(ColourNumbers, PartFunctionsFollowTheirRules) {
  struct Case {
    Fn function;
    bool trueColour;
    const char* args;
    int32_t result;
  } cases[] = {
      {Fn::kGETRED, false, "31)", 30},      {Fn::kGETRED, false, "2)", 1},
      {Fn::kGETRED, false, "1)", 1},        {Fn::kGETRED, true, "$3456)", 0x56},
      {Fn::kGETGREEN, false, "31744)", 31}, {Fn::kGETBLUE, false, "992)", 30},
      {Fn::kGETBLUE, false, "32)", 1},      {Fn::kGETGREEN, true, "$3456)", 0x34},
      {Fn::kGETBLUE, true, "$123456)", 0x12},
  };
  for (const Case& c : cases) {
    Runtime rt;
    rt.drawing.trueColour = c.trueColour;
    // Without true colour the parts follow the read-back order: green comes from the top five
    // bits, blue from the middle ones. The results are not the plain bits either: red 31 gives 30
    // and red 2 gives 1.
    Results r = Call(rt, c.function, c.args);
    EXPECT_EQ(r.integer, c.result) << c.args;
    EXPECT_EQ(r.type, Type::Integer);
  }
}

TEST(ColourNumbers, TrueColorSwitchesTheRule) {
  Runtime rt;
  rt.interp.args = KString("5");
  rt.commands[static_cast<uint8_t>(Cmd::kTRUECOLOR)](rt);
  EXPECT_TRUE(rt.drawing.trueColour);
  rt.interp.args = KString("0");
  rt.commands[static_cast<uint8_t>(Cmd::kTRUECOLOR)](rt);
  EXPECT_FALSE(rt.drawing.trueColour);
}

TEST(BrushStyles, HollowSolidHatchedOrThePrevious) {
  DrawingState d;
  struct Case {
    int32_t style;
    int32_t wantStyle, wantHatch;
  } cases[] = {
      {0, kBrushNull, 0}, {1, kBrushSolid, 0}, {2, kBrushHatched, 0}, {7, kBrushHatched, 5}, {-1, kBrushHatched, 5},
  };
  for (const Case& c : cases) {
    BrushDescription b = DescribeBrush(c.style, d);
    EXPECT_EQ(b.style, c.wantStyle) << c.style;
    EXPECT_EQ(b.hatch, c.wantHatch) << c.style;
    // Feeding the result back makes the order of the cases matter: style 7 stores hatch 5, and the
    // following -1 returns that stored brush.
    d.brushStyle = b.style;
    d.brushHatch = b.hatch;
  }
  EXPECT_EQ(DescribeBrush(-5, DrawingState{}).style, kBrushSolid);  // solid before the first brush
}

TEST(PrintScale, PenWidthScaledWhenWideOrSolid) {
  EXPECT_EQ(PrintedPenWidth(1, 1), 1);
  // A solid pen of width 1 is scaled by ten, while the same width in style 1 above stays 1.
  EXPECT_EQ(PrintedPenWidth(0, 1), 10);
  EXPECT_EQ(PrintedPenWidth(2, 3), 30);
  EXPECT_EQ(PrintedPenWidth(0, 0), 0);
}

}  // namespace kv

namespace kv {

TEST(CursorTable, NumbersZeroToSixteenAndTheRuntimesOwn) {
  struct Case {
    int32_t n;
    CursorChoice::Kind kind;
    uint16_t id;
  } cases[] = {
      {0, CursorChoice::System, 32512}, {1, CursorChoice::System, 32513},  {5, CursorChoice::System, 32646},
      {6, CursorChoice::System, 32641}, {10, CursorChoice::System, 32645}, {11, CursorChoice::Own, 0},
      {12, CursorChoice::System, 32646}, {13, CursorChoice::System, 32642}, {14, CursorChoice::System, 32648},
      {15, CursorChoice::System, 32650}, {16, CursorChoice::System, 32651}, {17, CursorChoice::None, 0},
      {-1, CursorChoice::None, 0},
  };
  for (const Case& c : cases) {
    CursorChoice choice = CursorFor(c.n);
    EXPECT_EQ(choice.kind, c.kind) << c.n;
    EXPECT_EQ(choice.systemId, c.id) << c.n;
  }
  // The runtime's own cursor is found by name, which is why its systemId is 0 in the table.
  EXPECT_STREQ(CursorFor(11).name, "DRUCKER");
}

TEST(ResourceNames, TextsThatAreWholeNumbersNameResourceNumbers) {
  struct Case {
    const char* text;
    int32_t number;
  } cases[] = {
      {"101", 101}, {"32754", 32754}, {" 7", 7}, {"$65", 0x65}, {"65535", 65535},
      {"65536", -1}, {"-1", -1}, {"101a", -1}, {"", -1}, {"KELVOS", -1}, {"1.5", -1},
  };
  // Numbers must fit 16 bits: 65535 is accepted, 65536 gives -1. "$65" is read as hexadecimal, so
  // it names 101.
  for (const Case& c : cases) EXPECT_EQ(ResourceNumber(c.text), c.number) << c.text;
}

}  // namespace kv
