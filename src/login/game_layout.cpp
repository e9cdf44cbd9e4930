#include "login/game_layout.h"

#include <algorithm>
#include <cmath>

#include "login/game_switching.h"
#include "login/running_games.h"
#include "login/window_moves.h"

namespace {

// The share of the work area's width that the main window takes, in hundredths.
constexpr int kMainShare = 75;

// `total` split into `parts` spans as equal as whole pixels allow: the first ones a pixel
// larger. The start of span `i`.
int SpanStart(int origin, int total, int parts, int i) {
    return origin + static_cast<int>(static_cast<long long>(total) * i / parts);
}

// The window now in the main place: the one last swapped in, or the first one arranged.
HWND g_mainGame = nullptr;
// The place the last arranging gave the main game: a swap puts the game in front there, wherever
// the main game stands now (minimised, its rectangle is its icon's).
std::optional<RECT> g_mainCell;

}  // namespace

std::vector<RECT> ArrangeGames(const RECT& work, size_t count, GameLayout layout) {
    std::vector<RECT> cells;
    if (count == 0) return cells;
    const int width = work.right - work.left, height = work.bottom - work.top;
    const int n = static_cast<int>(count);
    if (layout == GameLayout::kMainAndStrip && n > 1) {
        const int mainRight = work.left + width * kMainShare / 100;
        cells.push_back({work.left, work.top, mainRight, work.bottom});
        for (int i = 0; i < n - 1; ++i)
            cells.push_back({mainRight, SpanStart(work.top, height, n - 1, i), work.right,
                             SpanStart(work.top, height, n - 1, i + 1)});
        return cells;
    }
    // As square as the count allows: on a wide area the columns outnumber the rows.
    int columns = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(n))));
    int rows = (n + columns - 1) / columns;
    if (height > width) std::swap(columns, rows);
    for (int i = 0; i < n; ++i) {
        const int row = i / columns, column = i % columns;
        cells.push_back({SpanStart(work.left, width, columns, column), SpanStart(work.top, height, rows, row),
                         SpanStart(work.left, width, columns, column + 1), SpanStart(work.top, height, rows, row + 1)});
    }
    return cells;
}

RECT FitIntoCell(const RECT& cell, int width, int height, const RECT& work) {
    const auto place = [](int cellStart, int cellSize, int size, int low, int high) {
        int start = cellStart + (cellSize - size) / 2;
        start = std::min(start, high - size);  // its far edge inside, where it fits
        return std::max(start, low);           // its near edge (the title bar) always inside
    };
    const int left = place(cell.left, cell.right - cell.left, width, work.left, work.right);
    const int top = place(cell.top, cell.bottom - cell.top, height, work.top, work.bottom);
    return {left, top, left + width, top + height};
}

namespace {

// The work area of the monitor of the game in front, else of the primary monitor.
RECT WorkAreaForGames(const std::vector<RunningGame>& games) {
    const HWND front = GameInFront();
    const bool ours = std::any_of(games.begin(), games.end(), [&](const RunningGame& g) { return g.window == front; });
    HMONITOR monitor = ours && front ? MonitorFromWindow(front, MONITOR_DEFAULTTOPRIMARY)
                                     : MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY);
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    GetMonitorInfoW(monitor, &info);
    return info.rcWork;
}

// Puts the game into its cell; a window that keeps another size is centred in the cell once it
// has taken it. Nothing waits on the game.
void PutIntoCell(const RunningGame& game, const RECT& cell, const RECT& work) {
    MoveGameWindowIntoCell(game.window, cell, work, QuickLoginEntry::QuickLoginCaption(game.entry));
}

void Arrange(const std::vector<RunningGame>& games, GameLayout layout) {
    if (games.empty()) return;
    const RECT work = WorkAreaForGames(games);
    const std::vector<RECT> cells = ArrangeGames(work, games.size(), layout);
    for (size_t i = 0; i < games.size(); ++i) PutIntoCell(games[i], cells[i], work);
    g_mainGame = games.front().window;
    g_mainCell = cells.front();
}

}  // namespace

void ArrangeRunningGames(GameLayout layout) { Arrange(RunningGames(), layout); }

void ArrangeTeamGames(GameLayout layout, const std::vector<std::wstring>& members) {
    const std::vector<RunningGame> running = RunningGames();
    std::vector<RunningGame> games;
    for (const std::wstring& member : members)
        for (const RunningGame& game : running)
            if (QuickLoginEntry::Same(game.entry, member)) games.push_back(game);
    Arrange(games, layout);
}

std::optional<GameLayout> LayoutNamed(const std::wstring& name) {
    if (name == kTeamLayouts[0]) return GameLayout::kGrid;
    if (name == kTeamLayouts[1]) return GameLayout::kMainAndStrip;
    return std::nullopt;
}

void SwapWithMainGame() { SwapIntoMainPlace(GameInFront()); }

void SwapIntoMainPlace(HWND front) {
    const std::vector<RunningGame> games = RunningGames();
    const auto ours = [&](HWND window) {
        return window &&
               std::any_of(games.begin(), games.end(), [&](const RunningGame& g) { return g.window == window; });
    };
    if (!ours(g_mainGame)) g_mainGame = games.empty() ? nullptr : games.front().window;
    if (!ours(front) || front == g_mainGame) return;
    // A minimised game's place is the one it comes back to, not its icon's.
    const auto placeOf = [](HWND window) {
        const std::optional<WindowPlace> place = PlaceOf(window);
        return place ? RECT{place->left, place->top, place->left + place->width, place->top + place->height} : RECT{};
    };
    const RECT mainPlace = g_mainCell ? *g_mainCell : placeOf(g_mainGame), frontPlace = placeOf(front);
    const RECT work = WorkAreaForGames(games);
    const auto gameOf = [&](HWND window) {
        return *std::find_if(games.begin(), games.end(), [&](const RunningGame& g) { return g.window == window; });
    };
    PutIntoCell(gameOf(front), mainPlace, work);
    PutIntoCell(gameOf(g_mainGame), frontPlace, work);
    g_mainGame = front;
}

size_t PutGamesAtRememberedPlaces(const std::function<std::optional<WindowPlace>(const std::wstring&)>& remembered) {
    size_t put = 0;
    for (const RunningGame& game : RunningGames())
        if (const std::optional<WindowPlace> place = remembered(game.entry)) {
            PutGameAtPlace(game.window, *place, QuickLoginEntry::QuickLoginCaption(game.entry));
            ++put;
        }
    return put;
}
