#!/usr/bin/env python3
# What the X server knows, through libX11 with ctypes, for
# tools/desktop_session.sh:
#   owner SELECTION   prints the window that owns an X selection (0: none)
#   windows           prints "ready", then, as they happen, the creation (with
#                     its size), the opacity changes and the unmapping of every
#                     top-level window, each line "MS create|opacity|unmap
#                     WINDOW [WIDTH HEIGHT | OPACITY]" with MS the Unix time
#                     in milliseconds. Selecting a new window's property
#                     changes at its creation, it sees every opacity step.
import ctypes, sys, time

x = ctypes.cdll.LoadLibrary("libX11.so.6")
x.XOpenDisplay.restype = ctypes.c_void_p
x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x.XDefaultRootWindow.restype = ctypes.c_ulong
x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
x.XInternAtom.restype = ctypes.c_ulong
x.XGetSelectionOwner.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
x.XGetSelectionOwner.restype = ctypes.c_ulong
x.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
x.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.c_void_p]
x.XGetWindowProperty.argtypes = [
    ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_long, ctypes.c_long, ctypes.c_int,
    ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_int),
    ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_ulong),
    ctypes.POINTER(ctypes.POINTER(ctypes.c_ulong))]
x.XFree.argtypes = [ctypes.c_void_p]
x.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]

display = x.XOpenDisplay(None)
if not display:
    sys.exit("cannot open the display")

if sys.argv[1] == "owner":
    print(x.XGetSelectionOwner(display, x.XInternAtom(display, sys.argv[2].encode(), 0)))
    sys.exit(0)

# Windows that are gone before they are looked at raise errors: ignore them.
ERROR_HANDLER = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)
ignore_errors = ERROR_HANDLER(lambda display, error: 0)
x.XSetErrorHandler(ignore_errors)

CREATE_NOTIFY, UNMAP_NOTIFY, PROPERTY_NOTIFY = 16, 18, 28
SUBSTRUCTURE_NOTIFY_MASK, PROPERTY_CHANGE_MASK = 1 << 19, 1 << 22
opacity = x.XInternAtom(display, b"_NET_WM_WINDOW_OPACITY", 0)
x.XSelectInput(display, x.XDefaultRootWindow(display), SUBSTRUCTURE_NOTIFY_MASK)
x.XSync(display, 0)
print("ready", flush=True)
event = (ctypes.c_long * 24)()
fields = ctypes.cast(event, ctypes.POINTER(ctypes.c_int))

def say(*words):
    print(int(time.time() * 1000), *words, flush=True)

while True:
    x.XNextEvent(display, event)
    kind = event[0] & 0xFFFFFFFF
    if kind == CREATE_NOTIFY:  # parent, window, then x, y, width, height as ints
        window = event[5]
        x.XSelectInput(display, window, PROPERTY_CHANGE_MASK)
        say("create", window, fields[14], fields[15])
    elif kind == UNMAP_NOTIFY:  # event window, window
        say("unmap", event[5])
    elif kind == PROPERTY_NOTIFY and event[5] == opacity:  # window, atom
        window = event[4]
        kind_, format_, count, left = ctypes.c_ulong(), ctypes.c_int(), ctypes.c_ulong(), ctypes.c_ulong()
        data = ctypes.POINTER(ctypes.c_ulong)()
        if x.XGetWindowProperty(display, window, opacity, 0, 1, 0, 0, ctypes.byref(kind_),
                                ctypes.byref(format_), ctypes.byref(count), ctypes.byref(left),
                                ctypes.byref(data)) == 0 and data:
            if count.value == 1:
                say("opacity", window, data[0] & 0xFFFFFFFF)
            x.XFree(data)
