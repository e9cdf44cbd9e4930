// Why Windows would not start a program, told apart by its error code: each kind has its own
// words for the player and for the log.
#pragma once
#include <windows.h>

#include <string>

enum class StartError {
    kMissing,           // the file or its folder is not there
    kNotAnApplication,  // damaged, or made for another system
    kDenied,            // access denied, or blocked by a virus scanner or a policy
    kNeedsAdmin,        // the program asks for administrator rights
    kNoMemory,
    kOther,
};

StartError KindOfStartError(DWORD error);
// "193: not a valid application", for the log.
std::wstring StartErrorForLog(DWORD error);
