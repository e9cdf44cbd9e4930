/*
 * Builds the overview's rows from the running games, the logins under way, the failed logins and
 * the last team, matching entries with QuickLoginEntry::Same. Running games come first with their
 * windows. Then come logins under way and team members that no earlier row already holds, so these
 * additions never repeat a listed entry.
 */
#include "login/games_overview.h"

#include <algorithm>

namespace {

bool Holds(const std::vector<std::wstring>& entries, const std::wstring& entry) {
    return std::any_of(entries.begin(), entries.end(),
                       [&](const std::wstring& e) { return QuickLoginEntry::Same(e, entry); });
}

}  // namespace

std::vector<OverviewItem> OverviewItems(const std::vector<RunningGame>& games,
                                        const std::vector<std::wstring>& underWay,
                                        const std::vector<std::wstring>& failed,
                                        const std::vector<std::wstring>& team) {
    using State = OverviewItem::State;
    // Under way outranks failed, which outranks running: a running game whose entry is also in
    // `failed` shows as failed, and one still under way shows as logging in.
    const auto stateOf = [&](const std::wstring& entry, bool runs) {
        if (Holds(underWay, entry)) return State::kLoggingIn;
        if (Holds(failed, entry)) return State::kFailed;
        return runs ? State::kLoggedIn : State::kNotStarted;
    };
    std::vector<OverviewItem> items;
    const auto listed = [&](const std::wstring& entry) {
        return std::any_of(items.begin(), items.end(),
                           [&](const OverviewItem& i) { return QuickLoginEntry::Same(i.entry, entry); });
    };
    for (const RunningGame& game : games) items.push_back({game.entry, stateOf(game.entry, true), game.window});
    for (const std::wstring& entry : underWay)
        if (!listed(entry)) items.push_back({entry, State::kLoggingIn, nullptr});
    // A member not running shows as logging in, failed or not started, in that order of
    // precedence, and without a window.
    for (const std::wstring& member : team)
        if (!listed(member)) items.push_back({member, stateOf(member, false), nullptr});
    return items;
}
