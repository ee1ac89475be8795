// How the drawing statements reach the output pair: the devices they draw on, and the
// program's pen and brush, which every device that may hold them gives up before they
// are deleted.
#pragma once
#include "ui/win32_ui.h"

namespace kv {

// Performs f on both output devices; while printing, once on the page (both slots hold
// the printer's device, and drawing the same figure twice there would only double the
// spooled data).
template <class F>
inline void OnOutputDevices(const Runtime& rt, F f) {
  if (rt.output.printing) {
    f(Primary(rt));
    return;
  }
  OnBothDevices(rt, f);
}

// The value on the device: scaled by ten while printing.
inline int32_t Scaled(const Runtime& rt, int32_t value) { return rt.output.printing ? value * kPrintScale : value; }

// Makes pen (brush) the program's current one: the old one is taken out of every device
// that may hold it and deleted, the new one selected into both output devices.
void ReplacePen(Runtime& rt, HPEN pen);
void ReplaceBrush(Runtime& rt, HBRUSH brush);

// Selects the current pen and brush into both output devices (after the pair changed).
void SelectCurrentObjects(Runtime& rt);
// Selects the devices' own pen and brush back into dc, so that it holds none of ours.
void DeselectOwnObjects(const Runtime& rt, HDC dc);

}  // namespace kv
