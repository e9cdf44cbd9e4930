// What the overview lists, from a made-up state of what runs: the games in their order with
// their states, then the logins under way without a window, then the team's members that do not
// run; a QuickLogin is matched by its fields, whatever a later version adds after them.
#include <gtest/gtest.h>

#include "login/games_overview.h"

namespace {

using State = OverviewItem::State;

HWND Window(int n) { return reinterpret_cast<HWND>(static_cast<INT_PTR>(n)); }

TEST(GamesOverview, ListsEveryGameAndEveryMissingMemberWithItsState) {
    const std::wstring a = L"Aldwin,LYONESSE,Albion,acc1,C0", b = L"Bryn,LYONESSE,Albion,acc1,C1",
                       c = L"Cara,LYONESSE,Albion,acc1,C2", d = L"Dane,LYONESSE,Albion,acc1,C3";
    const std::vector<RunningGame> runs{{Window(1), 11, a, L"", 0}, {Window(2), 12, b, L"", 0}};
    const struct {
        const char* name;
        std::vector<RunningGame> games;
        std::vector<std::wstring> underWay, failed, team;
        std::vector<OverviewItem> items;
    } cases[] = {
        {"nothing runs, no team", {}, {}, {}, {}, {}},
        {"a team of four, two logged in, one logging in, one waiting",
         runs,
         {c},
         {},
         {a, b, c, d},
         {{a, State::kLoggedIn, Window(1)},
          {b, State::kLoggedIn, Window(2)},
          {c, State::kLoggingIn, nullptr},
          {d, State::kNotStarted, nullptr}}},
        {"a member failed, another's game given up still runs",
         runs,
         {},
         {b, d},
         {a, b, c, d},
         {{a, State::kLoggedIn, Window(1)},
          {b, State::kFailed, Window(2)},
          {c, State::kNotStarted, nullptr},
          {d, State::kFailed, nullptr}}},
        {"a game logging in is listed once, by its game",
         runs,
         {b + L",a field of a later version"},
         {},
         {b},
         {{a, State::kLoggedIn, Window(1)}, {b, State::kLoggingIn, Window(2)}}},
        {"games beside the team come first, in their order",
         {{Window(3), 13, c, L"", 0}},
         {},
         {},
         {a, c},
         {{c, State::kLoggedIn, Window(3)}, {a, State::kNotStarted, nullptr}}},
    };
    for (const auto& t : cases) EXPECT_EQ(OverviewItems(t.games, t.underWay, t.failed, t.team), t.items) << t.name;
}

}  // namespace
