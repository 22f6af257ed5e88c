#pragma once
// What the rule-breaking extra cards use of the competitive modes' extra-card services: the
// inventory that keeps the cards (and, for the run's effect overrides, the cards it has saved), the
// feature gate the extra-card reward controller reads, the tournament season (the card sprites are
// the rewards model's IExtraCardSpriteHelper). Declared here in the owner's namespace; the bootcamp
// implements them.
//
// Main thread only.

#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "player/document/FeatureUnlock.h"
#include "player/sections/competitive/PersistentExtraCardsData.h"
#include "rewards/ports/competitive/CompetitiveRewards.h"
#include "runtime/time/DateTime.h"
#include "server/model/rewards/RewardSource.h"

namespace Brask::Tezra::Competitive {

// The extra-card inventory as a reward writes to it.
class IWriteOnlyExtraCardInventory {
public:
    virtual ~IWriteOnlyExtraCardInventory() = default;
    // Adds one rule-breaking card of the bird, stamped with the server time, and saves.
    // InvalidOperationException "The birdIdentifier <id> is invalid" for a bird that does not fit the source.
    virtual void AddExtraCardRuleBreaking(const std::string& birdIdentifier,
                                          GameServer::Common::Models::Rewards::ExtraCardSource source) = 0;
};

// The extra-card reward controller as the rule-breaking extra cards use it: it forwards additions to
// the extra-card inventory and reads the feature gates.
class IRuleBreakingExtraCardInventory : public IWriteOnlyExtraCardInventory {
public:
    virtual bool IsFeatureUnlocked(FeatureUnlock::FeatureUnlock feature) = 0;
};

class IReadOnlyExtraCardInventory {
public:
    virtual ~IReadOnlyExtraCardInventory() = default;
    // The saved extra cards, in saved order.
    virtual std::vector<ExtraCardData> GetExtraCardData() = 0;
};

// Date questions about the current bootcamp tournament and season.
class ITournamentInformationProvider {
public:
    virtual ~ITournamentInformationProvider() = default;
    // None while no current tournament is known.
    virtual std::optional<Runtime::DateTime> GetCurrentTournamentStartDate() = 0;
    virtual std::optional<Runtime::DateTime> GetCurrentTournamentEndDate() = 0;
    // A current tournament is known and still pending.
    virtual bool IsCurrentTournamentActive() = 0;
    // The current bootcamp tournament season has not ended yet.
    virtual bool IsCurrentSeasonOutsideGracePeriod() = 0;
};

}  // namespace Brask::Tezra::Competitive
