#include <gtest/gtest.h>

#include <climits>

#include "ui/model/print_page.h"

namespace kv {

TEST(DeviceSetting, NamesPrinterDriverAndPortOrNoPrinter) {
  PrinterDevice d;
  ASSERT_TRUE(ParseDeviceSetting("KVPDF,winspool,CUPS:KVPDF", &d));
  EXPECT_EQ(d.name, "KVPDF");
  EXPECT_EQ(d.driver, "winspool");
  EXPECT_EQ(d.port, "CUPS:KVPDF");
  ASSERT_TRUE(ParseDeviceSetting("A,B,C,D", &d));  // the port is the rest
  EXPECT_EQ(d.port, "C,D");
  ASSERT_TRUE(ParseDeviceSetting(",,", &d));
  EXPECT_EQ(d.name, "");
  EXPECT_EQ(d.port, "");
  for (const char* none : {"", "KVPDF", "KVPDF,winspool", ","}) EXPECT_FALSE(ParseDeviceSetting(none, &d)) << none;
}

TEST(PageExtent, SevenAndAThirdByElevenInchesAtEveryResolution) {
  struct Case {
    int dpiX, dpiY, width, height;
  } cases[] = {
      {300, 300, 2200, 3300},
      {600, 600, 4400, 6600},
      {203, 203, 1489, 2233},  // 1488.67 and 2233.0, rounded
      {600, 300, 4400, 3300},  // no aspect correction
      {0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    Extent e = PageDeviceExtent(c.dpiX, c.dpiY);
    EXPECT_EQ(e.width, c.width) << c.dpiX;
    EXPECT_EQ(e.height, c.height) << c.dpiY;
  }
  PageMapping job = JobPage(600, 600);
  EXPECT_EQ(job.logical.width, 6400);
  EXPECT_EQ(job.logical.height, 9600);
  EXPECT_EQ(job.device.width, 4400);
}

TEST(CopyPages, FitTheWindowToAPortraitPage) {
  struct Case {
    int w, h, width, height;
  } cases[] = {
      {640, 480, 640, 960},   // wide window: the page width
      {640, 960, 640, 960},   // exactly 3/2 as tall
      {301, 100, 301, 451},   // 3w/2 toward zero
      {200, 600, 400, 600},   // taller than 3/2 of its width: the page height
      {200, 601, 400, 601},   // 2h/3 toward zero
      {0, 0, 1, 1},           // a mapping needs positive extents
      {INT_MAX, 10, INT_MAX, INT_MAX},
  };
  for (const Case& c : cases) {
    PageMapping p = WindowCopyPage(c.w, c.h, 300, 300);
    EXPECT_EQ(p.logical.width, c.width) << c.w << "x" << c.h;
    EXPECT_EQ(p.logical.height, c.height) << c.w << "x" << c.h;
    EXPECT_EQ(p.device.height, 3300);
  }
  PageMapping screen = ScreenCopyPage(640, 300, 300);  // whatever the window's height
  EXPECT_EQ(screen.logical.width, 640);
  EXPECT_EQ(screen.logical.height, 960);
}

TEST(ScreenCopyRectangle, LimitedToTheWindowAndThePage) {
  struct Case {
    CopyRect in;
    int W, H;
    CopyRect out;
  } cases[] = {
      {{0, 0, 639, 479}, 640, 480, {0, 0, 639, 479}},
      {{100, 50, 5000, 5000}, 640, 480, {100, 50, 639, 479}},  // x1 + W - 1 reaches past the image
      {{10, 20, 30, 40}, 640, 480, {10, 20, 30, 40}},
      {{0, 0, 99, 999}, 100, 1000, {0, 0, 99, 149}},      // the page is 3W/2 tall
      {{-50, -50, 20, 20}, 640, 480, {0, 0, 20, 20}},      // only what lies inside the image
      {{INT_MAX - 1, 0, INT_MAX, 10}, 640, 480, {INT_MAX - 1, 0, 639, 10}},
  };
  for (const Case& c : cases) {
    CopyRect r = LimitScreenCopy(c.in, c.W, c.H);
    EXPECT_EQ(r.x1, c.out.x1);
    EXPECT_EQ(r.y1, c.out.y1);
    EXPECT_EQ(r.x2, c.out.x2);
    EXPECT_EQ(r.y2, c.out.y2);
  }
  EXPECT_TRUE(LimitScreenCopy({INT_MAX - 1, 0, INT_MAX, 10}, 640, 480).empty());
  EXPECT_TRUE(LimitScreenCopy({30, 30, 10, 10}, 640, 480).empty());
  EXPECT_TRUE(LimitScreenCopy({0, 0, 100, 100}, 0, 0).empty());
  EXPECT_EQ(LimitScreenCopy({5, 6, 14, 26}, 640, 480).width(), 10);
}

}  // namespace kv
