#pragma once
// What the online-state refresh asks of the season pass: its configuration's switches, whether
// its initializer finds the pass due (not in offline mode and past the configured seconds since
// the last sync), the seasonal blueprint provider's update, and the offline quest sender. The
// reward handout reads the current season's end from the same blueprint provider.
// Declared here because the season pass builds on the backend. The seasonal blueprint provider
// is the season pass's; a stand-in (season pass off, nothing queued) serves for the rest until
// the season pass implements them.

#include <optional>
#include <vector>

#include "runtime/tasks/Fwd.h"
#include "runtime/time/DateTime.h"
#include "server/ports/season_pass/SeasonPassBlueprint.h"

namespace Runtime {
class CancellationTokenSource;
}

namespace Brask::Tezra::SeasonPass {

// SeasonPassConfiguration as its configuration provider answers it.
class ISeasonPassRefreshConfiguration {
public:
    virtual ~ISeasonPassRefreshConfiguration() = default;
    virtual bool IsEnabled() = 0;
    virtual bool ShouldRefreshBlueprints() = 0;
};

class ISeasonPassInitializer {
public:
    virtual ~ISeasonPassInitializer() = default;
    virtual bool ShouldRefreshSeasonPass() = 0;
};

class ISeasonalBlueprintProvider {
public:
    virtual ~ISeasonalBlueprintProvider() = default;
    virtual Runtime::Task<void> GetUpdatesAsync() = 0;
    // The current season's end; none without a current season.
    virtual std::optional<Runtime::DateTime> CurrentEndTime() = 0;
    // The quests of the current season's blueprint; none without a current season (so too for a
    // provider that keeps no blueprints).
    virtual std::vector<Blueprints::SeasonPassQuestBlueprint> GetCurrentQuests() { return {}; }
};

class IOfflineQuestSender {
public:
    virtual ~IOfflineQuestSender() = default;
    // Sends the quest progress queued while offline; `cancellation` may be null.
    virtual Runtime::Task<void> SendAsync(Runtime::CancellationTokenSource* cancellation) = 0;
};

}  // namespace Brask::Tezra::SeasonPass
