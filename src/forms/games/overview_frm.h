// "Corvalink :: Übersicht": every game in one look. One picture per game this program runs and
// per member of the last team that does not run, each with its caption and its state, following
// what runs about once a second. Enter or a double click brings the game to the front (or starts
// the member that does not run); the context menu (also Shift+F10) offers front, swap into the
// main place and close. The window may stay on top and comes back where it was closed.
#pragma once
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "login/games_overview.h"
#include "store/settings.h"

// The window's controls, as the tests find them too.
namespace overview_frm {
inline constexpr int GamesLst = 10;
inline constexpr int OnTopChk = 11;
// The context menu's commands.
inline constexpr UINT kFront = 1, kSwap = 2, kClose = 3, kStart = 4;
}  // namespace overview_frm

// What the window reads and what its commands do: the tray knows both.
struct OverviewCommands {
    std::function<std::vector<OverviewItem>()> items;
    std::function<void(HWND)> front, swap, close;
    std::function<void(const std::wstring&)> start;
};

// Opens the overview, or brings the open one to the front.
void ShowGamesOverview(Settings& settings, OverviewCommands commands);
