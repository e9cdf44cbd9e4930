/*
 * Acts on the games that RunningGames lists. It picks the next or previous one round the list,
 * minimises or restores them, asks them to close with WM_CLOSE, and sets their process priorities.
 * Each action reads the list afresh, and nothing is kept between calls.
 */
#include "login/game_switching.h"

#include <algorithm>

#include "base/handles.h"
#include "login/game_login.h"
#include "login/window_moves.h"

HWND GameAfter(const std::vector<RunningGame>& games, HWND front, int step) {
    if (games.empty()) return nullptr;
    const auto count = static_cast<int>(games.size());
    const auto at =
        std::find_if(games.begin(), games.end(), [front](const RunningGame& g) { return g.window == front; });
    // A front window that is no game of the list starts the round at an end: a positive step gives
    // the first game, and zero or a negative step gives the last.
    if (at == games.end()) return step > 0 ? games.front().window : games.back().window;
    const int index = static_cast<int>(at - games.begin());
    // The second modulo keeps a negative step in range: index 0, step -1 and count 3 give (-1 % 3
    // + 3) % 3 = 2, the last game.
    return games[static_cast<size_t>(((index + step) % count + count) % count)].window;
}

void MinimizeGames() {
    for (const RunningGame& game : RunningGames()) MinimizeGameWindow(game.window);
}

void RestoreGames() {
    for (const RunningGame& game : RunningGames()) RestoreGameWindow(game.window);
}

void AskGamesToClose() {
    for (const RunningGame& game : RunningGames()) PostMessageW(game.window, WM_CLOSE, 0, 0);
}

void KeepGamePriorities(bool lower) {
    // While GameLoginRunning reports a run, every game gets normal priority, whatever `lower`
    // asks.
    const bool lowerNow = lower && !GameLoginRunning();
    const HWND front = GameInFront();
    for (const RunningGame& game : RunningGames()) {
        const DWORD wanted = lowerNow && game.window != front ? BELOW_NORMAL_PRIORITY_CLASS : NORMAL_PRIORITY_CLASS;
        const base::ScopedHandle process(
            OpenProcess(PROCESS_SET_INFORMATION | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, game.process));
        // A process that cannot be opened is passed over, and the class is set only when it
        // differs.
        if (process && GetPriorityClass(process.get()) != wanted) SetPriorityClass(process.get(), wanted);
    }
}
