"""A learner's drag of a window's corner, as every EWMH window manager and
GTK's own title bars start it: the button is held on the corner and the
manager is asked to resize the window from there (_NET_WM_MOVERESIZE); the
pointer then moves with the button held, and lets go."""
import ctypes
import ctypes.util
import os

_SIZE_BOTTOMRIGHT = 4
_SOURCE_NORMAL = 1
_CLIENT_MESSAGE = 33
_SUBSTRUCTURE_NOTIFY = 1 << 19
_SUBSTRUCTURE_REDIRECT = 1 << 20


class _ClientMessage(ctypes.Structure):
    _fields_ = [('type', ctypes.c_int), ('serial', ctypes.c_ulong), ('send_event', ctypes.c_int),
                ('display', ctypes.c_void_p), ('window', ctypes.c_ulong),
                ('message_type', ctypes.c_ulong), ('format', ctypes.c_int),
                ('data', ctypes.c_long * 5)]


class _Event(ctypes.Union):
    # XEvent is 24 longs whatever its kind.
    _fields_ = [('xclient', _ClientMessage), ('pad', ctypes.c_long * 24)]


def _xlib():
    lib = ctypes.CDLL(ctypes.util.find_library('X11') or 'libX11.so.6')
    lib.XOpenDisplay.restype = ctypes.c_void_p
    lib.XOpenDisplay.argtypes = [ctypes.c_char_p]
    lib.XDefaultRootWindow.restype = ctypes.c_ulong
    lib.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    lib.XInternAtom.restype = ctypes.c_ulong
    lib.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    lib.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                               ctypes.POINTER(_Event)]
    lib.XFlush.argtypes = [ctypes.c_void_p]
    lib.XCloseDisplay.argtypes = [ctypes.c_void_p]
    return lib


def ask_resize_from_corner(display_name, xauthority, window, x_root, y_root, button=1):
    """Asks the window manager on display_name (its key in the file
    xauthority, or None) to resize window from its bottom right corner, the
    pointer at (x_root, y_root) with button held."""
    lib = _xlib()
    if xauthority:
        os.environ['XAUTHORITY'] = xauthority  # Xlib reads it when it connects
    display = lib.XOpenDisplay(display_name.encode())
    if not display:
        raise RuntimeError(f'cannot open display {display_name}')
    try:
        event = _Event()
        event.xclient.type = _CLIENT_MESSAGE
        event.xclient.send_event = 1
        event.xclient.window = int(window)
        event.xclient.message_type = lib.XInternAtom(display, b'_NET_WM_MOVERESIZE', 0)
        event.xclient.format = 32
        for i, value in enumerate((x_root, y_root, _SIZE_BOTTOMRIGHT, button, _SOURCE_NORMAL)):
            event.xclient.data[i] = value
        lib.XSendEvent(display, lib.XDefaultRootWindow(display), 0,
                       _SUBSTRUCTURE_NOTIFY | _SUBSTRUCTURE_REDIRECT, ctypes.byref(event))
        lib.XFlush(display)
    finally:
        lib.XCloseDisplay(display)
