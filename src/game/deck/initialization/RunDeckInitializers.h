#pragma once
// The deck set-up of a run start: the chosen birds and the spell selection become the dealer's
// draw and discard piles, the dealer is seeded with the deck seed of the run's first seed, and the
// top of the draw pile is arranged so that the first hand holds the level's starting bird, the
// starting spells and the rule-breaking birds (the last of those on top).

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "bootstrap/ports/run/RunServices.h"
#include "game/deck/initialization/DeckSetupPorts.h"
#include "game/orchestration/runs/RunStrategies.h"
#include "player/sections/game/deck/ICardProvider.h"
#include "player/sections/saga/config/SagaMapConfiguration.h"

namespace Brask::Tezra::Cards {
class CardProvider;
}

namespace Brask::Tezra::Code::State::DeckInitialization {

using CardPtr = std::shared_ptr<Cards::Card>;
using CardList = std::vector<CardPtr>;
// The player's highest card level.
using MaxCardLevelSource = std::function<int32_t()>;

// The piles a dealer starts with.
using RunStateCardgameData = GameStates::RunStateCardgameData;

class IRunDeckInitializer : public GameStates::IRunDeckInitializer {
public:
    virtual void CreateDeck(const CardList& birds, Run::SpellSelection& spellSelection) = 0;
};

class IDiscardPileFactory {
public:
    virtual ~IDiscardPileFactory() = default;
    virtual CardList Create(const Run::StartRunInfo& startRunInfo, const CardList& selectedSpells) = 0;
};

class IGameRunCardGameSetupFinalizer {
public:
    virtual ~IGameRunCardGameSetupFinalizer() = default;
    virtual void OnCardGameSetup(const CardList& spellsInStartingHand) = 0;
};

class DefaultDiscardPileFactory final : public IDiscardPileFactory {
public:
    CardList Create(const Run::StartRunInfo&, const CardList&) override { return {}; }
};

// The unlocked spells at the highest card level that the player did not bring (exact identifiers),
// when the run may use spells; else none.
class PickYourFlockDiscardPileFactory final : public IDiscardPileFactory {
public:
    PickYourFlockDiscardPileFactory(std::shared_ptr<GameStates::ISpellUseEvaluator> spellUseEvaluator,
                                    std::shared_ptr<Cards::CardProvider> cardProvider, MaxCardLevelSource maxCardLevel);
    CardList Create(const Run::StartRunInfo& startRunInfo, const CardList& selectedSpells) override;

private:
    std::shared_ptr<GameStates::ISpellUseEvaluator> m_spellUseEvaluator;
    std::shared_ptr<Cards::CardProvider> m_cardProvider;
    MaxCardLevelSource m_maxCardLevel;
};

class BasicDeckInitializer final : public IRunDeckInitializer {
public:
    BasicDeckInitializer(std::shared_ptr<IDiscardPileFactory> discardPileFactory,
                         std::shared_ptr<GameStates::ISpellLevelAssigner> spellLevelAssigner,
                         std::shared_ptr<const Run::StartRunInfo> startRunInfo,
                         std::shared_ptr<Run::ICurrentRunProvider> currentRunProvider,
                         std::shared_ptr<Run::IRunCardsBroughtIntoRun> runProgress);

    // InvalidOperationException when the start information has no seed or there is no run with a
    // dealer.
    void CreateDeck(const CardList& birds, Run::SpellSelection& spellSelection) override;

    // Draw list: the birds, then the selected spells.
    static RunStateCardgameData CreateRunStateCardgameData(const CardList& selectedSpellCards,
                                                           const CardList& birdCards, const CardList& discardPile);

private:
    std::shared_ptr<IDiscardPileFactory> m_discardPileFactory;
    std::shared_ptr<GameStates::ISpellLevelAssigner> m_spellLevelAssigner;
    std::shared_ptr<const Run::StartRunInfo> m_startRunInfo;
    std::shared_ptr<Run::ICurrentRunProvider> m_currentRunProvider;
    std::shared_ptr<Run::IRunCardsBroughtIntoRun> m_runProgress;
};

// Moves the level's starting bird (SagaMapConfiguration.StartLevelWithBirdId by total level
// number) to the top, then each starting spell within the top max(0, 3 - n) + 1 cards.
class GameRunCardGameSetupFinalizer final : public IGameRunCardGameSetupFinalizer {
public:
    GameRunCardGameSetupFinalizer(
        std::shared_ptr<const Run::StartRunInfo> startRunInfo,
        std::shared_ptr<Commons::Configuration::IConfigurationDataProvider<Saga::SagaMapConfiguration>> sagaMap,
        std::shared_ptr<Run::ICurrentRunProvider> currentRunProvider);
    void OnCardGameSetup(const CardList& spellsInStartingHand) override;

private:
    std::shared_ptr<const Run::StartRunInfo> m_startRunInfo;
    std::shared_ptr<Commons::Configuration::IConfigurationDataProvider<Saga::SagaMapConfiguration>> m_sagaMap;
    std::shared_ptr<Run::ICurrentRunProvider> m_currentRunProvider;
};

class EmptyGameRunCardGameSetupFinalizer final : public IGameRunCardGameSetupFinalizer {
public:
    void OnCardGameSetup(const CardList&) override {}
};

// What a brand's spell needs in the catalogue.
struct BrandedSpellData {
    std::string SpellIdentifier;
    std::string VisualTemplate;
    std::string ShootableTemplate;
};

// No branded-spell data exists in this client, so the set-up step changes nothing.
class BrandedSpellFactory {
public:
    explicit BrandedSpellFactory(MaxCardLevelSource maxCardLevel);

    void HandleBrandedSpellCreation();
    std::optional<BrandedSpellData> TryGetBrandedSpellData() const { return std::nullopt; }
    // Adds the brand's spell to the catalogue when no card of it can be made yet.
    void MakeSureBrandedSpellCardExists(const BrandedSpellData& brandData, Cards::CardProvider& cardProvider);

private:
    MaxCardLevelSource m_maxCardLevel;
};

class GameRunDeckInitializer final : public IRunDeckInitializer {
public:
    GameRunDeckInitializer(std::shared_ptr<IRunDeckInitializer> basicDeckInitializer,
                           std::shared_ptr<Cards::ICardProvider> cardProvider, MaxCardLevelSource maxCardLevel,
                           std::shared_ptr<IGameRunCardGameSetupFinalizer> cardGameSetupFinalizer,
                           std::shared_ptr<BrandedSpellFactory> brandedSpellFactory,
                           std::shared_ptr<Level::IPigInflaterBoosterController> pigInflaterBooster,
                           std::shared_ptr<Run::ICurrentRunProvider> currentRunProvider);

    void CreateDeck(const CardList& birds, Run::SpellSelection& spellSelection) override;

private:
    std::shared_ptr<IRunDeckInitializer> m_basicDeckInitializer;
    std::shared_ptr<Cards::ICardProvider> m_cardProvider;
    MaxCardLevelSource m_maxCardLevel;
    std::shared_ptr<IGameRunCardGameSetupFinalizer> m_cardGameSetupFinalizer;
    std::shared_ptr<BrandedSpellFactory> m_brandedSpellFactory;
    std::shared_ptr<Level::IPigInflaterBoosterController> m_pigInflaterBooster;
    std::shared_ptr<Run::ICurrentRunProvider> m_currentRunProvider;
};

}  // namespace Brask::Tezra::Code::State::DeckInitialization
