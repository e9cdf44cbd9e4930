// What the overview of all games lists: every game this program runs, in its order, and every
// member of the last team that does not run, in the team's order, each with its state. A pure
// rule of what runs, so that its cases are tried without a game.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "login/running_games.h"

struct OverviewItem {
    enum class State { kLoggedIn, kLoggingIn, kNotStarted, kFailed };
    std::wstring entry;  // the QuickLogin's whole entry
    State state = State::kNotStarted;
    HWND window = nullptr;  // its game's window; null when it does not run
    bool operator==(const OverviewItem&) const = default;
};

// `underWay`: the QuickLogins whose logins are under way; `failed`: those whose last login
// failed; `team`: the members of the last team. A game given up whose window still runs shows
// as failed; a login under way without a window yet is listed after the games.
std::vector<OverviewItem> OverviewItems(const std::vector<RunningGame>& games,
                                        const std::vector<std::wstring>& underWay,
                                        const std::vector<std::wstring>& failed, const std::vector<std::wstring>& team);
