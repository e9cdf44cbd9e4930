// What the player asked for while a login was under way, from a hotkey, a shortcut or the
// command line: one queue, in the order of arrival, each request once (a button pressed twice
// logs in once), bounded. A cancel empties it.
#pragma once
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tray/program_command.h"

// Whether the command starts a login (a QuickLogin or a team).
bool StartsLogin(const ProgramCommand& command);
// Whether the command waits for the logins under way: a login, and an export or import (an import
// replaces the settings a login reads, and either asks in a window the login's would cover).
bool WaitsForLogins(const ProgramCommand& command);

struct WaitingRequest {
    ProgramCommand command;
    std::wstring keys;  // the hotkey that asked, as the file keeps it; empty: the command line
};

class WaitingRequests {
public:
    static constexpr size_t kLimit = 32;

    // False when it was not taken: the same request waits already, or the queue is full.
    bool Add(WaitingRequest request);
    // The oldest request that may run now, taken from the queue: one that must wait (a login while
    // another is under way) keeps its place, and what may run does not wait behind it.
    std::optional<WaitingRequest> TakeNext(const std::function<bool(const ProgramCommand&)>& mayRunNow);
    void Clear() { requests_.clear(); }
    bool empty() const { return requests_.empty(); }
    bool full() const { return requests_.size() >= kLimit; }

private:
    std::vector<WaitingRequest> requests_;
};
