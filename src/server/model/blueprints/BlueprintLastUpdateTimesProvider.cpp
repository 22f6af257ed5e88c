/*
 * Guards one map of update times with a mutex, so a lookup sees either the old map or the new one
 * whole.
 */
#include "server/model/blueprints/BlueprintLastUpdateTimesProvider.h"

#include <utility>

namespace Brask::Tezra::GameServer::Common::Blueprints {

void BlueprintLastUpdateTimesProvider::SetLastUpdateTimes(BlueprintLastUpdateTimes lastUpdateTimes) {
    std::lock_guard lock(m_mutex);
    m_lastUpdateTimes = std::move(lastUpdateTimes);
}

Runtime::DateTime BlueprintLastUpdateTimesProvider::GetLastUpdateTimes(std::string_view typeName) {
    // Held through the search, since a concurrent replacement would invalidate its iterator.
    std::lock_guard lock(m_mutex);
    return m_lastUpdateTimes.GetLastUpdateTime(typeName);
}

}  // namespace Brask::Tezra::GameServer::Common::Blueprints
