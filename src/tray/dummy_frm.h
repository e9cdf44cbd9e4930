// The hidden window of tray mode: it owns the tray icon, receives its notifications and
// shows the popup menu. It is loaded but never shown; tray mode owns the one such window.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "base/product.h"
#include "store/settings.h"
#include "tray/command_door.h"
#include "tray/program_command.h"
#include "tray/tray_login_observer.h"
#include "tray/tray_state.h"
#include "tray/waiting_requests.h"
#include "ui/form.h"

class DummyFRM : public ui::Form {
public:
    DummyFRM();

    // Loads the window; false when there is no desktop to put it on.
    bool Create();

    // The icon in the notification area that this window owns.
    const TrayIcon& Icon() const { return state_.icon; }

    // The settings file the tray works on, handed over by StartTrayMode.
    void UseSettings(Settings& settings) { state_.settings = &settings; }
    Settings& settings() const { return *state_.settings; }

    // What this program changed in the games is put back (at its end): priorities, and the
    // cores when it shared them out.
    void PutGamesBack() const;
    // Reads the QuickLogin and team items from the settings file.
    void ReadMenuItems();
    // What rebuilds the items after the configuration was saved (tray mode hands it over).
    void SetMenuRebuild(std::function<void()> rebuild) { rebuildMenu_ = std::move(rebuild); }
    // Removes every QuickLogin item but the first.
    void ClearQuickLogins();
    const TrayMenuState& MenuState() const { return state_.menu; }
    // While a login runs its items are greyed and the menu offers to cancel it.
    void SetRunning(bool running) { state_.SetRunning(running); }

    // The running games as they are now, each by what the program knows of it (its character,
    // server and realm), whatever its window's title.
    void ReadRunningGames();
    // Opens the popup menu at the pointer and carries out the chosen command.
    void OpenMenu();
    // Builds the configuration window ahead of its first opening, once the messages that wait
    // now are handled (the icon is there first).
    void BuildConfigAheadSoon();
    // Registers the stored hotkeys anew (after a save, at start); the text names those that
    // Windows refuses or the file spoils, empty when there are none.
    std::wstring RegisterHotkeys();
    // Commands handed over by a second start count when they name this Corvalink (the name of
    // its single-instance lock); they come through a door of their own.
    void AcceptHandedCommands(const std::wstring& instance);
    // Carries out a command from the command line; while a login runs, it waits for its end
    // (a QuickLogin chosen while a team runs goes beside it, as from the menu).
    void RunProgramCommand(const ProgramCommand& command);

protected:
    INT_PTR OnMessage(UINT msg, WPARAM wParam, LPARAM lParam, bool& handled) override;
    void OnClose() override {}  // only QuitProgram ends tray mode

private:
    void BuildConfigAheadWhenIdle();
    void BuildConfigAhead();
    bool MayRunNow(const ProgramCommand& command) const;
    // The icon's mouse notifications, which arrive at the icon box SystrayIconPic.
    void SystrayIconPic_MouseMove(UINT mouseMessage);
    void RunCommand(const TrayMenuState& shown, UINT command);
    void popupmenue_about_Click();
    void popupmenue_config_Click();
    void popupmenue_daoc_lizenzen_Click(int index);
    void popupmenue_beenden_Click();
    void popup_chars_Click(const std::wstring& entry);
    void popup_teams_Click(const std::wstring& team);
    void popupmenue_places_Click(bool remember);
    void popupmenue_games_Click(UINT command);
    // Turns a switch for the running games on or off, stored in the file first.
    void Switch(GamesSwitch games);
    // Brings the windows to the front, the last one on top (into the main place when the
    // player wants it there).
    void BringToFront(const std::vector<HWND>& windows);
    // "Übersicht …": every game in one look, acting through the tray.
    void ShowOverview();
    // A hotkey's command for all running games (one of kGamesCommands).
    void RunGamesCommand(const std::wstring& name);
    // A hotkey pressed: its QuickLogin or team logs in, or its games come to the front; while a
    // login runs, it waits for the run's end.
    void Hotkey_Pressed(size_t index);
    void RunHotkey(const Hotkey& hotkey);
    // A login run (or a team) has ended: what waits runs next.
    void RunEnded(LoginOutcome outcome);
    // A request waits for the end of the login under way; one whose login is under way is dropped.
    void Queue(WaitingRequest request);
    // Carries out the waiting requests in their order until one starts a login.
    void RunWaiting();
    // Where a QuickLogin or team was asked for: the menu asks before a second start; a hotkey, a
    // shortcut or the command line bring its running games to the front instead; the overview
    // starts only what does not run, where the player sees the games that do.
    enum class Entrance { kMenu, kOutside, kOverview };
    // A QuickLogin or team is started once: what already runs (or logs in) is not started again.
    void StartQuickLogin(const std::wstring& entry, Entrance from);
    void StartTeam(const std::wstring& team, Entrance from);
    void SetTip(const std::wstring& text) const { state_.SetTip(ProductTitle(text)); }

    TrayState state_;
    TrayLoginObserver observer_{state_};
    std::function<void()> rebuildMenu_;
    std::vector<Hotkey> hotkeys_;  // registered under their index as id
    // Hotkeys pressed and commands handed over while a login ran (and handed commands until the
    // second start has its answer).
    WaitingRequests waiting_;
    CommandDoor door_;
    // The popup menu as last built, and what from: a right click builds it only after a change.
    base::ScopedMenu builtMenu_;
    TrayMenuState builtFrom_;
    std::wstring builtLanguage_;
    bool menuOpen_ = false;
    UINT taskbarCreated_ = 0;
};
