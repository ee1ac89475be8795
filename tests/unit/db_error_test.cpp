/*
 * Checks how dB_Error turns an engine number and a text into a message id and a suffix, which
 * callers join to MessageText to get the full line. Numbers with a message of their own drop out
 * of the suffix, while the rest fall back to id 600 and keep the number in it.
 */
#include <gtest/gtest.h>

#include "core/messages.h"
#include "db/db_engine.h"

namespace kv::db {

TEST(DbError, EngineNumbersMapToMessagesAndTexts) {
  struct Case {
    int number;
    const char* text;
    int id;
    const char* extra;
  } cases[] = {
      {2, "KUNDEN.DBF (Reset)", 601, ": KUNDEN.DBF (Reset)"},
      {3, "X", 601, ": X"},
      {800, "KUNDEN.TXT", 601, ": KUNDEN.TXT"},
      {100, "Ndx_Get", 608, ": Ndx_Get"},
      {501, "12a", 608, ": 12a"},
      {601, "NAME+X (X)", 611, ": NAME+X (X)"},
      {602, "NAM", 612, ": NAM"},
      {603, "7", 613, ": 7"},
      {604, "NAM", 614, ": NAM"},
      {605, "0", 615, ": 0"},
      {801, "NAME", 602, ": NAME"},
      {802, "", 603, "!"},
      {803, "6", 604, ": 6"},
      {157, "Keine dBase III-Datei", 600, "157 : Keine dBase III-Datei"},
      {620, "", 600, "620 !"},
      {5, "A.DBF (Write)", 600, "5 : A.DBF (Write)"},
  };
  for (const Case& c : cases) {
    // A fresh engine per case keeps a result from leaking into the next one. An empty text ends
    // the suffix with an exclamation mark, as in 620 giving "620 !".
    DbEngine engine;
    dB_Error(engine, c.number, c.text);
    EXPECT_EQ(engine.pendingId, c.id) << c.number;
    EXPECT_EQ(engine.pendingText.str(), c.extra) << c.number;
  }
}

TEST(DbError, MessageOfAForeignFileAndClearing) {
  DbEngine engine;
  dB_Error(engine, 157, "Keine dBase III-Datei");
  std::string shown = std::string(MessageText(engine.pendingId)) + engine.pendingText.str();
  EXPECT_EQ(shown, "dB-Fehler: 157 : Keine dBase III-Datei");
  dB_Error(engine, 602, "A");  // later errors overwrite
  EXPECT_EQ(engine.pendingId, 612);
  // Number 0 clears the pending error, and its text is dropped.
  dB_Error(engine, 0, "ignored");
  EXPECT_FALSE(DbErrorPending(engine));
  EXPECT_TRUE(engine.pendingText.empty());
}

}  // namespace kv::db
