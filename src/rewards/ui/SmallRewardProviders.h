#pragma once
// Small pieces between the reward model and the screens that use it: the
// localisation key of a reward source, the daily challenge's prioritized
// guest-bird condition and the key conversion it drives, the gem-spending
// confirmations of the chest shop, and the daily quests' reward source.
//
// Main thread only.

#include <memory>
#include <string>

#include "backend/compliance/StrategyFactory.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/widgets/Label.h"
#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "player/sections/flock/config/GuestBirdConfiguration.h"
#include "rewards/core/IReward.h"
#include "rewards/ports/deck/PrioritizedGuestBirds.h"
#include "rewards/ports/events/FeatherMeter.h"
#include "rewards/screens/GachaType.h"

namespace Brask::Tezra::Rewards::UI {

class RewardSourceLocalizationProvider {
public:
    RewardSourceLocalizationProvider() = delete;
    // A source without a key is logged and named by its member name.
    static std::string GetLocalizationKey(RewardModels::RewardSource source);
};

// Nothing fills it: the arena source and empty texts.
class DailyQuestRewardSource final : public IRewardSourceInfo {
public:
    RewardModels::RewardSource Source() const override { return RewardModels::RewardSource::ArenaReward; }
    std::string Details() const override { return ""; }
    std::string Context() const override { return ""; }
};

class IPrioritizedGuestBirdDCCondition {
public:
    virtual ~IPrioritizedGuestBirdDCCondition() = default;
    virtual bool Get() = 0;
};

// True when the configuration allows it, every other guest bird is unlocked,
// a prioritized one is still locked, none of them has a running feather-meter
// event, and the player holds no prioritized guest-bird key.
class PrioritizedGuestBirdDCCondition final : public IPrioritizedGuestBirdDCCondition {
public:
    using ConfigurationProvider = Commons::Configuration::IConfigurationDataProvider<Flock::GuestBirdConfiguration>;
    PrioritizedGuestBirdDCCondition(std::shared_ptr<Cards::IPrioritizedGuestBirdUnlockStatusProvider> statusProvider,
                                    std::shared_ptr<Cards::IPrioritizedGuestBirdUnlockController> unlockController,
                                    std::shared_ptr<Events::IFeatherMeterEventController> featherMeterEvents,
                                    std::shared_ptr<ConfigurationProvider> configuration)
        : m_statusProvider(std::move(statusProvider)),
          m_unlockController(std::move(unlockController)),
          m_featherMeterEvents(std::move(featherMeterEvents)),
          m_configuration(std::move(configuration)) {}
    bool Get() override;

private:
    std::shared_ptr<Cards::IPrioritizedGuestBirdUnlockStatusProvider> m_statusProvider;
    std::shared_ptr<Cards::IPrioritizedGuestBirdUnlockController> m_unlockController;
    std::shared_ptr<Events::IFeatherMeterEventController> m_featherMeterEvents;
    std::shared_ptr<ConfigurationProvider> m_configuration;
};

class PrioritizedGuestBirdDCConditionFactory {
public:
    PrioritizedGuestBirdDCConditionFactory() = delete;
    // A new condition over the unlock status, the unlock controller and the
    // feather-meter events of the service locator, and the guest-bird
    // configuration of the registered game data (its defaults without one).
    static std::shared_ptr<IPrioritizedGuestBirdDCCondition> Get();
};

class IPrioritizedGuestBirdKeyRewardConverter {
public:
    virtual ~IPrioritizedGuestBirdKeyRewardConverter() = default;
    virtual RewardData Convert(const RewardData& reward) = 0;
};

// A daily-challenge "Spell" reward becomes one extra bird key for
// "LyssaBird" while the condition holds; everything else stays.
class PrioritizedGuestBirdKeyRewardConverter final : public IPrioritizedGuestBirdKeyRewardConverter {
public:
    explicit PrioritizedGuestBirdKeyRewardConverter(std::shared_ptr<IPrioritizedGuestBirdDCCondition> condition)
        : m_condition(std::move(condition)) {}
    // "RewardType" must be text (KeyNotFoundException or InvalidCastException).
    RewardData Convert(const RewardData& reward) override;

private:
    std::shared_ptr<IPrioritizedGuestBirdDCCondition> m_condition;
};

using ConfirmationStrategyBase = Compliance::PaymentServicesAct::UI::Spending::ConfirmationStrategyBase;

class PremiumGachaStrategy final : public ConfirmationStrategyBase {
public:
    std::string AssetKey() const override { return "PremiumGacha"; }
    std::string ButtonTextKey() const override { return "Button-Buy"; }
    std::string DescriptionTextKey() const override { return "Rare-Treasure-Name"; }
};

class EpicGachaStrategy final : public ConfirmationStrategyBase {
public:
    std::string AssetKey() const override { return "EpicGacha"; }
    std::string ButtonTextKey() const override { return "Button-Buy"; }
    std::string DescriptionTextKey() const override { return "Legendary-Treasure-Name"; }
};

class GachaStrategyFactory {
public:
    GachaStrategyFactory() = delete;
    // The premium strategy for Premium, the epic one for every other type;
    // each with a localisation of its own.
    static std::shared_ptr<ConfirmationStrategyBase> Create(Screens::GachaType gachaType);
};

// The amount widget of the arena's out-of-birds confirmation
// ("NewArena/ArenaPointsRewardWidget"); its label is wired in the scene.
class ArenaPointsRewardContainer final : public Engine::Behaviour {
public:
    Engine::Ref<Engine::Widgets::Label> m_amountLabel;
    // The amount in decimal digits.
    void SetAmount(int32_t amount);

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_amountLabel", s.m_amountLabel);
    }
};

}  // namespace Brask::Tezra::Rewards::UI
