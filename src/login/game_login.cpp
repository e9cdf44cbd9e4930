// The login run: its steps as one table, each step's finding and acting as a short method of
// its own, and the one timer that drives every run under way, which is why the file is long. The
// game's windows are found in game_windows.h, a run's processes in process_family.h.
#include "login/game_login.h"

#include <windows.h>

#include <shellapi.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "base/handles.h"
#include "base/paths.h"
#include "login/game_windows.h"
#include "login/login_dialog.h"
#include "login/login_log.h"
#include "login/process_family.h"
#include "login/process_prio.h"
#include "login/start_error.h"
#include "login/user_dat_holds.h"
#include "login/what_runs.h"

namespace {

// The timer's pace. A window that a run waits for comes up as a new window (or right after a
// step of the run was done): for a moment then the timer ticks quickly, so that the window is
// seen within a tick of its showing. Otherwise it ticks calmly, for what comes without a new
// window: a window shown long after it was made, a Play button enabled after patching, a click's
// repeat, a time limit. Between two ticks the program sleeps in its message loop.
constexpr UINT kQuickTickMs = 15;
constexpr UINT kCalmTickMs = 100;
constexpr ULONGLONG kQuickForMs = 300;
// A click that shows no effect is repeated once more than this many tenths have passed.
constexpr ULONGLONG kRepeatClickTenths = 5;

// Whole tenths of a second on the monotonic clock. The time of day would start again at
// midnight, and a wait that spans midnight would never repeat its click.
ULONGLONG TenthsNow() { return GetTickCount64() / 100; }

// The program idles while any launcher starts (a launcher takes the machine's attention then)
// and is back to normal once none does.
void LauncherStarting(bool starting) {
    int& count = Room().launchersStarting;
    count += starting ? 1 : -1;
    if (starting && count == 1) SetProcessPriority(IDLE_PRIORITY_CLASS);
    if (!starting && count == 0) SetProcessPriority(NORMAL_PRIORITY_CLASS);
}

// Whether the QuickLogin's last login went well (nothing: it neither failed nor logged in).
void NoteOutcome(const std::wstring& entry, std::optional<bool> loggedIn) {
    if (!loggedIn) return;
    std::vector<std::wstring>& failed = Room().failedLogins;
    std::erase_if(failed, [&](const std::wstring& e) { return QuickLoginEntry::Same(e, entry); });
    if (!*loggedIn) failed.push_back(entry);
}

}  // namespace

// One run, from the start of the launcher to the accepted terms. Its steps stand in a table:
// each waits for its window, which the timer looks for, repeating the previous click while it
// shows no effect, and acts once the window is there.
class GameLoginRun {
public:
    // The run holds its installation from the start (its entry is written by now).
    GameLoginRun(int id, LoginRequest request, LoginObserver& observer)
        : id_(id),
          request_(std::move(request)),
          observer_(&observer),
          holds_(!request_.installation.empty() && Room().holds.Hold(request_.installation, id_)) {}
    ~GameLoginRun() { Idle(false); }
    GameLoginRun(const GameLoginRun&) = delete;
    GameLoginRun& operator=(const GameLoginRun&) = delete;

    // The question and the start of the launcher; then the timer takes over. False when the
    // run ended already.
    bool Begin();
    // Everything of the run stops now, the companion included: a Modal.exe left running would
    // still confirm the login dialog after the cancel.
    void Cancel() {
        cancelRequested_ = true;
        StopCompanion();
    }
    // One step; false once the run is over. Nothing while a step of this run is under way.
    bool Tick();

    // The observer that still hears of the run; null once it was told the run's end.
    LoginObserver* observer() const { return observer_; }
    LoginOutcome outcome() const { return outcome_; }
    // A run that has ended for its observer but whose game may still read its installation's
    // user.dat (given up, cancelled, failed): it only watches, holding the installation, until
    // the game took its entry or its processes ended. It is told apart from a run that acts.
    bool Watching() const { return watching_; }
    // The observer has heard the end: from now on the run only watches its game.
    void Detach() {
        observer_ = nullptr;
        watching_ = true;
    }
    bool StillStarting() const { return !watching_ && family_.Alive(); }
    // Whether the run has confirmed its login dialog: from then on its game may finish its login,
    // and take its installation's entry, without the run.
    bool DialogFilled() const { return step_ >= kFirstStepAfterDialog; }
    // Whether the run, now ended for its observer, keeps watching its game: one that may still log
    // in, and one that a cancel left half-started (the player may still close it).
    bool KeepsWatching() const {
        return !watching_ && outcome_ != LoginOutcome::kCompleted && family_.Alive() &&
               (DialogFilled() || outcome_ == LoginOutcome::kCancelled);
    }
    const LoginRequest& request() const { return request_; }
    // Asks each shown window of the run's game to close, as its close box would.
    void AskToClose();

private:
    // What a step's action came to.
    enum class Done { kNext, kStay, kDenied, kFailed };
    // A step: the window it waits for (told to the observer when the step begins; none: it
    // waits for the end of the previous step's window), how that is found (null while it is not
    // there), what is done then, and whether the previous click is repeated meanwhile.
    struct Step {
        const wchar_t* name;  // in the log: what it waits for
        const wchar_t* done;  // in the log: what it did
        std::optional<GameWindow> awaited;
        HWND (GameLoginRun::*find)();
        Done (GameLoginRun::*act)(HWND found);
        bool repeatsClick;
        bool untilGone = false;  // acts once the window that `find` finds is gone
    };
    static const Step kSteps[];
    static const size_t kStepCount;
    static constexpr size_t kFirstStepAfterDialog = 3;  // the agreement

    // The windows of this run's processes; before the family is known, any window there was
    // not before the run.
    bool Mine(HWND window) {
        if (family_.RootId()) return family_.Owns(window);
        return std::find(before_.begin(), before_.end(), window) == before_.end();
    }
    HWND FindMine(const wchar_t* cls, const wchar_t* title) {
        return FindTopWindow(cls, title, Visibility::kShown, [this](HWND w) { return Mine(w); });
    }

    HWND FindLauncher();
    Done PressPlay(HWND launcher);
    HWND FindGameWindow() { return FindMine(game::kGameClass, game::kGameTitle); }
    Done TakeGameWindow(HWND window);
    HWND FindLoginDialog();
    Done FillLoginDialog(HWND dialog);
    HWND FindAgreementButton() {
        return FindChildWindow(FindMine(nullptr, game::kAgreementTitle), nullptr, L"Button", game::kAcceptCaption);
    }
    // One look of a watching run; false once its game no longer needs the installation.
    bool Watch();
    Done AcceptAgreement(HWND button);
    HWND FindTerms() { return FindMine(game::kDialogClass, game::kTermsTitle); }
    HWND FindTermsButton() { return FindChildWindow(FindTerms(), nullptr, L"Button", game::kAcceptCaption); }
    Done AcceptTerms(HWND button) { return Click(button) ? Done::kNext : Done::kDenied; }
    Done Finish(HWND);

    bool BeginSteps();
    void Enter(size_t step);
    // One look at the current step; false when the run is over.
    bool Advance();
    // Clicks `target` now and remembers it for repeats; false when the game refused it.
    bool Click(HWND target) {
        clickTarget_ = target;
        const bool accepted = ClickWindow(target) != SendResult::kAccessDenied;
        // Timed from the click's end: a game that takes its time to answer is not clicked at once again.
        clickStamp_ = TenthsNow();
        return accepted;
    }
    bool RepeatClickIfDue() {
        if (TenthsNow() - clickStamp_ <= kRepeatClickTenths) return true;
        return Click(clickTarget_);
    }
    void Idle(bool idle) {
        if (idle != idling_) LauncherStarting(idling_ = idle);
    }
    void Log(const std::wstring& what) const { LogLogin(request_.who, what); }
    void ReleaseInstallation() {
        if (holds_) Room().holds.Release(id_);
        holds_ = false;
    }
    // Modal.exe's end, once it has ended: logged, and a dialog it could not confirm is the
    // run's problem. False then.
    bool CompanionWentWell();
    // Ends Modal.exe if it still runs for this run's dialog.
    void StopCompanion();
    void End(LoginOutcome outcome);

    int id_;
    LoginRequest request_;
    LoginObserver* observer_;
    bool holds_, watching_ = false;
    ProcessFamily family_;
    std::vector<HWND> before_;  // the windows there at the start, while the family is unknown
    size_t step_ = 0;
    LoginOutcome outcome_ = LoginOutcome::kCompleted;
    bool cancelRequested_ = false, idling_ = false, launcherSeen_ = false;
    bool busy_ = false;  // a step is under way: a message box shown from it lets further messages through
    HWND gameWindow_ = nullptr;
    base::ScopedHandle companion_;  // Modal.exe while it runs for this run's dialog
    HWND clickTarget_ = nullptr;
    ULONGLONG clickStamp_ = 0;  // TenthsNow() at the last click
    ULONGLONG playStamp_ = 0;   // TenthsNow() when Play was pressed; 0 before
    ULONGLONG beginStamp_ = 0;
};

// Steps 4 to 15, in their order.
const GameLoginRun::Step GameLoginRun::kSteps[] = {
    {L"launcher", L"Play pressed", GameWindow::kLauncher, &GameLoginRun::FindLauncher, &GameLoginRun::PressPlay, false},
    {L"game window", L"game window there, clicked", GameWindow::kGameWindow, &GameLoginRun::FindGameWindow,
     &GameLoginRun::TakeGameWindow, true},
    {L"login dialog", L"login dialog filled in, Modal.exe started for it", GameWindow::kLoginDialog,
     &GameLoginRun::FindLoginDialog, &GameLoginRun::FillLoginDialog, true},
    {L"agreement", L"agreement accepted (the game has used its quick-start entry)", GameWindow::kAgreement,
     &GameLoginRun::FindAgreementButton, &GameLoginRun::AcceptAgreement, false},
    {L"terms", L"terms accepted", GameWindow::kTerms, &GameLoginRun::FindTermsButton, &GameLoginRun::AcceptTerms, true},
    {L"terms closed", L"terms closed", std::nullopt, &GameLoginRun::FindTerms, &GameLoginRun::Finish, true, true},
};
const size_t GameLoginRun::kStepCount = std::size(kSteps);

void GameLoginRunEnd::operator()(GameLoginRun* run) const { delete run; }

namespace {

void CALLBACK OnTick(HWND, UINT, UINT_PTR, DWORD);

// The timer at the period that the moment asks for.
void PaceTimer() {
    WhatRuns& room = Room();
    const UINT period = GetTickCount64() < room.quickUntilMs ? kQuickTickMs : kCalmTickMs;
    if (room.timer && period == room.timerPeriod) return;
    if (room.timer) KillTimer(nullptr, room.timer);
    room.timer = SetTimer(nullptr, 0, period, OnTick);
    room.timerPeriod = room.timer ? period : 0;
}

// Something came up that a run may be waiting for: quick ticks for a moment.
void Quicken() {
    Room().quickUntilMs = GetTickCount64() + kQuickForMs;
    PaceTimer();
}

// Whether a run still steps towards its game's login (not only watches a game given up).
bool AnyRunSteps() {
    const auto& runs = Room().runs;
    return std::any_of(runs.begin(), runs.end(), [](const auto& entry) { return !entry.second->Watching(); });
}

// A window of another program was made, shown or hidden, or went (the system tells of it between
// two messages of the program's loop). Only top-level windows matter to a step: the buttons and
// fields of a busy program do not speed the timer up.
void CALLBACK OnWindowEvent(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG child, DWORD, DWORD) {
    if (!window || object != OBJID_WINDOW || child != CHILDID_SELF || !AnyRunSteps()) return;
    if (event == EVENT_OBJECT_DESTROY || GetAncestor(window, GA_PARENT) == GetDesktopWindow()) Quicken();
}

// No run steps any more: the system need not tell of new windows.
void StopWindowEvents() {
    WhatRuns& room = Room();
    if (room.windowEvents) UnhookWinEvent(std::exchange(room.windowEvents, nullptr));
}

void StartTimer() {
    WhatRuns& room = Room();
    if (!room.windowEvents)
        room.windowEvents = SetWinEventHook(EVENT_OBJECT_CREATE, EVENT_OBJECT_HIDE, nullptr, OnWindowEvent, 0, 0,
                                            WINEVENT_OUTOFCONTEXT | WINEVENT_SKIPOWNPROCESS);
    Quicken();
}

void StopTimer() {
    WhatRuns& room = Room();
    if (room.timer) KillTimer(nullptr, std::exchange(room.timer, 0));
    StopWindowEvents();
    room.timerPeriod = 0;
}

GameLoginRun* FindRun(int id) {
    for (auto& [runId, run] : Room().runs)
        if (runId == id) return run.get();
    return nullptr;
}

std::vector<int> RunIds() {
    std::vector<int> ids;
    for (const auto& entry : Room().runs) ids.push_back(entry.first);
    return ids;
}

bool AnyRunActs() {
    const auto& runs = Room().runs;
    return std::any_of(runs.begin(), runs.end(), [](const auto& entry) { return !entry.second->Watching(); });
}

// The run is over for its observer, which hears of the end (and may start further runs). A run
// whose game may still read its installation's user.dat stays, watching; any other goes.
void FinishRun(int id) {
    WhatRuns& room = Room();
    auto it = std::find_if(room.runs.begin(), room.runs.end(), [id](const auto& entry) { return entry.first == id; });
    if (it == room.runs.end()) return;
    GameLoginRun& run = *it->second;
    LoginObserver* observer = run.observer();
    OwnedLoginRun gone;
    if (!run.KeepsWatching()) {
        gone = std::move(it->second);
        room.runs.erase(it);
    } else {
        run.Detach();
    }
    if (room.runs.empty())
        StopTimer();
    else if (!AnyRunSteps())
        StopWindowEvents();  // the games given up are watched on the calm ticks alone
    if (observer) observer->LoginEnded(gone ? gone->outcome() : run.outcome());
}

// Each run by its number: a run's step may show a box whose loop ticks again, and runs may end
// or begin meanwhile.
void TickRuns() {
    for (int id : RunIds()) {
        GameLoginRun* run = FindRun(id);
        if (run && !run->Tick()) FinishRun(id);
    }
}

void CALLBACK OnTick(HWND, UINT, UINT_PTR, DWORD) {
    TickRuns();
    if (!Room().runs.empty()) PaceTimer();
}

}  // namespace

bool GameLoginRun::Begin() {
    busy_ = true;
    const bool started = BeginSteps();
    busy_ = false;
    return started;
}

bool GameLoginRun::BeginSteps() {
    observer_->LoginStarted();
    // 1. A game that runs already, shown or hidden: ask before starting another. A cancel
    //    chosen while the question is open holds, whatever the answer.
    // A game is known by its running title, or as a game window of ours (which may carry its
    // character's name by now).
    const bool gameRuns =
        FindTopWindow(nullptr, game::kRunningTitle, Visibility::kShownOrHidden) || !RunningGames().empty();
    if (request_.terms.askIfRunning && gameRuns && !observer_->ConfirmSecondGame()) {
        End(LoginOutcome::kDeclined);
        return false;
    }
    if (cancelRequested_) {
        End(LoginOutcome::kCancelled);
        return false;
    }

    before_ = AllTopWindows();
    beginStamp_ = TenthsNow();
    // The system tells of the launcher's window from now on.
    StartTimer();
    // 2.-3. Start the launcher, with the program in the background meanwhile.
    Idle(true);
    const std::wstring launcher = request_.clientDir + L"\\" + game::kLauncherFile;
    if (const DWORD error = family_.Start(launcher, request_.clientDir)) {
        Idle(false);
        Log(L"launcher " + launcher + L" could not start (" + StartErrorForLog(error) + L")");
        observer_->LoginFailed({LoginProblem::Kind::kStartFailed, {}, std::to_wstring(error)});
        End(LoginOutcome::kStartFailed);
        return false;
    }
    Log(L"launcher " + launcher + L" started (process " + std::to_wstring(family_.RootId()) + L")");
    Enter(0);
    return true;
}

void GameLoginRun::Enter(size_t step) {
    step_ = step;
    if (kSteps[step].awaited) observer_->LoginWaitingFor(*kSteps[step].awaited);
}

bool GameLoginRun::Tick() {
    if (busy_) return true;
    busy_ = true;
    const bool goesOn = watching_ ? Watch() : Advance();
    busy_ = false;
    return goesOn;
}

bool GameLoginRun::Advance() {
    if (cancelRequested_) {
        Log(L"cancelled while waiting for the " + std::wstring(kSteps[step_].name));
        End(LoginOutcome::kCancelled);
        return false;
    }
    // The limit counts from Play; a launcher that never shows at all counts from the start. One
    // that shows and keeps Play greyed (it patches) is waited for.
    const ULONGLONG since = playStamp_ ? playStamp_ : (launcherSeen_ ? 0 : beginStamp_);
    if (request_.terms.timeLimitSeconds && since && TenthsNow() - since > 10ULL * request_.terms.timeLimitSeconds) {
        Log(L"given up after " + std::to_wstring(request_.terms.timeLimitSeconds) + L" s waiting for the " +
            kSteps[step_].name + L"; its game is left running");
        observer_->LoginFailed({LoginProblem::Kind::kTimedOut, {}, std::to_wstring(request_.terms.timeLimitSeconds)});
        End(LoginOutcome::kTimedOut);
        return false;
    }
    // While the game starts, its processes are followed (a launcher may hand over to another).
    if (step_ <= 1) family_.Watch();
    const Step& step = kSteps[step_];
    HWND found = (this->*step.find)();
    Done done = Done::kStay;
    if (step.untilGone ? !found : found != nullptr) {
        done = (this->*step.act)(found);
    } else if (step.repeatsClick && !RepeatClickIfDue()) {
        done = Done::kDenied;
    }
    if (done == Done::kDenied) {
        End(LoginOutcome::kAccessDenied);
        return false;
    }
    if (done == Done::kFailed || !CompanionWentWell()) {
        End(LoginOutcome::kFailed);
        return false;
    }
    if (done == Done::kNext) {
        if (step_ + 1 == kStepCount) return false;  // 15. ended by the last step
        Log(step.done);
        Enter(step_ + 1);
        Quicken();
    }
    return true;
}

bool GameLoginRun::Watch() {
    if (!family_.Alive()) {
        Log(L"its game has ended: the installation is free again");
        ReleaseInstallation();
        return false;
    }
    if (FindAgreementButton()) {
        Log(L"its game has taken its quick-start entry after all (its agreement is shown)");
        ReleaseInstallation();
        Room().lateEntries.emplace_back(GetTickCount64(), request_.care.entry);
        NoteOutcome(request_.care.entry, true);
        return false;
    }
    return true;
}

void GameLoginRun::AskToClose() {
    for (HWND window : AllTopWindows())
        if (IsWindowVisible(window) && Mine(window)) PostMessageW(window, WM_CLOSE, 0, 0);
}

HWND GameLoginRun::FindLauncher() {
    HWND launcher = FindMine(game::kDialogClass, game::kLauncherTitleGerman);
    return launcher ? launcher : FindMine(game::kDialogClass, game::kLauncherTitleEnglish);
}

// 4.-8. The launcher is there: the program back to normal, its help page, then Play, which is
// its second button. A launcher that still checks for patches keeps Play disabled: it is
// waited for.
GameLoginRun::Done GameLoginRun::PressPlay(HWND launcher) {
    HWND firstButton = FindChildWindow(launcher, nullptr, L"Button", nullptr);
    HWND play = firstButton ? GetWindow(firstButton, GW_HWNDNEXT) : nullptr;
    if (!launcherSeen_) {
        launcherSeen_ = true;
        Idle(false);
        Log(L"launcher shown");
        observer_->LauncherShown();
    }
    if (play && !IsWindowEnabled(play)) return Done::kStay;
    if (!play) observer_->LoginFailed({LoginProblem::Kind::kNoPlayButton, {}, {}});
    if (cancelRequested_) return Done::kStay;  // the help page was open: the next tick ends the run
    playStamp_ = TenthsNow();
    return Click(play) ? Done::kNext : Done::kDenied;
}

// 8.-9. Named and placed the moment it is there, before anything else of it is seen; then a
// click on it brings the login dialog.
GameLoginRun::Done GameLoginRun::TakeGameWindow(HWND window) {
    gameWindow_ = window;
    TakeCareOfGameWindow(gameWindow_, request_.care);
    return Click(gameWindow_) ? Done::kNext : Done::kDenied;
}

// The run's shown login dialog, confirmed by its controls.
HWND GameLoginRun::FindLoginDialog() {
    HWND dialog = FindMine(game::kDialogClass, game::kGameTitle);
    return game::IsLoginDialog(dialog) ? dialog : nullptr;
}

// 10.-11. The password into the dialog's first edit field, the account into the edit field of
// its second combo box; nothing else of the dialog is touched. Again while it does not answer.
// Then Modal.exe confirms exactly this dialog.
GameLoginRun::Done GameLoginRun::FillLoginDialog(HWND dialog) {
    const game::LoginDialogFields fields = game::LoginDialogFieldsOf(dialog);
    bool answered = true;
    for (auto [field, text] :
         {std::pair{fields.password, &request_.password}, std::pair{fields.account, &request_.account}}) {
        const SendResult result = SetGameText(field, *text);
        if (result == SendResult::kAccessDenied) return Done::kDenied;
        // A field that is gone is the game's business; one that hangs gets another try.
        if (result == SendResult::kNoAnswer && IsWindow(field)) answered = false;
    }
    if (!answered) return Done::kStay;
    const std::wstring companion = ProgramDir() + L"\\Modal.exe";
    DWORD error = 0;
    companion_ = StartProgram(companion, std::to_wstring(reinterpret_cast<UINT_PTR>(dialog)), {}, error);
    if (!companion_) {
        Log(L"Modal.exe could not start (" + StartErrorForLog(error) + L")");
        observer_->LoginFailed({LoginProblem::Kind::kCompanionFailed, {}, std::to_wstring(error)});
        return Done::kFailed;
    }
    return Done::kNext;
}

// 12. The agreement is the server's answer to the login: the game has used its quick-start
// entry by now.
GameLoginRun::Done GameLoginRun::AcceptAgreement(HWND button) {
    ReleaseInstallation();
    observer_->GameTookItsEntry();
    return Click(button) ? Done::kNext : Done::kDenied;
}

// 14.-15. The terms are closed: a game that titled its window anew meanwhile gets the
// character's name back.
GameLoginRun::Done GameLoginRun::Finish(HWND) {
    if (!request_.care.caption.empty() && IsWindow(gameWindow_)) SetGameText(gameWindow_, request_.care.caption);
    Log(L"logged in after " + std::to_wstring((TenthsNow() - beginStamp_) / 10) + L"." +
        std::to_wstring((TenthsNow() - beginStamp_) % 10) + L" s");
    End(LoginOutcome::kCompleted);
    return Done::kNext;
}

void GameLoginRun::StopCompanion() {
    if (!companion_ || WaitForSingleObject(companion_.get(), 0) == WAIT_OBJECT_0) return;
    TerminateProcess(companion_.get(), 1);
    WaitForSingleObject(companion_.get(), 1000);
    companion_.reset();
    Log(L"Modal.exe stopped by the cancel, before it confirmed the login dialog");
}

bool GameLoginRun::CompanionWentWell() {
    if (!companion_ || WaitForSingleObject(companion_.get(), 0) != WAIT_OBJECT_0) return true;
    DWORD code = 0;
    GetExitCodeProcess(companion_.get(), &code);
    companion_.reset();
    Log(L"Modal.exe ended with code " + std::to_wstring(code));
    // 1: the dialog went before Modal.exe pressed it (the game or the player confirmed it).
    if (code == 0 || code == 1) return true;
    observer_->LoginFailed({LoginProblem::Kind::kCompanionFailed, {}, std::to_wstring(code)});
    return false;
}

void GameLoginRun::End(LoginOutcome outcome) {
    Idle(false);
    outcome_ = outcome;
    NoteOutcome(request_.care.entry, outcome == LoginOutcome::kCompleted ? std::optional(true)
                                     : outcome == LoginOutcome::kDeclined || outcome == LoginOutcome::kCancelled
                                         ? std::nullopt
                                         : std::optional(false));
    // A game whose login dialog was not confirmed takes no entry by itself: only a player logging
    // in by hand would make it read the file.
    if (outcome == LoginOutcome::kCompleted || !family_.Alive() || !DialogFilled()) ReleaseInstallation();
    if (outcome == LoginOutcome::kAccessDenied) {
        Log(L"the game refused Corvalink's messages");
        observer_->LoginFailed({LoginProblem::Kind::kAccessDenied, {}, {}});
    }
}

bool DriveGameLogin(LoginRequest request, LoginObserver& observer) {
    WhatRuns& room = Room();
    if (AnyRunActs() && !request.terms.besideOthers) return false;
    const int id = ++room.lastRunId;
    room.runs.emplace_back(id, new GameLoginRun(id, std::move(request), observer));
    // The question in Begin may let the message loop run: the run is known as running meanwhile.
    if (!FindRun(id)->Begin()) FinishRun(id);
    return true;
}

bool GameLoginRunning() { return AnyRunActs(); }

std::vector<std::wstring> LoginsUnderWay() {
    std::vector<std::wstring> entries;
    for (const auto& [id, run] : Room().runs)
        if (!run->Watching()) entries.push_back(run->request().care.entry);
    return entries;
}

bool TookItsEntryLate(const std::wstring& entry, ULONGLONG sinceMs) {
    const auto& late = Room().lateEntries;
    return std::any_of(late.begin(), late.end(),
                       [&](const auto& taken) { return taken.first >= sinceMs && taken.second == entry; });
}

bool GameMayStillLogIn(const std::wstring& entry) {
    for (const auto& [id, run] : Room().runs)
        if (run->Watching() && run->DialogFilled() && run->request().care.entry == entry) return true;
    return false;
}

bool HolderActs(int holder) {
    const GameLoginRun* run = FindRun(holder);
    return run && !run->Watching();
}

void AskHalfStartedToClose(const std::vector<HalfStartedGame>& games) {
    for (const HalfStartedGame& game : games)
        if (GameLoginRun* run = FindRun(game.run)) run->AskToClose();
}

// The runs end at once, so that the menu shows its QuickLogins again straight away; a run whose
// step is under way (its question is open) ends when that step returns.
std::vector<HalfStartedGame> RequestLoginCancel() {
    std::vector<HalfStartedGame> halfStarted;
    for (int id : RunIds()) {
        GameLoginRun* run = FindRun(id);
        if (!run || run->Watching()) continue;
        if (run->StillStarting()) halfStarted.push_back({id, run->request().who});
        run->Cancel();
    }
    TickRuns();
    return halfStarted;
}
