/*
 * Spot checks of the message lookup: a few exact texts with special bytes, quotes and line breaks,
 * and the fallback for numbers without a text.
 */
#include <gtest/gtest.h>

#include "core/messages.h"

namespace kv {

TEST(Messages, TextsAreExactWindows1252) {
  EXPECT_EQ(MessageText(905), "Keine KELVOS\xB2 Datei!");
  EXPECT_EQ(MessageText(803), "Aufruf mit: \r\nKELVRUN [<Dateiname>]");
  EXPECT_EQ(MessageText(116), "\"DIM%\" darf nur einmal verwandt werden!");
  EXPECT_EQ(MessageText(100), "Systemvariable unbekannt: ");
  EXPECT_EQ(MessageText(603), "Ung\xFCltige Feldl\xE4nge");
  EXPECT_EQ(MessageText(801), "Zeile ");
}

TEST(Messages, UnknownNumbersYieldTheUnexpectedText) {
  // 127 and 256 directly follow the last numbers of two blocks, 126 and 255.
  for (int id : {0, 127, 256, 1000, -1}) EXPECT_EQ(MessageText(id), "UNERWARTETER FEHLER!") << id;
}

}  // namespace kv
