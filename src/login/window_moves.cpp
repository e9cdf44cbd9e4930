#include "login/window_moves.h"

#include <map>

#include "login/game_layout.h"
#include "login/login_log.h"

namespace {

// How long a game may take to take its place before the log names it.
constexpr UINT kSilenceMs = 2000;
constexpr UINT kAsync = SWP_NOZORDER | SWP_NOACTIVATE | SWP_ASYNCWINDOWPOS;

// A placement posted to a game and not yet answered.
struct Pending {
    HWND window;
    RECT cell, work;
    bool fitToCell;
    std::wstring who;
    ULONGLONG since;
    bool named = false;
};
std::map<ULONG_PTR, Pending> g_pending;
ULONG_PTR g_nextPending = 1;
UINT_PTR g_silenceTimer = 0;

// The game has handled the placement (messages to one thread are handled in the order sent): a
// game that kept another size goes to the middle of its cell.
void CALLBACK OnPlaced(HWND window, UINT, ULONG_PTR id, LRESULT) {
    const auto found = g_pending.find(id);
    if (found == g_pending.end()) return;
    const Pending pending = found->second;
    g_pending.erase(found);
    if (pending.named) LogLogin(pending.who, L"answers again and has taken its place");
    RECT now{};
    if (!pending.fitToCell || !GetWindowRect(window, &now)) return;
    const int width = now.right - now.left, height = now.bottom - now.top;
    if (width == pending.cell.right - pending.cell.left && height == pending.cell.bottom - pending.cell.top) return;
    const RECT fitted = FitIntoCell(pending.cell, width, height, pending.work);
    SetWindowPos(window, nullptr, fitted.left, fitted.top, 0, 0, kAsync | SWP_NOSIZE);
}

// Names, once, each game that has not answered its placement for a while.
void CALLBACK NameSilentGames(HWND, UINT, UINT_PTR, DWORD) {
    const ULONGLONG now = GetTickCount64();
    bool waiting = false;
    for (auto it = g_pending.begin(); it != g_pending.end();) {
        Pending& pending = it->second;
        if (!IsWindow(pending.window)) {
            it = g_pending.erase(it);
            continue;
        }
        if (!pending.named && now - pending.since >= kSilenceMs) {
            pending.named = true;
            LogLogin(pending.who, L"does not answer; its window takes its place once it answers again");
        }
        waiting = waiting || !pending.named;
        ++it;
    }
    if (!waiting && g_silenceTimer) {
        KillTimer(nullptr, g_silenceTimer);
        g_silenceTimer = 0;
    }
}

void Place(HWND window, const RECT& cell, const RECT& work, bool fitToCell, const std::wstring& who) {
    // Always, not only when it is minimised or maximised now: a minimise posted before may not be
    // handled yet. Shown in its normal size without taking the foreground.
    ShowWindowAsync(window, SW_SHOWNOACTIVATE);
    SetWindowPos(window, nullptr, cell.left, cell.top, cell.right - cell.left, cell.bottom - cell.top, kAsync);
    const ULONG_PTR id = g_nextPending++;
    g_pending[id] = {window, cell, work, fitToCell, who, GetTickCount64()};
    if (!SendMessageCallbackW(window, WM_NULL, 0, 0, OnPlaced, id)) g_pending.erase(id);
    if (!g_silenceTimer) g_silenceTimer = SetTimer(nullptr, 0, kSilenceMs / 2, NameSilentGames);
}

}  // namespace

void MoveGameWindow(HWND window, const RECT& place, const std::wstring& who) {
    Place(window, place, place, false, who);
}

void MoveGameWindowIntoCell(HWND window, const RECT& cell, const RECT& work, const std::wstring& who) {
    Place(window, cell, work, true, who);
}

void MinimizeGameWindow(HWND window) { ShowWindowAsync(window, SW_MINIMIZE); }

void RestoreGameWindow(HWND window) {
    if (IsIconic(window)) ShowWindowAsync(window, SW_RESTORE);
}

void RaiseGameWindow(HWND window) {
    SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_ASYNCWINDOWPOS);
}
