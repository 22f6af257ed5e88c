/*
 * Decides what a press on play does and what the next entry costs. GoldenPigEntryHandler asks five
 * behaviours in a fixed order, and the first that accepts decides the result: locked bird, free
 * entry, spending confirmation, gem shop, gem payment. GemPriceProvider derives the price from the
 * counters in the shared challenge data, and the behaviours move those counters, so an entry can
 * change the next price. A result of true means that a run started; a failed start takes the
 * counter and any gems back and passes the error on.
 */
#include "events/core/gameplay/GoldenPigEntry.h"

#include <exception>
#include <functional>
#include <utility>
#include <vector>

#include "backend/compliance/PaymentServicesAct.h"
#include "bootstrap/localization/ILocalizationAdapter.h"
#include "engine/Debug.h"
#include "events/content/GoldenPigRunStarter.h"
#include "events/core/controller/EventDataComponents.h"
#include "player/account/IPlayerWallet.h"
#include "player/controller/PlayerController.h"
#include "player/sections/flock/config/CardsConfiguration.h"
#include "rewards/ports/store/GemShop.h"
#include "runtime/Exception.h"
#include "runtime/text/Format.h"
#include "ui/ports/shell/StartScreenActions.h"

namespace Brask::Tezra::Events::GoldenPig {

namespace {

using GoldenPigEntryGameplayEvent = ::Brask::Tezra::GameServer::Common::Models::Events::TypedEvent<
    ::Brask::Tezra::GameServer::Common::Models::Events::GameplayEventConfiguration>;

const ::Brask::Tezra::GameServer::Common::Models::Events::GameplayGoldenPigEventConfiguration& GoldenPigEntryConfig(
    const GoldenPigEvent& event) {
    auto configuration = event.Configuration();
    if (!configuration) {
        throw Runtime::InvalidOperationException("The golden pig event " + event.Id().ToString() +
                                                 " has no configuration.");
    }
    return *configuration;
}

// Starts the run; when it fails, `undo` takes the entry back before the error goes on.
Runtime::Task<void> GoldenPigEntryStartRun(std::shared_ptr<Content::IGoldenPigRunStarter> runStarter,
                                           GoldenPigEventPtr event, std::function<void()> undo) {
    // The error is kept and dealt with after the try block, so the undo has run before the caller
    // sees the failure. Building the gameplay event is inside the try, so a failure there is
    // undone too. An undo that throws would replace the original error.
    std::exception_ptr failure;
    try {
        auto gameplayEvent =
            event->ToEvent<::Brask::Tezra::GameServer::Common::Models::Events::GameplayEventConfiguration>();
        auto started = runStarter->Start(std::move(gameplayEvent));
        co_await started;
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        undo();
        std::rethrow_exception(failure);
    }
}

}  // namespace

// ---- price ----

std::optional<int32_t> GemPriceProvider::Get(const GoldenPigEvent& event, const GoldenPigChallengeEventData& data) {
    // 0 means a free entry, no value means that none can be bought, and callers treat the two
    // differently. With FreeEntryCount 2 and tiers 10, 20, 30, the price is 0 until two free
    // entries are used; then 0 paid entries give 10, 1 gives 20, and 2 or more give 30.
    const auto& configuration = GoldenPigEntryConfig(event);
    if (configuration.TotallyFreeEntry) return 0;
    if (data.FreeEntryTicketsUsed < configuration.FreeEntryCount) return 0;
    const auto& tiers = configuration.FreeEntryPriceTier;
    if (tiers.empty()) {
        // The price is asked for several times per showing and press, so the flag keeps this to
        // one log line per provider.
        if (!m_missingPriceLogged) {
            m_missingPriceLogged = true;
            Engine::Debug::LogError("[GoldenPig] The golden pig event " + event.Id().ToString() +
                                    " has no FreeEntryPriceTier: no entry can be bought.");
        }
        return std::nullopt;
    }
    const int32_t paid = data.PaidEntryTicketsUsed;
    // The sign is checked before the cast, since a negative count would become a huge index. A
    // count outside the list gets the last tier.
    if (paid >= 0 && static_cast<size_t>(paid) < tiers.size()) return tiers[static_cast<size_t>(paid)];
    return tiers.back();
}

// ---- bird locked ----

BirdLockedEntryBehavior::BirdLockedEntryBehavior(
    std::shared_ptr<Player::IGameCardAvailabilityEvaluator> cardAvailability,
    std::shared_ptr<StartScreen::IAdvisoryBirdPresenter> advisoryBird,
    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localization,
    std::shared_ptr<const Flock::CardsConfiguration> cardsConfiguration)
    : m_cardAvailability(std::move(cardAvailability)),
      m_advisoryBird(std::move(advisoryBird)),
      m_localization(std::move(localization)),
      m_cardsConfiguration(std::move(cardsConfiguration)) {}

bool BirdLockedEntryBehavior::CanHandle(const GoldenPigEvent& event, const GoldenPigChallengeEventData&) {
    return !m_cardAvailability->HasCard(GoldenPigEntryConfig(event).BirdIdentifier);
}

// Starts no run: it shows a hint with the bird's localized name and returns false, which keeps the
// popup open. Without a cards configuration, or when no template has the bird's identifier, it
// throws, as there is no name to show.
Runtime::Task<bool> BirdLockedEntryBehavior::Handle(GoldenPigEventPtr event, GoldenPigDataPtr) {
    const std::string birdId = GoldenPigEntryConfig(*event).BirdIdentifier;
    const Cards::CardTemplate* bird = nullptr;
    if (m_cardsConfiguration) {
        for (const auto& card : m_cardsConfiguration->CardTemplates) {
            if (card.Identifier == birdId) {
                bird = &card;
                break;
            }
        }
    }
    if (!bird) {
        throw Runtime::InvalidOperationException("The golden pig bird '" + birdId + "' names no card template.");
    }
    const std::string name = m_localization->Get(bird->NameKey);
    const std::string text = m_localization->Format(UnlockBirdKey, {Runtime::FormatArg(name)});
    m_advisoryBird->ShowLocalized(text, DisplaySeconds, StartScreen::AdvisorSide::Right, AdvisorCharacter,
                                  std::nullopt);
    co_return false;
}

// ---- free ticket ----

FreeTicketEntryBehavior::FreeTicketEntryBehavior(std::shared_ptr<Content::IGoldenPigRunStarter> runStarter,
                                                 std::shared_ptr<IGemPriceProvider> priceProvider)
    : m_runStarter(std::move(runStarter)), m_priceProvider(std::move(priceProvider)) {}

// A missing price is not a free one, so it is ruled out first. Totally free events come through
// here as well, since their price is 0.
bool FreeTicketEntryBehavior::CanHandle(const GoldenPigEvent& event, const GoldenPigChallengeEventData& data) {
    const auto price = m_priceProvider->Get(event, data);
    return price.has_value() && *price < 1;
}

Runtime::Task<bool> FreeTicketEntryBehavior::Handle(GoldenPigEventPtr event, GoldenPigDataPtr data) {
    // Counted before the run starts, so a price asked for meanwhile already treats this entry as
    // used. The undo holds the data and the id itself and needs neither the event nor this
    // behaviour.
    ++data->FreeEntryTicketsUsed;
    const std::string id = event->Id().ToString();
    std::function<void()> undo = [data, id] {
        --data->FreeEntryTicketsUsed;
        Engine::Debug::LogError("[GoldenPig] The run of golden pig event " + id +
                                " did not start; the free entry was taken back.");
    };
    auto run = GoldenPigEntryStartRun(m_runStarter, event, std::move(undo));
    co_await run;
    co_return true;
}

// ---- gem shop ----

OpenShopEntryBehavior::OpenShopEntryBehavior(std::shared_ptr<::Core::Player::Wallets::IPlayerWallet> wallet,
                                             std::shared_ptr<Shop::IGemShopFactory> gemShop,
                                             std::shared_ptr<IGemPriceProvider> priceProvider)
    : m_wallet(std::move(wallet)), m_gemShop(std::move(gemShop)), m_priceProvider(std::move(priceProvider)) {}

// Without a price there is no amount to fall short of, so the shop is not offered.
bool OpenShopEntryBehavior::CanHandle(const GoldenPigEvent& event, const GoldenPigChallengeEventData& data) {
    const auto price = m_priceProvider->Get(event, data);
    return price.has_value() && !m_wallet->CanAfford(*price);
}

// Returns false even if gems were bought: the player has to press play again, which runs the chain
// afresh with the new balance.
Runtime::Task<bool> OpenShopEntryBehavior::Handle(GoldenPigEventPtr, GoldenPigDataPtr) {
    co_await m_gemShop->CreateAndShowGemShopAsync(Shop::IAPScreenEntryPointType::GoldenPigEvent);
    co_return false;
}

// ---- gem payment ----

GemPaidEntryBehavior::GemPaidEntryBehavior(std::shared_ptr<Content::IGoldenPigRunStarter> runStarter,
                                           std::shared_ptr<::Core::Player::Wallets::IPlayerWallet> wallet,
                                           std::shared_ptr<IGemPriceProvider> priceProvider)
    : m_runStarter(std::move(runStarter)), m_wallet(std::move(wallet)), m_priceProvider(std::move(priceProvider)) {}

// Takes whatever is left, so it has to stay last in the chain. That includes the case without a
// price, which Handle turns into false.
bool GemPaidEntryBehavior::CanHandle(const GoldenPigEvent&, const GoldenPigChallengeEventData&) { return true; }

Runtime::Task<bool> GemPaidEntryBehavior::Handle(GoldenPigEventPtr event, GoldenPigDataPtr data) {
    const auto price = m_priceProvider->Get(*event, *data);
    if (!price.has_value()) co_return false;
    // Kept for the refund, because counting the entry moves the price: with tiers 10 and 20 the
    // first entry costs 10, but Get gives 20 after the increment. The undo has to return the 10
    // that was charged.
    const int32_t cost = *price;
    auto purchase = m_wallet->PurchaseAsync(cost, std::nullopt);
    const auto status = co_await purchase;
    if (status == ::Core::Player::Wallets::WalletPurchaseStatus::Failure) co_return false;
    // Counted only once the purchase has gone through, so a failed one does not move the player to
    // the next tier.
    ++data->PaidEntryTicketsUsed;
    const std::string id = event->Id().ToString();
    std::function<void()> undo = [data, wallet = m_wallet, cost, id] {
        --data->PaidEntryTicketsUsed;
        wallet->Refund(cost);
        Engine::Debug::LogError("[GoldenPig] The run of golden pig event " + id + " did not start; the " +
                                std::to_string(cost) + " gems of the entry were given back.");
    };
    auto run = GoldenPigEntryStartRun(m_runStarter, event, std::move(undo));
    co_await run;
    co_return true;
}

// ---- spending confirmation ----

OpenConfirmationEntryBehavior::OpenConfirmationEntryBehavior(
    std::shared_ptr<Compliance::PaymentServicesAct::PaymentServiceActFeatureChecker> featureChecker,
    std::shared_ptr<Compliance::PaymentServicesAct::UI::IConfirmationPresenterFactory> confirmationFactory,
    std::shared_ptr<IGemPriceProvider> priceProvider, std::shared_ptr<GemPaidEntryBehavior> gemPaid,
    std::shared_ptr<OpenShopEntryBehavior> openShop)
    : m_featureChecker(std::move(featureChecker)),
      m_confirmationFactory(std::move(confirmationFactory)),
      m_priceProvider(std::move(priceProvider)),
      m_gemPaid(std::move(gemPaid)),
      m_openShop(std::move(openShop)) {}

// Stands before the shop in the chain, so consent is asked for even when the player cannot afford
// the entry.
bool OpenConfirmationEntryBehavior::CanHandle(const GoldenPigEvent& event, const GoldenPigChallengeEventData& data) {
    if (!m_featureChecker->UsePsaConsent()) return false;
    const auto price = m_priceProvider->Get(event, data);
    return price.has_value() && *price > 0;
}

Runtime::Task<bool> OpenConfirmationEntryBehavior::Handle(GoldenPigEventPtr event, GoldenPigDataPtr data) {
    const auto price = m_priceProvider->Get(*event, *data);
    if (!price.has_value()) co_return false;
    auto presenter = m_confirmationFactory->Create();
    std::shared_ptr<::Brask::Tezra::Compliance::PaymentServicesAct::UI::Spending::ConfirmationStrategyBase> strategy =
        std::make_shared<PurchaseConfirmationStrategy>();
    auto confirmation = presenter->ShowAsync(*price, strategy);
    const bool accepted = co_await confirmation;
    if (!accepted) co_return false;
    // Picks one of two behaviours directly, since running the chain again would ask for
    // confirmation a second time. The balance is checked after the answer, so it counts as it
    // stands then.
    IEntryBehavior& next = m_openShop->CanHandle(*event, *data) ? static_cast<IEntryBehavior&>(*m_openShop)
                                                                : static_cast<IEntryBehavior&>(*m_gemPaid);
    auto handled = next.Handle(event, data);
    co_return co_await handled;
}

// ---- the chain ----

GoldenPigEntryHandler::GoldenPigEntryHandler(std::shared_ptr<BirdLockedEntryBehavior> birdLocked,
                                             std::shared_ptr<FreeTicketEntryBehavior> freeTicket,
                                             std::shared_ptr<OpenConfirmationEntryBehavior> confirmation,
                                             std::shared_ptr<OpenShopEntryBehavior> openShop,
                                             std::shared_ptr<GemPaidEntryBehavior> gemPaid)
    : m_birdLocked(std::move(birdLocked)),
      m_freeTicket(std::move(freeTicket)),
      m_confirmation(std::move(confirmation)),
      m_openShop(std::move(openShop)),
      m_gemPaid(std::move(gemPaid)) {}

// A false from the chosen behaviour ends the attempt and does not pass to the next one, so a
// declined confirmation cannot fall through to the payment. The order matters: ownership comes
// before any cost, free entries before paid ones, and the affordability check before the purchase.
Runtime::Task<bool> GoldenPigEntryHandler::Enter(GoldenPigEventPtr event, GoldenPigDataPtr data) {
    const std::vector<IEntryBehavior*> chain{m_birdLocked.get(), m_freeTicket.get(), m_confirmation.get(),
                                             m_openShop.get(), m_gemPaid.get()};
    for (IEntryBehavior* behavior : chain) {
        if (behavior->CanHandle(*event, *data)) {
            auto handled = behavior->Handle(event, data);
            co_return co_await handled;
        }
    }
    co_return false;
}

// Uses the same check as the first link of the chain, so button and chain agree on ownership. The
// price plays no part here; the presenter adds that condition itself.
bool GoldenPigEntryHandler::ButtonState(const GoldenPigEvent& event, const GoldenPigChallengeEventData& data) {
    return !m_birdLocked->CanHandle(event, data);
}

}  // namespace Brask::Tezra::Events::GoldenPig
