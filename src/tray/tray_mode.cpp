#include "tray/tray_mode.h"

#include "base/lang.h"
#include "base/product.h"
#include "base/quit.h"
#include "forms/info/helper_frm.h"
#include "forms/wizard/wizard_frm.h"
#include "login/game_switching.h"
#include "login/login_log.h"
#include "login/running_games.h"
#include "store/settings.h"
#include "tray/dummy_frm.h"

namespace {

// How long a start-up warning stays when a command started Corvalink: long enough to read.
constexpr unsigned kUnwatchedWarningMs = 10000;

ui::SingleWindow<DummyFRM> g_tray;
std::wstring g_instance;  // the name a handed command must carry

// After the configuration was saved: the items are cleared and tray mode builds them anew.
void RebuildTrayMenu() {
    if (DummyFRM* tray = g_tray.IfLoaded()) {
        ClearTrayMenu();
        StartTrayMode(tray->settings());
    }
}

// The tray window, loaded first if needed.
DummyFRM& TrayWindow() {
    if (DummyFRM* loaded = g_tray.IfLoaded()) return *loaded;
    if (!g_tray.Get().Create()) {
        // No desktop to put a window on (a service session, a display that went away).
        ShowError(LangText(L"tray", L"no_window"));
        QuitProgram();
    }
    g_tray.IfLoaded()->SetMenuRebuild(RebuildTrayMenu);
    g_tray.IfLoaded()->AcceptHandedCommands(g_instance);
    // The icon goes with the program, however it ends.
    // What Corvalink changed outside itself is put back: the games lowered for the background
    // run at normal priority again, and on every core.
    SetQuitHook([] {
        if (DummyFRM* tray = g_tray.IfLoaded()) {
            tray->PutGamesBack();
            tray->Icon().RemoveTrayIcon();
        }
    });
    return *g_tray.IfLoaded();
}

}  // namespace

void StartTrayMode(Settings& settings, const ProgramCommand* command) {
    UnloadWizard();
    DummyFRM& tray = TrayWindow();
    tray.UseSettings(settings);
    tray.ReadMenuItems();
    // The games an earlier run of Corvalink brought up are its games again.
    FindEarlierGames();
    tray.Icon().AddTrayIcon(kProductName);
    const std::wstring problems = tray.RegisterHotkeys();
    tray.BuildConfigAheadSoon();
    if (!command) {
        if (!problems.empty()) ShowError(problems);
        return;
    }
    // A start that nobody may watch (a button, a scheduled task) never waits for a key.
    tray.RunProgramCommand(*command);
    if (problems.empty()) return;
    LogLogin(L"start-up", L"hotkey problems shown in a box that closes after " +
                              std::to_wstring(kUnwatchedWarningMs / 1000) + L" s, the command carried out first");
    ShowErrorClosing(problems, kUnwatchedWarningMs);
}

void ClearTrayMenu() {
    if (DummyFRM* tray = g_tray.IfLoaded()) tray->ClearQuickLogins();
}

void StartTrayModeAfterWizard(Settings& settings) {
    // Tray mode unloads the wizard.
    StartTrayMode(settings);
    ShowHelp(settings, LangText(L"help", L"topic1"),
             LangText(L"help", L"txt1_1") + L"\r\n" + LangText(L"help", L"txt1_2") + L"\r\n\r\n" +
                 LangText(L"help", L"txt1_3"),
             0);
}

void EndTrayMode() {
    if (DummyFRM* tray = g_tray.IfLoaded()) tray->Icon().RemoveTrayIcon();
    g_tray.Unload();
}

void AcceptHandedCommands(const std::wstring& instance) {
    g_instance = instance;
    if (DummyFRM* tray = g_tray.IfLoaded()) tray->AcceptHandedCommands(instance);
}
