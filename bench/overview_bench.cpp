// Corvalink's processor share with eight games running, over 10 s, without the overview and
// then with it open (a picture of each game once a second), the games arranged in a grid under
// it. The share is Corvalink's processor time over the wall time, from Linux's own count; the
// measure is first held against a process that spins for a known 2 s.
#include <cstdlib>
#include <memory>

#include "bench_util.h"
#include "forms/games/overview_frm.h"
#include "process_time_check.h"
#include "support/automation.h"
#include "support/game_double.h"
#include "tray/tray_menu.h"

namespace {

constexpr int kGames = 8;
constexpr DWORD kMeasureMs = 10000;

// Corvalink's share of one core over the measuring time, in per cent.
double Share(const std::wstring& exe) {
    const double before = bench::UnixCpuMilliseconds(exe);
    Sleep(kMeasureMs);
    const double after = bench::UnixCpuMilliseconds(exe);
    return before < 0 || after < 0 ? -1 : (after - before) * 100.0 / kMeasureMs;
}

}  // namespace

int main() {
    if (!bench::CheckAgainstASpinningProcess("Corvalink")) return 1;
    std::vector<std::unique_ptr<uia::GameInstall>> games;
    std::string clients = "[clients]\r\n", entries = "[quicklogin]\r\n", team = "[teams]\r\nAcht=8\r\n[team:Acht]\r\n";
    for (int i = 0; i < kGames; ++i) {
        games.push_back(std::make_unique<uia::GameInstall>("linger_ms=0\r\nsize=320,240\r\n"));
        clients += "C" + std::to_string(i) + "=" + uia::Ansi(games.back()->path()) + "\r\n";
        const std::wstring entry = L"Char" + std::to_wstring(i) + L",LYONESSE,Albion,acc1,C" + std::to_wstring(i);
        entries += uia::QuickLoginLine(i, entry);
        team += uia::QuickLoginLine(i, entry);
    }
    uia::ProgramFolder folder;
    folder.Write(L"Corvalink.dat", "[accounts]\r\n" + uia::AccountLine(L"acc1", L"secret12") + clients +
                                       "[server]\r\nLYONESSE=10.0.0.7:10622\r\n[tag]\r\nLYONESSE=4\r\n[help]\r\n1=0\r\n"
                                       "[options]\r\nat_once=8\r\nstart_spacing=0\r\n" +
                                       entries + team);
    uia::RunningProgram program = uia::RunningProgram::Start(folder);
    if (!uia::WaitForTrayWindow(program.pid()) || !uia::PickTeam(program.pid(), 0, {kGames, 1})) return 1;
    for (const auto& game : games)
        if (!game->WaitFor("logged-in", std::chrono::seconds(120))) {
            std::printf("a login did not complete\n");
            return 1;
        }
    if (!uia::LogSays(folder, ": ended: ")) return 1;
    const uia::ShownTrayMenu menu{kGames, 1, false, kGames};
    uia::PickTrayCommand(program.pid(), menu, tray_menu::popupmenue_arrange_grid);
    Sleep(2000);
    const double without = Share(folder.Exe());
    if (!uia::PickTrayCommand(program.pid(), menu, tray_menu::popupmenue_games_overview) ||
        !uia::WaitForWindow(program.pid(), L"#32770", L"Corvalink :: Übersicht"))
        return 1;
    Sleep(2000);
    const double with = Share(folder.Exe());
    std::printf(
        "| Corvalink's processor share, %d games running, over %u s | %.1f %% of a core | without the overview | |\n",
        kGames, static_cast<unsigned>(kMeasureMs / 1000), without);
    std::printf(
        "| The same with the overview open (a picture of each game once a second) | %.1f %% of a core | %+.1f points | "
        "|\n",
        with, with - without);
    return 0;
}
