#pragma once
// Start-up actions that put commercial, consent and announcement screens in front of the player on
// the start screen: the special offer, the automatic gem shop, the cross promotion, the player
// profile setup, the costume-transformation announcement, the bonus reward and the two
// advertising-consent dialogs.
//
// The offer action picks its offer in ReadyToTrigger and is recorded per offer: its action id is
// "ActionShowOfferPopup_" and the offer id, so each offer keeps its own cadence; without a pick (the
// start-up queue does not consult readiness) its condition is false. Each action answers false
// where a service it needs is missing, and a screen that cannot be shown is logged and skipped, so
// an action never blocks the queue.
//
// Main thread only.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "bootstrap/ports/startscreen/StartupAction.h"
#include "rewards/core/IReward.h"
#include "runtime/tasks/Task.h"

namespace Brask::Tezra::Backend::Compliance {
class ITcfService;
class PersonalisedAdsPopupLauncher;
}  // namespace Brask::Tezra::Backend::Compliance
namespace Brask::Tezra::Commons::Repositories {
template <class T>
class IRepository;
}
namespace Brask::Tezra::Flock {
class ActionTransmogAnnouncement;
}
namespace Brask::Tezra::Offers {
class IOfferController;
class OfferBase;
}  // namespace Brask::Tezra::Offers
namespace Brask::Tezra::Rewards {
class IRewardSystem;
}
namespace Brask::Tezra::Shop {
class IGemShopFactory;
}
namespace Brask::Tezra::Store {
class IPaymentController;
}

namespace Brask::Tezra::StartScreen {

class ActionShowOfferPopup final : public StartupAction {
public:
    static constexpr const char* Id = "ActionShowOfferPopup";

    struct Services {
        std::shared_ptr<Offers::IOfferController> Offers;
        std::shared_ptr<Store::IPaymentController> Payments;
    };

    ActionShowOfferPopup();
    explicit ActionShowOfferPopup(Services services);

    // Walks the active offers in order and picks the first without a record, not yet seen, or whose
    // record is older than the cadence; a record under a negative cadence stops the walk.
    bool ReadyToTrigger(Commons::Persistence::IPersistentDataProvider<Player::StartupData>& playerData,
                        Commons::ServerTime::IServerTime& time) override;
    // "{0}_{1}" of the entry's Id and the picked offer's id.
    std::string GetActionId() override;
    // Payments initialised, an offer picked, and every store product of it sold as an offer.
    bool ConditionPassed() override;
    // The offer's screen through the start screen's offer handler; nothing without one.
    Engine::Routine Execute(std::shared_ptr<StartupActionContext> context) override;

    const std::shared_ptr<Offers::OfferBase>& OfferThatWillTrigger() const noexcept { return _offerThatWillTrigger; }

private:
    Services m_services;
    std::shared_ptr<Offers::OfferBase> _offerThatWillTrigger;
};

class ActionOpenShop final : public StartupAction {
public:
    static constexpr const char* Id = "ActionOpenShop";

    struct Services {
        std::function<bool()> AutoPopupShop;
        std::shared_ptr<Shop::IGemShopFactory> GemShop;
    };

    ActionOpenShop();
    explicit ActionOpenShop(Services services);
    bool ConditionPassed() override;
    Engine::Routine Execute(std::shared_ptr<StartupActionContext> context) override;

private:
    Services m_services;
};

class ActionShowCrossPromo final : public StartupAction {
public:
    static constexpr const char* Id = "ActionShowCrossPromo";

    struct Services {
        // The news popup for the main menu's cross promotion; completes when it has closed.
        std::function<Runtime::Task<void>()> ShowNewsPopup;
    };

    ActionShowCrossPromo() = default;
    explicit ActionShowCrossPromo(Services services) : m_services(std::move(services)) {}
    // The cross promotion is off.
    bool ConditionPassed() override { return false; }
    Engine::Routine Execute(std::shared_ptr<StartupActionContext> context) override;

private:
    Services m_services;
};

class ActionShowPlayerProfileSetup final : public StartupAction {
public:
    static constexpr const char* Id = "ActionShowPlayerProfileSetup";
    static constexpr const char* ADVISOR_MESSAGE_KEY = "Player-Setup-Advisor-Message";

    struct Services {
        std::function<bool()> IsServerTimeSynchronised;
        // The backend knows no player and its login ended without one.
        std::function<bool()> HasNoPlayer;
        // The advisor on the right for the seconds given.
        std::function<void(const std::string& text, float seconds)> AdvisorSay;
        std::function<std::string(const std::string&)> Localize;
        // The profile setup popup; completes when it has closed. By default the service locator's
        // Profile::IProfileSetupPopupLauncher.
        std::function<Runtime::Task<void>()> ShowProfileSetupPopup;
    };

    ActionShowPlayerProfileSetup();
    explicit ActionShowPlayerProfileSetup(Services services);
    bool ConditionPassed() override;
    Engine::Routine Execute(std::shared_ptr<StartupActionContext> context) override;

private:
    Services m_services;
};

// The costume-transformation announcement as a start-up action; its condition and its popup are
// the costumes' announcement (Flock::ActionTransmogAnnouncement).
class ActionTransmogAnnouncement final : public StartupAction {
public:
    static constexpr const char* Id = "ActionTransmogAnnouncement";

    // Over the service locator's director flags, tuning values and popup stack.
    ActionTransmogAnnouncement();
    explicit ActionTransmogAnnouncement(std::shared_ptr<Flock::ActionTransmogAnnouncement> announcement);
    // The director's "hasSeenTransmogAnnouncement" is false and the device's UTC time is before the
    // tuning values' end date.
    bool ConditionPassed() override;
    // The popup with its presenter, whose OK sets the flag; ends once the popup has closed.
    Engine::Routine Execute(std::shared_ptr<StartupActionContext> context) override;

private:
    std::shared_ptr<Flock::ActionTransmogAnnouncement> m_announcement;
};

class ActionWheelOfFortune final : public StartupAction {
public:
    static constexpr const char* Id = "ActionWheelOfFortune";

    struct Services {
        std::function<bool()> UseWheelOfFortune;
        std::function<bool()> ShouldGiveReward;
        // The bonus reward of the video-ad source when today's roll gives one.
        std::function<std::optional<Rewards::RewardPtr>()> TryGetReward;
        // The bonus popup over the reward; true when the player watched the video (the popup then
        // closed), false when the player closed it.
        std::function<Runtime::Task<bool>(Rewards::RewardPtr)> ShowBonusRewardPopup;
        std::shared_ptr<Rewards::IRewardSystem> RewardSystem;
    };

    ActionWheelOfFortune();
    explicit ActionWheelOfFortune(Services services);
    bool ConditionPassed() override;
    Engine::Routine Execute(std::shared_ptr<StartupActionContext> context) override;

private:
    Services m_services;
    Rewards::RewardPtr m_reward;
};

class ActionPersonalizedAdsPopup final : public StartupAction {
public:
    static constexpr const char* Id = "ActionPersonalizedAdsPopup";

    struct Services {
        std::shared_ptr<Backend::Compliance::PersonalisedAdsPopupLauncher> Launcher;
        std::shared_ptr<Backend::Compliance::ITcfService> Tcf;
    };

    ActionPersonalizedAdsPopup();
    explicit ActionPersonalizedAdsPopup(Services services) : m_services(std::move(services)) {}
    // The consent popup must show and the consent dialog is not used instead.
    bool ConditionPassed() override;
    Engine::Routine Execute(std::shared_ptr<StartupActionContext> context) override;

private:
    Services m_services;
};

class ActionTcfConsentPopup final : public StartupAction {
public:
    static constexpr const char* Id = "ActionTcfConsentPopup";

    ActionTcfConsentPopup();
    explicit ActionTcfConsentPopup(std::shared_ptr<Backend::Compliance::ITcfService> tcf)
        : m_tcfService(std::move(tcf)) {}
    bool ConditionPassed() override;
    Engine::Routine Execute(std::shared_ptr<StartupActionContext> context) override;

private:
    std::shared_ptr<Backend::Compliance::ITcfService> m_tcfService;
};

}  // namespace Brask::Tezra::StartScreen
