// What runs: the one place that knows it. The login runs under way and the one timer that drives
// them, the launchers starting, the installations' holds, the games the logins brought up (and
// the one in front), the team under way and the logins started beside it all live in one
// object, so that every entrance (menu, hotkey, shortcut, command line, retry) asks the same
// place and gets the same answer. The rules that decide from it take the clock and the state as
// arguments (team_pacing.h, user_dat_holds.h, process_family.h) and are tried without Windows.
#pragma once
#include <windows.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "login/login_observer.h"
#include "login/running_games.h"
#include "login/user_dat_holds.h"

// One login run (game_login.cpp); it is ended and destroyed where it is known.
class GameLoginRun;
struct GameLoginRunEnd {
    void operator()(GameLoginRun* run) const;
};
using OwnedLoginRun = std::unique_ptr<GameLoginRun, GameLoginRunEnd>;

// A team under way, as this place keeps it; what a team does is the tray's (team_run.h).
class RunningTeam {
public:
    virtual ~RunningTeam() = default;
    virtual const std::wstring& name() const = 0;
};

struct WhatRuns {
    // Every login run, each by its number (a run's step may show a box whose loop ticks again,
    // and runs may end or begin meanwhile), the one timer that drives them all with its period,
    // the moment until which it ticks quickly, and the hook that tells it of new windows.
    std::vector<std::pair<int, OwnedLoginRun>> runs;
    UINT_PTR timer = 0;
    UINT timerPeriod = 0;
    ULONGLONG quickUntilMs = 0;
    HWINEVENTHOOK windowEvents = nullptr;
    int lastRunId = 0;
    // Launchers starting now: the program idles while any does.
    int launchersStarting = 0;
    // The QuickLogins whose game took its entry after its run had been given up, each with the
    // tick count when it did.
    std::vector<std::pair<ULONGLONG, std::wstring>> lateEntries;
    // The QuickLogins whose last login failed (given up, refused, not started), until one logs in.
    std::vector<std::wstring> failedLogins;
    UserDatHolds holds;
    // The games the logins brought up (or found again at the start), oldest first, and the one
    // last in front: the tray's own window takes the front while its menu is open.
    std::vector<RunningGame> games;
    HWND lastInFront = nullptr;
    // The game in the main place (the one last swapped in, or the first one arranged), and the
    // place the last arranging gave it: a swap puts the game in front there, wherever the main
    // game stands now (minimised, its rectangle is its icon's).
    HWND mainGame = nullptr;
    std::optional<RECT> mainCell;
    // The team under way, and the logins started beside it, which hear their own runs.
    std::unique_ptr<RunningTeam> team;
    // The last team started (its name as the file keeps it): the overview lists its members.
    std::wstring lastTeam;
    std::vector<std::unique_ptr<LoginObserver>> besideTeam;
};

// The program's one place.
WhatRuns& Room();
