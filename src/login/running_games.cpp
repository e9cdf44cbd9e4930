#include "login/running_games.h"

#include <algorithm>

#include "base/handles.h"
#include "base/paths.h"
#include "login/game_names.h"
#include "login/game_windows.h"
#include "login/started_games.h"
#include "login/user_dat_holds.h"
#include "login/what_runs.h"
#include "login/window_moves.h"
#include "store/ini_transaction.h"

namespace {

bool StillRuns(const RunningGame& game) {
    DWORD process = 0;
    return IsWindow(game.window) && GetWindowThreadProcessId(game.window, &process) && process == game.process;
}

struct MonitorSearch {
    std::wstring name;
    HMONITOR found = nullptr;
};

BOOL CALLBACK FindMonitorByName(HMONITOR monitor, HDC, LPRECT, LPARAM data) {
    auto& search = *reinterpret_cast<MonitorSearch*>(data);
    MONITORINFOEXW info{};
    info.cbSize = sizeof(info);
    if (GetMonitorInfoW(monitor, &info) && search.name == info.szDevice) {
        search.found = monitor;
        return FALSE;
    }
    return TRUE;
}

// The span [start, start + size) moved, and cut where it must, to lie within [low, high).
void FitSpan(int& start, int& size, int low, int high) {
    size = std::min(size, high - low);
    start = std::clamp(start, low, high - size);
}

}  // namespace

// Puts the window at the place: on its monitor when that monitor exists, otherwise on the
// primary one, and always wholly inside the monitor's work area.
void PutGameAtPlace(HWND window, const WindowPlace& place, const std::wstring& who) {
    MonitorSearch search{place.monitor};
    EnumDisplayMonitors(nullptr, nullptr, FindMonitorByName, reinterpret_cast<LPARAM>(&search));
    HMONITOR monitor = search.found ? search.found : MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY);
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    GetMonitorInfoW(monitor, &info);
    int left = place.left, top = place.top, width = place.width, height = place.height;
    if (!search.found) {
        // Its monitor is gone: the window keeps its size, near the primary monitor's corner.
        left = info.rcWork.left + 20;
        top = info.rcWork.top + 20;
    }
    FitSpan(left, width, info.rcWork.left, info.rcWork.right);
    FitSpan(top, height, info.rcWork.top, info.rcWork.bottom);
    MoveGameWindow(window, RECT{left, top, left + width, top + height}, who);
}

std::wstring GameWindowCaption(const QuickLoginEntry& entry) {
    return entry.character + L" \u2013 " + entry.server + L"/" + entry.realm;
}

void TakeCareOfGameWindow(HWND window, const GameWindowCare& care) {
    if (care.place) PutGameAtPlace(window, *care.place, QuickLoginEntry::QuickLoginCaption(care.entry));
    // A second game of the same QuickLogin is told apart: "… (2)".
    std::wstring caption = care.caption;
    const std::vector<RunningGame> running = RunningGames();
    const auto others = std::count_if(running.begin(), running.end(), [&](const RunningGame& g) {
        return g.window != window && !g.entry.empty() && QuickLoginEntry::Same(g.entry, care.entry);
    });
    if (!caption.empty() && others > 0) caption += L" (" + std::to_wstring(others + 1) + L")";
    if (!caption.empty()) SetGameText(window, caption);
    RunningGame game{window, 0, care.entry, caption};
    GetWindowThreadProcessId(window, &game.process);
    game.created = ProcessCreationTime(game.process);
    std::vector<RunningGame>& games = Room().games;
    games.erase(std::remove_if(games.begin(), games.end(), [&](const RunningGame& g) { return g.window == window; }),
                games.end());
    games.push_back(std::move(game));
    RememberGames();
}

namespace {

// The title as the window keeps it, read without a message to the game.
std::wstring WindowTitle(HWND window) {
    wchar_t title[256] = {};
    InternalGetWindowText(window, title, 256);
    return title;
}

BOOL CALLBACK CollectGameWindow(HWND window, LPARAM list) {
    wchar_t cls[64] = {};
    if (GetClassNameW(window, cls, 64) && std::wstring(cls) == game::kGameClass)
        reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
    return TRUE;
}

}  // namespace

std::wstring RunningGame::Name() const {
    return entry.empty() ? WindowTitle(window) : GameWindowCaption(QuickLoginEntry::FromText(entry));
}

void FindEarlierGames() {
    std::string text;
    bool exists = false;
    if (GamesFile().empty() || !ReadWholeFile(GamesFile(), text, exists).ok() || !exists) return;
    std::vector<HWND> windows;
    EnumWindows(CollectGameWindow, reinterpret_cast<LPARAM>(&windows));
    std::vector<RunningGame>& games = Room().games;
    for (const StartedGameRecord& record : RecordsFrom(text)) {
        // The very process that was started: a process id alone may belong to another by now.
        if (!record.created || ProcessCreationTime(record.process) != record.created) continue;
        for (HWND window : windows) {
            DWORD process = 0;
            GetWindowThreadProcessId(window, &process);
            if (process != record.process ||
                std::any_of(games.begin(), games.end(), [window](const RunningGame& g) { return g.window == window; }))
                continue;
            games.push_back({window, record.process, record.entry, record.caption, record.created});
            if (record.front) Room().lastInFront = window;
            break;
        }
    }
    RememberGames();
}

void RememberGames() {
    static std::optional<std::string> written;
    if (GamesFile().empty()) return;
    std::vector<StartedGameRecord> records;
    for (const RunningGame& game : Room().games)
        records.push_back({game.process, game.created, game.window == Room().lastInFront, game.entry, game.caption});
    const std::string text = RecordsText(records);
    if (text == written) return;
    // A record that cannot be written costs only the finding again after a restart.
    if (WriteWholeFile(GamesFile(), text).ok()) written = text;
}

std::vector<RunningGame> RunningGames() {
    std::vector<RunningGame>& games = Room().games;
    const size_t before = games.size();
    games.erase(std::remove_if(games.begin(), games.end(), [](const RunningGame& g) { return !StillRuns(g); }),
                games.end());
    if (games.size() != before) RememberGames();
    return games;
}

void KeepGameCaptions() {
    for (const RunningGame& game : RunningGames()) {
        if (game.caption.empty()) continue;
        // The title as the window keeps it, read without a message to the game.
        wchar_t title[256] = {};
        InternalGetWindowText(game.window, title, 256);
        if (game.caption != title) SetGameText(game.window, game.caption);
    }
}

void NoteGameInFront() {
    const HWND front = GetForegroundWindow();
    for (const RunningGame& game : RunningGames())
        if (game.window == front && Room().lastInFront != front) {
            Room().lastInFront = front;
            RememberGames();
        }
}

HWND GameInFront() {
    NoteGameInFront();
    for (const RunningGame& game : RunningGames())
        if (game.window == Room().lastInFront) return Room().lastInFront;
    return nullptr;
}

void BringGameToFront(HWND window) {
    Room().lastInFront = window;
    RememberGames();
    RestoreGameWindow(window);
    // The tray's own window holds the foreground when its menu or hotkey acts: it may hand it on.
    SetForegroundWindow(window);
    RaiseGameWindow(window);
}

std::optional<WindowPlace> PlaceOf(HWND window) {
    WINDOWPLACEMENT placement{};
    placement.length = sizeof(placement);
    RECT rect{};
    if (!IsWindow(window) || !GetWindowRect(window, &rect)) return std::nullopt;
    // A minimised window keeps the place it comes back to.
    if (IsIconic(window) && GetWindowPlacement(window, &placement)) rect = placement.rcNormalPosition;
    MONITORINFOEXW info{};
    info.cbSize = sizeof(info);
    GetMonitorInfoW(MonitorFromRect(&rect, MONITOR_DEFAULTTONEAREST), &info);
    return WindowPlace{rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, info.szDevice};
}
