// A team of four on four installations against its slowest member alone and against the same
// team one login at a time ("at_once=1"), interleaved round by round. The doubles wait before
// each of their five windows, the members longer one after another (the first argument, in
// milliseconds, is the first member's wait: default 500; the others wait 1.4, 1.8 and 2.2 times
// as long), so the slowest starts last: the worst case for the team. Each figure runs from the
// first game's start to the last game's login, as the doubles logged them; the menu is not in it.
// Each launcher checks for patches before it enables Play (the second argument, in milliseconds:
// default 3000), as a real launcher does: a member's start must not hold up the next one.
// Target: the team within its slowest member + 3 × the start spacing (2 s) + 100 ms.
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>

#include "bench_util.h"
#include "support/automation.h"
#include "support/game_double.h"

using namespace std::chrono;

namespace {

constexpr double kFactors[4] = {1.0, 1.4, 1.8, 2.2};
constexpr double kSpacingMs = 2000;

long long At(const uia::GameInstall& game, const std::string& event) {
    for (const auto& e : game.Log())
        if (e.name == event) return e.microseconds;
    return 0;
}

enum class Way { kTeam, kSlowestAlone, kOneAtATime };

// Milliseconds from the first start to the last login; a negative figure when a login failed.
double Measure(int delayMs, int patchMs, Way way) {
    std::vector<std::unique_ptr<uia::GameInstall>> games;
    std::string clients = "[clients]\r\n", entries = "[quicklogin]\r\n", team = "[teams]\r\nVier=4\r\n[team:Vier]\r\n";
    for (int i = 0; i < 4; ++i) {
        const int wait = static_cast<int>(delayMs * kFactors[i]);
        games.push_back(std::make_unique<uia::GameInstall>("window_delay_ms=" + std::to_string(wait) +
                                                           "\r\nlinger_ms=0\r\npatch_ms=" + std::to_string(patchMs) +
                                                           "\r\n"));
        clients.append("C")
            .append(std::to_string(i))
            .append("=")
            .append(uia::Ansi(games.back()->path()))
            .append("\r\n");
        const std::wstring entry = L"Char" + std::to_wstring(i) + L",LYONESSE,Albion,acc1,C" + std::to_wstring(i);
        // Alone, the slowest member is the menu's only QuickLogin.
        if (way != Way::kSlowestAlone || i == 3)
            entries += uia::QuickLoginLine(way == Way::kSlowestAlone ? 0 : i, entry);
        team += uia::QuickLoginLine(i, entry);
    }
    uia::ProgramFolder folder;
    folder.Write(L"Corvalink.dat",
                 "[accounts]\r\n" + uia::AccountLine(L"acc1", L"secret12") + clients +
                     "[server]\r\nLYONESSE=10.0.0.7:10622\r\n[tag]\r\nLYONESSE=4\r\n[help]\r\n1=0\r\n" +
                     (way == Way::kOneAtATime ? "[options]\r\nat_once=1\r\n" : "") + entries +
                     (way == Way::kSlowestAlone ? std::string() : team));
    uia::RunningProgram program = uia::RunningProgram::Start(folder);
    if (!uia::WaitForTrayWindow(program.pid())) return -1;
    Sleep(500);
    const size_t first = way == Way::kSlowestAlone ? 3 : 0;
    if (way == Way::kSlowestAlone ? !uia::PickQuickLogin(program.pid(), 0) : !uia::PickTeam(program.pid(), 0, {4, 1}))
        return -1;
    long long last = 0;
    for (size_t i = first; i < 4; ++i) {
        if (!games[i]->WaitFor("logged-in", seconds(120))) return -1;
        last = std::max(last, At(*games[i], "logged-in"));
    }
    return static_cast<double>(last - At(*games[first], "start")) / 1000.0;
}

}  // namespace

int main(int argc, char** argv) {
    const int delayMs = argc > 1 ? std::atoi(argv[1]) : 500;
    const int patchMs = argc > 2 ? std::atoi(argv[2]) : 3000;
    constexpr int kRounds = 3;
    std::vector<double> team, alone, serial;
    for (int round = 0; round < kRounds; ++round) {
        for (auto [way, figures] : {std::pair{Way::kTeam, &team}, std::pair{Way::kSlowestAlone, &alone},
                                    std::pair{Way::kOneAtATime, &serial}}) {
            const double ms = Measure(delayMs, patchMs, way);
            if (ms < 0) {
                std::printf("a login did not complete\n");
                return 1;
            }
            figures->push_back(ms);
        }
    }
    // The last column: the figure against the slowest member alone.
    const auto line = [&](const char* what, const std::vector<double>& figures, const std::string& detail) {
        const auto [low, high] = std::minmax_element(figures.begin(), figures.end());
        std::printf("| %s (median of %d) | %.0f ms | min %.0f, max %.0f%s | %.2f× |\n", what, kRounds,
                    bench::Median(figures), *low, *high, detail.c_str(), bench::Median(figures) / bench::Median(alone));
    };
    const double target = bench::Median(alone) + 3 * kSpacingMs + 100;
    char detail[160];
    std::snprintf(detail, sizeof detail, "; target: slowest alone + 3 × 2 s + 100 ms = %.0f ms, %s", target,
                  bench::Median(team) <= target ? "met" : "NOT met");
    line("A team of four on four installations, side by side, each launcher patching before Play", team, detail);
    std::snprintf(detail, sizeof detail, "; its double alone waits 5 × %d ms and patches %d ms",
                  static_cast<int>(delayMs * kFactors[3]), patchMs);
    line("Its slowest member alone", alone, detail);
    line("The same team one login at a time (at_once=1)", serial, "");
    return 0;
}
