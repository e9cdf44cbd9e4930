// When a team's next member starts: a pure rule of the clock and the members' states, so that
// every case can be tried as a timeline without a game. A member starts `spacing` after the
// previous start (whatever the earlier launchers are doing), while fewer than `at once` members
// are under way, and only when its installation is free; members of a free installation do not
// wait behind one whose installation is held.
#pragma once
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "store/records.h"

struct PacedMember {
    enum class State { kWaiting, kUnderWay, kDone };
    State state = State::kWaiting;
    std::wstring installation;  // the key of its installation (user_dat_holds.h)
};

struct PacingDecision {
    // The member to start now, if any.
    std::optional<size_t> start;
    // Members waiting for an installation that nothing of the team will ever free: nothing of
    // the team is under way, and their installation's holder no longer acts (a login given up
    // whose game still runs). They are given up.
    std::vector<size_t> stuck;
};

// `nowMs` and `lastStartMs` (0: nobody started yet) on one monotonic clock; `holderOf` names who
// holds an installation (0: free), `holderActs` whether that holder still acts.
PacingDecision NextToStart(const std::vector<PacedMember>& members, unsigned long long nowMs,
                           unsigned long long lastStartMs, const TeamPacing& pacing,
                           const std::function<int(const std::wstring&)>& holderOf,
                           const std::function<bool(int)>& holderActs);

// How a member ended, as the team's end sees it.
struct EndedMember {
    enum class State { kLoggedIn, kFailed, kNotStarted };
    State state = State::kFailed;
    bool tookItsEntryLate = false;  // given up, its game took its entry afterwards: it logged in
    bool mayStillLogIn = false;     // given up, its game still runs and may still log in
};
struct TeamEnd {
    std::vector<size_t> loggedIn;  // who counts as logged in
    std::vector<size_t> retried;   // whom a retry starts again
};
// Who of the team is in, and whom a retry starts again: only members that failed and whose
// game neither logged in late nor may still log in, so that no account logs in twice.
TeamEnd EndOfTeam(const std::vector<EndedMember>& members);
