/*
 * Keeps the waiting program commands in one vector in arrival order: Add refuses a command already
 * queued or any command once kLimit are waiting, and TakeNext removes the first command the
 * caller's predicate lets run, leaving earlier blocked ones in place.
 */
#include "tray/waiting_requests.h"

#include <algorithm>

bool WaitingRequests::Add(WaitingRequest request) {
    const bool waits = std::any_of(requests_.begin(), requests_.end(),
                                   [&](const WaitingRequest& r) { return r.command == request.command; });
    // A duplicate is refused even when there is room; with 32 waiting, every new command is
    // refused.
    if (waits || requests_.size() >= kLimit) return false;
    requests_.push_back(std::move(request));
    return true;
}

std::optional<WaitingRequest> WaitingRequests::TakeNext(const std::function<bool(const ProgramCommand&)>& mayRunNow) {
    const auto next =
        std::find_if(requests_.begin(), requests_.end(), [&](const WaitingRequest& r) { return mayRunNow(r.command); });
    if (next == requests_.end()) return std::nullopt;
    WaitingRequest taken = std::move(*next);
    requests_.erase(next);
    return taken;
}

bool StartsLogin(const ProgramCommand& command) {
    return command.kind == ProgramCommand::Kind::kLogin || command.kind == ProgramCommand::Kind::kTeam;
}

bool WaitsForLogins(const ProgramCommand& command) {
    return StartsLogin(command) || command.kind == ProgramCommand::Kind::kExport ||
           command.kind == ProgramCommand::Kind::kImport;
}
