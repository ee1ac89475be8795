#!/usr/bin/env python3
"""Checks the X server's current pointer image (XFixes, through ctypes). Started by a
driver script (under Wine, whose end the driver cannot wait for), it writes its verdict
into RESULT: "ok", or what the pointer showed instead.

    pointer_image.py RESULT X Y WIDTH HEIGHT XHOT YHOT   the pointer has this size and hot spot
    pointer_image.py RESULT X Y hidden                   the pointer shows no pixel

First the pointer is moved to X, Y of the screen (a motion there makes the window under
it set its cursor), then the image is read until it is what is expected, for at most
two seconds.
"""
import ctypes
import ctypes.util
import os
import sys
import time


class CursorImage(ctypes.Structure):
    _fields_ = [("x", ctypes.c_short), ("y", ctypes.c_short), ("width", ctypes.c_ushort),
                ("height", ctypes.c_ushort), ("xhot", ctypes.c_ushort), ("yhot", ctypes.c_ushort),
                ("cursor_serial", ctypes.c_ulong), ("pixels", ctypes.POINTER(ctypes.c_ulong)),
                ("atom", ctypes.c_ulong), ("name", ctypes.c_char_p)]


def pointer(x11, xfixes, display):
    image = xfixes.XFixesGetCursorImage(display)
    if not image:
        return None
    c = image.contents
    visible = any(c.pixels[i] >> 24 for i in range(c.width * c.height))
    found = (c.width, c.height, c.xhot, c.yhot, visible)
    x11.XFree(image)
    return found


def main(args):
    x11 = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
    xfixes = ctypes.CDLL(ctypes.util.find_library("Xfixes") or "libXfixes.so.3")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    xfixes.XFixesGetCursorImage.restype = ctypes.POINTER(CursorImage)
    xfixes.XFixesGetCursorImage.argtypes = [ctypes.c_void_p]
    x11.XDefaultRootWindow.restype = ctypes.c_ulong
    x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    x11.XWarpPointer.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong] + [ctypes.c_int] * 6
    result, x, y = args[0], int(args[1]), int(args[2])
    display = x11.XOpenDisplay(os.environ.get("DISPLAY", "").encode())
    if not display:
        return verdict(result, "no display")
    root = x11.XDefaultRootWindow(display)
    for dx in (-2, 0):
        x11.XWarpPointer(display, 0, root, 0, 0, 0, 0, x + dx, y)
        x11.XFlush(display)
        time.sleep(0.05)
    want_hidden = args[3:] == ["hidden"]
    want = None if want_hidden else tuple(int(a) for a in args[3:])
    found = None
    deadline = time.time() + 2
    while time.time() < deadline:
        found = pointer(x11, xfixes, display)
        if found and (not found[4] if want_hidden else found[:4] == want and found[4]):
            return verdict(result, "ok")
        time.sleep(0.05)
    return verdict(result, "the pointer is %s (width, height, hot spot, visible), expected %s" %
                   (found, "hidden" if want_hidden else want))


def verdict(path, text):
    with open(path + ".part", "w") as f:
        f.write(text + "\n")
    os.replace(path + ".part", path)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
