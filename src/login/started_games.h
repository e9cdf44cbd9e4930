// The games this program started, kept in a small file beside the settings file
// ("Corvalink.games"), written whole whenever they change, so that after Exit, a crash or a
// restart the next run finds exactly its own games again, in their order, with the one in front:
// each by its process and that process's creation time (a process id alone may be used again),
// never by the folder it runs from. A game started by hand is in no record.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

struct StartedGameRecord {
    DWORD process = 0;
    ULONGLONG created = 0;  // the process's creation time (FILETIME ticks)
    bool front = false;     // the game in front, or the one last in front
    std::wstring entry;     // its QuickLogin's whole entry
    std::wstring caption;   // the title Corvalink gave its window; empty: the game's own
    bool operator==(const StartedGameRecord&) const = default;
};

// The records as the file holds them (UTF-8, a line a game, fields parted by tabs), and back; a
// line that is no record is left out.
std::string RecordsText(const std::vector<StartedGameRecord>& records);
std::vector<StartedGameRecord> RecordsFrom(const std::string& text);

// The creation time of a running process; 0 when it cannot be read (gone, or not yet known).
ULONGLONG ProcessCreationTime(DWORD process);
