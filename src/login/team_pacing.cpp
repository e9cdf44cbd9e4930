/*
 * Decides from the members' states and the clock which waiting member starts next and which
 * waiting members can never start. EndOfTeam then sorts the finished members into those that count
 * as logged in and those a retry starts again. Installation holds are reached only through the two
 * callbacks, so the rules run on plain data.
 */
#include "login/team_pacing.h"

#include <algorithm>

PacingDecision NextToStart(const std::vector<PacedMember>& members, unsigned long long nowMs,
                           unsigned long long lastStartMs, const TeamPacing& pacing,
                           const std::function<int(const std::wstring&)>& holderOf,
                           const std::function<bool(int)>& holderActs) {
    using State = PacedMember::State;
    PacingDecision decision;
    const auto underWay = static_cast<size_t>(std::count_if(
        members.begin(), members.end(), [](const PacedMember& m) { return m.state == State::kUnderWay; }));
    // Stuck members are looked for only when nothing is under way. While any member runs, a held
    // installation may still be freed.
    if (underWay == 0) {
        for (size_t i = 0; i < members.size(); ++i) {
            if (members[i].state != State::kWaiting) continue;
            const int holder = holderOf(members[i].installation);
            if (holder && !holderActs(holder)) decision.stuck.push_back(i);
        }
    }
    // With atOnce 2 and two members under way, no member starts. With atOnce 0, no member ever
    // starts.
    if (underWay >= pacing.atOnce) return decision;
    // Spacing counts from the last start: with 5 seconds spacing and the last start at 10000 ms,
    // the next may start from 15000 ms. A lastStartMs of 0 lets the first member start at once.
    if (lastStartMs && nowMs - lastStartMs < 1000ULL * pacing.spacingSeconds) return decision;
    for (size_t i = 0; i < members.size(); ++i) {
        if (members[i].state != State::kWaiting || holderOf(members[i].installation)) continue;
        // Two waiting members of one installation: the first goes; the second waits for its hold.
        decision.start = i;
        break;
    }
    return decision;
}

TeamEnd EndOfTeam(const std::vector<EndedMember>& members) {
    using State = EndedMember::State;
    TeamEnd end;
    for (size_t i = 0; i < members.size(); ++i) {
        const EndedMember& m = members[i];
        // A member that never started is in neither list, and neither is a failed member that may
        // still log in.
        if (m.state == State::kLoggedIn || (m.state == State::kFailed && m.tookItsEntryLate))
            end.loggedIn.push_back(i);
        else if (m.state == State::kFailed && !m.mayStillLogIn)
            end.retried.push_back(i);
    }
    return end;
}
