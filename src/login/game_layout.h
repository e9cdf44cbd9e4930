// Where a team's games go on the screen: a layout generated for the monitor's work area (a grid,
// or one large main window with the others in a strip beside it), applied to the running games
// in the order of "Laufende Spiele".
#pragma once
#include <windows.h>

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "store/records.h"

enum class GameLayout { kGrid, kMainAndStrip };

// The cell of each of `count` games inside `work` (the work area: never under the taskbar), in
// order; cells do not overlap and fill the area. Grid: rows and columns as square as the count
// allows, more columns than rows on a wide area. Main and strip: the first game takes about three
// quarters of the width, the others share the strip beside it, one above the other.
std::vector<RECT> ArrangeGames(const RECT& work, size_t count, GameLayout layout);

// A cell and the work area of the monitor it lies on.
struct PlacedCell {
    RECT cell;
    RECT work;
};
// The cells of `count` games over the monitors' work areas `works` (`front`: the index of the
// monitor of the game in front; one out of range stands for the first). On one monitor, or with
// `allMonitors` false, they are ArrangeGames' cells on the front monitor. Spread over all
// monitors: the front monitor first, then the others from left to right and top to bottom;
// "Raster" shares the games out by the monitors' areas (each monitor its own grid), "Hauptfenster
// und Leiste" gives the front monitor to the first game alone and the others a grid over the
// rest. Every cell lies inside one work area, and no two overlap.
std::vector<PlacedCell> ArrangeOverMonitors(const std::vector<RECT>& works, size_t front, size_t count,
                                            GameLayout layout, bool allMonitors);

// Where a window that kept its own size (`width` x `height`, a game that refuses another) goes in
// its cell: centred in it, and wholly inside the work area as far as it fits, its title bar always
// on it.
RECT FitIntoCell(const RECT& cell, int width, int height, const RECT& work);

// How games are arranged: the layout, on the monitor of the game in front or over all monitors.
struct Arrangement {
    GameLayout layout = GameLayout::kGrid;
    bool allMonitors = false;
};
// Arranges the running games that this program brought up, on the monitor of the game in front
// (else the primary one) or over all monitors. Nothing waits on a game.
void ArrangeRunningGames(Arrangement arrangement);
// The same for a team's games only, in the order of its members (whole entries).
void ArrangeTeamGames(Arrangement arrangement, const std::vector<std::wstring>& members);
// The arrangement a team's section names (kTeamLayouts), if any.
std::optional<Arrangement> LayoutNamed(const std::wstring& name);
// The game in front and the game in the main place change places (after "Hauptfenster und
// Leiste"; before it, the first game's place is the main one).
void SwapWithMainGame();
// The same for `game`, one of the running games (brought to the front just now).
void SwapIntoMainPlace(HWND game);
// Every running game to its remembered place now (`remembered`: the place stored for a
// QuickLogin's entry, if any); how many had a place.
size_t PutGamesAtRememberedPlaces(const std::function<std::optional<WindowPlace>(const std::wstring&)>& remembered);
