// Moving, sizing, showing and raising the games' windows without ever waiting on a game. Under
// Wine (and on Windows for a window of another thread) SetWindowPos and ShowWindow are a sent
// message that holds the caller until the game answers: here every such call is posted to the
// game's thread instead (SWP_ASYNCWINDOWPOS, ShowWindowAsync), so that a game that stops
// answering holds none of Corvalink. A game that has not taken a place within two seconds is
// named in the log once; it takes the place when it answers again.
#pragma once
#include <windows.h>

#include <string>

// The window restored (from minimised or maximised) and put at the place.
void MoveGameWindow(HWND window, const RECT& place, const std::wstring& who);
// The same into a cell of a layout; a game that keeps another size is then centred in the cell,
// inside the work area.
void MoveGameWindowIntoCell(HWND window, const RECT& cell, const RECT& work, const std::wstring& who);
void MinimizeGameWindow(HWND window);
void RestoreGameWindow(HWND window);
// Above the other windows (the foreground itself is handed on by SetForegroundWindow).
void RaiseGameWindow(HWND window);
