// A second start with a command hands it to the Corvalink that already runs on the same
// settings file, through that one's command door (WM_COPYDATA), and ends.
#pragma once
#include <string>

#include "tray/program_command.h"

enum class HandOver {
    kTaken,   // the Corvalink named `instance` took the command (it carries it out after its answer)
    kFull,    // it runs, but its queue of waiting commands is full: the command was not taken
    kNoDoor,  // no such Corvalink takes commands
};

// Hands the command over. A Corvalink that holds the settings file but opens its door only a
// moment later (it was started a moment before this one) is waited for, up to five seconds.
HandOver HandOverCommand(const ProgramCommand& command, const std::wstring& instance);
