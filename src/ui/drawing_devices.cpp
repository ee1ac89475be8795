#include "ui/drawing_devices.h"

namespace kv {

namespace {

// Every device that may hold the program's pen or brush: the output pair, the main
// window's own pair (which STARTPAINT and printing replace for a while), and the memory
// bitmap's device (a target of STARTPAINT).
template <class F>
void ForEachHoldingDevice(const Runtime& rt, F f) {
  const OutputPair& o = rt.output;
  for (uintptr_t dc : {o.primary, o.secondary, o.windowDevice, o.backingDevice, rt.bitmaps.memoryDevice})
    if (dc) f(As<HDC>(dc));
}

// A selected object cannot be deleted: the devices' own object (`saved`, the one the
// first program object replaced; the defaults are stock objects, the same in every
// device) goes back into each of them first.
void ReplaceObject(Runtime& rt, uintptr_t& current, uintptr_t& saved, HGDIOBJ next) {
  if (saved) ForEachHoldingDevice(rt, [&](HDC dc) { SelectObject(dc, As<HGDIOBJ>(saved)); });
  if (current) DeleteObject(As<HGDIOBJ>(current));
  current = HandleOf(next);
  if (!next) return;
  HGDIOBJ replaced = SelectObject(Primary(rt), next);
  if (!saved) saved = HandleOf(replaced);
  SelectObject(Secondary(rt), next);
}

}  // namespace

void ReplacePen(Runtime& rt, HPEN pen) { ReplaceObject(rt, rt.drawing.pen, rt.drawing.savedPen, pen); }

void ReplaceBrush(Runtime& rt, HBRUSH brush) { ReplaceObject(rt, rt.drawing.brush, rt.drawing.savedBrush, brush); }

void SelectCurrentObjects(Runtime& rt) {
  const DrawingState& d = rt.drawing;
  OnBothDevices(rt, [&](HDC dc) {
    if (d.pen) SelectObject(dc, As<HGDIOBJ>(d.pen));
    if (d.brush) SelectObject(dc, As<HGDIOBJ>(d.brush));
  });
}

void DeselectOwnObjects(const Runtime& rt, HDC dc) {
  const DrawingState& d = rt.drawing;
  if (d.savedPen) SelectObject(dc, As<HGDIOBJ>(d.savedPen));
  if (d.savedBrush) SelectObject(dc, As<HGDIOBJ>(d.savedBrush));
}

}  // namespace kv
