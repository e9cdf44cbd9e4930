// The rules of what runs, tried in-process as timelines with the clock passed in: when a team's
// next member starts (spacing, at most N at once, an installation held by another login's game),
// which folders are one installation, which processes belong to a login, and the one queue of
// what waits.
#include <gtest/gtest.h>

#include <windows.h>

#include <map>

#include "login/game_login.h"
#include "login/process_family.h"
#include "login/team_pacing.h"
#include "login/user_dat_holds.h"
#include "login/what_runs.h"
#include "support/temp_dir.h"
#include "tray/waiting_requests.h"

namespace {

using State = PacedMember::State;
using testing_support::TempDir;

// A team's timeline: at each moment (ms), what the members are and who holds which installation;
// what the rule decides then.
TEST(WhatRuns, ATeamStartsByTheClockWithinItsLimitAndItsInstallationsHolds) {
    struct Moment {
        const char* name;
        std::vector<PacedMember> members;
        unsigned long long now, lastStart;
        std::map<std::wstring, int> holders;  // installation -> holder
        std::vector<int> acting;              // holders that still act
        std::optional<size_t> start;
        std::vector<size_t> stuck;
        TeamPacing pacing{2, 2, 120};  // 2 s apart, at most 2 under way
    };
    const std::vector<PacedMember> fourFree = {
        {State::kWaiting, L"A"}, {State::kWaiting, L"B"}, {State::kWaiting, L"C"}, {State::kWaiting, L"D"}};
    const Moment moments[] = {
        {"the first starts at once", fourFree, 1000, 0, {}, {}, 0, {}},
        {"the next waits for the spacing, whatever the first is doing",
         {{State::kUnderWay, L"A"}, {State::kWaiting, L"B"}},
         2999,
         1000,
         {{L"A", 1}},
         {1},
         std::nullopt,
         {}},
        {"and starts when it has passed",
         {{State::kUnderWay, L"A"}, {State::kWaiting, L"B"}},
         3000,
         1000,
         {{L"A", 1}},
         {1},
         1,
         {}},
        {"at most two at once",
         {{State::kUnderWay, L"A"}, {State::kUnderWay, L"B"}, {State::kWaiting, L"C"}},
         9000,
         3000,
         {{L"A", 1}, {L"B", 2}},
         {1, 2},
         std::nullopt,
         {}},
        {"a member of a held installation lets the next of a free one go first",
         {{State::kUnderWay, L"A"}, {State::kWaiting, L"A"}, {State::kWaiting, L"C"}},
         9000,
         3000,
         {{L"A", 1}},
         {1},
         2,
         {}},
        {"a member given up whose game still runs keeps its installation held",
         {{State::kDone, L"A"}, {State::kWaiting, L"A"}, {State::kUnderWay, L"C"}},
         9000,
         3000,
         {{L"A", 1}},
         {},
         std::nullopt,
         {}},
        {"and once nothing of the team is left to free it, the member waiting there is given up",
         {{State::kDone, L"A"}, {State::kWaiting, L"A"}, {State::kDone, L"C"}},
         9000,
         3000,
         {{L"A", 1}},
         {},
         std::nullopt,
         {1}},
        {"a login beside the team that still acts is waited for",
         {{State::kDone, L"A"}, {State::kWaiting, L"B"}},
         9000,
         3000,
         {{L"B", 7}},
         {7},
         std::nullopt,
         {}},
        {"no spacing: all start as fast as the limit lets them",
         {{State::kUnderWay, L"A"}, {State::kWaiting, L"B"}},
         1000,
         1000,
         {{L"A", 1}},
         {1},
         1,
         {},
         {0, 2, 120}},
    };
    for (const Moment& m : moments) {
        SCOPED_TRACE(m.name);
        const PacingDecision decision = NextToStart(
            m.members, m.now, m.lastStart, m.pacing,
            [&](const std::wstring& installation) {
                const auto at = m.holders.find(installation);
                return at == m.holders.end() ? 0 : at->second;
            },
            [&](int holder) { return std::find(m.acting.begin(), m.acting.end(), holder) != m.acting.end(); });
        EXPECT_EQ(decision.start, m.start);
        EXPECT_EQ(decision.stuck, m.stuck);
    }
}

// Two clients that name one folder in other spellings are one installation: a hold of one is a
// hold of the other.
TEST(WhatRuns, SpellingsOfOneFolderAreOneInstallation) {
    TempDir dir;
    const std::wstring game = dir / L"DAoC";
    ASSERT_TRUE(CreateDirectoryW(game.c_str(), nullptr));
    ASSERT_TRUE(CreateDirectoryW((dir / L"other").c_str(), nullptr));
    std::wstring forward = game;
    for (wchar_t& c : forward)
        if (c == L'\\') c = L'/';
    std::wstring upper = game;
    CharUpperBuffW(upper.data(), static_cast<DWORD>(upper.size()));
    const std::wstring key = InstallationKey(game);
    for (const std::wstring& spelling :
         {game + L"\\", game + L"\\.\\", dir / L"other\\..\\DAoC", forward, upper, game + L"\\\\"})
        EXPECT_EQ(InstallationKey(spelling), key)
            << testing::PrintToString(std::string(spelling.begin(), spelling.end()));
    EXPECT_NE(InstallationKey(dir / L"other"), key);

    UserDatHolds holds;
    EXPECT_TRUE(holds.Hold(InstallationKey(game + L"\\"), 1));
    EXPECT_EQ(holds.HolderOf(InstallationKey(forward)), 1);
    EXPECT_FALSE(holds.Hold(InstallationKey(upper), 2)) << "another login takes a held installation";
    EXPECT_TRUE(holds.Hold(InstallationKey(dir / L"other"), 2));
    holds.Release(1);
    EXPECT_EQ(holds.HolderOf(key), 0);
    EXPECT_EQ(holds.HolderOf(InstallationKey(dir / L"other")), 2);
}

// A login's family, from an injected process table: children and grandchildren join whatever
// the table's order; a process that only carries a member's id as its parent (the id was reused
// after the parent ended) is older than the member and stays a stranger, as does one that
// cannot be opened. A game whose middle process ended before anybody looked joins when its
// program lies in the installation and it came after the launcher, also when that middle
// process's id names a younger stranger by now; when it names a process that cannot be opened,
// the game is looked at again rather than refused for good (four launchers started together
// give their ids to each other's processes).
TEST(WhatRuns, AFamilyAdoptsOnlyWhatItsLauncherStarted) {
    struct Case {
        const char* name;
        std::vector<ProcessEntry> table;
        std::map<DWORD, ProcessFacts> facts;  // what can be opened: when it was created, where it lies
        std::vector<DWORD> adopted;
        std::vector<DWORD> undecided = {};  // to be looked at again
    };
    // The launcher: id 100, created at 1000, its parent (4) still running.
    const Case cases[] = {
        {"a child of the launcher", {{100, 4}, {4, 0}, {200, 100}}, {{200, {1500, true}}}, {200}},
        {"a grandchild listed before its parent",
         {{4, 0}, {300, 200}, {200, 100}},
         {{200, {1500, false}}, {300, {1600, false}}},
         {200, 300}},
        {"a reused id: older than the launcher that has its parent's id",
         {{4, 0}, {250, 100}},
         {{250, {900, true}}},
         {}},
        {"the grandchild of a stranger",
         {{4, 0}, {250, 100}, {260, 250}},
         {{250, {900, true}}, {260, {1700, true}}},
         {}},
        {"a process that cannot be opened", {{4, 0}, {200, 100}}, {}, {}},
        {"the system's idle process, its own parent", {{0, 0}, {100, 4}, {4, 0}}, {{0, {0, true}}}, {}},
        {"a game whose middle process ended", {{4, 0}, {300, 200}}, {{300, {1600, true}}}, {300}},
        {"a game whose middle process's id names a younger process now",
         {{4, 0}, {300, 200}, {200, 4}},
         {{300, {1600, true}}, {200, {1700, false}}},
         {300}},
        {"an orphan of another folder", {{4, 0}, {300, 200}}, {{300, {1600, false}}}, {}},
        {"an orphan in the installation from before the launcher", {{4, 0}, {300, 200}}, {{300, {900, true}}}, {}},
        {"a child of a living stranger in the installation",
         {{4, 0}, {200, 4}, {300, 200}},
         {{300, {1600, true}}, {200, {1200, false, true}}},
         {}},
        {"a game whose middle process's id names a stranger younger than it",
         {{4, 0}, {200, 4}, {300, 200}},
         {{300, {1600, true}}, {200, {1700, false, true}}},
         {300}},
        {"a game whose parent id names a process that cannot be opened now",
         {{4, 0}, {200, 4}, {300, 200}},
         {{300, {1600, true}}},
         {},
         {300}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto factsOf = [&](const ProcessEntry& e) -> std::optional<ProcessFacts> {
            const auto found = c.facts.find(e.id);
            if (found == c.facts.end()) return std::nullopt;
            return found->second;
        };
        std::vector<DWORD> adopted, undecided;
        for (const KnownProcess& p : ProcessesToAdopt({{100, 1000}}, c.table, factsOf, &undecided))
            adopted.push_back(p.id);
        EXPECT_EQ(adopted, c.adopted);
        EXPECT_EQ(undecided, c.undecided);
    }
}

// What waits: in its order of arrival, each request once, at most kLimit; a cancel empties it.
TEST(WhatRuns, WhatWaitsRunsInArrivalOrderOnce) {
    using Kind = ProgramCommand::Kind;
    WaitingRequests waiting;
    const WaitingRequest aldwin{{Kind::kLogin, L"Aldwin,S,Albion,acc1,Main"}, L""},
        raid{{Kind::kTeam, L"Raid"}, L"Strg+Alt+1"}, front{{Kind::kFront, L"Bea,S,Midgard,acc2,Main"}, L""};
    EXPECT_TRUE(waiting.Add(aldwin));
    EXPECT_TRUE(waiting.Add(raid));
    EXPECT_FALSE(waiting.Add(aldwin)) << "a button pressed twice logs in once";
    EXPECT_FALSE(waiting.Add({raid.command, L""})) << "the same team from a shortcut and a hotkey";
    EXPECT_TRUE(waiting.Add(front));
    // While a login is under way, the logins keep their places and a game comes to the front.
    const auto noLoginNow = [](const ProgramCommand& command) { return !StartsLogin(command); };
    std::optional<WaitingRequest> next = waiting.TakeNext(noLoginNow);
    ASSERT_TRUE(next);
    EXPECT_EQ(next->command, front.command);
    EXPECT_FALSE(waiting.TakeNext(noLoginNow));
    const auto anyNow = [](const ProgramCommand&) { return true; };
    for (const WaitingRequest* expected : {&aldwin, &raid}) {
        next = waiting.TakeNext(anyNow);
        ASSERT_TRUE(next);
        EXPECT_EQ(next->command, expected->command);
    }
    EXPECT_FALSE(waiting.TakeNext(anyNow));

    for (size_t i = 0; i < WaitingRequests::kLimit; ++i)
        EXPECT_TRUE(waiting.Add({{Kind::kTeam, std::to_wstring(i)}, L""}));
    EXPECT_FALSE(waiting.Add({{Kind::kTeam, L"one more"}, L""})) << "the queue is bounded";
    waiting.Clear();
    EXPECT_TRUE(waiting.empty()) << "a cancel empties the one queue";
}

}  // namespace

// The team's end: who is in, and whom a retry starts again (never an account whose game may
// still log in, nor one that logged in after it was given up).
TEST(WhatRuns, ARetryStartsOnlyWhatIsNotRunning) {
    using S = EndedMember::State;
    struct Case {
        const char* name;
        std::vector<EndedMember> members;
        std::vector<size_t> loggedIn, retried;
    };
    const Case cases[] = {
        {"all in", {{S::kLoggedIn}, {S::kLoggedIn}}, {0, 1}, {}},
        {"a failed member is retried", {{S::kLoggedIn}, {S::kFailed}}, {0}, {1}},
        {"a member whose game logged in late counts as in", {{S::kFailed, true}, {S::kFailed}}, {0}, {1}},
        {"a game that may still log in is not started twice", {{S::kFailed, false, true}, {S::kFailed}}, {}, {1}},
        {"members a cancel never started are not retried", {{S::kLoggedIn}, {S::kNotStarted}}, {0}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TeamEnd end = EndOfTeam(c.members);
        EXPECT_EQ(end.loggedIn, c.loggedIn);
        EXPECT_EQ(end.retried, c.retried);
    }
}

// A game given up that took its entry late counts as logged in for the team whose time it was
// (the team of 10:00 whose member logged in at 10:05), never for a later one (the same team at
// 12:00, whose member fails).
TEST(WhatRuns, ALateLoginCountsOnlyForItsOwnTeam) {
    const std::wstring bryn = L"Bryn,LYONESSE,Albion,acc1,C1";
    Room().lateEntries = {{10'000'300, bryn}};
    EXPECT_TRUE(TookItsEntryLate(bryn, 10'000'000)) << "the team that gave it up";
    EXPECT_FALSE(TookItsEntryLate(bryn, 12'000'000)) << "the same team hours later";
    EXPECT_FALSE(TookItsEntryLate(L"Aldwin,LYONESSE,Albion,acc1,C0", 10'000'000)) << "another member";
    Room().lateEntries.clear();
}
