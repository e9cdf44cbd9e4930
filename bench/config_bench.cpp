// Opening the configuration window with many QuickLogins, against the floor: a window with a
// bare list view of as many rows (bench/floor.cpp). Both are opened as a player does, with a
// double click on the tray icon, and timed until the window is shown with all its rows; then
// closed. Rounds alternate between the two, 2.5 s apart. The settings file is older than 2 s,
// as when a player opens the window.
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "bench_util.h"
#include "forms/config/login_cnf_frm.h"
#include "support/automation.h"
#include "tray/systray_icon.h"

using namespace std::chrono;

namespace {

constexpr int kRounds = 9;

// Where an opening's time goes, as seen from outside: from the double click until the window
// exists (made: it has its title, its controls are still to come), until it is shown (its
// controls created and filled), until it answers with all rows in its list, and until it
// answers again (it has painted what it shows). What is read without a message to the program (the title,
// the visibility) is seen while the program is busy; what asks the program waits for it.
struct Profile {
    double made = 0, shown = 0, rows = 0, answered = 0;
};

// The window of the process with this class and title, read as the system keeps them: no
// message to the program, which may be busy making the window.
HWND TitledWindowOf(DWORD pid, const wchar_t* windowClass, const wchar_t* title) {
    for (HWND window : uia::WindowsOf(pid)) {
        wchar_t cls[64] = {}, text[256] = {};
        if (!GetClassNameW(window, cls, 64) || lstrcmpW(cls, windowClass) != 0) continue;
        InternalGetWindowText(window, text, 256);
        if (!title || lstrcmpW(text, title) == 0) return window;
    }
    return nullptr;
}

// From the double click to a shown window whose list holds `rows` rows, in milliseconds; the
// window is closed again. -1 when it did not open.
double OpenAndClose(DWORD pid, HWND tray, const wchar_t* windowClass, const wchar_t* title, int rows,
                    Profile* profile = nullptr) {
    const auto begin = steady_clock::now();
    PostMessageW(tray, kTrayCallbackMessage, kTrayIconId, WM_LBUTTONDBLCLK);
    HWND window = nullptr, list = nullptr;
    Profile seen;
    while (steady_clock::now() - begin < seconds(60)) {
        window = TitledWindowOf(pid, windowClass, title);
        list = window ? FindWindowExW(window, nullptr, WC_LISTVIEWW, nullptr) : nullptr;
        const double now = bench::Milliseconds(steady_clock::now() - begin);
        if (window && !seen.made) seen.made = now;
        if (window && IsWindowVisible(window) && !seen.shown) seen.shown = now;
        const bool filled = list && SendMessageW(list, LVM_GETITEMCOUNT, 0, 0) == rows;
        const double answered = bench::Milliseconds(steady_clock::now() - begin);
        if (filled && !seen.rows) seen.rows = answered;
        // Shown while the program was asked: seen no earlier than its answer.
        if (window && IsWindowVisible(window) && !seen.shown) seen.shown = answered;
        if (filled && IsWindowVisible(window)) break;
        std::this_thread::sleep_for(microseconds(200));
    }
    // The window has painted what it shows once it answers.
    SendMessageW(window, WM_NULL, 0, 0);
    const double ms = bench::Milliseconds(steady_clock::now() - begin);
    seen.answered = ms;
    if (profile) *profile = seen;
    if (!list) return -1;
    if (!uia::CloseAndWait(window)) return -1;
    return ms;
}

std::string SettingsWith(int count) {
    std::string text = "[help]\r\n1=0\r\n[quicklogin]\r\n";
    for (int i = 0; i < count; ++i)
        text += uia::QuickLoginLine(i, L"Char" + std::to_wstring(i) + L",LYONESSE,Albion,acc1,Main");
    return text;
}

// The first opening after a start, as a player meets it who opens the menu as soon as the icon
// is there, closes it and double-clicks the icon. Each round starts both programs anew.
int FirstOpenings(const std::wstring& floorExe, const std::wstring& title, int count) {
    std::vector<double> corvalinkMs, floorMs;
    std::vector<Profile> corvalinkProfile;
    for (int round = 0; round < 5; ++round) {
        uia::ProgramFolder folder;
        folder.Write(L"Corvalink.dat", SettingsWith(count));
        std::this_thread::sleep_for(milliseconds(2500));
        uia::RunningProgram floor = uia::RunningProgram::StartExe(floorExe, std::to_wstring(count));
        HWND floorTray = nullptr;
        uia::WaitUntil(
            [&] { return (floorTray = uia::FindWindowOf(floor.pid(), L"CorvalinkFloor", nullptr)) != nullptr; });
        uia::RunningProgram corvalink = uia::RunningProgram::Start(folder);
        HWND corvalinkTray = uia::WaitForTrayWindow(corvalink.pid(), seconds(60));
        if (!corvalinkTray || !floorTray) return -1;
        // The tray window is made before the start reads the file for the menu: the icon is
        // there once the start's work is done. Then, as a player looks first: the menu opened
        // and closed again, and the double click.
        DWORD_PTR answer = 0;
        SendMessageTimeoutW(corvalinkTray, WM_NULL, 0, 0, SMTO_NORMAL, 60000, &answer);
        if (!uia::UseTrayMenu(corvalink.pid(), {VK_ESCAPE})) return -1;
        uia::WaitUntil([&] {
            for (HWND w : uia::WindowsOf(corvalink.pid()))
                if (uia::ClassOf(w) == L"#32768" && IsWindowVisible(w)) return false;
            return true;
        });
        corvalinkProfile.emplace_back();
        corvalinkMs.push_back(
            OpenAndClose(corvalink.pid(), corvalinkTray, L"#32770", title.c_str(), count, &corvalinkProfile.back()));
        floorMs.push_back(OpenAndClose(floor.pid(), floorTray, L"CorvalinkFloorList", nullptr, count));
        if (std::min(corvalinkMs.back(), floorMs.back()) < 0) return -1;
    }
    const double c = bench::Median(corvalinkMs), f = bench::Median(floorMs);
    std::vector<double> made, shown, rows;
    for (const Profile& p : corvalinkProfile) {
        made.push_back(p.made);
        shown.push_back(p.shown);
        rows.push_back(p.rows);
    }
    std::printf(
        "| Configuration window's first opening after a start with %d QuickLogins, the menu opened and closed "
        "first, double click to shown "
        "(median of 5; made %.0f, shown %.0f, all rows %.0f ms) | %.0f ms | floor %.0f ms (a bare list "
        "view of %d rows, opened first) | %.2f x floor |\n",
        count, bench::Median(made), bench::Median(shown), bench::Median(rows), c, f, count, c / f);
    return 0;
}

}  // namespace

int main() {
    const std::wstring floorExe = uia::BuiltProgramDir() + L"\\..\\bench\\floor.exe";
    const std::wstring title = L"Corvalink :: Konfiguration der QuickLogins";
    if (FirstOpenings(floorExe, title, 10000) != 0) {
        std::printf("a first opening failed\n");
        return 1;
    }
    for (int count : {10, 1000, 10000}) {
        uia::ProgramFolder folder;
        folder.Write(L"Corvalink.dat", SettingsWith(count));
        // As a player meets it: the file was written a while ago. Wine reads a settings file
        // younger than about 2 s anew at every read (its profile cache keeps only older ones).
        std::this_thread::sleep_for(milliseconds(2500));
        uia::RunningProgram corvalink = uia::RunningProgram::Start(folder);
        uia::RunningProgram floor = uia::RunningProgram::StartExe(floorExe, std::to_wstring(count));
        HWND corvalinkTray = uia::WaitForTrayWindow(corvalink.pid(), seconds(60));
        HWND floorTray = nullptr;
        uia::WaitUntil(
            [&] { return (floorTray = uia::FindWindowOf(floor.pid(), L"CorvalinkFloor", nullptr)) != nullptr; });
        if (!corvalinkTray || !floorTray) {
            std::printf("a program did not reach the tray\n");
            return 1;
        }
        std::vector<double> corvalinkMs, floorMs;
        std::vector<Profile> corvalinkProfile, floorProfile;
        for (int round = 0; round < kRounds; ++round) {
            // As a player opens the window again: a while later. Corvalink builds its next
            // window ahead within a second or two of the last one's close (or of its start).
            std::this_thread::sleep_for(milliseconds(2500));
            floorProfile.emplace_back();
            corvalinkProfile.emplace_back();
            floorMs.push_back(
                OpenAndClose(floor.pid(), floorTray, L"CorvalinkFloorList", nullptr, count, &floorProfile.back()));
            corvalinkMs.push_back(OpenAndClose(corvalink.pid(), corvalinkTray, L"#32770", title.c_str(), count,
                                               &corvalinkProfile.back()));
        }
        if (std::min(*std::min_element(corvalinkMs.begin(), corvalinkMs.end()),
                     *std::min_element(floorMs.begin(), floorMs.end())) < 0) {
            std::printf("a window did not open or close\n");
            return 1;
        }
        const double c = bench::Median(corvalinkMs), f = bench::Median(floorMs);
        const auto [minC, maxC] = std::minmax_element(corvalinkMs.begin(), corvalinkMs.end());
        std::printf(
            "| Configuration window opened with %d QuickLogins, double click to shown (median of %d; min %.0f, "
            "max %.0f) | %.0f ms | floor %.0f ms (a bare list view of %d rows) | %.2f x floor |\n",
            count, kRounds, *minC, *maxC, c, f, count, c / f);
        // Medians of each step, for Corvalink and the floor.
        const auto step = [](const std::vector<Profile>& profiles, double Profile::*at) {
            std::vector<double> values;
            for (const Profile& p : profiles) values.push_back(p.*at);
            return bench::Median(values);
        };
        std::printf(
            "| Its profile with %d QuickLogins: made, shown, answering with all rows, painted (medians) | %.0f, %.0f, "
            "%.0f, %.0f ms "
            "| floor %.0f, %.0f, %.0f, %.0f ms | |\n",
            count, step(corvalinkProfile, &Profile::made), step(corvalinkProfile, &Profile::shown),
            step(corvalinkProfile, &Profile::rows), step(corvalinkProfile, &Profile::answered),
            step(floorProfile, &Profile::made), step(floorProfile, &Profile::shown), step(floorProfile, &Profile::rows),
            step(floorProfile, &Profile::answered));
    }
    return 0;
}
