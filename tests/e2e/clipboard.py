"""Prints the text of the clipboard of the X display in $DISPLAY, as UTF-8.

usage: clipboard.py
Asks the clipboard's owner for its text through the X library itself, so that no clipboard tool
needs to be installed; fails when nobody owns the clipboard or no answer comes within 10 s.
"""
import ctypes
import ctypes.util
import sys
import time

x = ctypes.cdll.LoadLibrary(ctypes.util.find_library('X11') or 'libX11.so.6')
Display = ctypes.c_void_p
Atom = Window = ctypes.c_ulong
x.XOpenDisplay.restype = Display
x.XOpenDisplay.argtypes = [ctypes.c_char_p]
x.XDefaultRootWindow.restype = Window
x.XDefaultRootWindow.argtypes = [Display]
x.XCreateSimpleWindow.restype = Window
x.XCreateSimpleWindow.argtypes = [Display, Window, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                                  ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_ulong]
x.XInternAtom.restype = Atom
x.XInternAtom.argtypes = [Display, ctypes.c_char_p, ctypes.c_int]
x.XGetSelectionOwner.restype = Window
x.XGetSelectionOwner.argtypes = [Display, Atom]
x.XConvertSelection.argtypes = [Display, Atom, Atom, Atom, Window, ctypes.c_ulong]
x.XPending.argtypes = [Display]
x.XNextEvent.argtypes = [Display, ctypes.c_void_p]
x.XGetWindowProperty.argtypes = [
    Display, Window, Atom, ctypes.c_long, ctypes.c_long, ctypes.c_int, Atom,
    ctypes.POINTER(Atom), ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_ulong),
    ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_void_p)]

SELECTION_NOTIFY = 31

display = x.XOpenDisplay(None)
if not display:
    sys.exit('no display')
clipboard = x.XInternAtom(display, b'CLIPBOARD', 0)
if not x.XGetSelectionOwner(display, clipboard):
    sys.exit('nobody owns the clipboard')
utf8 = x.XInternAtom(display, b'UTF8_STRING', 0)
target = x.XInternAtom(display, b'E2E_CLIPBOARD', 0)
window = x.XCreateSimpleWindow(display, x.XDefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0)
x.XConvertSelection(display, clipboard, utf8, target, window, 0)

# An XEvent is a union of 24 longs whose first int is its type; a SelectionNotify names the
# property the answer went to (none when the owner refused) after type, serial, send_event,
# display, requestor, selection and target.
event = (ctypes.c_long * 24)()
deadline = time.monotonic() + 10
while True:
    if x.XPending(display):
        x.XNextEvent(display, ctypes.byref(event))
        if ctypes.c_int.from_buffer(event).value == SELECTION_NOTIFY:
            break
    elif time.monotonic() > deadline:
        sys.exit('no answer from the clipboard')
    else:
        time.sleep(0.02)
if event[7] == 0:
    sys.exit('the clipboard holds no text')

kind, size, items, left = Atom(), ctypes.c_int(), ctypes.c_ulong(), ctypes.c_ulong()
data = ctypes.c_void_p()
x.XGetWindowProperty(display, window, target, 0, 1 << 20, 0, 0, ctypes.byref(kind),
                     ctypes.byref(size), ctypes.byref(items), ctypes.byref(left),
                     ctypes.byref(data))
sys.stdout.write(ctypes.string_at(data, items.value).decode('utf-8'))
