// Drives the game from the start of its launcher to the accepted agreements: state machines
// on the program's one thread, advanced by one timer whose messages every message loop
// dispatches (the nested loops of message boxes, modal windows and menus too). It ticks quickly
// only for a moment after the system told of a new window. So logins go on whatever window of
// the program is open, see their windows at once and use next to no processor time. Several
// runs may go on side by side (a team's members): each knows its windows by the processes that
// it started, never by their titles alone, which every copy of the game shares.
#pragma once
#include <string>
#include <vector>

#include "login/login_observer.h"
#include "login/running_games.h"

// How a run goes about its login, beside what it logs in.
struct RunTerms {
    // Ask before starting a game while one runs already (false: a team's member, whose team asked).
    bool askIfRunning = true;
    // Starts while other runs are under way (a team's member); otherwise the run is refused then.
    bool besideOthers = false;
    // A run not logged in this long after its launcher's Play was pressed is given up (its game
    // is left running); 0: it waits as long as it takes. A launcher that is still patching, with
    // Play not yet enabled, is waited for before the time counts; one that never shows is given
    // up this long after the start.
    unsigned timeLimitSeconds = 0;
};

struct LoginRequest {
    std::wstring account, password, clientDir;
    // What becomes of the game window once it is there (its title, its place).
    GameWindowCare care;
    // Who the run is in the log (the QuickLogin as the menu names it).
    std::wstring who;
    RunTerms terms;
    // The installation's key (user_dat_holds.h): held from the start until the game took its entry.
    std::wstring installation;
};

// Starts a run: asks before starting a second copy of the game, starts camelot.exe in the
// client's folder, presses Play, fills the run's own login dialog with account and password,
// starts Modal.exe for that dialog and accepts both agreement windows. Returns once the run is
// under way (or over); `observer` hears of its progress and its end and must outlive it. False
// when another run is under way and the request may not start beside it (nothing happens then).
bool DriveGameLogin(LoginRequest request, LoginObserver& observer);

// Whether a run is under way (acting; a run that only watches its game does not count).
bool GameLoginRunning();
// The QuickLogins (whole entries) whose runs are under way.
std::vector<std::wstring> LoginsUnderWay();
// Whether the holder of an installation (a run's number) still acts; false for a run given up
// that only watches whether its game takes its entry.
bool HolderActs(int holder);
// Whether a run of the QuickLogin was given up but its game still runs and may still log in.
bool GameMayStillLogIn(const std::wstring& entry);
// Whether the QuickLogin's game took its entry after its run had been given up, at or after the
// tick count `sinceMs` (a team asks for its own time only: a late login of an earlier run is
// no login of this one).
bool TookItsEntryLate(const std::wstring& entry, ULONGLONG sinceMs);

// A game that a cancelled run left half-started: its run, and who it is in words.
struct HalfStartedGame {
    int run;
    std::wstring who;
};
// Ends every run under way at its next step; a question that is open still gets its answer,
// but its run goes no further. Games that were started are left running: they are returned.
std::vector<HalfStartedGame> RequestLoginCancel();
// Asks every shown window of those games to close, as its close box would; nothing else.
void AskHalfStartedToClose(const std::vector<HalfStartedGame>& games);
