// A core for each game: the games take the machine's cores in turn, also where the system's mask
// has gaps, and round again when there are more games than cores.
#include <gtest/gtest.h>

#include <windows.h>

#include "login/game_cores.h"

namespace {

TEST(GameCores, EachGameTakesTheNextCoreRoundTheMachine) {
    const struct {
        const char* name;
        size_t games;
        DWORD_PTR available;
        std::vector<DWORD_PTR> masks;
    } cases[] = {
        {"no game", 0, 0xF, {}},
        {"two games, eight cores", 2, 0xFF, {0x1, 0x2}},
        {"more games than cores", 5, 0x3, {0x1, 0x2, 0x1, 0x2, 0x1}},
        {"one core", 3, 0x1, {0x1, 0x1, 0x1}},
        {"cores with gaps", 4, 0b101100, {0b100, 0b1000, 0b100000, 0b100}},
        {"the highest core",
         2,
         DWORD_PTR{1} << (sizeof(DWORD_PTR) * 8 - 1) | 1,
         {1, DWORD_PTR{1} << (sizeof(DWORD_PTR) * 8 - 1)}},
        {"no core known", 2, 0, {0, 0}},
    };
    for (const auto& c : cases) EXPECT_EQ(CoreMasks(c.games, c.available), c.masks) << c.name;
}

}  // namespace
