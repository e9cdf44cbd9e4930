// The tray window's commands that act on the running games (from "Laufende Spiele") and the
// commands handed in from the command line.
#include <windows.h>

#include <algorithm>
#include <iterator>
#include <optional>

#include "base/lang.h"
#include "forms/shared/games_commands.h"
#include "forms/shared/settings_messages.h"
#include "login/game_login.h"
#include "login/game_switching.h"
#include "login/quick_login.h"
#include "login/running_games.h"
#include "tray/dummy_frm.h"
#include "tray/team_run.h"
#include "tray/tray_menu.h"
#include "ui/message_box.h"

namespace {

// The menu command of each of kGamesCommands, in their order.
constexpr UINT kGamesMenuCommands[] = {tray_menu::popupmenue_games_next, tray_menu::popupmenue_games_previous,
                                       tray_menu::popupmenue_games_minimize, tray_menu::popupmenue_games_restore,
                                       tray_menu::popupmenue_games_close};
static_assert(std::size(kGamesMenuCommands) == std::size(kGamesCommands));

std::optional<size_t> GamesIndex(const std::wstring& name) {
    for (size_t i = 0; i < std::size(kGamesCommands); ++i)
        if (name == kGamesCommands[i]) return i;
    return std::nullopt;
}

}  // namespace

void DummyFRM::RunGamesCommand(const std::wstring& name) {
    if (const std::optional<size_t> index = GamesIndex(name)) popupmenue_games_Click(kGamesMenuCommands[*index]);
}

namespace {

bool StartsLogin(const ProgramCommand& command) {
    return command.kind == ProgramCommand::Kind::kLogin || command.kind == ProgramCommand::Kind::kTeam;
}

// The windows of the QuickLogin's running games.
std::vector<HWND> GamesOf(const std::wstring& entry) {
    std::vector<HWND> windows;
    for (const RunningGame& game : RunningGames())
        if (QuickLoginEntry::Same(game.entry, entry)) windows.push_back(game.window);
    return windows;
}

bool LoginUnderWay(const std::wstring& entry) {
    const std::vector<std::wstring> underWay = LoginsUnderWay();
    return std::any_of(underWay.begin(), underWay.end(),
                       [&](const std::wstring& other) { return QuickLoginEntry::Same(other, entry); });
}

}  // namespace

void DummyFRM::Queue(WaitingRequest request) {
    using Kind = ProgramCommand::Kind;
    const ProgramCommand& command = request.command;
    // Its login is under way: it logs in once.
    if ((command.kind == Kind::kLogin && LoginUnderWay(command.target)) ||
        (command.kind == Kind::kTeam && TeamUnderWay(command.target)))
        return;
    const std::wstring name =
        command.kind == Kind::kTeam ? command.target : QuickLoginEntry::QuickLoginCaption(command.target);
    const std::wstring tip = request.keys.empty() ? LangFormat(L"command", L"waits", {name})
                                                  : LangFormat(L"tray", L"hotkey_waits", {ShownKeys(request.keys)});
    const bool startsLogin = StartsLogin(command);
    if (waiting_.Add(std::move(request)) && startsLogin && state_.RunUnderWay()) SetTip(tip);
}

void DummyFRM::RunWaiting() {
    // In their order; a login waits for the end of the one under way, and so does what came after it.
    while (const WaitingRequest* next = waiting_.Front()) {
        if (StartsLogin(next->command) && state_.RunUnderWay() &&
            !(next->command.kind == ProgramCommand::Kind::kLogin && TeamRuns()))
            return;
        const WaitingRequest request = *waiting_.Take();
        if (request.keys.empty()) {
            RunProgramCommand(request.command);
        } else {
            const auto hotkey =
                std::find_if(hotkeys_.begin(), hotkeys_.end(), [&](const Hotkey& h) { return h.keys == request.keys; });
            if (hotkey != hotkeys_.end()) RunHotkey(*hotkey);
        }
    }
}

void DummyFRM::StartQuickLogin(const std::wstring& entry, Entrance from) {
    // The item logs in the entry it shows, wherever the file holds it now: the file may have
    // been changed by hand since the menu was built.
    if (!CheckSettingsBeforeUse(settings())) return;
    if (!settings().HasQuickLogin(entry)) {
        ReadMenuItems();  // the next menu shows what the file holds
        ShowError(LangFormat(L"tray", L"entry_gone", {QuickLoginEntry::QuickLoginCaption(entry), settings().file()}));
        return;
    }
    if (LoginUnderWay(entry)) return;
    RunTerms terms;
    if (const std::vector<HWND> games = GamesOf(entry); !games.empty()) {
        if (from == Entrance::kOutside) {
            for (HWND window : games) BringGameToFront(window);
            return;
        }
        const std::wstring name = GameWindowCaption(QuickLoginEntry::FromText(entry));
        if (ui::MsgBox(LangFormat(L"tray", L"runs_already", {name}), MB_YESNO | MB_ICONQUESTION) != IDYES) return;
        terms.askIfRunning = false;  // asked just now
    }
    // A login beside a team, or beside a login that outlived its team.
    if (TeamRuns() || GameLoginRunning())
        LogInBesideTeam(entry, observer_);
    else
        RunQuickLogin(settings(), entry, observer_, terms);
}

void DummyFRM::StartTeam(const std::wstring& team, Entrance from) {
    if (TeamUnderWay(team)) return;
    if (!CheckSettingsBeforeUse(settings())) return;
    const std::vector<std::wstring> members = settings().TeamMembers(team);
    std::vector<HWND> windows;
    size_t running = 0;
    for (const std::wstring& member : members) {
        const std::vector<HWND> games = GamesOf(member);
        if (!games.empty() || LoginUnderWay(member)) ++running;
        windows.insert(windows.end(), games.begin(), games.end());
    }
    if (running == 0 || members.empty()) {
        RunTeam(team, observer_);
        return;
    }
    // Its games run: they come to the front, the first member's on top.
    if (running == members.size()) {
        for (auto it = windows.rbegin(); it != windows.rend(); ++it) BringGameToFront(*it);
        return;
    }
    if (from == Entrance::kMenu &&
        ui::MsgBox(LangFormat(L"tray", L"team_partly_running",
                              {team, std::to_wstring(running), std::to_wstring(members.size())}),
                   MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    RunTeam(team, observer_, TeamStart::kOnlyNotRunning);
}

void DummyFRM::RunProgramCommand(const ProgramCommand& command) {
    using Kind = ProgramCommand::Kind;
    if (StartsLogin(command) && state_.RunUnderWay() && !(command.kind == Kind::kLogin && TeamRuns())) {
        Queue({command, {}});
        return;
    }
    switch (command.kind) {
        case Kind::kLogin: StartQuickLogin(command.target, Entrance::kOutside); break;
        case Kind::kTeam: StartTeam(command.target, Entrance::kOutside); break;
        case Kind::kConfig: popupmenue_config_Click(); break;
        case Kind::kFront: {
            bool found = false;
            for (const RunningGame& game : RunningGames())
                if (QuickLoginEntry::Same(game.entry, command.target)) {
                    BringGameToFront(game.window);
                    found = true;
                }
            if (!found)
                ShowError(LangFormat(L"command", L"not_running", {QuickLoginEntry::QuickLoginCaption(command.target)}));
            break;
        }
    }
}

// The commands for all running games.
void DummyFRM::popupmenue_games_Click(UINT command) {
    using namespace tray_menu;
    switch (command) {
        case popupmenue_games_next: BringNextGameToFront(1); break;
        case popupmenue_games_previous: BringNextGameToFront(-1); break;
        case popupmenue_games_minimize: MinimizeGames(); break;
        case popupmenue_games_restore: RestoreGames(); break;
        case popupmenue_games_close: {
            const size_t count = RunningGames().size();
            if (count && ui::MsgBox(LangFormat(L"tray", L"games_close_ask", {std::to_wstring(count)}),
                                    MB_YESNO | MB_ICONQUESTION) == IDYES)
                AskGamesToClose();
            break;
        }
        case popupmenue_games_background: {
            if (!CheckSettingsBeforeUse(settings())) return;
            const bool lower = !state_.menu.backgroundGamesLower;
            const SaveResult saved = settings().StoreBackgroundPriority(lower);
            if (!saved.ok()) {
                ShowError(WriteFailedText(saved));
                return;
            }
            ReportMissingBackup(saved);
            state_.menu.backgroundGamesLower = lower;
            KeepGamePriorities(lower);
            break;
        }
        default: break;
    }
}

// Remembers where the running games' windows stand, under their QuickLogins; or forgets
// every remembered place.
void DummyFRM::popupmenue_places_Click(bool remember) {
    if (!CheckSettingsBeforeUse(settings())) return;
    std::vector<StoredPlace> places;
    for (const RunningGame& game : RunningGames())
        if (const std::optional<WindowPlace> place = PlaceOf(game.window)) places.push_back({game.entry, *place});
    const SaveResult saved = remember ? settings().StoreWindowPlaces(places) : settings().ForgetWindowPlaces();
    if (!saved.ok()) ShowError(WriteFailedText(saved));
    ReportMissingBackup(saved);
}
