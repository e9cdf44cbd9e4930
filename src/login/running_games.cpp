#include "login/running_games.h"

#include <algorithm>

#include "base/handles.h"
#include "login/game_names.h"
#include "login/game_windows.h"
#include "login/user_dat_holds.h"
#include "login/what_runs.h"
#include "login/window_moves.h"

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
    std::vector<RunningGame>& games = Room().games;
    games.erase(std::remove_if(games.begin(), games.end(), [&](const RunningGame& g) { return g.window == window; }),
                games.end());
    games.push_back(std::move(game));
}

namespace {

// The title as the window keeps it, read without a message to the game.
std::wstring WindowTitle(HWND window) {
    wchar_t title[256] = {};
    InternalGetWindowText(window, title, 256);
    return title;
}

// The folder of the process's program; empty when it cannot be read.
std::wstring ProgramFolderOf(DWORD process) {
    const base::ScopedHandle handle(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, process));
    wchar_t path[MAX_PATH * 4] = {};
    DWORD size = MAX_PATH * 4;
    if (!handle || !QueryFullProcessImageNameW(handle.get(), 0, path, &size)) return {};
    const std::wstring program(path, size);
    const size_t slash = program.find_last_of(L"\\/");
    return slash == std::wstring::npos ? std::wstring() : program.substr(0, slash);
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

void FindEarlierGames(const std::vector<std::wstring>& quickLogins, const std::vector<std::wstring>& clientDirs) {
    std::vector<std::wstring> installations;
    for (const std::wstring& dir : clientDirs) installations.push_back(InstallationKey(dir));
    std::vector<HWND> windows;
    EnumWindows(CollectGameWindow, reinterpret_cast<LPARAM>(&windows));
    std::vector<RunningGame>& games = Room().games;
    for (HWND window : windows) {
        if (std::any_of(games.begin(), games.end(), [window](const RunningGame& g) { return g.window == window; }))
            continue;
        RunningGame found{window, 0, {}, {}};
        GetWindowThreadProcessId(window, &found.process);
        const std::wstring folder = ProgramFolderOf(found.process);
        if (folder.empty() ||
            std::find(installations.begin(), installations.end(), InstallationKey(folder)) == installations.end())
            continue;
        // A title that names a QuickLogin was given by a login, which keeps it.
        // "… (2)": a second game of the QuickLogin.
        std::wstring title = WindowTitle(window);
        if (const size_t mark = title.rfind(L" ("); mark != std::wstring::npos && title.back() == L')')
            title.erase(mark);
        for (const std::wstring& entry : quickLogins)
            if (GameWindowCaption(QuickLoginEntry::FromText(entry)) == title) {
                found.entry = entry;
                found.caption = WindowTitle(window);
            }
        games.push_back(std::move(found));
    }
}

std::vector<RunningGame> RunningGames() {
    std::vector<RunningGame>& games = Room().games;
    games.erase(std::remove_if(games.begin(), games.end(), [](const RunningGame& g) { return !StillRuns(g); }),
                games.end());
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
        if (game.window == front) Room().lastInFront = front;
}

HWND GameInFront() {
    NoteGameInFront();
    for (const RunningGame& game : RunningGames())
        if (game.window == Room().lastInFront) return Room().lastInFront;
    return nullptr;
}

void BringGameToFront(HWND window) {
    Room().lastInFront = window;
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
