// The system's default printer and the page it prints on.
#pragma once
#include "ui/model/print_page.h"
#include "ui/win32_ui.h"

namespace kv {

// A device context of the default printer, or null when there is none.
HDC CreateDefaultPrinter();

// The page's logical units on 7 1/3 x 11 inches of the printer, from the top left
// corner of the printable area.
void SetPageMapping(HDC printer, const PageMapping& page);
PageMapping JobPageOf(HDC printer);

}  // namespace kv
