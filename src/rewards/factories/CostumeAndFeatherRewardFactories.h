#pragma once
// The inner factories that decide most of what a player may be given: hats
// and hat upgrades (replaced when the player cannot use them), and feathers
// (which bird they are for, whether a feather swap event changes them, and
// whether events may later raise their amount), with the bird choosers the
// feather factory uses.
//
// Main thread only.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bootstrap/commons/engine/IRandom.h"
#include "player/controller/PlayerBirdQueries.h"
#include "player/sections/game/deck/CardSpecificationCollection.h"
#include "rewards/classes/CostumeRewards.h"
#include "rewards/classes/RewardClasses.h"
#include "rewards/helpers/BlackPearlReplacementHelper.h"
#include "rewards/ports/costumes/CostumeServices.h"
#include "rewards/ports/costumes/CostumeEvolutionLocalizationHelper.h"
#include "rewards/ports/events/EventServices.h"
#include "rewards/ports/events/FeatherMeter.h"
#include "rewards/factories/InnerRewardFactories.h"
#include "rewards/ui/IInnerRewardFactory.h"
#include "server/model/costumes/BirdId.h"

namespace Brask::Tezra::Player {
class IGameDataProvider;
}

namespace Brask::Tezra::Rewards::Factories {

using RewardModels::RewardSource;
using RewardModels::RewardType;

// The bird that receives a feather reward.
class IFeatherRewardIdentifierProvider {
public:
    virtual ~IFeatherRewardIdentifierProvider() = default;
    // `requestedBird` is the bird the reward asked for (possibly empty).
    virtual std::string GetIdentifierForFeatherReward(const std::string& requestedBird) = 0;
};

// The core card with the fewest tokens (the first in collection order among
// equals), "DarEzid" for an empty collection.
class LowestLevelFeatherRewardProvider : public IFeatherRewardIdentifierProvider {
public:
    explicit LowestLevelFeatherRewardProvider(BirdCollectionSource birdCollection)
        : m_birdCollection(std::move(birdCollection)) {}
    std::string GetIdentifierForFeatherReward(const std::string& requestedBird) override;

private:
    BirdCollectionSource m_birdCollection;
};

// The bird of the day of the feather fallbacks ("FeatherProviderMode" =
// "BirdOfTheDay"): the core card with the fewest tokens, "DarEzid" when there
// is none. Registered as a singleton over the core bird collection.
class BirdOfTheDayRewardIdentifierProvider final : public LowestLevelFeatherRewardProvider {
public:
    using LowestLevelFeatherRewardProvider::LowestLevelFeatherRewardProvider;
};

// A template name picked uniformly from the core cards followed by the guest
// cards; ArgumentOutOfRangeException when both are empty (there is no
// fallback bird).
class RandomizedFeatherIdentifierProvider final : public IFeatherRewardIdentifierProvider {
public:
    RandomizedFeatherIdentifierProvider(BirdCollectionSource coreBirds, BirdCollectionSource guestBirds,
                                        std::shared_ptr<Commons::Stagebind::IRandom> random)
        : m_coreBirds(std::move(coreBirds)), m_guestBirds(std::move(guestBirds)), m_random(std::move(random)) {}
    std::string GetIdentifierForFeatherReward(const std::string& requestedBird) override;

private:
    BirdCollectionSource m_coreBirds;
    BirdCollectionSource m_guestBirds;
    std::shared_ptr<Commons::Stagebind::IRandom> m_random;
};

// The requested bird while a feather-meter event runs for it, or while the
// player took part in an expired one of it without having unlocked it;
// otherwise the fallback's answer.
class FeatherMeterIdentifierProvider final : public IFeatherRewardIdentifierProvider {
public:
    FeatherMeterIdentifierProvider(std::shared_ptr<IFeatherRewardIdentifierProvider> fallback,
                                   std::shared_ptr<Events::IFeatherMeterEventController> featherMeterEvents,
                                   std::shared_ptr<Player::IPlayerUnlockedBirds> unlockedBirds)
        : m_fallback(std::move(fallback)),
          m_featherMeterEvents(std::move(featherMeterEvents)),
          m_unlockedBirds(std::move(unlockedBirds)) {}
    std::string GetIdentifierForFeatherReward(const std::string& requestedBird) override;

private:
    std::shared_ptr<IFeatherRewardIdentifierProvider> m_fallback;
    std::shared_ptr<Events::IFeatherMeterEventController> m_featherMeterEvents;
    std::shared_ptr<Player::IPlayerUnlockedBirds> m_unlockedBirds;
};

class FeatherRewardFactory final : public UI::IInnerRewardFactory {
public:
    struct Services {
        std::shared_ptr<Events::IEventController> eventController;
        std::shared_ptr<Player::IRewardPlayerController> playerController;
        std::shared_ptr<Player::IPlayerUnlockedBirds> unlockedBirds;
        std::shared_ptr<Events::IFeatherMeterEventController> featherMeterEvents;
        BirdCollectionSource coreBirds;
        BirdCollectionSource guestBirds;
        std::shared_ptr<Classes::IRewardTuning> tuning;
        // The bird of the "BirdOfTheDay" mode.
        std::shared_ptr<IFeatherRewardIdentifierProvider> birdOfTheDay;
        // A fresh random source for the "Random" mode (the engine's by default).
        std::function<std::shared_ptr<Commons::Stagebind::IRandom>()> makeRandom;
    };

    FeatherRewardFactory(Services services, std::shared_ptr<UI::IInnerRewardFactory> rainbowFeatherRewardFactory);
    std::vector<RewardType> RewardTypes() override { return {RewardType::Feathers}; }
    RewardPtr Create(RewardType rewardType, int32_t amount, const RewardData& data, RewardSource rewardSource,
                     IRewardMultiplierProvider& multipliers, IRewardFactory& root) override;

private:
    RewardPtr Build(int32_t amount, std::string bird, std::string rawIdentifier, bool mutableAmount) const;
    // Null keeps the default chooser.
    std::shared_ptr<IFeatherRewardIdentifierProvider> ChooserForMode(const RewardData& data) const;
    std::string Validate(const std::string& identifier, IFeatherRewardIdentifierProvider& chooser) const;

    Services m_services;
    std::shared_ptr<UI::IInnerRewardFactory> m_rainbowFeatherRewardFactory;
};

// Hats: by part id or a random part of a tier; an owned hat carries black
// pearls as its replacement, a hat outside the manifest becomes the configured
// replacement reward, and with every tier owned the default black pearls.
class CostumeRewardFactory final : public UI::IInnerRewardFactory {
public:
    struct Services {
        std::shared_ptr<Player::IGameDataProvider> gameDataProvider;
        std::shared_ptr<Player::IPlayerController> playerController;
        std::shared_ptr<Costumes::ICostumeController> costumeController;
        std::shared_ptr<Costumes::ICostumeManifestController> manifest;
        std::shared_ptr<Costumes::ICostumeInventoryController> inventory;
        std::shared_ptr<GameServer::Common::Models::Costumes::IBirdIdRepository> birdIds;
        std::shared_ptr<::Code::Helpers::BlackPearlReplacementHelper> blackPearls;
        std::shared_ptr<Commons::Stagebind::IRandom> random;
    };

    explicit CostumeRewardFactory(Services services) : m_services(std::move(services)) {}
    std::vector<RewardType> RewardTypes() override { return {RewardType::Costume, RewardType::DuplicateCostume}; }
    RewardPtr Create(RewardType rewardType, int32_t amount, const RewardData& data, RewardSource rewardSource,
                     IRewardMultiplierProvider& multipliers, IRewardFactory& root) override;

private:
    // The part taken when no part of the asked tier is left: both ids empty.
    static const Brask::Tezra::Costumes::CostumePartId EmptyCostumePartId;
    RewardPtr CreateForPart(const Brask::Tezra::Costumes::CostumePartId& partId, RewardSource rewardSource,
                            IRewardFactory& root);

    Services m_services;
};

// Hat upgrades: one evolution whatever the amount; a set not released or a
// hat at its highest evolution carries rainbow feathers as its replacement.
class CostumeEvolutionRewardFactory final : public UI::IInnerRewardFactory {
public:
    struct Services {
        std::shared_ptr<Player::IGameDataProvider> gameDataProvider;
        std::shared_ptr<Costumes::ICostumeInventoryController> inventory;
        std::shared_ptr<Costumes::IEvolutionController> evolutionController;
        std::shared_ptr<GameServer::Common::Models::Costumes::IBirdIdRepository> birdIds;
        std::shared_ptr<GameStates::IEventManager> eventManager;
    };

    CostumeEvolutionRewardFactory(Services services,
                                  std::shared_ptr<UI::IInnerRewardFactory> rainbowFeatherRewardFactory)
        : m_services(std::move(services)), m_rainbowFeatherRewardFactory(std::move(rainbowFeatherRewardFactory)) {}
    std::vector<RewardType> RewardTypes() override { return {RewardType::CostumeEvolution}; }
    RewardPtr Create(RewardType rewardType, int32_t amount, const RewardData& data, RewardSource rewardSource,
                     IRewardMultiplierProvider& multipliers, IRewardFactory& root) override;

private:
    Services m_services;
    std::shared_ptr<UI::IInnerRewardFactory> m_rainbowFeatherRewardFactory;
    Costumes::CostumeEvolutionLocalizationHelper m_localization;
};

// True when `birdId` is one of the repository's bird identifiers.
bool IsKnownBird(GameServer::Common::Models::Costumes::IBirdIdRepository& birdIds, const std::string& birdId);

}  // namespace Brask::Tezra::Rewards::Factories
