// Small pictures of windows for a list of windows. A picture is copied from the screen where
// the window shows uncovered, so that no message reaches its program (one that does not answer
// holds nothing) and no other window stands in it; otherwise its icon stands for it.
#pragma once
#include <windows.h>

// A new bitmap of `width` x `height` pixels that the caller owns, of the window as the screen
// shows it now; null when it does not show wholly uncovered (minimised, hidden, gone, or another
// window above it).
HBITMAP ShownWindowPicture(HWND window, int width, int height);
// A new bitmap with the window's icon on a plain ground; `window` may be null (the program's
// own icon stands for a game that does not run).
HBITMAP IconPicture(HWND window, int width, int height);
