#pragma once
// The golden pig challenge's entry: the price of the next entry (free entries first, then the paid
// tiers, the last tier repeating) and the chain of behaviours that runs when the player presses
// play: a locked bird, a free ticket, the spending confirmation, the gem shop and the gem payment,
// asked in that order; the first that can handle the entry decides it. Every behaviour asks the
// price afresh, so the price always follows the current counters.
//
// An empty list of paid prices gives no price once the free entries are used up: the entry then
// answers false without charging, and the configuration error is logged once per price provider.
// A run start that fails after an entry was counted takes the count back (and, for a paid entry,
// gives the gems back), logs, and fails the entry with the run starter's error.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "backend/compliance/StrategyFactory.h"
#include "runtime/tasks/Task.h"
#include "server/model/events/Event.h"
#include "server/model/events/GameplayEventConfigurations.h"

namespace Brask::Tezra::Compliance::PaymentServicesAct {
class PaymentServiceActFeatureChecker;
}
namespace Brask::Tezra::Compliance::PaymentServicesAct::UI {
class IConfirmationPresenterFactory;
}
namespace Brask::Tezra::Frameworks::Localization {
class ILocalizationAdapter;
}
namespace Brask::Tezra::Flock {
struct CardsConfiguration;
}
namespace Brask::Tezra::Player {
class IGameCardAvailabilityEvaluator;
}
namespace Brask::Tezra::Shop {
class IGemShopFactory;
}
namespace Brask::Tezra::StartScreen {
class IAdvisoryBirdPresenter;
}
namespace Core::Player::Wallets {
class IPlayerWallet;
}
namespace Brask::Tezra::Events::Content {
class IGoldenPigRunStarter;
}

namespace Brask::Tezra::Events {

class GoldenPigChallengeEventData;

namespace GoldenPig {

using GoldenPigEvent = GameServer::Common::Models::Events::TypedEvent<
    GameServer::Common::Models::Events::GameplayGoldenPigEventConfiguration>;
using GoldenPigEventPtr = std::shared_ptr<const GoldenPigEvent>;
using GoldenPigDataPtr = std::shared_ptr<GoldenPigChallengeEventData>;

class IGemPriceProvider {
public:
    virtual ~IGemPriceProvider() = default;
    // The gem price of the next entry (0 when it is free); none when the configuration has no
    // price for it (no paid prices once the free entries are used up).
    virtual std::optional<int32_t> Get(const GoldenPigEvent& event, const GoldenPigChallengeEventData& data) = 0;
};

class GemPriceProvider final : public IGemPriceProvider {
public:
    // Logs the missing prices the first time they are found missing.
    std::optional<int32_t> Get(const GoldenPigEvent& event, const GoldenPigChallengeEventData& data) override;

private:
    bool m_missingPriceLogged = false;
};

class IEntryBehavior {
public:
    virtual ~IEntryBehavior() = default;
    virtual bool CanHandle(const GoldenPigEvent& event, const GoldenPigChallengeEventData& data) = 0;
    // True when the run has been started.
    virtual Runtime::Task<bool> Handle(GoldenPigEventPtr event, GoldenPigDataPtr data) = 0;
};

class IGoldenPigEntryHandler {
public:
    virtual ~IGoldenPigEntryHandler() = default;
    // True when the run has been started.
    virtual Runtime::Task<bool> Enter(GoldenPigEventPtr event, GoldenPigDataPtr data) = 0;
    // True when the player owns the event's bird.
    virtual bool ButtonState(const GoldenPigEvent& event, const GoldenPigChallengeEventData& data) = 0;
};

// The spending confirmation's texts of an entry.
class PurchaseConfirmationStrategy final
    : public ::Brask::Tezra::Compliance::PaymentServicesAct::UI::Spending::ConfirmationStrategyBase {
public:
    std::string AssetKey() const override { return "GoldenPigChallenge"; }
    std::string ButtonTextKey() const override { return "Button-Play"; }
    std::string DescriptionTextKey() const override { return "GoldenPigChallenge-Title"; }
};

class BirdLockedEntryBehavior final : public IEntryBehavior {
public:
    static constexpr const char* UnlockBirdKey = "Hat-Shop-Unlock-Bird";
    static constexpr float DisplaySeconds = 2.0f;
    static constexpr const char* AdvisorCharacter = "DarEzid";

    BirdLockedEntryBehavior(std::shared_ptr<Player::IGameCardAvailabilityEvaluator> cardAvailability,
                            std::shared_ptr<StartScreen::IAdvisoryBirdPresenter> advisoryBird,
                            std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localization,
                            std::shared_ptr<const Flock::CardsConfiguration> cardsConfiguration);

    // The player does not own the event's bird.
    bool CanHandle(const GoldenPigEvent& event, const GoldenPigChallengeEventData& data) override;
    // Lets the advisor name the bird to unlock; answers false. A bird that names no card template
    // fails with InvalidOperationException.
    Runtime::Task<bool> Handle(GoldenPigEventPtr event, GoldenPigDataPtr data) override;

private:
    std::shared_ptr<Player::IGameCardAvailabilityEvaluator> m_cardAvailability;
    std::shared_ptr<StartScreen::IAdvisoryBirdPresenter> m_advisoryBird;
    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> m_localization;
    std::shared_ptr<const Flock::CardsConfiguration> m_cardsConfiguration;
};

class FreeTicketEntryBehavior final : public IEntryBehavior {
public:
    FreeTicketEntryBehavior(std::shared_ptr<Content::IGoldenPigRunStarter> runStarter,
                            std::shared_ptr<IGemPriceProvider> priceProvider);

    // The price is below 1.
    bool CanHandle(const GoldenPigEvent& event, const GoldenPigChallengeEventData& data) override;
    // Counts a free entry (also when the challenge is free throughout) and starts the run.
    Runtime::Task<bool> Handle(GoldenPigEventPtr event, GoldenPigDataPtr data) override;

private:
    std::shared_ptr<Content::IGoldenPigRunStarter> m_runStarter;
    std::shared_ptr<IGemPriceProvider> m_priceProvider;
};

class OpenShopEntryBehavior final : public IEntryBehavior {
public:
    OpenShopEntryBehavior(std::shared_ptr<::Core::Player::Wallets::IPlayerWallet> wallet,
                          std::shared_ptr<Shop::IGemShopFactory> gemShop,
                          std::shared_ptr<IGemPriceProvider> priceProvider);

    // The wallet cannot afford the price.
    bool CanHandle(const GoldenPigEvent& event, const GoldenPigChallengeEventData& data) override;
    // Opens the gem shop and waits until it closes; answers false.
    Runtime::Task<bool> Handle(GoldenPigEventPtr event, GoldenPigDataPtr data) override;

private:
    std::shared_ptr<::Core::Player::Wallets::IPlayerWallet> m_wallet;
    std::shared_ptr<Shop::IGemShopFactory> m_gemShop;
    std::shared_ptr<IGemPriceProvider> m_priceProvider;
};

class GemPaidEntryBehavior final : public IEntryBehavior {
public:
    GemPaidEntryBehavior(std::shared_ptr<Content::IGoldenPigRunStarter> runStarter,
                         std::shared_ptr<::Core::Player::Wallets::IPlayerWallet> wallet,
                         std::shared_ptr<IGemPriceProvider> priceProvider);

    // Always.
    bool CanHandle(const GoldenPigEvent& event, const GoldenPigChallengeEventData& data) override;
    // Pays the price, counts a paid entry and starts the run; false when the payment fails or
    // there is no price.
    Runtime::Task<bool> Handle(GoldenPigEventPtr event, GoldenPigDataPtr data) override;

private:
    std::shared_ptr<Content::IGoldenPigRunStarter> m_runStarter;
    std::shared_ptr<::Core::Player::Wallets::IPlayerWallet> m_wallet;
    std::shared_ptr<IGemPriceProvider> m_priceProvider;
};

class OpenConfirmationEntryBehavior final : public IEntryBehavior {
public:
    OpenConfirmationEntryBehavior(
        std::shared_ptr<Compliance::PaymentServicesAct::PaymentServiceActFeatureChecker> featureChecker,
        std::shared_ptr<Compliance::PaymentServicesAct::UI::IConfirmationPresenterFactory> confirmationFactory,
        std::shared_ptr<IGemPriceProvider> priceProvider, std::shared_ptr<GemPaidEntryBehavior> gemPaid,
        std::shared_ptr<OpenShopEntryBehavior> openShop);

    // The payment-services-act consent applies and the price is above 0.
    bool CanHandle(const GoldenPigEvent& event, const GoldenPigChallengeEventData& data) override;
    // Asks the player to confirm the spend; declined answers false, accepted goes on to the gem
    // shop when the gems do not suffice, else to the payment.
    Runtime::Task<bool> Handle(GoldenPigEventPtr event, GoldenPigDataPtr data) override;

private:
    std::shared_ptr<Compliance::PaymentServicesAct::PaymentServiceActFeatureChecker> m_featureChecker;
    std::shared_ptr<Compliance::PaymentServicesAct::UI::IConfirmationPresenterFactory> m_confirmationFactory;
    std::shared_ptr<IGemPriceProvider> m_priceProvider;
    std::shared_ptr<GemPaidEntryBehavior> m_gemPaid;
    std::shared_ptr<OpenShopEntryBehavior> m_openShop;
};

class GoldenPigEntryHandler final : public IGoldenPigEntryHandler {
public:
    GoldenPigEntryHandler(std::shared_ptr<BirdLockedEntryBehavior> birdLocked,
                          std::shared_ptr<FreeTicketEntryBehavior> freeTicket,
                          std::shared_ptr<OpenConfirmationEntryBehavior> confirmation,
                          std::shared_ptr<OpenShopEntryBehavior> openShop,
                          std::shared_ptr<GemPaidEntryBehavior> gemPaid);

    Runtime::Task<bool> Enter(GoldenPigEventPtr event, GoldenPigDataPtr data) override;
    bool ButtonState(const GoldenPigEvent& event, const GoldenPigChallengeEventData& data) override;

private:
    std::shared_ptr<BirdLockedEntryBehavior> m_birdLocked;
    std::shared_ptr<FreeTicketEntryBehavior> m_freeTicket;
    std::shared_ptr<OpenConfirmationEntryBehavior> m_confirmation;
    std::shared_ptr<OpenShopEntryBehavior> m_openShop;
    std::shared_ptr<GemPaidEntryBehavior> m_gemPaid;
};

}  // namespace GoldenPig
}  // namespace Brask::Tezra::Events
