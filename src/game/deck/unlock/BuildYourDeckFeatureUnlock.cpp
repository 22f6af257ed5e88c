/*
 * Listens on the event bus for card and guest bird unlocks and forwards each to a feature unlock
 * handler with a source. The tracker only reports that something was unlocked; whether there are
 * enough birds is decided by the criteria object given to the handler, which compares the current
 * bird count with the configured number. The factories at the end wire this together from the
 * service locator, and the tracker listens from its construction until Teardown or its destructor.
 */
#include "game/deck/unlock/BuildYourDeckFeatureUnlock.h"

#include <exception>
#include <utility>

#include "bootstrap/commons/logging/IDebugLogger.h"
#include "commons/system/ServiceLocator.h"
#include "player/controller/ConfigurationDataProvider.h"
#include "player/controller/PlayerController.h"
#include "runtime/Exception.h"
#include "runtime/text/Format.h"

namespace Brask::Tezra::BuildYourDeck {

using Player::FeatureUnlockSource;
using Player::Ports::Game::BirdUnlockSource;

// Maps by name instead of casting, so the two enums need not share numeric values. A new source
// needs its own case here, or it ends in the exception below.
FeatureUnlockSource GuestBirdUnlockSourceExtensions::ToFeatureUnlockSource(BirdUnlockSource source) {
    switch (source) {
        case BirdUnlockSource::SagaMap:
            return FeatureUnlockSource::SagaMap;
        case BirdUnlockSource::LegacyEvent:
            return FeatureUnlockSource::LegacyEvent;
        case BirdUnlockSource::Background:
            return FeatureUnlockSource::Background;
        case BirdUnlockSource::Arena:
            return FeatureUnlockSource::Arena;
        case BirdUnlockSource::FeatherMeter:
            return FeatureUnlockSource::FeatherMeter;
        case BirdUnlockSource::DailyChallenge:
            return FeatureUnlockSource::DailyChallenge;
        default:
            break;
    }
    // GameStart is spelled out, giving "Unable to convert GameStart to FeatureUnlockSource"; any
    // other source without a case appears as its number.
    const std::string name =
        source == BirdUnlockSource::GameStart ? std::string("GameStart") : std::to_string(static_cast<int32_t>(source));
    throw Runtime::ArgumentOutOfRangeException(
        "source", Runtime::Format("Unable to convert {0} to {1}", name, "FeatureUnlockSource"));
}

UnlockedBirdsCount::UnlockedBirdsCount(std::shared_ptr<Cards::IGameCardRepository> cards) : m_cards(std::move(cards)) {
    if (!m_cards) throw Runtime::ArgumentNullException("cards");
}

// Asks the repository on every call and caches nothing, so the count follows unlocks made since
// the last call.
int32_t UnlockedBirdsCount::Get() { return static_cast<int32_t>(m_cards->GetCards(Cards::CardTypes::AllBirds).size()); }

BuildYourDeckFeatureUnlockTracker::BuildYourDeckFeatureUnlockTracker(
    std::shared_ptr<Social::IFeatureUnlockHandler> handler, std::shared_ptr<GameStates::IEventManager> eventBus,
    std::shared_ptr<Commons::Logging::IDebugLogger> logger)
    : m_handler(std::move(handler)), m_eventBus(std::move(eventBus)), m_logger(std::move(logger)) {
    if (!m_handler) throw Runtime::ArgumentNullException("handler");
    if (!m_eventBus) throw Runtime::ArgumentNullException("eventBus");
    // The lambdas capture the handler and logger by shared_ptr and not `this`, so the bus holds no
    // pointer to the tracker, and the handler lives at least as long as its registrations.
    m_guestKey = m_eventBus->RegisterHandler<Player::Ports::Game::GuestBirdUnlockedEventArgs>(
        [handler = m_handler, logger = m_logger](const Player::Ports::Game::GuestBirdUnlockedEventArgs& e) {
            // Declared outside the try so that handler->Unlock runs after it: only a failed
            // conversion is caught and logged, while an exception from the unlock itself passes on
            // to the bus.
            FeatureUnlockSource source;
            try {
                source = GuestBirdUnlockSourceExtensions::ToFeatureUnlockSource(e.Source);
            } catch (const Runtime::Exception& error) {
                // The logger is the one optional dependency; without it an unconvertible source is
                // dropped silently.
                if (logger) logger->LogError(error.Message() + "; the guest bird unlock unlocks no feature.");
                return;
            }
            handler->Unlock(source);
        });
    m_cardKey = m_eventBus->RegisterHandler<Player::CardUnlockedEventArgs>(
        [handler = m_handler](const Player::CardUnlockedEventArgs&) { handler->Unlock(FeatureUnlockSource::SagaMap); });
    // Set last, so Teardown removes handlers only once both keys have been filled in.
    m_registered = true;
}

BuildYourDeckFeatureUnlockTracker::~BuildYourDeckFeatureUnlockTracker() { Teardown(); }

// May be called more than once; the destructor calls it again after an explicit teardown. The flag
// is cleared before the removals, so a repeated call returns at once and neither key is removed
// twice.
void BuildYourDeckFeatureUnlockTracker::Teardown() {
    if (!m_registered) return;
    m_registered = false;
    m_eventBus->RemoveHandler<Player::Ports::Game::GuestBirdUnlockedEventArgs>(m_guestKey);
    m_eventBus->RemoveHandler<Player::CardUnlockedEventArgs>(m_cardKey);
}

namespace {

// Met when the unlocked birds reach NumberOfBirdsRequired.
class BuildYourDeckFeatureUnlockCriteria final : public Social::IFeatureUnlockCriteria {
public:
    BuildYourDeckFeatureUnlockCriteria(
        std::shared_ptr<IUnlockedBirdsCount> count,
        std::shared_ptr<BuildYourDeckFeatureUnlockHandlerFactory::ConfigurationProvider> configuration)
        : m_count(std::move(count)), m_configuration(std::move(configuration)) {}
    // Both numbers are read afresh on each call, so a changed configuration or a new bird counts
    // at the next check. Without a provider the requirement is the default in
    // BuildYourDeckConfiguration. The comparison is inclusive: if 8 birds are required, 7 do not
    // meet it and 8 do.
    bool IsMet() override {
        const int32_t required = m_configuration ? m_configuration->GetConfiguration().NumberOfBirdsRequired
                                                 : Flock::BuildYourDeckConfiguration{}.NumberOfBirdsRequired;
        return m_count->Get() >= required;
    }

private:
    std::shared_ptr<IUnlockedBirdsCount> m_count;
    std::shared_ptr<BuildYourDeckFeatureUnlockHandlerFactory::ConfigurationProvider> m_configuration;
};

}  // namespace

// `count` is checked here because IsMet dereferences it later, far from the caller that left it
// out. `configuration` may be null, which IsMet handles with the default requirement.
std::shared_ptr<Social::IFeatureUnlockHandler> BuildYourDeckFeatureUnlockHandlerFactory::Create(
    std::shared_ptr<IUnlockedBirdsCount> count, std::shared_ptr<ConfigurationProvider> configuration,
    std::shared_ptr<Saga::IFeatureUnlockData> data, Social::IFeatureUnlockHandlerFactory& handlers) {
    if (!count) throw Runtime::ArgumentNullException("count");
    return handlers.Create(
        FeatureUnlock::FeatureUnlock::BuildYourDeck,
        std::make_shared<BuildYourDeckFeatureUnlockCriteria>(std::move(count), std::move(configuration)),
        std::move(data));
}

// The player controller and the handler factory are required and throw when missing. Game data is
// optional: without it the configuration provider is null and the criteria use the default number
// of birds.
std::shared_ptr<Social::IFeatureUnlockHandler> BuildYourDeckFeatureUnlockHandlerFactory::Create() {
    auto player = ::ServiceLocator<Player::PlayerController>::Service();
    if (!player) throw Runtime::InvalidOperationException("The player controller is not available.");
    auto handlers = ::ServiceLocator<Social::IFeatureUnlockHandlerFactory>::Service();
    if (!handlers) throw Runtime::InvalidOperationException("The feature-unlock handlers are not available.");
    auto gameData = ::ServiceLocator<Player::IGameDataProvider>::Service();
    auto configuration =
        gameData ? std::make_shared<Player::ConfigurationDataProvider<Flock::BuildYourDeckConfiguration>>(gameData)
                 : nullptr;
    // The player controller doubles as the card repository that the birds are counted from.
    return Create(std::make_shared<UnlockedBirdsCount>(player), std::move(configuration),
                  ::ServiceLocator<Saga::IFeatureUnlockData>::Service(), *handlers);
}

// The tracker is already listening when this returns, and the caller has to keep the pointer:
// releasing the last reference runs the destructor, which unregisters both handlers. The logger
// may be null, but a missing bus throws before the handler is created.
std::shared_ptr<IBuildYourDeckFeatureUnlockTracker> BuildYourDeckFeatureUnlockTrackerFactory::Create() {
    auto bus = ::ServiceLocator<GameStates::IEventManager>::Service();
    if (!bus) throw Runtime::InvalidOperationException("The event bus is not available.");
    return std::make_shared<BuildYourDeckFeatureUnlockTracker>(
        BuildYourDeckFeatureUnlockHandlerFactory::Create(), bus,
        ::ServiceLocator<Commons::Logging::IDebugLogger>::Service());
}

}  // namespace Brask::Tezra::BuildYourDeck
