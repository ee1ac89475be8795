// The whole message table, typed from the documented list: every number with its exact
// text (Windows-1252 bytes), and no number beyond them.
#include <gtest/gtest.h>

#include <set>

#include "core/messages.h"

namespace kv {

namespace {

// One expected pair. The tests below take both members from here, so a new message needs one more
// entry and no new test code.
struct Documented {
  int id;
  // The text is compared whole, so blanks at its ends count: 504 begins with a space because it
  // follows a number in the finished message, and 801 ends with one.
  const char* text;
};

// The entries stand in rising order, with gaps after 126, 255, 305, 507, 616, 804 and 908. A
// literal is cut after each hex escape because an escape takes in every hex digit that follows it.
// In 207 the letters after \xFC are "be", and uncut the compiler would read \xFCbe, a value too
// large for a char; in 223 the same holds for \xDF before "e!". Where the next letter is no hex
// digit, as with \xFC before "r", the cut changes nothing. The compiler joins the pieces again, so
// the test sees one string.
const Documented kDocumented[] = {
      {100, "Systemvariable unbekannt: "},
      {101, "Funktion unbekannt: "},
      {102, "Befehl unbekannt: "},
      {103, "Integer-Variable erwartet!"},
      {104, "Dateikennung erwartet!"},
      {105, "Tabellenkennung erwartet!"},
      {106, "ENDIF bzw. ELSE nicht gefunden!"},
      {107, "ENDIF nicht gefunden!"},
      {108, "Zu tiefe WHILE-Verschachtelung!"},
      {109, "ENDWHILE bzw. WEND nicht gefunden!"},
      {110, "WHILE oder WHILENOT fehlt!"},
      {111, "GOSUB/PROC fehlt!"},
      {112, "PROC fehlt!"},
      {113, "Label nicht gefunden: "},
      {114, "Zu tiefe GOSUB/PROC-Verschachtelung!"},
      {115, "ENDPROC nicht gefunden!"},
      {116, "\"DIM%\" darf nur einmal verwandt werden!"},
      {117, "\"DIM&\" darf nur einmal verwandt werden!"},
      {118, "\"DIM$\" darf nur einmal verwandt werden!"},
      {119, "\"DIM!\" darf nur einmal verwandt werden!"},
      {120, "STARTPRINT fehlt!"},
      {121, "Bereichs-Variable erwartet!"},
      {122, "Variablenbezeichner fehlerhaft: "},
      {123, "Variablenname zu lang: "},
      {124, "STARTPAINT fehlt!"},
      {125, "SUBPOPUP fehlt!"},
      {126, "IF oder IFNOT fehlt!"},
      {200, "Ung\xFC" "ltiger Funktionswert!"},
      {201, "Division durch 0!"},
      {202, "Falscher Typ f\xFC" "r @DTOC$ !"},
      {203, "Falscher Typ f\xFC" "r @CTOD$ !"},
      {204, "String-Index ist < 1 !"},
      {205, "Substring-Nr ist < 1 !"},
      {206, "So viele Elemente sind nicht da!"},
      {207, "Bereichsgrenze \xFC" "berschritten: "},
      {208, "Kommandozeilenparameter fehlt!"},
      {209, "Datei nicht gefunden: "},
      {210, "Dateinummer nicht im erlaubten Bereich!"},
      {211, "Parameterzahl mu\xDF" " zwischen 0 und 15 liegen!"},
      {212, "Zu wenig Parameter!"},
      {213, "Funktionsargument fehlt!"},
      {214, "Keine Zahl: "},
      {215, "Variable nicht declariert: "},
      {216, "Falscher Parametertyp: "},
      {217, "Speicher f\xFC" "r Integer-Variablen ersch\xF6" "pft!"},
      {218, "Speicher f\xFC" "r LongInt-Variablen ersch\xF6" "pft!"},
      {219, "Speicher f\xFC" "r String-Variablen ersch\xF6" "pft!"},
      {220, "Speicher f\xFC" "r Float-Variablen ersch\xF6" "pft!"},
      {221, "W\xE4" "hrend der Druckausgabe verboten: "},
      {222, "Box nicht innerhalb des Fensters!"},
      {223, "Negative Fenstergr\xF6" "\xDF" "e!"},
      {224, "ICON nicht vorhanden: "},
      {225, "ICON nicht vorhanden! (Nur 0..4)"},
      {226, "Fehler bei der Men\xFC" "erstellung!"},
      {227, "Zu tiefe Men\xFC" "verschachtelung!"},
      {228, "Bitmap nicht ladbar: "},
      {229, "Bitmap konnte nicht gespeichert werden: "},
      {230, "Cursor nicht vorhanden! (Nur 0..11)"},
      {231, "Es sind lediglich 0 bis 9999 Elemente erlaubt!"},
      {232, "Zu viele Elemente!"},
      {233, "Das Element gibt es nicht!"},
      {234, "Fehler bei der Tonerzeugung!"},
      {235, "Drucken ist nicht m\xF6" "glich!"},
      {236, "Fehler bei der HardCopy!"},
      {237, "Der Befehl setzt ein Fenster vorraus!"},
      {238, "Stringende fehlt!"},
      {239, "Speicher f\xFC" "r Bereichs-Variablen ersch\xF6" "pft!"},
      {240, "Zu wenig Speicher f\xFC" "r Bereichs-Variable!"},
      {241, "Bereichsvariable ist bereits DIMensioniert!"},
      {242, "Ung\xFC" "ltiges Fenster-Handle!"},
      {243, "Bereichsvariable ist nicht DIMensioniert!"},
      {244, "Der Text pa\xDF" "t nicht komplett in die Bereichsvariable!"},
      {245, "Die Parameterzahl unterscheidet sich von der Parameterbeschreibung!"},
      {246, "Ung\xFC" "ltiger Typ in der Parameterbeschreibung!"},
      {247, "Fehler beim Laden der DLL: "},
      {248, "Funktion in DLL nicht vohanden: "},
      {249, "Zwischen STARTPAINT/ENDPAINT verboten: "},
      {250, "SETTIMER fehlt!"},
      {251, "Der TIMER ist schon eingestellt!"},
      {252, "Men\xFC" " ist nicht ladbar: "},
      {253, "Speicher f\xFC" "r Array-Variablen ersch\xF6" "pft!"},
      {254, "Maximal drei Dimensionen erlaubt!"},
      {255, "Klammern nicht ausgewogen: "},
      {300, "Datei kann nicht gelesen werden: "},
      {301, "Datei kann nicht erzeugt werden: "},
      {302, "Fehler beim Lesen: "},
      {303, "Fehler beim Schreiben: "},
      {304, "KELV16.EXE nicht ausf\xFC" "hrbar oder fehlt!"},
      {305, "REGISTRY: "},
      {500, "ODBC ist nicht initialisiert!"},
      {501, "Fehler bei der ODBC-Initialisierung!"},
      {502, "ODBC32.DLL nicht gefunden!"},
      {503, "ODBC-Fehler"},
      {504, " S\xE4" "tze bearbeitet!"},
      {505, "Operation erfolgreich!"},
      {506, "Ergebnisdatei kann nicht ge\xF6" "ffnet werden!"},
      {507, "Zu gro\xDF" "e Ergebnismenge!"},
      {600, "dB-Fehler: "},
      {601, "Datei nicht gefunden: "},
      {602, "Doppelter Feldname"},
      {603, "Ung\xFC" "ltige Feldl\xE4" "nge"},
      {604, "Ung\xFC" "ltige Dezimalstellen"},
      {605, "Index-Datei nicht in Ordnung"},
      {606, "Feld nicht gefunden"},
      {607, "Dateiname fehlerhaft: "},
      {608, "Schl\xFC" "sselfeld nicht in Ordnung"},
      {609, "Tabellennummer nicht im erlaubten Bereich!"},
      {610, "Tabellennummer noch nicht vergeben!"},
      {611, "Formel nicht in Ordnung"},
      {612, "Feld beim Lesen nicht gefunden"},
      {613, "Feldnummer beim Lesen nicht gefunden"},
      {614, "Feld zum Schreiben nicht gefunden"},
      {615, "Feldnummer zum Schreiben nicht gefunden"},
      {616, "Index-Dateiname fehlerhaft: "},
      {800, "Datei laden:"},
      {801, "Zeile "},
      {802, "Aufruf mit: \r\nKELVOS [<Dateiname>]"},
      {803, "Aufruf mit: \r\nKELVRUN [<Dateiname>]"},
      {804, "Aufruf mit: \r\nKELVCOMP [<Dateiname>]"},
      {901, "Zu viele Programm-Zeilen!"},
      {902, "Zeile zu lang (max. 254 Zeichen)!"},
      {903, "INCLUDE-Datei nicht gefunden!"},
      {904, "INCLUDE-Verschachtelung verboten!"},
      {905, "Keine KELVOS\xB2" " Datei!"},
      {906, "Programmdatei fehlerhaft!"},
      {907, "Compiliere Zeile"},
      {908, "Programm:"},
      {999, "Programm abgebrochen!"},
};

}  // namespace

// Goes from the table to the function: a text that is missing, or differs in one byte, fails here.
// It cannot notice a message that the function knows and the table lacks; the next test covers
// that direction.
TEST(MessageTable, EveryNumberHasItsDocumentedText) {
  // EXPECT lets the loop run on after a mismatch, so one run reports all wrong texts, and the
  // streamed id tells which entry each failure belongs to. That matters because texts can repeat:
  // 209 and 601 are worded alike.
  for (const Documented& m : kDocumented) EXPECT_EQ(MessageText(m.id), m.text) << m.id;
}

// Goes from the function to the table: a number outside the table must give the fallback text. A
// message added to the program alone therefore fails here until its entry is typed above.
TEST(MessageTable, NoOtherNumberHasAText) {
  // A set makes the lookup for each number in the loop simple, and it would absorb a number
  // entered twice without complaint.
  std::set<int> documented;
  for (const Documented& m : kDocumented) documented.insert(m.id);
  // The range starts below the smallest entry, 100, and ends above the largest, 999, so the gaps
  // and both outer sides are probed. For example, 126 is in the set and is skipped, while 127 must
  // give the fallback. Negative numbers are not part of this loop.
  for (int id = 0; id <= 1100; ++id)
    if (!documented.count(id)) EXPECT_EQ(MessageText(id), "UNERWARTETER FEHLER!") << id;
}

}  // namespace kv
