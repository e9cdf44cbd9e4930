// A processor core for each game: the games this program brought up run each on a core of its
// own, round the machine's cores in the order the games run (a game that starts later takes the
// next), so that eight games do not fight over every core at once. Switched off, or when the
// program ends, every game may use every core again.
#pragma once
#include <windows.h>

#include <cstddef>
#include <vector>

// The affinity mask of each of `games` games: game i takes the (i mod n)-th of the n cores in
// `available` (the system's mask, whose cores need not be contiguous). Empty masks when none
// is available.
std::vector<DWORD_PTR> CoreMasks(size_t games, DWORD_PTR available);

// With `share`, each running game is kept to its core; without, each may use every core. A game
// that cannot be opened or set is left as it is.
void KeepGameCores(bool share);
