"""The pointer as the user sees it: the cursor image the X server shows."""

import ctypes
import ctypes.util


class Pointer:
    """The cursor image the X server shows, through the XFixes extension."""

    class _Image(ctypes.Structure):
        _fields_ = [("x", ctypes.c_short), ("y", ctypes.c_short), ("width", ctypes.c_ushort),
                    ("height", ctypes.c_ushort), ("xhot", ctypes.c_ushort), ("yhot", ctypes.c_ushort),
                    ("cursor_serial", ctypes.c_ulong), ("pixels", ctypes.c_void_p), ("atom", ctypes.c_ulong),
                    ("name", ctypes.c_char_p)]

    def __init__(self, display):
        self._x11 = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
        self._xfixes = ctypes.CDLL(ctypes.util.find_library("Xfixes") or "libXfixes.so.3")
        self._x11.XOpenDisplay.restype = ctypes.c_void_p
        self._x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self._x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
        self._x11.XFree.argtypes = [ctypes.c_void_p]
        self._xfixes.XFixesGetCursorImage.restype = ctypes.POINTER(self._Image)
        self._xfixes.XFixesGetCursorImage.argtypes = [ctypes.c_void_p]
        self._display = self._x11.XOpenDisplay(display.encode())
        assert self._display, "cannot open display %s" % display

    def shape(self):
        """(width, height, hot spot x, hot spot y) of the cursor shown now."""
        image = self._xfixes.XFixesGetCursorImage(self._display)
        assert image, "no cursor image"
        try:
            i = image.contents
            return (i.width, i.height, i.xhot, i.yhot)
        finally:
            self._x11.XFree(image)

    def close(self):
        if self._display:
            self._x11.XCloseDisplay(self._display)
            self._display = None
