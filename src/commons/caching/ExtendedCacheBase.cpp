/*
 * Blocks the caller on the task form of a transaction, run from a callable that owns its
 * arguments.
 */
#include "commons/caching/ExtendedCacheBase.h"

#include <utility>

#include "commons/tasks/TaskHelper.h"

namespace Brask::Commons::System::Caching {

bool ExtendedCacheBase::InTransaction(CacheAction action, CacheConditions when, Collections::Object asyncState) {
    return Threading::Tasks::TaskHelper::Sync(
        [this, action = std::move(action), when = std::move(when), asyncState = std::move(asyncState)] {
            // The captures are const here, so this passes copies.
            return InTransactionAsync(action, when, asyncState);
        });
}

}  // namespace Brask::Commons::System::Caching
