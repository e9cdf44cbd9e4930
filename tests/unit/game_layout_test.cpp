// Where a team's games go: the cells of each layout for 1 to 12 games on work areas of odd sizes,
// with the taskbar at each edge; and a game that keeps its own size, centred in its cell and
// never off the screen.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>

#include "login/game_layout.h"

namespace {

long long Area(const RECT& r) { return static_cast<long long>(r.right - r.left) * (r.bottom - r.top); }

TEST(GameLayout, CellsFillTheWorkAreaWithoutOverlapping) {
    const struct {
        const char* name;
        RECT work;
    } areas[] = {
        {"taskbar below", {0, 0, 1920, 1040}},
        {"taskbar above", {0, 40, 1920, 1080}},
        {"taskbar left", {62, 0, 1920, 1080}},
        {"taskbar right", {0, 0, 1858, 1080}},
        {"a second monitor, odd", {-1366, 7, -1, 775}},
        {"portrait", {0, 0, 1080, 1880}},
        {"4K at 150 %", {0, 0, 3840, 2100}},
    };
    for (const auto& [name, work] : areas) {
        for (GameLayout layout : {GameLayout::kGrid, GameLayout::kMainAndStrip}) {
            for (size_t count = 1; count <= 12; ++count) {
                SCOPED_TRACE(std::string(name) + (layout == GameLayout::kGrid ? ", grid, " : ", main, ") +
                             std::to_string(count));
                const std::vector<RECT> cells = ArrangeGames(work, count, layout);
                ASSERT_EQ(cells.size(), count);
                long long covered = 0;
                for (size_t i = 0; i < count; ++i) {
                    const RECT& c = cells[i];
                    EXPECT_TRUE(c.left >= work.left && c.top >= work.top && c.right <= work.right &&
                                c.bottom <= work.bottom);
                    EXPECT_GT(c.right - c.left, 0);
                    EXPECT_GT(c.bottom - c.top, 0);
                    covered += Area(c);
                    for (size_t j = 0; j < i; ++j) {
                        RECT both{};
                        EXPECT_FALSE(IntersectRect(&both, &c, &cells[j])) << i << " overlaps " << j;
                    }
                }
                // The grid leaves the last row's empty cells free; the other layout fills it all.
                if (layout == GameLayout::kMainAndStrip || count == 1) {
                    EXPECT_EQ(covered, Area(work));
                }
                if (layout == GameLayout::kMainAndStrip && count > 1) {
                    const int width = work.right - work.left, mainWidth = cells[0].right - cells[0].left;
                    EXPECT_NEAR(mainWidth, width * 3 / 4, 1);
                    EXPECT_EQ(cells[0].bottom - cells[0].top, work.bottom - work.top);
                }
            }
        }
    }
}

TEST(GameLayout, TheGridIsAsSquareAsTheCountAllows) {
    const RECT wide{0, 0, 1920, 1040};
    const struct {
        size_t count;
        int columns, rows;
    } cases[] = {{1, 1, 1}, {2, 2, 1}, {3, 2, 2}, {4, 2, 2}, {5, 3, 2}, {6, 3, 2}, {8, 3, 3}, {9, 3, 3}, {12, 4, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        const std::vector<RECT> cells = ArrangeGames(wide, c.count, GameLayout::kGrid);
        EXPECT_EQ(cells[0].right - cells[0].left, 1920 / c.columns);
        EXPECT_EQ(cells[0].bottom - cells[0].top, 1040 / c.rows);
    }
}

TEST(GameLayout, AGameThatKeepsItsSizeIsCentredAndStaysOnTheScreen) {
    const RECT work{0, 40, 1920, 1080};
    const struct {
        const char* name;
        RECT cell;
        int width, height;
        RECT expected;
    } cases[] = {
        {"smaller than its cell: centred", {0, 40, 960, 560}, 800, 600, {80, 40, 880, 640}},
        {"wider than its cell at the right edge: kept inside", {1440, 40, 1920, 560}, 800, 400, {1120, 100, 1920, 500}},
        {"larger than the screen: its title bar stays on it", {0, 40, 960, 560}, 2500, 1400, {0, 40, 2500, 1440}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const RECT placed = FitIntoCell(c.cell, c.width, c.height, work);
        EXPECT_EQ(placed.left, c.expected.left);
        EXPECT_EQ(placed.top, c.expected.top);
        EXPECT_EQ(placed.right, c.expected.right);
        EXPECT_EQ(placed.bottom, c.expected.bottom);
    }
}

// The arranging rule over sets of monitors: every cell lies inside one monitor's work area and
// none overlaps another, on the front monitor alone or spread over all of them; spread, the grid
// shares the games out by the monitors' areas and the main window takes the front monitor alone.
TEST(GameLayout, LayoutsKeepEveryGameOnAMonitorWhateverTheMonitors) {
    const RECT big{0, 0, 2560, 1400}, small{2560, 200, 3840, 1160}, above{0, -1040, 1920, 0};
    const struct {
        const char* name;
        std::vector<RECT> works;
        size_t front;
    } sets[] = {
        {"one monitor", {big}, 0},
        {"two side by side, different sizes, the game in front on the small one", {big, small}, 1},
        {"one above another", {big, above}, 0},
        {"the front game's monitor removed", {big}, 3},
    };
    for (const auto& [name, works, front] : sets)
        for (bool all : {false, true})
            for (GameLayout layout : {GameLayout::kGrid, GameLayout::kMainAndStrip})
                for (size_t count : {size_t{1}, size_t{2}, size_t{5}, size_t{8}}) {
                    SCOPED_TRACE(std::string(name) + (all ? ", all monitors, " : ", front monitor, ") +
                                 (layout == GameLayout::kGrid ? "grid, " : "main, ") + std::to_string(count));
                    const std::vector<PlacedCell> cells = ArrangeOverMonitors(works, front, count, layout, all);
                    ASSERT_EQ(cells.size(), count);
                    const RECT& frontWork = works[front < works.size() ? front : 0];
                    for (size_t i = 0; i < count; ++i) {
                        const RECT& c = cells[i].cell;
                        RECT inside{};
                        EXPECT_TRUE(IntersectRect(&inside, &c, &cells[i].work) && EqualRect(&inside, &c)) << i;
                        EXPECT_TRUE(std::any_of(works.begin(), works.end(),
                                                [&](const RECT& w) { return EqualRect(&w, &cells[i].work); }));
                        if (!all) {
                            EXPECT_TRUE(EqualRect(&cells[i].work, &frontWork)) << i;
                        }
                        for (size_t j = 0; j < i; ++j) {
                            RECT both{};
                            EXPECT_FALSE(IntersectRect(&both, &c, &cells[j].cell)) << i << " overlaps " << j;
                        }
                    }
                    if (all && layout == GameLayout::kMainAndStrip && count > 1 && works.size() > 1) {
                        EXPECT_TRUE(EqualRect(&cells[0].cell, &frontWork));
                    }
                }
    // Spread over two monitors, the grid gives each a share by its area: 2560 x 1400 against
    // 1280 x 960, eight games as 6 and 2 (the front monitor first).
    const std::vector<PlacedCell> cells = ArrangeOverMonitors({big, small}, 0, 8, GameLayout::kGrid, true);
    EXPECT_EQ(std::count_if(cells.begin(), cells.end(), [&](const PlacedCell& p) { return EqualRect(&p.work, &big); }),
              6);
    EXPECT_TRUE(EqualRect(&cells[0].work, &big) && EqualRect(&cells[7].work, &small));
}

}  // namespace
