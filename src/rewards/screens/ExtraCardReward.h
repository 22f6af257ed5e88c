#pragma once
// An extra card won in a bootcamp, panic or clan-battle run: consuming it
// adds one card of the bird to the extra-card inventory, whatever the
// amount, and reports the amount as extra cards gained. Also the reward
// presentation's classes that the inner reward factories build
// (PresentationRewardClasses).
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <tuple>

#include "bootstrap/localization/ILocalizationAdapter.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "rewards/core/IReward.h"
#include "rewards/ports/competitive/CompetitiveRewards.h"
#include "rewards/ports/flock/BirdServices.h"
#include "rewards/screens/HandoutServices.h"
#include "rewards/screens/PresentationRewardClasses.h"

namespace Brask::Tezra::Rewards::Screens {

class ExtraCardReward final : public IReward,
                              public IRewardConsumableBySystem,
                              public IGenericRewardSpriteType,
                              public IExtraCardReward {
public:
    // `spriteName` is fixed here (the extra-card sprite of the bird). The
    // name is the bird's localised name: empty without the bird names or
    // the localisation.
    ExtraCardReward(int32_t amount, std::string cardName, Competitive::ExtraCardSource source, std::string spriteName,
                    std::shared_ptr<Competitive::IExtraCardRewardController> inventory,
                    std::shared_ptr<Flock::IBirdLocalization> birdNames,
                    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localization,
                    std::shared_ptr<GameStates::IEventManager> eventManager);

    RewardModels::RewardType RewardType() const override { return RewardModels::RewardType::ExtraCard; }
    int32_t Amount() const override { return m_amount; }
    std::string RewardName() const override;
    std::string RewardDescription() const override { return {}; }
    std::string RewardArtId() const override { return "ExtraCard"; }
    // "RewardType" "ExtraCard", "Amount" and "Source" by name.
    RewardData ToDictionary() const override;
    std::string SpriteName() const override { return m_spriteName; }
    std::string CardName() const override { return m_cardName; }
    std::string ExtraCardSource() const override;
    Competitive::ExtraCardSource Source() const { return m_source; }
    // Adds one card, then sends InventoryChangeEventArgs (delta the amount,
    // the source's change type, ExtraCards); `onConsume` is not called.
    void Consume(RewardSourceInfoPtr rewardSourceInfo, std::function<void(RewardPtr, bool)> onConsume) override;

private:
    int32_t m_amount;
    std::string m_cardName;
    Competitive::ExtraCardSource m_source;
    std::string m_spriteName;
    std::shared_ptr<Competitive::IExtraCardRewardController> m_inventory;
    std::shared_ptr<Flock::IBirdLocalization> m_birdNames;
    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> m_localization;
    std::shared_ptr<GameStates::IEventManager> m_eventManager;
};

// Builds the extra cards with the services they show and report through;
// each may be null (no sprite, no name, no report).
class PresentationRewardClasses final : public IPresentationRewardClasses {
public:
    using Interfaces = std::tuple<IPresentationRewardClasses>;

    PresentationRewardClasses(std::shared_ptr<Competitive::IExtraCardSpriteHelper> sprites,
                              std::shared_ptr<Flock::IBirdLocalization> birdNames,
                              std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localization,
                              std::shared_ptr<GameStates::IEventManager> eventManager)
        : m_sprites(std::move(sprites)),
          m_birdNames(std::move(birdNames)),
          m_localization(std::move(localization)),
          m_eventManager(std::move(eventManager)) {}

    RewardPtr CreateExtraCardReward(Competitive::ExtraCardSource source, int32_t amount, std::string birdIdentifier,
                                    std::shared_ptr<Competitive::IExtraCardRewardController> inventory) override;

private:
    std::shared_ptr<Competitive::IExtraCardSpriteHelper> m_sprites;
    std::shared_ptr<Flock::IBirdLocalization> m_birdNames;
    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> m_localization;
    std::shared_ptr<GameStates::IEventManager> m_eventManager;
};

}  // namespace Brask::Tezra::Rewards::Screens
