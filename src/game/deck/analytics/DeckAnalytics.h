#pragma once
// What deck building reports to analytics: the deck texts ("id,p1,p2,..." per entry, joined by
// ";"), the context of the deck popup by game state, the four player-state fields that accompany
// every event, and the "deck_updated" event of the deck popup.
//
// Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "analytics/core/PlayerStateAnalyticsPlugins.h"
#include "backend/compliance/PlayerAgeAnalytics.h"
#include "bootstrap/ports/analytics/IAnalyticsLogger.h"
#include "bootstrap/ports/gamestates/GameStateMachine.h"
#include "game/deck/power/BirdPower.h"

namespace Brask::Tezra::Run {
class ICurrentRunProvider;
}

namespace Brask::Tezra::BuildYourDeck {

// Each entry's id followed, for every provider in order, by "," and its power; entries joined by ";".
class DeckAnalyticsDataConverter final {
public:
    explicit DeckAnalyticsDataConverter(std::vector<std::shared_ptr<IBirdPowerProvider>> providers = {});
    std::string Convert(const std::vector<Card>& deck) const;

private:
    std::vector<std::shared_ptr<IBirdPowerProvider>> m_providers;
};

struct DeckAnalyticsDataConverterFactory {
    // Slingshot, costume, card and pet power, without fever.
    static std::shared_ptr<DeckAnalyticsDataConverter> CreateWithBirdPowerProviders(IBirdPowerProviderFactory& factory);
    static std::shared_ptr<DeckAnalyticsDataConverter> CreateWithBirdPowerProviders();
    static std::shared_ptr<DeckAnalyticsDataConverter> CreateWithoutBirdPowerProviders();
};

class IContextProvider {
public:
    virtual ~IContextProvider() = default;
    virtual std::string Get() = 0;
};

// "Saga", "StartScreen", "Clans", "AQB", "DC", "GRX" or empty by the game state (a daily run by
// its run type). A daily run of another run type is logged and gives the empty context, so the
// popup's analytics never keep the changed deck from being saved.
class ContextProvider final : public IContextProvider {
public:
    ContextProvider(std::shared_ptr<GameStates::IGameStateMachine> gameStates,
                    std::shared_ptr<Run::ICurrentRunProvider> currentRun,
                    std::shared_ptr<Commons::Logging::IDebugLogger> logger);
    std::string Get() override;

private:
    std::shared_ptr<GameStates::IGameStateMachine> m_gameStates;
    std::shared_ptr<Run::ICurrentRunProvider> m_currentRun;
    std::shared_ptr<Commons::Logging::IDebugLogger> m_logger;
};

struct BuildYourDeckPlayerStateAnalyticsPluginFactory {
    // "current_deck", "current_deck_locked", "current_deck_excluded" and "current_deck_power" over
    // one deck repository factory; reading them never writes the saved deck (a player-state record
    // is collected for every event).
    static std::shared_ptr<Analytics::PlayerStateAnalyticsPlugin> Create(
        std::shared_ptr<DeckRepositoryFactory> decks, std::shared_ptr<DeckAnalyticsDataConverter> withPowers,
        std::shared_ptr<DeckAnalyticsDataConverter> withoutPowers, std::shared_ptr<IDeckPowerCalculator> deckPower);
    // The local player's, from the service locator's services; the deck power counts a running fever.
    static std::shared_ptr<Analytics::PlayerStateAnalyticsPlugin> Create();
};

// Logs "deck_updated" with the player-state and session fields, the previous and new deck texts,
// whether the selection changed and the context.
class DeckPopupAnalytics final {
public:
    DeckPopupAnalytics(Analytics::AnalyticsServices analytics, std::shared_ptr<DeckAnalyticsDataConverter> converter,
                       std::shared_ptr<IContextProvider> context);
    void SendDeckUpdatedEvent(const std::vector<Card>& previousDeck, const std::vector<Card>& newDeck, bool changed);

private:
    Analytics::AnalyticsServices m_analytics;
    std::shared_ptr<DeckAnalyticsDataConverter> m_converter;
    std::shared_ptr<IContextProvider> m_context;
};

struct BuildYourDeckPopupAnalyticsFactory {
    // Over the service locator's analytics service, a converter with bird powers and a new context
    // provider.
    static std::shared_ptr<DeckPopupAnalytics> CreatePopupAnalytics();
};

}  // namespace Brask::Tezra::BuildYourDeck
