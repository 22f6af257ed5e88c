/*
 * Turns decks into compact text for analytics and sends that text along two routes. On the first,
 * the player-state plugin holds named callbacks that load decks from the repositories at the
 * moment a value is asked for. On the second, the deck popup hands over a previous and a new deck,
 * and one event is logged with both texts and a context derived from the game state. Both routes
 * share the converter, and the factories at the end of each part wire them from the service
 * locator.
 */
#include "game/deck/analytics/DeckAnalytics.h"

#include <algorithm>
#include <utility>

#include "bootstrap/commons/logging/IDebugLogger.h"
#include "commons/system/ServiceLocator.h"
#include "game/deck/buildyourdeck/BuildYourDeckRunDeck.h"
#include "game/run/IRun.h"
#include "game/run/setup/CurrentRunServices.h"
#include "runtime/Exception.h"
#include "runtime/text/Format.h"

namespace Brask::Tezra::BuildYourDeck {

namespace {
using Code::System::GameState;

// The context of a daily run; ArgumentOutOfRangeException for another run type.
std::string DailyRunContext(Run::RunType runType) {
    // A boss run shares the context of its plain counterpart: Daily and DailyBoss both give "DC",
    // DailyPro and DailyProBoss both give "GRX".
    switch (runType) {
        case Run::RunType::Daily:
        case Run::RunType::DailyBoss:
            return "DC";
        case Run::RunType::DailyPro:
        case Run::RunType::DailyProBoss:
            return "GRX";
        // Other run types leave the switch and reach the throw below, which ContextProvider::Get
        // turns into a log entry and an empty context.
        default:
            break;
    }
    throw Runtime::ArgumentOutOfRangeException(
        "runType", Runtime::Format("Unsupported run type for daily run: {0}", ToString(runType)));
}
}  // namespace

DeckAnalyticsDataConverter::DeckAnalyticsDataConverter(std::vector<std::shared_ptr<IBirdPowerProvider>> providers)
    : m_providers(std::move(providers)) {}

// The text carries no labels, so a power is known by its position alone. With two providers giving
// 10 and 5 for "A" and 7 and 0 for "B", the result is "A,10,5;B,7,0"; without providers it is
// "A;B", and an empty deck gives an empty text. Ids are written as they are, which relies on them
// being free of "," and ";".
std::string DeckAnalyticsDataConverter::Convert(const std::vector<Card>& deck) const {
    std::string text;
    for (size_t i = 0; i < deck.size(); ++i) {
        if (i > 0) text += ";";
        text += deck[i].Id;
        // A power of zero is written too, so all entries of one converter have the same number of
        // columns.
        for (const auto& provider : m_providers) text += "," + std::to_string(provider->GetPower(deck[i].Id));
    }
    return text;
}

// The order of this list is the order of the columns after the id. Reordering it, or inserting a
// provider anywhere but at the end, shifts the meaning of the columns for whoever reads the texts.
std::shared_ptr<DeckAnalyticsDataConverter> DeckAnalyticsDataConverterFactory::CreateWithBirdPowerProviders(
    IBirdPowerProviderFactory& factory) {
    return std::make_shared<DeckAnalyticsDataConverter>(std::vector<std::shared_ptr<IBirdPowerProvider>>{
        factory.CreateSlingshotPowerProvider(), factory.CreateCostumePowerProvider(), factory.CreateCardPowerProvider(),
        factory.CreateHatchlingPowerProvider()});
}

std::shared_ptr<DeckAnalyticsDataConverter> DeckAnalyticsDataConverterFactory::CreateWithBirdPowerProviders() {
    // The temporary factory lives until the end of this full expression, so the reference stays
    // valid during the call; afterwards the converter holds just the providers made by it.
    return CreateWithBirdPowerProviders(*BirdPowerProviderFactoryFactory::CreateForLocalPlayer());
}

std::shared_ptr<DeckAnalyticsDataConverter> DeckAnalyticsDataConverterFactory::CreateWithoutBirdPowerProviders() {
    // The constructor's default argument leaves the provider list empty, so Convert writes bare
    // ids.
    return std::make_shared<DeckAnalyticsDataConverter>();
}

ContextProvider::ContextProvider(std::shared_ptr<GameStates::IGameStateMachine> gameStates,
                                 std::shared_ptr<Run::ICurrentRunProvider> currentRun,
                                 std::shared_ptr<Commons::Logging::IDebugLogger> logger)
    : m_gameStates(std::move(gameStates)), m_currentRun(std::move(currentRun)), m_logger(std::move(logger)) {}

std::string ContextProvider::Get() {
    // Having no state machine, or no current state yet, gives the empty context without a log
    // entry, unlike a daily run that cannot be resolved.
    if (!m_gameStates || !m_gameStates->HasCurrentState()) return {};
    switch (m_gameStates->CurrentState()) {
        case GameState::Menu:
        case GameState::Run:
            return "Saga";
        case GameState::StartScreen:
            return "StartScreen";
        case GameState::ClanLobby:
            return "Clans";
        case GameState::DailyScoreChallengeLobby:
            return "AQB";
        case GameState::DailyRun: {
            // A missing provider is treated like a missing run.
            Run::IRun* run = m_currentRun ? m_currentRun->GetCurrentRun() : nullptr;
            try {
                // Throwing here instead of returning sends a missing run through the same catch as
                // an unsupported run type, so both are logged in one place.
                if (!run) throw Runtime::ArgumentOutOfRangeException("run", "Unsupported run type for daily run: none");
                return DailyRunContext(run->RunType());
            } catch (const Runtime::Exception& error) {
                if (m_logger) m_logger->LogError(error.Message());
                return {};
            }
        }
        default:
            return {};
    }
}

// The callbacks capture their repositories and converters by shared pointer, so these live as long
// as the plugin's providers need them. Decks are loaded when a callback runs, not while the plugin
// is built.
std::shared_ptr<Analytics::PlayerStateAnalyticsPlugin> BuildYourDeckPlayerStateAnalyticsPluginFactory::Create(
    std::shared_ptr<DeckRepositoryFactory> decks, std::shared_ptr<DeckAnalyticsDataConverter> withPowers,
    std::shared_ptr<DeckAnalyticsDataConverter> withoutPowers, std::shared_ptr<IDeckPowerCalculator> deckPower) {
    if (!decks) throw Runtime::ArgumentNullException("decks");
    auto selected = decks->CreateReadOnlySelectedDeckRepository();
    auto locked = decks->CreateLockedDeckRepository();
    auto unselected = decks->CreateUnselectedDeckRepository();
    using Provider = Analytics::PlayerStateAnalyticsDataProvider;
    return std::make_shared<Analytics::PlayerStateAnalyticsPlugin>(
        std::vector<std::shared_ptr<Analytics::IPlayerStateAnalyticsDataProvider>>{
            std::make_shared<Provider>("current_deck",
                                       [selected, withPowers] { return withPowers->Convert(selected->Load().Cards); }),
            std::make_shared<Provider>(
                "current_deck_locked",
                [locked, withoutPowers] { return withoutPowers->Convert(locked->Load().Cards); }),
            std::make_shared<Provider>("current_deck_excluded",
                                       [unselected, locked, withPowers] {
                                           // Cards that are also locked are left out, since
                                           // "current_deck_locked" reports them. With A, B and C
                                           // unselected and B locked, A and C remain, in the order
                                           // they were loaded.
                                           const std::vector<std::string> lockedIds = locked->Load().Ids();
                                           std::vector<Card> excluded;
                                           for (const Card& card : unselected->Load().Cards)
                                               if (std::find(lockedIds.begin(), lockedIds.end(), card.Id) ==
                                                   lockedIds.end())
                                                   excluded.push_back(card);
                                           return withPowers->Convert(excluded);
                                       }),
            std::make_shared<Provider>("current_deck_power",
                                       [selected, deckPower] {
                                           // Without a calculator the field is still present, with
                                           // the text "0".
                                           return std::to_string(
                                               deckPower ? deckPower->CalculatePower(selected->Load().Cards) : 0);
                                       }),
        });
}

std::shared_ptr<Analytics::PlayerStateAnalyticsPlugin> BuildYourDeckPlayerStateAnalyticsPluginFactory::Create() {
    auto powers = BirdPowerProviderFactoryFactory::CreateForLocalPlayer();
    auto decks = BuildYourDeckFactory::CreateDeckRepositoryFactory();
    // This must come before the return below, which moves decks away. A null decks yields no
    // plugin: the other Create refuses it with ArgumentNullException at the latest.
    auto deckPower = std::make_shared<DeckPowerCalculatorAdapter>(std::make_shared<TotalFlockPowerCalculator>(
        decks ? decks->CreateReadOnlySelectedDeckRepository() : nullptr, powers->CreateTotalPowerProviders(),
        ::ServiceLocator<Events::IBirdFeverMultipliers>::Service()));
    return Create(std::move(decks), DeckAnalyticsDataConverterFactory::CreateWithBirdPowerProviders(*powers),
                  DeckAnalyticsDataConverterFactory::CreateWithoutBirdPowerProviders(), std::move(deckPower));
}

DeckPopupAnalytics::DeckPopupAnalytics(Analytics::AnalyticsServices analytics,
                                       std::shared_ptr<DeckAnalyticsDataConverter> converter,
                                       std::shared_ptr<IContextProvider> context)
    : m_analytics(std::move(analytics)), m_converter(std::move(converter)), m_context(std::move(context)) {
    // The converter is the one mandatory part; a missing logger, player state, session or context
    // is handled when the event is sent.
    if (!m_converter) throw Runtime::ArgumentNullException("converter");
}

void DeckPopupAnalytics::SendDeckUpdatedEvent(const std::vector<Card>& previousDeck, const std::vector<Card>& newDeck,
                                              bool changed) {
    // Nothing can be sent without a logger, so the work of collecting the player state and
    // converting two decks is skipped.
    if (!m_analytics.Logger) return;
    Analytics::AnalyticsFields fields;
    if (m_analytics.PlayerState) m_analytics.PlayerState->SetPlayerState(fields);
    if (m_analytics.Session) m_analytics.Session->SetSessionData(fields);
    // Both texts come from the arguments, whereas the player state's own deck fields come from the
    // repositories, so the two can differ while a change is not yet saved.
    fields.Set("previous_deck", m_converter->Convert(previousDeck));
    fields.Set("new_deck", m_converter->Convert(newDeck));
    // The flag is the caller's word; the two decks are not compared here. It travels as the text
    // "True" or "False", with a capital letter.
    fields.Set("deck_modified", changed ? "True" : "False");
    fields.Set("context", m_context ? m_context->Get() : std::string());
    m_analytics.Logger->LogEvent("deck_updated", fields);
}

std::shared_ptr<DeckPopupAnalytics> BuildYourDeckPopupAnalyticsFactory::CreatePopupAnalytics() {
    // The services are looked up once, here, and kept for the object's lifetime, so they have to
    // be registered before the popup analytics is created.
    Analytics::AnalyticsServices analytics{::ServiceLocator<Analytics::IAnalyticsLogger>::Service(),
                                           ::ServiceLocator<Analytics::IPlayerStateAnalytics>::Service(),
                                           ::ServiceLocator<Analytics::ISessionAnalytics>::Service()};
    auto logger = ::ServiceLocator<Commons::Logging::IDebugLogger>::Service();
    return std::make_shared<DeckPopupAnalytics>(
        std::move(analytics), DeckAnalyticsDataConverterFactory::CreateWithBirdPowerProviders(),
        std::make_shared<ContextProvider>(::ServiceLocator<GameStates::IGameStateMachine>::Service(),
                                          ::ServiceLocator<Run::ICurrentRunProvider>::Service(), logger));
}

}  // namespace Brask::Tezra::BuildYourDeck
