#pragma once
// The costume and evolution controllers as the reward model uses them. Owned by the costumes
// subsystem, which implements it and takes the declaration over. The costume manifest, which
// the reward model asks which hat parts it holds, is the player module's
// ICostumeManifestController.
//
// Main thread only.

#include <string>
#include <vector>

#include <memory>
#include <optional>

#include "bootstrap/ports/player/PlayerServices.h"
#include "player/ports/costumes/CostumeSlingshotServices.h"
#include "rewards/ports/flock/CostumePartId.h"
#include "runtime/OrderedDictionary.h"
#include "server/model/costumes/CostumeId.h"

namespace Brask::Tezra::Rewards {
class IRewardSourceInfo;
struct RepickInfo;
}  // namespace Brask::Tezra::Rewards

namespace Brask::Tezra::GameServer::Common::Models::Events {
class Event;
}

namespace Brask::Tezra::Costumes {

class ICostumeController {
public:
    virtual ~ICostumeController() = default;
    // The score multiplier of a costume set, with or without the bonuses of
    // running events.
    virtual float GetScoreMultiplierForSet(const std::string& setId, bool includeEvents) = 0;
    // The hat parts available to the player within the multiplier range, by
    // the birds' drop weights; owned parts left out when asked.
    virtual std::vector<Brask::Tezra::Costumes::CostumePartId> GetPartsAvailableForPlayerByWeight(
        const Runtime::OrderedDictionary<std::string, float>& weightsPerBird,
        Player::IPlayerController& playerController, float minMult, float maxMult, bool filterOwnedHats) = 0;
    // True when the player owns a costume of every tier.
    virtual bool AreAllCostumesTiersOwned() = 0;
    // The localised name of the set ("SetName-" + set id), with the hat word
    // when asked.
    virtual std::string GetLocalizedSetName(const std::string& setId, bool includeHatWord) = 0;
    // Whether the hat shop sells the set.
    virtual bool IsSetPurchaseAbleInHatShop(const std::string& setId) = 0;
};

// The costume controller's read of the running costume events.
class ICostumeEventController {
public:
    virtual ~ICostumeEventController() = default;
    // The first running event whose configuration is a Tower of Fortune costume event's; null
    // when none runs.
    virtual std::shared_ptr<const GameServer::Common::Models::Events::Event> GetRunningTOFCostumeEvent() = 0;
};

// The score multipliers of hat sets and parts.
class ICostumeControllerScoreMultiplier {
public:
    virtual ~ICostumeControllerScoreMultiplier() = default;
    // The set's multiplier, with or without the bonuses of running events.
    virtual float GetScoreMultiplierForSet(const std::string& setId, bool includeEvents) = 0;
    virtual float GetScoreMultiplierForCostumePart(const Brask::Tezra::Costumes::CostumePartId& partId,
                                                   bool includeEvents) = 0;
};

// What the costume controller answers about the player's hats.
class IReadOnlyCostumeInventoryController {
public:
    virtual ~IReadOnlyCostumeInventoryController() = default;
    virtual bool IsPartOwned(const Brask::Tezra::Costumes::CostumePartId& partId) = 0;
    // True when the whole basic set is owned.
    virtual bool IsSetCompleted(const std::string& setId) = 0;
    virtual bool IsSetReleased(const std::string& setId) = 0;
    // The player owns at least one part of the set, for any bird.
    virtual bool IsAnyCostumeOwnedOfSet(const std::string& setId) = 0;
};

// The costume inventory as the costume rewards change it.
class ICostumeInventoryController : public IReadOnlyCostumeInventoryController {
public:
    // True when the part's owned count changed (a new part, or one more copy
    // when hats count as currency).
    virtual bool AddHatToInventory(const Brask::Tezra::Costumes::CostumePartId& partId,
                                   std::shared_ptr<Rewards::IRewardSourceInfo> sourceInfo,
                                   const std::optional<Rewards::RepickInfo>& repickInfo) = 0;
    virtual GameServer::Common::Models::Costumes::CostumeTierId GetTierIdByCostumeName(const std::string& setId) = 0;
};

// The evolution tiers of the player's hats.
class IEvolutionController {
public:
    using CostumeEvolutionTier = GameServer::Common::Models::Costumes::CostumeEvolutionTier;
    virtual ~IEvolutionController() = default;
    // The highest tier the part can reach.
    virtual CostumeEvolutionTier GetMaxEvolutionTier(const Brask::Tezra::Costumes::CostumePartId& partId) = 0;
    virtual bool IsMaxEvolutionOwned(const Brask::Tezra::Costumes::CostumePartId& partId) = 0;
    // False (and Basic) when the player owns no evolution of the part.
    virtual bool TryGetOwnedEvolution(const Brask::Tezra::Costumes::CostumePartId& partId,
                                      CostumeEvolutionTier& tier) = 0;
    // False when the part is not owned or at its maximum tier.
    virtual bool TryGetNextEvolution(const Brask::Tezra::Costumes::CostumePartId& partId,
                                     CostumeEvolutionTier& nextEvolution) = 0;
    // The new tier, one up.
    virtual CostumeEvolutionTier UpgradeCostumeEvolution(const Brask::Tezra::Costumes::CostumePartId& partId) = 0;
    // The hat set is released up to the tier.
    virtual bool IsEvolutionReleased(const std::string& hatSetId, CostumeEvolutionTier tier) = 0;
    // The part evolves beyond Basic.
    virtual bool HasAnyEvolution(const Brask::Tezra::Costumes::CostumePartId& partId) {
        return GetMaxEvolutionTier(partId) != CostumeEvolutionTier::Basic;
    }
};

}  // namespace Brask::Tezra::Costumes
