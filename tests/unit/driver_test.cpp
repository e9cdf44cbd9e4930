// The login driver run inside the test against the game double: what it reports while it
// waits, and how it treats the processor meanwhile.
// Every test here uses: game_windows
#include <gtest/gtest.h>

#include <windows.h>

#include <vector>

#include "base/paths.h"
#include "login/game_login.h"
#include "login/user_dat_holds.h"
#include "login/what_runs.h"
#include "support/automation.h"
#include "support/game_double.h"
#include "ui/message_loop.h"

namespace {

// Records each awaited window with the process's priority class at that moment.
class Recorder : public LoginObserver {
public:
    struct Waiting {
        GameWindow window;
        DWORD priority;
    };
    std::vector<Waiting> waits;
    int started = 0, launcherShown = 0;
    std::optional<LoginOutcome> outcome;

    void LoginStarted() override { ++started; }
    // It always agrees, so a second game never halts the driver on a question.
    bool ConfirmSecondGame() override { return true; }
    void LoginWaitingFor(GameWindow window) override {
        // The priority is read at the report, so the test can tell which priority held while that
        // window was awaited.
        waits.push_back({window, GetPriorityClass(GetCurrentProcess())});
    }
    void LauncherShown() override { ++launcherShown; }
    void LoginFailed(const LoginProblem& problem) override { problems.push_back(problem.kind); }
    std::vector<LoginProblem::Kind> problems;
    // This is set once the driver ends, and the test pumps events until it is.
    void LoginEnded(LoginOutcome o) override { outcome = o; }
};

TEST(LoginDriver, ReportsEachAwaitedWindowAndIdlesWhileTheLauncherStarts) {
    uia::ProgramFolder folder;
    // The program's paths are set from the temporary folder's executable before any login is
    // driven.
    InitPaths(folder.Exe());
    uia::GameInstall game("window_delay_ms=400\r\nlinger_ms=100\r\n");
    Recorder recorder;
    const std::wstring installation = InstallationKey(game.path());
    // DriveGameLogin returns true on starting, and the outcome reaches the recorder later, while
    // events are pumped.
    ASSERT_TRUE(DriveGameLogin({L"acc1", L"secret12", game.path(), {}, L"Aldwin", {}, installation}, recorder));
    EXPECT_TRUE(GameLoginRunning());
    EXPECT_NE(Room().holds.HolderOf(installation), 0) << "its user.dat is held while the game may read it";
    // A second run waits for the first to end.
    Recorder second;
    // The second run is refused at once, so its recorder never sees LoginStarted.
    EXPECT_FALSE(DriveGameLogin({L"acc1", L"secret12", game.path(), {}, L"Bryn", {}, installation}, second));
    // Pumping events in 50 ms waits lets the driver's reports arrive, and after 20 s the checks
    // below fail instead of hanging.
    const ULONGLONG deadline = GetTickCount64() + 20000;
    while (!recorder.outcome && GetTickCount64() < deadline) ui::WaitForEvents(50);

    EXPECT_EQ(recorder.outcome, LoginOutcome::kCompleted);
    EXPECT_FALSE(GameLoginRunning());
    // The hold on the installation's user.dat is let go once the login ends.
    EXPECT_EQ(Room().holds.HolderOf(installation), 0);
    EXPECT_EQ(recorder.started, 1);
    EXPECT_EQ(recorder.launcherShown, 1);
    EXPECT_EQ(second.started, 0);
    std::vector<GameWindow> windows;
    for (const auto& w : recorder.waits) windows.push_back(w.window);
    // These are the windows in the order the driver awaited them.
    EXPECT_EQ(windows, (std::vector<GameWindow>{GameWindow::kLauncher, GameWindow::kGameWindow,
                                                GameWindow::kLoginDialog, GameWindow::kAgreement, GameWindow::kTerms}));
    EXPECT_TRUE(recorder.problems.empty());
    ASSERT_FALSE(recorder.waits.empty());
    // The process idled while the launcher was awaited and is back at normal priority afterwards.
    EXPECT_EQ(recorder.waits.front().priority, static_cast<DWORD>(IDLE_PRIORITY_CLASS));
    EXPECT_EQ(GetPriorityClass(GetCurrentProcess()), static_cast<DWORD>(NORMAL_PRIORITY_CLASS));
    // The game double received the password the login was given.
    EXPECT_EQ(game.Detail("password"), "secret12");
}

}  // namespace
