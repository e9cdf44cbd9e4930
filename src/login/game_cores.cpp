/*
 * Gives each running game one core of its own: CoreMasks turns the system's affinity mask into one
 * single-core mask per game, round the available cores, and KeepGameCores reads the running games
 * in order and applies those masks, or the whole system mask when sharing is off, touching only
 * games whose mask differs.
 */
#include "login/game_cores.h"

#include "base/handles.h"
#include "login/running_games.h"

std::vector<DWORD_PTR> CoreMasks(size_t games, DWORD_PTR available) {
    std::vector<DWORD_PTR> cores;
    // Shifting until the bit falls off the top visits each bit of DWORD_PTR once; available 0b1011
    // gives cores 1, 2 and 8, so four games get 1, 2, 8 and 1.
    for (DWORD_PTR bit = 1; bit; bit <<= 1)
        if (available & bit) cores.push_back(bit);
    std::vector<DWORD_PTR> masks(games, 0);
    if (cores.empty()) return masks;
    for (size_t i = 0; i < games; ++i) masks[i] = cores[i % cores.size()];
    return masks;
}

void KeepGameCores(bool share) {
    DWORD_PTR own = 0, system = 0;
    if (!GetProcessAffinityMask(GetCurrentProcess(), &own, &system) || !system) return;
    const std::vector<RunningGame> games = RunningGames();
    const std::vector<DWORD_PTR> masks = CoreMasks(games.size(), system);
    for (size_t i = 0; i < games.size(); ++i) {
        const base::ScopedHandle process(
            OpenProcess(PROCESS_SET_INFORMATION | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, games[i].process));
        DWORD_PTR now = 0, ignored = 0;
        if (!process || !GetProcessAffinityMask(process.get(), &now, &ignored)) continue;
        const DWORD_PTR wanted = share ? masks[i] : system;
        if (now != wanted) SetProcessAffinityMask(process.get(), wanted);
    }
}
