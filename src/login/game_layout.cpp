/*
 * Computes screen cells for the games and moves the running games into them. ArrangeGames splits
 * one work area into a grid or a main cell with a strip. ArrangeOverMonitors orders the monitors
 * and uses ShareOut to divide the games by monitor area. Arrange enumerates the monitors, places
 * each game in its cell and records the first game and its cell in Room() as the main place, which
 * SwapIntoMainPlace later trades with the game in front.
 */
#include "login/game_layout.h"

#include <algorithm>
#include <cmath>

#include "login/game_switching.h"
#include "login/running_games.h"
#include "login/what_runs.h"
#include "login/window_moves.h"

namespace {

// The share of the work area's width that the main window takes, in hundredths.
constexpr int kMainShare = 75;

// `total` split into `parts` spans as equal as whole pixels allow: the first ones a pixel
// larger. The start of span `i`.
int SpanStart(int origin, int total, int parts, int i) {
    // The product is taken in 64 bits so that large areas cannot overflow, and span i ends where
    // span i+1 starts, so cells meet without gaps; 1000 pixels in 3 parts start at 0, 333 and 666
    // and end at 1000, giving spans of 333, 333 and 334.
    return origin + static_cast<int>(static_cast<long long>(total) * i / parts);
}

}  // namespace

std::vector<RECT> ArrangeGames(const RECT& work, size_t count, GameLayout layout) {
    std::vector<RECT> cells;
    if (count == 0) return cells;
    const int width = work.right - work.left, height = work.bottom - work.top;
    const int n = static_cast<int>(count);
    // A single game falls through to the grid, which gives it the whole area; on a 1920-wide area
    // the main cell ends 1440 pixels in, and the n-1 others are stacked over the full height.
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
    // Rows are counted before any swap, so columns times rows still covers n; 5 games give 3
    // columns and 2 rows, or 2 columns and 3 rows on a tall area, leaving one cell unused.
    int rows = (n + columns - 1) / columns;
    if (height > width) std::swap(columns, rows);
    for (int i = 0; i < n; ++i) {
        // Cells fill row by row, left to right.
        const int row = i / columns, column = i % columns;
        cells.push_back({SpanStart(work.left, width, columns, column), SpanStart(work.top, height, rows, row),
                         SpanStart(work.left, width, columns, column + 1), SpanStart(work.top, height, rows, row + 1)});
    }
    return cells;
}

namespace {

// `total` shared out by the weights, largest remainders first: the shares add up to `total`.
std::vector<size_t> ShareOut(size_t total, const std::vector<long long>& weights) {
    std::vector<size_t> shares(weights.size(), 0);
    long long sum = 0;
    for (long long w : weights) sum += w;
    // With no weights, or weights summing to zero or less, everything goes to the first share.
    if (weights.empty() || sum <= 0) {
        if (!shares.empty()) shares[0] = total;
        return shares;
    }
    std::vector<std::pair<long long, size_t>> remainders;
    size_t given = 0;
    for (size_t i = 0; i < weights.size(); ++i) {
        const long long exact = static_cast<long long>(total) * weights[i];
        shares[i] = static_cast<size_t>(exact / sum);
        given += shares[i];
        remainders.emplace_back(exact % sum, i);
    }
    // The stable sort keeps equal remainders in index order, so ties favour earlier monitors.
    std::stable_sort(remainders.begin(), remainders.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    // Leftovers go one each to the largest remainders; total 5 with weights 2, 1, 1 gives exact
    // 10, 5, 5 over 4, shares 2, 1, 1 with remainders 2, 1, 1, so the first gets the extra: 3, 1,
    // 1.
    for (size_t k = 0; given < total; ++k, ++given) ++shares[remainders[k % remainders.size()].second];
    return shares;
}

}  // namespace

std::vector<PlacedCell> ArrangeOverMonitors(const std::vector<RECT>& works, size_t front, size_t count,
                                            GameLayout layout, bool allMonitors) {
    std::vector<PlacedCell> placed;
    if (works.empty() || count == 0) return placed;
    if (front >= works.size()) front = 0;
    // The front monitor first, then the others from left to right, top to bottom.
    std::vector<RECT> order{works[front]};
    for (size_t i = 0; i < works.size(); ++i)
        if (i != front) order.push_back(works[i]);
    // Only the monitors after the front one are sorted; the front stays first.
    std::stable_sort(order.begin() + 1, order.end(),
                     [](const RECT& a, const RECT& b) { return a.left != b.left ? a.left < b.left : a.top < b.top; });
    const auto gridOn = [&](const RECT& work, size_t games) {
        for (const RECT& cell : ArrangeGames(work, games, GameLayout::kGrid)) placed.push_back({cell, work});
    };
    if (!allMonitors || order.size() == 1) {
        for (const RECT& cell : ArrangeGames(order[0], count, layout)) placed.push_back({cell, order[0]});
        return placed;
    }
    const auto area = [](const RECT& r) { return static_cast<long long>(r.right - r.left) * (r.bottom - r.top); };
    size_t first = 0;
    // The front monitor's whole work area becomes the main cell, and it is left out of the
    // weights, so shares[i] belongs to order[first + i].
    if (layout == GameLayout::kMainAndStrip && count > 1) {
        placed.push_back({order[0], order[0]});  // the main game alone on the front monitor
        first = 1;
    }
    std::vector<long long> weights;
    for (size_t i = first; i < order.size(); ++i) weights.push_back(area(order[i]));
    // Only the games not yet placed are shared out; a monitor whose share is zero gets no cells.
    const std::vector<size_t> shares = ShareOut(count - placed.size(), weights);
    for (size_t i = 0; i < shares.size(); ++i)
        if (shares[i]) gridOn(order[first + i], shares[i]);
    return placed;
}

RECT FitIntoCell(const RECT& cell, int width, int height, const RECT& work) {
    // A window larger than the area starts at its near edge, because the max is applied last: a
    // 1000-wide window in an 800-wide cell at 0 on a 0..1920 area computes -100 and is pushed to
    // 0.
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

// The monitor of the game in front, else the primary one.
HMONITOR MonitorForGames(const std::vector<RunningGame>& games) {
    const HWND front = GameInFront();
    const bool ours = std::any_of(games.begin(), games.end(), [&](const RunningGame& g) { return g.window == front; });
    // The front window counts only if it is one of the games; otherwise the point (0,0) selects
    // the primary monitor.
    return ours && front ? MonitorFromWindow(front, MONITOR_DEFAULTTOPRIMARY)
                         : MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY);
}

RECT WorkAreaOf(HMONITOR monitor) {
    // Zero-initialised, so a failed GetMonitorInfoW yields an empty rectangle.
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    GetMonitorInfoW(monitor, &info);
    return info.rcWork;
}

BOOL CALLBACK AddMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM monitors) {
    // LPARAM carries the vector; returning TRUE continues the enumeration.
    reinterpret_cast<std::vector<HMONITOR>*>(monitors)->push_back(monitor);
    return TRUE;
}

// Puts the game into its cell; a window that keeps another size is centred in the cell once it
// has taken it. Nothing waits on the game.
void PutIntoCell(const RunningGame& game, const RECT& cell, const RECT& work) {
    MoveGameWindowIntoCell(game.window, cell, work, QuickLoginEntry::QuickLoginCaption(game.entry));
}

void Arrange(const std::vector<RunningGame>& games, Arrangement arrangement) {
    if (games.empty()) return;
    std::vector<HMONITOR> monitors;
    EnumDisplayMonitors(nullptr, nullptr, AddMonitor, reinterpret_cast<LPARAM>(&monitors));
    const HMONITOR front = MonitorForGames(games);
    std::vector<RECT> works;
    size_t frontIndex = 0;
    for (size_t i = 0; i < monitors.size(); ++i) {
        // If the front monitor is not among those enumerated, frontIndex stays 0.
        if (monitors[i] == front) frontIndex = i;
        works.push_back(WorkAreaOf(monitors[i]));
    }
    // Without any enumerated monitor, the front monitor's area alone is used.
    if (works.empty()) works.push_back(WorkAreaOf(front));
    const std::vector<PlacedCell> cells =
        ArrangeOverMonitors(works, frontIndex, games.size(), arrangement.layout, arrangement.allMonitors);
    for (size_t i = 0; i < games.size() && i < cells.size(); ++i) PutIntoCell(games[i], cells[i].cell, cells[i].work);
    // cells is not empty here: games and works both are, and every branch of ArrangeOverMonitors
    // then places at least one cell.
    Room().mainGame = games.front().window;
    Room().mainCell = cells.front().cell;
}

}  // namespace

void ArrangeRunningGames(Arrangement arrangement) { Arrange(RunningGames(), arrangement); }

void ArrangeTeamGames(Arrangement arrangement, const std::vector<std::wstring>& members) {
    const std::vector<RunningGame> running = RunningGames();
    std::vector<RunningGame> games;
    // Iterating members in the outer loop keeps the team's order, so its first member takes the
    // main place.
    for (const std::wstring& member : members)
        for (const RunningGame& game : running)
            if (QuickLoginEntry::Same(game.entry, member)) games.push_back(game);
    Arrange(games, arrangement);
}

std::optional<Arrangement> LayoutNamed(const std::wstring& name) {
    for (size_t i = 0; i < std::size(kTeamLayouts); ++i)
        if (name == kTeamLayouts[i]) return Arrangement{i % 2 ? GameLayout::kMainAndStrip : GameLayout::kGrid, i >= 2};
    return std::nullopt;
}

void SwapWithMainGame() { SwapIntoMainPlace(GameInFront()); }

void SwapIntoMainPlace(HWND front) {
    const std::vector<RunningGame> games = RunningGames();
    WhatRuns& room = Room();
    const auto ours = [&](HWND window) {
        return window &&
               std::any_of(games.begin(), games.end(), [&](const RunningGame& g) { return g.window == window; });
    };
    // A main game that is no longer running is replaced by the first running game.
    if (!ours(room.mainGame)) room.mainGame = games.empty() ? nullptr : games.front().window;
    if (!ours(front) || front == room.mainGame) return;
    // A minimised game's place is the one it comes back to, not its icon's.
    const auto placeOf = [](HWND window) {
        const std::optional<WindowPlace> place = PlaceOf(window);
        return place ? RECT{place->left, place->top, place->left + place->width, place->top + place->height} : RECT{};
    };
    // The recorded main cell wins over the window's current place; a window without a place yields
    // an empty rectangle.
    const RECT mainPlace = room.mainCell ? *room.mainCell : placeOf(room.mainGame), frontPlace = placeOf(front);
    // Each place on its own monitor: the main place and the front game's may lie on two.
    const auto workOf = [](const RECT& place) { return WorkAreaOf(MonitorFromRect(&place, MONITOR_DEFAULTTONEAREST)); };
    const auto gameOf = [&](HWND window) {
        // Both windows were matched against games above, so each is found here.
        return *std::find_if(games.begin(), games.end(), [&](const RunningGame& g) { return g.window == window; });
    };
    PutIntoCell(gameOf(front), mainPlace, workOf(mainPlace));
    PutIntoCell(gameOf(room.mainGame), frontPlace, workOf(frontPlace));
    // Recorded only after both moves, so the old main game gets the front game's place.
    room.mainGame = front;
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
