#pragma once
// One of the player's resources as the player-state snapshot reports it, read without waiting for
// the game server: the snapshot is taken on the main thread at every analytics event, so a read
// that waited for the server would stop the frames for the whole round trip (or a time-out's
// length with a server that does not answer). Each Read answers at once: the amount the
// repository has in its cache, else the one the last finished read gave (0 before any), while a
// read of its own goes on in the background for the reads after it. At most one read is in
// flight; a failed read counts as the repository answers it (0 from the offline repository).
//
// Main thread only.

#include <cstdint>
#include <optional>
#include <string>

#include "rewards/resources/commons/http_repositories/PlayerResourceHttpRepositories.h"
#include "runtime/tasks/Task.h"

namespace Brask::Tezra::Analytics::Hub {

class LastKnownResource {
public:
    explicit LastKnownResource(std::string resourceId) : m_resourceId(std::move(resourceId)) {}

    // The amount, from `repository` (none: the last known amount).
    int32_t Read(Resources::Commons::HttpRepositories::IReadOnlyPlayerResourceHttpRepository* repository);

private:
    // Takes the read's answer in once it has finished; false while it goes on.
    bool TakeFinishedRead();

    std::string m_resourceId;
    int32_t m_lastKnown = 0;
    std::optional<Runtime::Task<Resources::Commons::HttpRepositories::PlayerResourcePtr>> m_reading;
};

}  // namespace Brask::Tezra::Analytics::Hub
