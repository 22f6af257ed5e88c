#pragma once
// What the online-state refresh asks of the season pass: its switch, whether its data is due
// (not in offline mode and past the configured seconds since the last sync), the seasonal
// blueprint update, and the sending of quest progress made offline. Declared here because the
// season pass may come to build on the backend; a stand-in (season pass off, nothing queued)
// serves until then.

#include "runtime/tasks/Fwd.h"

namespace Runtime {
class CancellationTokenSource;
}

namespace Brask::Tezra::SeasonPass {

class ISeasonPassRefresh {
public:
    virtual ~ISeasonPassRefresh() = default;
    // SeasonPassConfiguration.IsEnabled.
    virtual bool IsEnabled() = 0;
    virtual bool ShouldRefreshSeasonPass() = 0;
    virtual bool ShouldRefreshBlueprints() = 0;
    virtual Runtime::Task<void> GetSeasonalBlueprintUpdatesAsync() = 0;
    // The offline quest sender; `cancellation` may be null.
    virtual Runtime::Task<void> SendOfflineQuestsAsync(Runtime::CancellationTokenSource* cancellation) = 0;
};

}  // namespace Brask::Tezra::SeasonPass
