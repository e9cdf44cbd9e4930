// Arranging eight running games ("Anordnen" > "Raster", then "Hauptfenster und Leiste", in turn)
// against placing the same eight windows into the same cells one by one from another program,
// as a player's own tool (or a hand) would. Each figure runs from the first window's new place
// to the last one's, as the eight game doubles logged them; the menu is not in it.
// Target: no longer than the floor (a few milliseconds a window).
#include <memory>

#include "bench_util.h"
#include "support/automation.h"
#include "support/game_double.h"
#include "tray/tray_menu.h"

namespace {

constexpr size_t kGames = 8;

// The span of the "place" events logged after `since` (microseconds): from the first to the
// last, in milliseconds; negative when fewer than `kGames` windows moved.
double PlacedSpan(const std::vector<std::unique_ptr<uia::GameInstall>>& games, long long since) {
    long long first = 0, last = 0;
    size_t moved = 0;
    for (const auto& game : games) {
        bool movedHere = false;
        for (const uia::GameInstall::Event& e : game->Log()) {
            if (e.name != "place" || e.microseconds <= since) continue;
            movedHere = true;
            if (!first || e.microseconds < first) first = e.microseconds;
            if (e.microseconds > last) last = e.microseconds;
        }
        moved += movedHere;
    }
    return moved == kGames ? (last - first) / 1000.0 : -1;
}

long long LatestEvent(const std::vector<std::unique_ptr<uia::GameInstall>>& games) {
    long long latest = 0;
    for (const auto& game : games)
        for (const uia::GameInstall::Event& e : game->Log()) latest = std::max(latest, e.microseconds);
    return latest;
}

// Waits until every game logged a place after `since`.
bool AllPlaced(const std::vector<std::unique_ptr<uia::GameInstall>>& games, long long since) {
    return uia::WaitUntil([&] { return PlacedSpan(games, since) >= 0; }, std::chrono::seconds(10));
}

}  // namespace

int main() {
    std::vector<std::unique_ptr<uia::GameInstall>> games;
    std::vector<uia::RunningProgram> running;
    std::string clients = "[clients]\r\n";
    for (size_t i = 0; i < kGames; ++i) {
        games.push_back(std::make_unique<uia::GameInstall>("linger_ms=0\r\n"));
        clients += "C" + std::to_string(i) + "=" + uia::Ansi(games.back()->path()) + "\r\n";
        // The game window alone, as a game that an earlier Corvalink started: this one finds it.
        running.push_back(uia::RunningProgram::StartExe(games.back()->File(L"camelot.exe"), L"/game"));
    }
    for (const auto& game : games)
        if (!game->WaitFor("game-window")) {
            std::printf("a game double did not come up\n");
            return 1;
        }
    std::vector<HWND> windows;
    for (const auto& game : games)
        windows.push_back(reinterpret_cast<HWND>(static_cast<UINT_PTR>(std::stoull(game->Detail("game-window")))));

    uia::ProgramFolder folder;
    folder.Write(L"Corvalink.dat", "[accounts]\r\n" + uia::AccountLine(L"acc1", L"secret12") + clients +
                                       "[server]\r\nLYONESSE=10.0.0.7:10622\r\n[tag]\r\nLYONESSE=4\r\n"
                                       "[quicklogin]\r\n" +
                                       uia::QuickLoginLine(0, L"Aldwin,LYONESSE,Albion,acc1,C0"));
    uia::RunningProgram program = uia::RunningProgram::Start(folder);
    if (!uia::WaitForTrayWindow(program.pid())) {
        std::printf("Corvalink did not start\n");
        return 1;
    }
    const uia::ShownTrayMenu menu{1, 0, false, kGames};
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    std::vector<double> arranged, floor;
    for (int round = 0; round < 10; ++round) {
        const bool grid = round % 2 == 0;
        long long since = LatestEvent(games);
        if (!uia::PickTrayCommand(program.pid(), menu,
                                  grid ? tray_menu::popupmenue_arrange_grid : tray_menu::popupmenue_arrange_main) ||
            !AllPlaced(games, since)) {
            std::printf("the games were not arranged\n");
            return 1;
        }
        arranged.push_back(PlacedSpan(games, since));
        // The same cells, placed from here one window after another; then back where they were,
        // so that the next arrangement moves every window again.
        std::vector<RECT> cells;
        for (HWND window : windows) {
            RECT rect{};
            GetWindowRect(window, &rect);
            cells.push_back(rect);
        }
        for (HWND window : windows)
            SetWindowPos(window, nullptr, work.left, work.top, 200, 150, SWP_NOZORDER | SWP_NOACTIVATE);
        since = LatestEvent(games);
        for (size_t i = 0; i < kGames; ++i)
            SetWindowPos(windows[i], nullptr, cells[i].left, cells[i].top, cells[i].right - cells[i].left,
                         cells[i].bottom - cells[i].top, SWP_NOZORDER | SWP_NOACTIVATE);
        if (!AllPlaced(games, since)) {
            std::printf("the games were not placed\n");
            return 1;
        }
        floor.push_back(PlacedSpan(games, since));
        for (HWND window : windows)
            SetWindowPos(window, nullptr, work.left, work.top, 200, 150, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    const double ours = bench::Median(arranged), bare = bench::Median(floor);
    std::printf(
        "| Arranging %zu games, first to last window placed (median of %zu, grid and main in turn) | %.1f ms | "
        "%.1f ms placing them one by one from another program | %.2f× |\n",
        kGames, arranged.size(), ours, bare, bare > 0 ? ours / bare : 0.0);
    for (HWND window : windows) PostMessageW(window, WM_CLOSE, 0, 0);
    return 0;
}
