#include "tray/waiting_requests.h"

#include <algorithm>

bool WaitingRequests::Add(WaitingRequest request) {
    const bool waits = std::any_of(requests_.begin(), requests_.end(),
                                   [&](const WaitingRequest& r) { return r.command == request.command; });
    if (waits || requests_.size() >= kLimit) return false;
    requests_.push_back(std::move(request));
    return true;
}

std::optional<WaitingRequest> WaitingRequests::Take() {
    if (requests_.empty()) return std::nullopt;
    WaitingRequest next = std::move(requests_.front());
    requests_.erase(requests_.begin());
    return next;
}
