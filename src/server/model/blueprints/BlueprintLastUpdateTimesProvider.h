#pragma once
// Holds the server's last-update times of the blueprint kinds, as the latest
// session answer stated them; empty (every kind counts as changed) until the
// first one. Threads: any; the map is replaced whole under a lock.

#include <mutex>
#include <string_view>

#include "server/model/blueprints/BlueprintLastUpdateTimes.h"

namespace Brask::Tezra::GameServer::Common::Blueprints {

class BlueprintLastUpdateTimesProvider final : public IBlueprintLastUpdateTimesProvider {
public:
    using IBlueprintLastUpdateTimesProvider::GetLastUpdateTimes;

    void SetLastUpdateTimes(BlueprintLastUpdateTimes lastUpdateTimes) override;
    // The held time of the kind, or the maximum date-time when none is held.
    Runtime::DateTime GetLastUpdateTimes(std::string_view typeName) override;

private:
    std::mutex m_mutex;
    BlueprintLastUpdateTimes m_lastUpdateTimes;
};

}  // namespace Brask::Tezra::GameServer::Common::Blueprints
