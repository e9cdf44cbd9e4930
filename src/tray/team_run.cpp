#include "tray/team_run.h"

#include <windows.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include "base/lang.h"
#include "base/paths.h"
#include "base/product.h"
#include "forms/shared/settings_messages.h"
#include "login/game_layout.h"
#include "login/game_windows.h"
#include "login/login_log.h"
#include "login/quick_login.h"
#include "login/team_pacing.h"
#include "login/user_dat_holds.h"
#include "login/what_runs.h"
#include "store/ini_handling.h"
#include "ui/message_box.h"

namespace {

bool IsHalfStarted(const std::vector<HalfStartedGame>& games, const std::wstring& who) {
    return std::any_of(games.begin(), games.end(), [&](const HalfStartedGame& game) { return game.who == who; });
}

// The question whether to close the games a cancel left half-started; those that are no member
// of the team (logins beside it) are named, the members are named in the list above.
std::wstring HalfStartedQuestion(const std::vector<HalfStartedGame>& games, const std::vector<std::wstring>& members) {
    std::wstring others;
    for (const HalfStartedGame& game : games)
        if (std::find(members.begin(), members.end(), game.who) == members.end()) others += L"\r\n    " + game.who;
    const std::wstring question = LangText(L"team", L"close_half_started");
    return others.empty() ? question : LangText(L"team", L"half_started") + others + L"\r\n\r\n" + question;
}

// How often the team looks whether its next member may start.
constexpr UINT kScheduleMs = 50;

class TeamRun;

struct Member {
    Member(std::wstring entryText, std::wstring shownCaption, std::wstring clientFolder)
        : entry(std::move(entryText)), caption(std::move(shownCaption)), installation(std::move(clientFolder)) {}

    enum class State { kWaiting, kUnderWay, kLoggedIn, kFailed, kNotStarted };
    std::wstring entry;         // the QuickLogin's whole entry
    std::wstring caption;       // as the menu names it
    std::wstring installation;  // its installation's key (user_dat_holds.h): members of one share its user.dat
    State state = State::kWaiting;
    std::optional<GameWindow> awaited;
    std::wstring reason;  // why it did not log in
};

// Hears one member's run and hands what it hears to the team.
class MemberObserver : public LoginObserver {
public:
    MemberObserver(TeamRun& team, size_t index) : team_(team), index_(index) {}
    void LoginStarted() override {}
    bool ConfirmSecondGame() override { return true; }  // the team asked once, before anybody started
    void LoginWaitingFor(GameWindow window) override;
    void LauncherShown() override;
    void LoginFailed(const LoginProblem& problem) override;
    void LoginEnded(LoginOutcome outcome) override;

private:
    TeamRun& team_;
    size_t index_;
};

class TeamRun : public RunningTeam {
public:
    TeamRun(TrayLoginObserver& tray, std::wstring name, std::vector<Member> members, TeamPacing pacing)
        : tray_(tray), name_(std::move(name)), members_(std::move(members)), pacing_(pacing) {
        for (size_t i = 0; i < members_.size(); ++i) observers_.push_back(std::make_unique<MemberObserver>(*this, i));
    }
    ~TeamRun() { StopTimer(); }
    TeamRun(const TeamRun&) = delete;
    TeamRun& operator=(const TeamRun&) = delete;

    // Asks about a running game (unless `ask` is false: a retry, which the player chose with the
    // team's games running), then lets the schedule start the members. False when the player
    // chose not to start.
    bool Begin(bool ask = true);
    void Cancel(std::vector<HalfStartedGame> halfStarted) {
        halfStarted_ = std::move(halfStarted);
        if (cancelled_) return;
        cancelled_ = true;
        LogLogin(Who(), L"cancelled: no further member starts");
    }
    bool cancelled() const { return cancelled_; }
    const std::wstring& name() const override { return name_; }
    // Whether a member still to log in, or logging in, uses the installation.
    bool Uses(const std::wstring& installation) const {
        return std::any_of(members_.begin(), members_.end(), [&](const Member& m) {
            return m.installation == installation &&
                   (m.state == Member::State::kWaiting || m.state == Member::State::kUnderWay);
        });
    }
    // Starts whoever may start now; ends the team once nobody is waiting or under way.
    void Schedule();

    Member& member(size_t i) { return members_[i]; }
    TrayLoginObserver& tray() const { return tray_; }
    void LauncherShown() {
        if (!launcherHelpShown_) {
            launcherHelpShown_ = true;
            tray_.LauncherShown();
        }
    }
    void ShowProgress() const;

private:
    std::wstring Who() const { return std::wstring(L"Team") + L' ' + name_; }
    size_t Count(Member::State state) const {
        return static_cast<size_t>(
            std::count_if(members_.begin(), members_.end(), [state](const Member& m) { return m.state == state; }));
    }
    void Start(size_t index);
    void Finish();
    void StopTimer() {
        if (timer_) KillTimer(nullptr, std::exchange(timer_, 0));
    }

    TrayLoginObserver& tray_;
    std::wstring name_;
    std::vector<Member> members_;
    std::vector<std::unique_ptr<MemberObserver>> observers_;
    TeamPacing pacing_;
    UINT_PTR timer_ = 0;
    ULONGLONG lastStart_ = 0;  // GetTickCount64() at the last start; 0 before the first
    bool cancelled_ = false, launcherHelpShown_ = false, starting_ = false;
    ULONGLONG startedMs_ = 0;                   // the tick count at Begin: what happened since is this team's
    std::vector<HalfStartedGame> halfStarted_;  // what a cancel left half-started
};

// The team under way; null when none is.
TeamRun* Current() { return static_cast<TeamRun*>(Room().team.get()); }

// The team that Begin did not start goes (declined, or cancelled during its question).
void EndUnstarted(TrayLoginObserver& tray) {
    const bool cancelled = Current()->cancelled();
    Room().team.reset();
    tray.LoginEnded(cancelled ? LoginOutcome::kCancelled : LoginOutcome::kDeclined);
}

void CALLBACK OnSchedule(HWND, UINT, UINT_PTR, DWORD) {
    if (Current()) Current()->Schedule();
}

bool TeamRun::Begin(bool ask) {
    startedMs_ = GetTickCount64();
    tray_.LoginStarted();
    tray_.tray().menu.quickLoginsBesideTeam = true;
    ShowProgress();
    std::wstring names;
    for (const Member& m : members_) names += (names.empty() ? L"" : L"; ") + m.caption;
    LogLogin(Who(), L"starts " + std::to_wstring(members_.size()) +
                        (members_.size() == 1 ? L" member (" : L" members (") + names + L"), " +
                        std::to_wstring(pacing_.spacingSeconds) + L" s apart, at most " +
                        std::to_wstring(pacing_.atOnce) + L" at once, each within " +
                        std::to_wstring(pacing_.memberTimeLimitSeconds) + L" s");
    // One question for the whole team, before anybody starts: a game that runs already.
    const bool gameRuns =
        FindTopWindow(nullptr, game::kRunningTitle, Visibility::kShownOrHidden) || !RunningGames().empty();
    if (ask && gameRuns && !tray_.ConfirmSecondGame()) {
        LogLogin(Who(), L"not started: a game runs already");
        return false;
    }
    if (cancelled_) return false;
    timer_ = SetTimer(nullptr, 0, kScheduleMs, OnSchedule);
    Schedule();
    return true;
}

void TeamRun::Schedule() {
    // A start under way lets the message loop run; a team still asking its question has not begun.
    if (starting_ || !timer_) return;
    const size_t underWay = Count(Member::State::kUnderWay);
    if (cancelled_) {
        for (Member& m : members_)
            if (m.state == Member::State::kWaiting) m.state = Member::State::kNotStarted;
    }
    if (Count(Member::State::kWaiting) == 0) {
        if (underWay == 0) Finish();  // this object goes
        return;
    }
    std::vector<PacedMember> paced;
    for (const Member& m : members_)
        paced.push_back({m.state == Member::State::kWaiting    ? PacedMember::State::kWaiting
                         : m.state == Member::State::kUnderWay ? PacedMember::State::kUnderWay
                                                               : PacedMember::State::kDone,
                         m.installation});
    const PacingDecision decision = NextToStart(
        paced, GetTickCount64(), lastStart_, pacing_,
        [](const std::wstring& installation) { return Room().holds.HolderOf(installation); }, HolderActs);
    // Waiting for a game given up that still runs, with nothing of the team left to free it.
    for (size_t i : decision.stuck) {
        members_[i].state = Member::State::kFailed;
        members_[i].reason = LangText(L"team", L"installation_held");
        LogLogin(Who(), members_[i].caption + L": given up, its installation's user.dat is held by a game given up");
    }
    if (!decision.stuck.empty()) ShowProgress();
    if (decision.start) Start(*decision.start);
}

void TeamRun::Start(size_t index) {
    Member& m = members_[index];
    m.state = Member::State::kUnderWay;
    lastStart_ = GetTickCount64();
    LogLogin(Who(), m.caption + L": starts");
    ShowProgress();
    starting_ = true;
    const RunTerms terms{false, true, pacing_.memberTimeLimitSeconds};
    const bool started = RunQuickLogin(tray_.settings(), m.entry, *observers_[index], terms);
    starting_ = false;
    // Not started at all: its problem was heard; a run that started has its own end.
    if (!started && m.state == Member::State::kUnderWay) m.state = Member::State::kFailed;
    ShowProgress();
}

void TeamRun::ShowProgress() const {
    // German says "1 läuft", "2 laufen".
    const size_t underWay = Count(Member::State::kUnderWay);
    tray_.tray().SetTip(ProductTitle(
        LangCount(L"team", L"progress", underWay,
                  {name_, std::to_wstring(Count(Member::State::kLoggedIn)), std::to_wstring(members_.size()),
                   std::to_wstring(underWay), std::to_wstring(Count(Member::State::kFailed))})));
}

// The one message of the team's end (none when everybody logged in), then the tray hears of the
// end; a retry of the members that failed starts as a team of its own.
void TeamRun::Finish() {
    StopTimer();
    std::vector<EndedMember> ended;
    for (const Member& m : members_)
        ended.push_back({m.state == Member::State::kLoggedIn ? EndedMember::State::kLoggedIn
                         : m.state == Member::State::kFailed ? EndedMember::State::kFailed
                                                             : EndedMember::State::kNotStarted,
                         TookItsEntryLate(m.entry, startedMs_), GameMayStillLogIn(m.entry)});
    const TeamEnd end = EndOfTeam(ended);
    for (size_t i : end.loggedIn) members_[i].state = Member::State::kLoggedIn;
    const size_t loggedIn = Count(Member::State::kLoggedIn);
    const bool allIn = loggedIn == members_.size();
    LogLogin(Who(), L"ended: " + std::to_wstring(loggedIn) + L" of " + std::to_wstring(members_.size()) +
                        L" logged in" + (cancelled_ ? L" (cancelled)" : L""));
    const std::unique_ptr<RunningTeam> owned = std::move(Room().team);  // this object goes with the call
    TrayLoginObserver& tray = tray_;
    bool retry = false;
    if (!allIn) {
        std::wstring in, out;
        for (size_t i = 0; i < members_.size(); ++i) {
            const Member& m = members_[i];
            if (m.state == Member::State::kLoggedIn) {
                in += L"\r\n    " + m.caption;
                continue;
            }
            std::wstring reason = m.state == Member::State::kNotStarted ? LangText(L"team", L"not_started") : m.reason;
            if (cancelled_ && IsHalfStarted(halfStarted_, m.caption))
                reason = LangText(L"team", L"cancelled_half_started");
            // A game given up that still runs may still log in: a retry does not start it again.
            else if (!cancelled_ && ended[i].mayStillLogIn)
                reason += L" (" + LangText(L"team", L"may_still_log_in") + L")";
            out += L"\r\n    " + LangFormat(L"team", L"member_reason", {m.caption, reason});
        }
        const std::wstring shown = std::to_wstring(loggedIn), all = std::to_wstring(members_.size());
        std::wstring text = cancelled_ ? LangCount(L"team", L"summary_cancelled", loggedIn, {name_, shown, all})
                                       : LangFormat(L"team", L"summary", {name_, shown, all});
        if (!in.empty()) text += L"\r\n\r\n" + LangText(L"team", L"logged_in") + in;
        text += L"\r\n\r\n" + LangText(L"team", L"not_logged_in") + out;
        text += L"\r\n\r\n" + LangFormat(L"team", L"log_where", {LogFile()});
        if (cancelled_ && !halfStarted_.empty()) {
            std::vector<std::wstring> captions;
            for (const Member& m : members_) captions.push_back(m.caption);
            text += L"\r\n\r\n" + HalfStartedQuestion(halfStarted_, captions);
            const bool close = ui::MsgBox(text, MB_YESNO | MB_ICONQUESTION) == IDYES;
            LogLogin(Who(),
                     close ? L"the player closes the half-started games" : L"the player keeps the half-started games");
            if (close) AskHalfStartedToClose(halfStarted_);
        } else if (!cancelled_ && !end.retried.empty()) {
            text += L"\r\n\r\n" + LangText(L"team", L"retry");
            retry = ui::MsgBox(text, MB_YESNO | MB_ICONWARNING) == IDYES;
            LogLogin(Who(), retry ? L"the player starts the failed members again" : L"the player starts nobody again");
        } else {
            ui::MsgBox(text, MB_OK | (cancelled_ ? MB_ICONINFORMATION : MB_ICONWARNING));
        }
    }
    // The team's games go where the team's layout puts them (a retry arranges them again): all of
    // the team's running games in the team's order, those that ran before this run included, not
    // only the members this run started.
    if (!cancelled_ && loggedIn > 0)
        if (const std::optional<Arrangement> layout = LayoutNamed(tray.settings().TeamLayout(name_))) {
            std::vector<std::wstring> entries = tray.settings().TeamMembers(name_);
            if (entries.empty())
                for (const Member& m : members_) entries.push_back(m.entry);
            ArrangeTeamGames(*layout, entries);
        }
    const LoginOutcome outcome = allIn        ? LoginOutcome::kCompleted
                                 : cancelled_ ? LoginOutcome::kCancelled
                                              : LoginOutcome::kTimedOut;
    tray.LoginEnded(outcome);
    if (!retry) return;
    std::vector<Member> again;
    for (size_t i : end.retried) again.emplace_back(members_[i].entry, members_[i].caption, members_[i].installation);
    Room().team = std::make_unique<TeamRun>(tray, name_, std::move(again), tray.settings().Pacing());
    if (!Current()->Begin(false)) EndUnstarted(tray);
}

void MemberObserver::LoginWaitingFor(GameWindow window) { team_.member(index_).awaited = window; }

void MemberObserver::LauncherShown() { team_.LauncherShown(); }

void MemberObserver::LoginFailed(const LoginProblem& problem) {
    Member& m = team_.member(index_);
    m.reason = LoginProblemText(problem);
    if (problem.kind == LoginProblem::Kind::kTimedOut && m.awaited)
        m.reason += L" (" + LangFormat(L"login", L"waiting", {GameWindowText(*m.awaited)}) + L")";
}

void MemberObserver::LoginEnded(LoginOutcome outcome) {
    Member& m = team_.member(index_);
    if (outcome == LoginOutcome::kCompleted) {
        m.state = Member::State::kLoggedIn;
    } else {
        m.state = Member::State::kFailed;
        if (outcome == LoginOutcome::kCancelled) m.reason = LangText(L"team", L"cancelled");
    }
    team_.ShowProgress();
}

// A single QuickLogin started while a team runs: it goes on beside the team, shows its own
// problems, and leaves the team's tip and the menu's state to the team. One that outlives the
// team ends as a login of its own: the tray shows nothing running once it has ended, and what
// waited meanwhile runs.
class BesideTeamObserver : public LoginObserver {
public:
    explicit BesideTeamObserver(TrayLoginObserver& tray) : tray_(tray) {}

    void LoginStarted() override {}
    bool ConfirmSecondGame() override { return true; }  // the team's games run, as the player knows
    void LoginWaitingFor(GameWindow) override {}
    void LauncherShown() override {}
    void LoginFailed(const LoginProblem& problem) override { ShowError(LoginProblemText(problem)); }
    void LoginEnded(LoginOutcome) override;

private:
    TrayLoginObserver& tray_;
};

void Forget(BesideTeamObserver* observer) {
    std::erase_if(Room().besideTeam, [observer](const auto& o) { return o.get() == observer; });
}

// Its run is over: it goes (this is the last thing it does).
void BesideTeamObserver::LoginEnded(LoginOutcome outcome) {
    TrayLoginObserver& tray = tray_;
    Forget(this);
    if (!TeamRuns() && !GameLoginRunning()) tray.LoginEnded(outcome);
}

}  // namespace

bool TeamRuns() { return Current() != nullptr; }

bool TeamUnderWay(const std::wstring& name) { return Current() && Current()->name() == name; }

void LogInBesideTeam(const std::wstring& entry, TrayLoginObserver& tray) {
    Settings& settings = tray.settings();
    ResolvedLogin resolved;
    if (const std::optional<LoginProblem> problem = ResolveQuickLogin(settings, entry, resolved)) {
        ShowError(LoginProblemText(*problem));
        return;
    }
    const std::wstring installation = InstallationKey(resolved.clientDir);
    if (Current() && Current()->Uses(installation)) {
        ShowError(LangFormat(L"team", L"installation_busy", {resolved.entry.Caption(), Current()->name()}));
        return;
    }
    Room().besideTeam.push_back(std::make_unique<BesideTeamObserver>(tray));
    auto* observer = static_cast<BesideTeamObserver*>(Room().besideTeam.back().get());
    // A run that did not start has no end of its own to hear.
    if (!RunQuickLogin(settings, entry, *observer, {false, true, 0})) Forget(observer);
}

bool RunTeam(const std::wstring& name, TrayLoginObserver& tray, TeamStart how) {
    if (Current()) return false;
    Settings& settings = tray.settings();
    if (!CheckSettingsBeforeUse(settings)) return false;
    const std::vector<std::wstring> entries = settings.TeamMembers(name);
    if (entries.empty()) {
        ShowError(LangFormat(L"team", L"no_members", {name}));
        return false;
    }
    for (const std::wstring& entry : entries) {
        if (settings.HasQuickLogin(entry)) continue;
        ShowError(LangFormat(L"team", L"member_gone", {name, QuickLoginEntry::QuickLoginCaption(entry)}));
        return false;
    }
    // The whole team or nobody: every member must be able to log in before the first starts.
    std::vector<Member> members;
    const std::vector<RunningGame> running = RunningGames();
    for (const std::wstring& entry : entries) {
        if (how == TeamStart::kOnlyNotRunning &&
            std::any_of(running.begin(), running.end(),
                        [&](const RunningGame& game) { return QuickLoginEntry::Same(game.entry, entry); }))
            continue;
        ResolvedLogin resolved;
        if (const std::optional<LoginProblem> problem = ResolveQuickLogin(settings, entry, resolved)) {
            ShowError(LangFormat(L"team", L"member_cannot_log_in", {name, QuickLoginEntry::QuickLoginCaption(entry)}) +
                      L"\r\n\r\n" + LoginProblemText(*problem));
            return false;
        }
        members.emplace_back(entry, resolved.entry.Caption(), InstallationKey(resolved.clientDir));
    }
    Room().team = std::make_unique<TeamRun>(tray, name, std::move(members), settings.Pacing());
    Room().lastTeam = name;
    if (Current()->Begin(how == TeamStart::kWhole)) return true;
    EndUnstarted(tray);
    return false;
}

void CancelLogins() {
    std::vector<HalfStartedGame> halfStarted = RequestLoginCancel();
    if (Current()) {
        // The team ends now, and its one message names what the cancel left half-started.
        Current()->Cancel(std::move(halfStarted));
        Current()->Schedule();
        return;
    }
    if (halfStarted.empty()) return;
    const bool close = ui::MsgBox(LangText(L"login", L"cancelled") + L"\r\n\r\n" + HalfStartedQuestion(halfStarted, {}),
                                  MB_YESNO | MB_ICONQUESTION) == IDYES;
    LogLogin(L"cancel",
             close ? L"the player closes the half-started games" : L"the player keeps the half-started games");
    if (close) AskHalfStartedToClose(halfStarted);
}
