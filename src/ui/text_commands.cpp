// Pixel-positioned text: DRAWTEXT, its colours and its font, the font settings that
// controls use, and the list of the display's font families.
#include <algorithm>

#include "core/commands.h"
#include "core/errors.h"
#include "core/tokens.h"
#include "ui/model/operands.h"
#include "ui/model/value_handlers.h"
#include "ui/win32_ui.h"

namespace kv {

namespace {

// Passed to FatalError when rt.list takes no further family name.
constexpr int kMsgListFull = 232;
constexpr int kPrintScale = 10;  // the printer page's logical units per window pixel
constexpr int kFaceNameLength = LF_FACESIZE - 1;

void DrawTextStatement(Runtime& rt) {
  rt.interp.handled = true;
  RequireWindow(rt);
  int32_t x = ReadInt(rt, ',');
  int32_t y = ReadInt(rt, ',');
  Evaluate(rt, kWholeText, kAnyType);  // a number is drawn in its text form
  const KString& text = rt.result.text();
  if (rt.output.printing) {
    TextOutA(Primary(rt), kPrintScale * x, kPrintScale * y, text.data(), text.size());
    return;
  }
  OnBothDevices(rt, [&](HDC dc) { TextOutA(dc, x, y, text.data(), text.size()); });
}

// TEXTCOLOR foreground , background: a background of -1 draws text without a box.
void TextColorStatement(Runtime& rt) {
  rt.interp.handled = true;
  int32_t foreground = ReadNumber(rt, ',');
  int32_t background = ReadNumber(rt, ' ');
  const bool trueColour = rt.drawing.trueColour;
  OnBothDevices(rt, [&](HDC dc) {
    SetTextColor(dc, ColourRef(trueColour, foreground));
    // With -1 the background colour below is still set, but transparent mode keeps TextOutA from
    // painting it.
    SetBkMode(dc, background == -1 ? TRANSPARENT : OPAQUE);
    SetBkColor(dc, ColourRef(trueColour, background));
  });
}

// The operands of a font as read; bold, italic and underline are switches where any non-zero value
// means on.
struct FontRequest {
  KString name;
  int32_t height, width, bold, italic, underline;
};

// name , height , width , bold , italic , underline, the last one ending at `last`.
FontRequest ReadFontRequest(Runtime& rt, char last) {
  FontRequest f;
  Evaluate(rt, ',', kString);
  f.name = rt.result.text();
  f.height = ReadInt(rt, ',');
  f.width = ReadInt(rt, ',');
  f.bold = ReadInt(rt, ',');
  f.italic = ReadInt(rt, ',');
  f.underline = ReadInt(rt, last);
  return f;
}

// Combines the request with the angle and charset held in rt.textFont at this moment, so FONTANGLE
// and FONTCHARSET affect fonts created later, not existing ones. The request comes by value
// because its name is shortened here. A scale of 10 turns height 16 into 160; a 0 stays 0 and
// leaves the size to GDI.
HFONT CreateTextFont(const Runtime& rt, FontRequest f, int scale) {
  // GDI allows LF_FACESIZE characters including the terminator, so 31 remain for the name.
  f.name.truncate(kFaceNameLength);
  const TextFont& t = rt.textFont;
  return CreateFontA(f.height * scale, f.width * scale, t.escapement, t.orientation, f.bold ? FW_BOLD : FW_NORMAL,
                     f.italic != 0, f.underline != 0, FALSE, static_cast<DWORD>(t.charset), 0, 0, 0, 0,
                     f.name.c_str());
}

void UseFontStatement(Runtime& rt) {
  rt.interp.handled = true;
  RequireWindow(rt);
  FontRequest request = ReadFontRequest(rt, ' ');
  TextFont& t = rt.textFont;
  // The old font must leave both devices before it is deleted, because GDI does not properly free
  // a font that is still selected.
  OnBothDevices(rt, [&](HDC dc) { SelectObject(dc, As<HGDIOBJ>(t.previousFont)); });
  if (t.font) DeleteObject(As<HGDIOBJ>(t.font));
  HFONT font = CreateTextFont(rt, request, rt.output.printing ? kPrintScale : 1);
  t.font = HandleOf(font);
  // SelectObject returns the font it displaces; keeping it gives the next USEFONT something to put
  // back before deleting this one.
  t.previousFont = HandleOf(SelectObject(Primary(rt), font));
  SelectObject(Secondary(rt), font);
}

void FontCharsetStatement(Runtime& rt) {
  rt.interp.handled = true;
  static constexpr int32_t kCharsets[] = {ANSI_CHARSET, OEM_CHARSET, SYMBOL_CHARSET};
  int32_t n = ReadNumber(rt, ' ');
  // Any other number leaves the charset as it was.
  if (n >= 0 && n <= 2) rt.textFont.charset = kCharsets[n];
}

void FontAngleStatement(Runtime& rt) {
  rt.interp.handled = true;
  // GDI counts tenths of a degree, so 900 makes text run straight up. Both angles are equal, as
  // GDI's default graphics mode expects.
  rt.textFont.escapement = rt.textFont.orientation = ReadNumber(rt, ' ');
}

void ControlFontStatement(Runtime& rt) {
  rt.interp.handled = true;
  rt.textFont.controlFont = ReadInt(rt, ' ') != 0;
}

// Carries the runtime into the enumeration callback through its LPARAM and brings the outcome
// back.
struct FontListing {
  Runtime* rt;
  bool full;
};

// Returning 1 asks GDI for the next family, 0 ends the enumeration. Names appended before a
// failure stay in the list.
int CALLBACK AddFamily(const LOGFONTA* font, const TEXTMETRICA*, DWORD, LPARAM data) {
  FontListing* listing = reinterpret_cast<FontListing*>(data);
  if (listing->rt->list.append(font->lfFaceName)) return 1;
  listing->full = true;
  return 0;
}

void ListFontsStatement(Runtime& rt) {
  rt.interp.handled = true;
  FontListing listing = {&rt, false};
  EnumFontFamiliesA(Primary(rt), nullptr, AddFamily, reinterpret_cast<LPARAM>(&listing));
  // The error is raised only after the enumeration has returned, not from inside the GDI callback.
  if (listing.full) FatalError(rt, kMsgListFull);
}

// The font is not stored in rt.textFont, so USEFONT neither selects nor deletes it. Its scale is 1
// even during a print job.
void CreateFontFunction(Runtime& rt) {
  HFONT font = CreateTextFont(rt, ReadFontRequest(rt, ')'), 1);
  ReturnInteger(rt, static_cast<int32_t>(HandleOf(font)));
}

void TextFontHandle(Runtime& rt) { ReturnInteger(rt, static_cast<int32_t>(rt.textFont.font)); }

const CommandEntry kTextCommands[] = {
    {static_cast<uint8_t>(Cmd::kDRAWTEXT), DrawTextStatement},
    {static_cast<uint8_t>(Cmd::kTEXTCOLOR), TextColorStatement},
    {static_cast<uint8_t>(Cmd::kUSEFONT), UseFontStatement},
    {static_cast<uint8_t>(Cmd::kFONTCHARSET), FontCharsetStatement},
    {static_cast<uint8_t>(Cmd::kFONTANGLE), FontAngleStatement},
    {static_cast<uint8_t>(Cmd::kCONTROLFONT), ControlFontStatement},
    {static_cast<uint8_t>(Cmd::kLISTFONTS), ListFontsStatement},
};

const FunctionEntry kTextFunctions[] = {
    {static_cast<uint8_t>(Fn::kCREATEFONT), CreateFontFunction},
};

const SystemVariableEntry kTextSystemVariables[] = {
    {static_cast<uint8_t>(Sys::kHFONT), TextFontHandle},
};

}  // namespace

void RegisterTextCommands(CommandTable& table) { table.add(kTextCommands); }

void RegisterTextValues(ValueTables& tables) {
  tables.functions.add(kTextFunctions);
  tables.systemVariables.add(kTextSystemVariables);
}

}  // namespace kv
