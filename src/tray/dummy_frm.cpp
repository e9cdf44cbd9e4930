// The hidden tray window: its menu and icon, the hotkeys, the commands handed over by a second
// start and the one queue of what waits, the entrances that start a QuickLogin or team once, and
// the commands for the running games. One window's class in one file, which is why it is long;
// what runs is decided in login/ and tray/team_run.cpp, the menu is built in tray/tray_menu.cpp.
#include "tray/dummy_frm.h"

#include <windows.h>

#include <shellapi.h>

#include <algorithm>
#include <iterator>
#include <optional>

#include "base/lang.h"
#include "base/product.h"
#include "base/quit.h"
#include "forms/config/login_cnf_frm.h"
#include "forms/config/settings_transfer_frm.h"
#include "forms/games/overview_frm.h"
#include "forms/info/about_frm.h"
#include "forms/info/lizenz_frm.h"
#include "forms/shared/games_commands.h"
#include "forms/shared/settings_messages.h"
#include "login/game_cores.h"
#include "login/game_layout.h"
#include "login/game_login.h"
#include "login/game_names.h"
#include "login/game_switching.h"
#include "login/games_overview.h"
#include "login/login_log.h"
#include "login/quick_login.h"
#include "login/running_games.h"
#include "login/what_runs.h"
#include "store/settings.h"
#include "tray/hotkey_decision.h"
#include "tray/team_run.h"
#include "tray/tray_menu.h"
#include "ui/message_box.h"

namespace {

// Posted to the tray window once a run has ended, or a command was handed over (it runs after the
// second start has its answer): what waits runs.
constexpr UINT kRunWaiting = WM_APP + 2;
// Posted to open the popup menu from the window's own message loop.
constexpr UINT kOpenMenu = WM_APP + 3;
// Posted once the icon is there: the configuration window is built ahead of its first opening.
constexpr UINT kBuildAhead = WM_APP + 4;

// How often the running games' titles are checked (a game titles its window anew when it enters
// the world); the check reads each title without a message to the game.
constexpr UINT_PTR kCaptionTimer = 1;
constexpr UINT kCaptionCheckMs = 1000;

}  // namespace

DummyFRM::DummyFRM() : Form({kProductName, 0, 0, {}}, {}) {}

bool DummyFRM::Create() {
    Load();
    if (!Loaded()) return false;
    taskbarCreated_ = RegisterWindowMessageW(L"TaskbarCreated");
    state_.icon = TrayIcon(hwnd());
    state_.runEnded = [this](LoginOutcome outcome) { RunEnded(outcome); };
    SetTimer(hwnd(), kCaptionTimer, kCaptionCheckMs, nullptr);
    return true;
}

void DummyFRM::BuildConfigAheadSoon() { PostMessageW(hwnd(), kBuildAhead, 0, 0); }

// Between logins and menus (building it holds the program for a moment), the configuration
// window is built ahead of its next opening.
void DummyFRM::BuildConfigAheadWhenIdle() {
    if (!menuOpen_) BuildConfigAhead();
}

// Never while a login runs, nor while another program holds a language file: building reads
// the window's texts, which would wait for the file and hold the tray meanwhile (a later tick
// builds it).
void DummyFRM::BuildConfigAhead() {
    if (!GameLoginRunning() && !Room().team && !LanguageFileHeld()) KeepLoginConfigReady(settings());
}

void DummyFRM::ReadMenuItems() {
    TrayMenuState& menu = state_.menu;
    menu.quickLoginEntries = settings().ReadQuickLoginTexts();
    menu.teamNames = settings().TeamNames();
    for (size_t i = 0; i < menu.switches.size(); ++i) menu.switches[i] = settings().IsOn(static_cast<GamesSwitch>(i));
}

void DummyFRM::PutGamesBack() const {
    KeepGamePriorities(false);
    if (state_.menu.IsOn(GamesSwitch::kCoresShared)) KeepGameCores(false);
}

void DummyFRM::ClearQuickLogins() {
    if (state_.menu.quickLoginEntries.size() > 1) state_.menu.quickLoginEntries.resize(1);
}

void DummyFRM::ReadRunningGames() {
    state_.menu.runningGames.clear();
    state_.menu.runningWindows.clear();
    const std::vector<RunningGame> games = RunningGames();
    const std::vector<std::wstring> underWay = LoginsUnderWay();
    for (size_t i = 0; i < games.size(); ++i) {
        // Two games of one QuickLogin are told apart: the second is "… (2)".
        std::wstring name = games[i].Name();
        const auto same = [&](const RunningGame& g) { return g.Name() == games[i].Name(); };
        if (const auto nth = std::count_if(games.begin(), games.begin() + static_cast<std::ptrdiff_t>(i) + 1, same);
            nth > 1)
            name += L" (" + std::to_wstring(nth) + L")";
        // The newest game of a QuickLogin whose login is under way is still logging in.
        const bool newest = std::none_of(games.begin() + static_cast<std::ptrdiff_t>(i) + 1, games.end(), same);
        if (newest && std::find(underWay.begin(), underWay.end(), games[i].entry) != underWay.end())
            name = LangFormat(L"tray", L"logging_in", {name});
        state_.menu.runningGames.push_back(name);
        state_.menu.runningWindows.push_back(games[i].window);
    }
    state_.menu.gameInFront = GameInFront();
}

void DummyFRM::OpenMenu() {
    // The menu that is open is not built anew under its own feet.
    if (menuOpen_) return;
    ReadRunningGames();
    // The commands are decoded against the menu that was shown, whatever changes meanwhile.
    const TrayMenuState shown = state_.menu;
    if (!builtMenu_ || shown != builtFrom_ || SelectedLanguage() != builtLanguage_) {
        builtMenu_ = BuildTrayMenu(shown);
        builtFrom_ = shown;
        builtLanguage_ = SelectedLanguage();
    }
    HMENU menu = builtMenu_.get();
    POINT at{};
    GetCursorPos(&at);
    // The menu closes on a click elsewhere only when its owner is the foreground window; the game
    // the player was at stays the one in front for the menu's commands.
    NoteGameInFront();
    SetForegroundWindow(hwnd());
    menuOpen_ = true;
    const UINT command = static_cast<UINT>(TrackPopupMenuEx(
        menu, TPM_RIGHTALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD | TPM_NONOTIFY, at.x, at.y, hwnd(), nullptr));
    menuOpen_ = false;
    PostMessageW(hwnd(), WM_NULL, 0, 0);
    if (command) RunCommand(shown, command);
}

void DummyFRM::SystrayIconPic_MouseMove(UINT mouseMessage) {
    switch (mouseMessage) {
        // The shell's notifications are sent, and arrive even while a login step waits for a
        // game's answer: a menu opened right here would hold that step (and its time limit)
        // until it closed. Posted, it opens once the step has returned.
        case WM_RBUTTONDOWN: PostMessageW(hwnd(), kOpenMenu, 0, 0); break;
        case WM_LBUTTONDBLCLK: popupmenue_config_Click(); break;
        case WM_LBUTTONDOWN: FocusAboutWindow(); break;
        // The keyboard on the icon: Shift+F10 or the menu key opens the menu, Enter or Space
        // does what a double click does (the menu's default item).
        case WM_CONTEXTMENU: PostMessageW(hwnd(), kOpenMenu, 0, 0); break;
        case NIN_KEYSELECT: popupmenue_config_Click(); break;
        default: break;  // pointer movement, releases, middle button
    }
}

void DummyFRM::RunCommand(const TrayMenuState& shown, UINT command) {
    using namespace tray_menu;
    if (command == popupmenue_about)
        popupmenue_about_Click();
    else if (command == popupmenue_config)
        popupmenue_config_Click();
    else if (command == popupmenue_daoc_lizenzen[0])
        popupmenue_daoc_lizenzen_Click(0);
    else if (command == popupmenue_daoc_lizenzen[1])
        popupmenue_daoc_lizenzen_Click(1);
    else if (command == popupmenue_cancel_run)
        CancelLogins();
    else if (command == popupmenue_beenden)
        popupmenue_beenden_Click();
    else if (command == popupmenue_places_remember)
        popupmenue_places_Click(true);
    else if (command == popupmenue_places_forget)
        popupmenue_places_Click(false);
    else if ((command >= popupmenue_games_next && command <= popupmenue_games_background) ||
             (command >= popupmenue_arrange_grid && command <= popupmenue_arrange_main_all))
        popupmenue_games_Click(command);
    else if (const TrayListItem item = ListItemOf(shown, command); item.kind == TrayListItem::Kind::kQuickLogin)
        popup_chars_Click(shown.quickLoginEntries[item.index]);
    else if (item.kind == TrayListItem::Kind::kTeam)
        popup_teams_Click(shown.teamNames[item.index]);
    else if (item.kind == TrayListItem::Kind::kRunningGame)
        BringToFront({shown.runningWindows[item.index]});
}

void DummyFRM::popupmenue_about_Click() { ShowAboutModal(); }

// A save rebuilds the menu's items from the file.
void DummyFRM::popupmenue_config_Click() {
    ShowLoginConfig(settings(), [this] {
        if (rebuildMenu_)
            rebuildMenu_();
        else
            ReadMenuItems();
    });
}

// Index 0 the end-user agreement, 1 the rules of conduct.
void DummyFRM::popupmenue_daoc_lizenzen_Click(int index) {
    if (!CheckSettingsBeforeUse(settings())) return;
    const std::vector<std::wstring> clients = settings().ListSettingKeys(section::kClients);
    if (clients.empty()) {
        ui::MsgBox(LangText(L"tray", L"no_clients"), MB_OK);
        return;
    }
    ShowAgreementFile(settings().ClientDir(clients.front()) + L"\\" + game::kAgreementFiles[index]);
}

void DummyFRM::popupmenue_beenden_Click() { QuitProgram(); }

void DummyFRM::popup_teams_Click(const std::wstring& team) { StartTeam(team, Entrance::kMenu); }

void DummyFRM::popup_chars_Click(const std::wstring& entry) { StartQuickLogin(entry, Entrance::kMenu); }

namespace {

// A message that names the first few of many problems and how many more there are, so that its
// box stays within the screen.
std::wstring FirstProblems(const std::vector<std::wstring>& problems) {
    constexpr size_t kShown = 6;
    std::wstring text;
    for (size_t i = 0; i < problems.size() && i < kShown; ++i) text += (i ? L"\r\n\r\n" : L"") + problems[i];
    if (problems.size() > kShown)
        text += L"\r\n\r\n" + LangCount(L"tray", L"hotkey_more", problems.size() - kShown,
                                        {std::to_wstring(problems.size() - kShown)});
    return text;
}

}  // namespace

std::wstring DummyFRM::RegisterHotkeys() {
    for (size_t id = 0; id < hotkeys_.size(); ++id) UnregisterHotKey(hwnd(), static_cast<int>(id));
    const StoredHotkeys stored = settings().ReadHotkeys();
    hotkeys_ = stored.hotkeys;
    std::vector<std::wstring> problems;
    for (const std::wstring& keys : stored.repeated)
        problems.push_back(LangFormat(L"tray", L"hotkey_repeated", {keys}));
    for (const auto& [keys, value] : stored.unread)
        problems.push_back(value.rfind(L"games:", 0) == 0
                               ? LangFormat(L"tray", L"hotkey_unknown_games", {keys, value.substr(6)})
                               : LangFormat(L"tray", L"hotkey_no_target", {keys, value}));
    std::vector<std::pair<unsigned, unsigned>> registered(hotkeys_.size());  // modifiers and key, by id
    state_.menu.hotkeys.clear();
    for (size_t id = 0; id < hotkeys_.size(); ++id) {
        const Hotkey& hotkey = hotkeys_[id];
        unsigned modifiers = 0, key = 0;
        if (!Hotkey::ParseKeys(hotkey.keys, modifiers, key)) {
            problems.push_back(LangFormat(L"tray", L"hotkey_unknown", {hotkey.keys}));
            continue;
        }
        // The same keys written another way ("Alt+Strg+1" beside "Strg+Alt+1"): the first counts.
        const auto same = std::find(registered.begin(), registered.begin() + static_cast<std::ptrdiff_t>(id),
                                    std::make_pair(modifiers, key));
        if (same != registered.begin() + static_cast<std::ptrdiff_t>(id)) {
            problems.push_back(
                LangFormat(L"tray", L"hotkey_twice",
                           {hotkey.keys, hotkeys_[static_cast<size_t>(same - registered.begin())].keys}));
            continue;
        }
        registered[id] = {modifiers, key};
        if (RegisterHotKey(hwnd(), static_cast<int>(id), modifiers | MOD_NOREPEAT, key)) {
            state_.menu.hotkeys.push_back(hotkey);
            continue;
        }
        const std::wstring target = hotkey.kind == Hotkey::Kind::kTeam ? LangFormat(L"tray", L"team", {hotkey.target})
                                    : hotkey.kind == Hotkey::Kind::kGames
                                        ? GamesCommandCaption(hotkey.target)
                                        : QuickLoginEntry::QuickLoginCaption(hotkey.target);
        problems.push_back(LangFormat(L"tray", L"hotkey_taken", {ShownKeys(hotkey.keys), target}));
    }
    return problems.empty() ? std::wstring() : FirstProblems(problems);
}

void DummyFRM::Hotkey_Pressed(size_t index) {
    if (index >= hotkeys_.size()) return;
    const Hotkey& hotkey = hotkeys_[index];
    // The running games' commands start no login: they act at once.
    if (hotkey.kind == Hotkey::Kind::kGames) {
        RunGamesCommand(hotkey.target);
        return;
    }
    const ProgramCommand command{
        hotkey.kind == Hotkey::Kind::kTeam ? ProgramCommand::Kind::kTeam : ProgramCommand::Kind::kLogin, hotkey.target};
    if (!MayRunNow(command)) {
        Queue({command, hotkey.keys});
        return;
    }
    RunHotkey(hotkey);
}

void DummyFRM::RunEnded(LoginOutcome outcome) {
    // A login beside a team that outlives the team still runs: the tray shows it running (it can
    // be cancelled, and QuickLogins log in beside it) until it ends as a login of its own.
    const bool besideStillRuns = GameLoginRunning();
    state_.SetRunning(besideStillRuns);
    state_.menu.quickLoginsBesideTeam = besideStillRuns;
    // A cancel takes everything that waited meanwhile with it, hotkeys and commands alike.
    if (outcome == LoginOutcome::kCancelled || outcome == LoginOutcome::kDeclined) waiting_.Clear();
    if (!waiting_.empty()) PostMessageW(hwnd(), kRunWaiting, 0, 0);
}

void DummyFRM::RunHotkey(const Hotkey& hotkey) {
    if (!CheckSettingsBeforeUse(settings())) return;
    const std::vector<std::wstring> members =
        hotkey.kind == Hotkey::Kind::kTeam ? settings().TeamMembers(hotkey.target) : std::vector<std::wstring>();
    const HotkeyDecision decision = DecideHotkey(hotkey, settings().ReadQuickLoginTexts(), members, RunningGames());
    using Action = HotkeyDecision::Action;
    switch (decision.action) {
        case Action::kLogIn: StartQuickLogin(hotkey.target, Entrance::kOutside); break;
        case Action::kStartTeam: StartTeam(hotkey.target, Entrance::kOutside); break;
        case Action::kBringToFront: BringToFront(decision.windows); break;
        case Action::kQuickLoginGone:
            ShowError(LangFormat(L"tray", L"hotkey_gone_quick",
                                 {ShownKeys(hotkey.keys), QuickLoginEntry::QuickLoginCaption(hotkey.target)}));
            break;
        case Action::kTeamGone:
            ShowError(LangFormat(L"tray", L"hotkey_gone_team", {ShownKeys(hotkey.keys), hotkey.target}));
            break;
    }
}

INT_PTR DummyFRM::OnMessage(UINT msg, WPARAM wParam, LPARAM lParam, bool& handled) {
    if (msg == WM_HOTKEY) {
        handled = true;
        Hotkey_Pressed(static_cast<size_t>(wParam));
        return 0;
    }
    if (msg == WM_TIMER && wParam == kCaptionTimer) {
        handled = true;
        KeepGameCaptions();
        NoteGameInFront();
        if (state_.menu.IsOn(GamesSwitch::kBackgroundPriority)) KeepGamePriorities(true);
        if (state_.menu.IsOn(GamesSwitch::kCoresShared)) KeepGameCores(true);
        BuildConfigAheadWhenIdle();
        return 0;
    }
    if (msg == kBuildAhead) {
        handled = true;
        // Once, after the start: also while a menu opened at once is shown (it is drawn by now,
        // and its "Konfiguration" then finds the window built).
        BuildConfigAhead();
        return 0;
    }
    if (msg == kOpenMenu) {
        handled = true;
        OpenMenu();
        return 0;
    }
    if (msg == kRunWaiting) {
        handled = true;
        RunWaiting();
        return 0;
    }
    if (msg == WM_ENDSESSION && wParam) {
        // The Windows session ends: the games lowered for the background run at normal again,
        // and on every core.
        PutGamesBack();
        return 0;
    }
    if (msg == kTrayCallbackMessage) {
        handled = true;
        SystrayIconPic_MouseMove(static_cast<UINT>(LOWORD(lParam)));
        return 0;
    }
    if (taskbarCreated_ != 0 && msg == taskbarCreated_) {
        // The notification area was recreated (the shell restarted): show the icon again.
        handled = true;
        state_.icon.ReAdd(kProductName);
        return 0;
    }
    handled = false;
    return 0;
}

namespace {

std::optional<size_t> GamesIndex(const std::wstring& name) {
    for (size_t i = 0; i < std::size(kGamesCommands); ++i)
        if (name == kGamesCommands[i]) return i;
    return std::nullopt;
}

}  // namespace

void DummyFRM::RunGamesCommand(const std::wstring& name) {
    if (const std::optional<size_t> index = GamesIndex(name))
        popupmenue_games_Click(tray_menu::kGamesMenuCommands[*index]);
}

namespace {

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
    const std::wstring name = command.kind == Kind::kTeam || !StartsLogin(command)
                                  ? command.target
                                  : QuickLoginEntry::QuickLoginCaption(command.target);
    const std::wstring tip = request.keys.empty() ? LangFormat(L"command", L"waits", {name})
                                                  : LangFormat(L"tray", L"hotkey_waits", {ShownKeys(request.keys)});
    const bool waits = WaitsForLogins(command);
    if (waiting_.Add(std::move(request)) && waits && state_.RunUnderWay()) SetTip(tip);
}

// One rule for the menu's answer, a hotkey, a command and what waited: while a login runs, its
// QuickLogins are greyed in the menu and whatever starts a login waits until it has ended (a
// second login would write a user.dat that the running one may still read); a QuickLogin while a
// team runs goes beside the team, as the menu offers it.
bool DummyFRM::MayRunNow(const ProgramCommand& command) const {
    return !WaitsForLogins(command) || !state_.RunUnderWay() ||
           (command.kind == ProgramCommand::Kind::kLogin && TeamRuns());
}

void DummyFRM::RunWaiting() {
    // In their order; what starts no login does not wait behind one that waits.
    while (std::optional<WaitingRequest> request =
               waiting_.TakeNext([this](const ProgramCommand& command) { return MayRunNow(command); })) {
        if (request->keys.empty()) {
            RunProgramCommand(request->command);
        } else {
            const auto hotkey = std::find_if(hotkeys_.begin(), hotkeys_.end(),
                                             [&](const Hotkey& h) { return h.keys == request->keys; });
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
    terms.askIfRunning = from != Entrance::kOverview;
    if (const std::vector<HWND> games = GamesOf(entry); !games.empty()) {
        if (from == Entrance::kOutside) {
            BringToFront(games);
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
        BringToFront({windows.rbegin(), windows.rend()});
        return;
    }
    // German says "1 läuft", "3 laufen".
    const std::wstring question = LangCount(L"tray", L"team_partly_running", running,
                                            {team, std::to_wstring(running), std::to_wstring(members.size())});
    if (from == Entrance::kMenu) {
        const bool others = ui::MsgBox(question, MB_YESNO | MB_ICONQUESTION) == IDYES;
        LogLogin(L"Team " + team, others ? L"the player starts only the members that do not run"
                                         : L"the player starts nobody: some members run already");
        if (!others) return;
    }
    RunTeam(team, observer_, TeamStart::kOnlyNotRunning);
}

void DummyFRM::AcceptHandedCommands(const std::wstring& instance) {
    door_.Open(instance, [this, instance](const std::wstring& handed) {
        const std::optional<ProgramCommand> command = ProgramCommand::FromHanded(handed, instance);
        if (!command) return DoorAnswer::kRefused;
        if (waiting_.full()) return DoorAnswer::kFull;
        // Carried out once the sender has its answer: a question of the login must not hold it.
        Queue({*command, {}});
        PostMessageW(hwnd(), kRunWaiting, 0, 0);
        return DoorAnswer::kTaken;
    });
}

void DummyFRM::RunProgramCommand(const ProgramCommand& command) {
    using Kind = ProgramCommand::Kind;
    if (!MayRunNow(command)) {
        Queue({command, {}});
        return;
    }
    switch (command.kind) {
        case Kind::kLogin: StartQuickLogin(command.target, Entrance::kOutside); break;
        case Kind::kTeam: StartTeam(command.target, Entrance::kOutside); break;
        case Kind::kConfig: popupmenue_config_Click(); break;
        case Kind::kExport: ExportSettingsAsked(nullptr, settings(), command.target); break;
        case Kind::kImport:
            if (ImportSettingsAsked(nullptr, settings(), command.target)) {
                SelectLanguage(settings().Language());
                if (rebuildMenu_)
                    rebuildMenu_();
                else
                    ReadMenuItems();
            }
            break;
        case Kind::kFront: {
            const std::vector<HWND> games = GamesOf(command.target);
            BringToFront(games);
            if (games.empty())
                ShowError(LangFormat(L"command", L"not_running", {QuickLoginEntry::QuickLoginCaption(command.target)}));
            break;
        }
    }
}

// The commands for all running games.
void DummyFRM::popupmenue_games_Click(UINT command) {
    using namespace tray_menu;
    switch (command) {
        case popupmenue_games_next: BringToFront({GameAfter(RunningGames(), GameInFront(), 1)}); break;
        case popupmenue_games_previous: BringToFront({GameAfter(RunningGames(), GameInFront(), -1)}); break;
        case popupmenue_games_minimize: MinimizeGames(); break;
        case popupmenue_games_restore: RestoreGames(); break;
        case popupmenue_arrange_grid: ArrangeRunningGames({GameLayout::kGrid, false}); break;
        case popupmenue_arrange_main: ArrangeRunningGames({GameLayout::kMainAndStrip, false}); break;
        case popupmenue_arrange_grid_all: ArrangeRunningGames({GameLayout::kGrid, true}); break;
        case popupmenue_arrange_main_all: ArrangeRunningGames({GameLayout::kMainAndStrip, true}); break;
        case popupmenue_arrange_remembered:
            if (!CheckSettingsBeforeUse(settings())) return;
            // Nothing to put back: the player learns how places are remembered.
            if (!PutGamesAtRememberedPlaces(
                    [this](const std::wstring& entry) { return settings().WindowPlaceOf(entry); }))
                ui::MsgBox(LangText(L"tray", L"no_places"), MB_OK | MB_ICONINFORMATION);
            break;
        case popupmenue_games_swap: SwapWithMainGame(); break;
        case popupmenue_games_overview: ShowOverview(); break;
        case popupmenue_games_close: {
            const size_t count = RunningGames().size();
            if (count && ui::MsgBox(LangCount(L"tray", L"games_close_ask", count, {std::to_wstring(count)}),
                                    MB_YESNO | MB_ICONQUESTION) == IDYES)
                AskGamesToClose();
            break;
        }
        case popupmenue_games_background: Switch(GamesSwitch::kBackgroundPriority); break;
        case popupmenue_games_cores: Switch(GamesSwitch::kCoresShared); break;
        case popupmenue_games_front_main: Switch(GamesSwitch::kFrontTakesMain); break;
        default: break;
    }
}

void DummyFRM::Switch(GamesSwitch games) {
    if (!CheckSettingsBeforeUse(settings())) return;
    const bool on = !state_.menu.IsOn(games);
    const SaveResult saved = settings().StoreSwitch(games, on);
    if (!saved.ok()) {
        ShowError(WriteFailedText(saved));
        return;
    }
    ReportMissingBackup(saved);
    state_.menu.switches[static_cast<size_t>(games)] = on;
    if (games == GamesSwitch::kBackgroundPriority) KeepGamePriorities(on);
    if (games == GamesSwitch::kCoresShared) KeepGameCores(on);
}

namespace {

// Whether the window is one of the games Corvalink runs (a window listed a moment ago may be gone).
bool IsRunningGame(HWND window) {
    const std::vector<RunningGame> games = RunningGames();
    return window && std::any_of(games.begin(), games.end(), [&](const RunningGame& g) { return g.window == window; });
}

}  // namespace

void DummyFRM::ShowOverview() {
    OverviewCommands commands;
    commands.items = [this] {
        const std::wstring& team = Room().lastTeam;
        return OverviewItems(RunningGames(), LoginsUnderWay(), Room().failedLogins,
                             team.empty() ? std::vector<std::wstring>() : settings().TeamMembers(team));
    };
    commands.front = [this](HWND game) {
        if (IsRunningGame(game)) BringToFront({game});
    };
    commands.swap = [](HWND game) {
        if (!IsRunningGame(game)) return;
        BringGameToFront(game);
        SwapIntoMainPlace(game);
    };
    commands.close = [](HWND game) {
        const std::vector<RunningGame> games = RunningGames();
        const auto it =
            std::find_if(games.begin(), games.end(), [&](const RunningGame& g) { return g.window == game; });
        if (it != games.end() &&
            ui::MsgBox(LangFormat(L"overview", L"close_ask", {it->Name()}), MB_YESNO | MB_ICONQUESTION) == IDYES)
            PostMessageW(game, WM_CLOSE, 0, 0);
    };
    commands.start = [this](const std::wstring& entry) { StartQuickLogin(entry, Entrance::kOverview); };
    ShowGamesOverview(settings(), std::move(commands));
}

// Each window comes to the front, the last one on top; with "Das vordere Spiel ins
// Hauptfenster" on, that one takes the main place.
void DummyFRM::BringToFront(const std::vector<HWND>& windows) {
    for (HWND window : windows)
        if (window) BringGameToFront(window);
    if (!windows.empty() && windows.back() && state_.menu.IsOn(GamesSwitch::kFrontTakesMain))
        SwapIntoMainPlace(windows.back());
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
