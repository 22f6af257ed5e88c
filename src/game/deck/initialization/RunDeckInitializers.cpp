/*
 * Turns the chosen birds and spells into a dealt deck for the current run, in stages that each
 * rely on the one before. The outermost initializer may add one more spell to the selection, then
 * hands over to the basic initializer, which builds the draw and discard piles and starts the
 * run's dealer with them. Only then can the finalizer and the rule-breaking pass reorder the draw
 * pile, since both work on cards the dealer already holds. Later moves to the top land above
 * earlier ones, so the order of these steps decides the opening hand. The stages share the run's
 * dealer, looked up afresh through the current-run provider.
 */
#include "game/deck/initialization/RunDeckInitializers.h"

#include <algorithm>
#include <utility>

#include "game/deck/cards/CardProvider.h"
#include "game/deck/dealers/ICardDealer.h"
#include "game/run/IRun.h"
#include "game/run/RunConfig.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::Code::State::DeckInitialization {

namespace {

// The run keeps ownership of the dealer; the reference is for use within one set-up call and is
// not stored.
Cardgame::ICardDealer& DealerOf(Run::ICurrentRunProvider& provider) {
    Run::IRun* run = provider.GetCurrentRun();
    if (run == nullptr || run->CardDealer() == nullptr)
        throw Runtime::InvalidOperationException(
            "The deck is set up for the current run, and there is none with a dealer.");
    return *run->CardDealer();
}

}  // namespace

PickYourFlockDiscardPileFactory::PickYourFlockDiscardPileFactory(
    std::shared_ptr<GameStates::ISpellUseEvaluator> spellUseEvaluator,
    std::shared_ptr<Cards::CardProvider> cardProvider, MaxCardLevelSource maxCardLevel)
    : m_spellUseEvaluator(std::move(spellUseEvaluator)),
      m_cardProvider(std::move(cardProvider)),
      m_maxCardLevel(std::move(maxCardLevel)) {}

CardList PickYourFlockDiscardPileFactory::Create(const Run::StartRunInfo& startRunInfo,
                                                 const CardList& selectedSpells) {
    if (!m_spellUseEvaluator->CanUseSpells(startRunInfo)) return {};
    // The level source is called on every creation, so the spells get the highest card level of
    // that moment, not of construction time.
    CardList spells = m_cardProvider->GetAllUnlockedSpellCards(m_maxCardLevel());
    // Matches by identifier, not by card object: with A, B and C unlocked and B selected, A and C
    // remain. Null entries in the selection match nothing.
    std::erase_if(spells, [&](const CardPtr& spell) {
        return std::any_of(selectedSpells.begin(), selectedSpells.end(), [&](const CardPtr& selected) {
            return selected && selected->CardTemplateIdentifier() == spell->CardTemplateIdentifier();
        });
    });
    return spells;
}

BasicDeckInitializer::BasicDeckInitializer(std::shared_ptr<IDiscardPileFactory> discardPileFactory,
                                           std::shared_ptr<GameStates::ISpellLevelAssigner> spellLevelAssigner,
                                           std::shared_ptr<const Run::StartRunInfo> startRunInfo,
                                           std::shared_ptr<Run::ICurrentRunProvider> currentRunProvider,
                                           std::shared_ptr<Run::IRunCardsBroughtIntoRun> runProgress)
    : m_discardPileFactory(std::move(discardPileFactory)),
      m_spellLevelAssigner(std::move(spellLevelAssigner)),
      m_startRunInfo(std::move(startRunInfo)),
      m_currentRunProvider(std::move(currentRunProvider)),
      m_runProgress(std::move(runProgress)) {
    // Checked here because deck creation dereferences it without a test; the run progress, by
    // contrast, may be null and is then skipped.
    if (!m_startRunInfo) throw Runtime::ArgumentNullException("startRunInfo");
}

RunStateCardgameData BasicDeckInitializer::CreateRunStateCardgameData(const CardList& selectedSpellCards,
                                                                      const CardList& birdCards,
                                                                      const CardList& discardPile) {
    // Copies the lists but shares the card objects, so a later change to a card shows in the pile
    // as well.
    RunStateCardgameData data{birdCards, discardPile};
    data.DrawPile.insert(data.DrawPile.end(), selectedSpellCards.begin(), selectedSpellCards.end());
    return data;
}

void BasicDeckInitializer::CreateDeck(const CardList& birds, Run::SpellSelection& spellSelection) {
    // Must come before the front() call below, which is undefined on an empty list. This check and
    // the dealer lookup run first, so a failure of either leaves spell levels, run progress and
    // dealer untouched.
    if (m_startRunInfo->RandomizationSeeds.empty())
        throw Runtime::InvalidOperationException("The run has no randomization seed to deal its deck with.");
    Run::IRun* run = m_currentRunProvider->GetCurrentRun();
    Cardgame::ICardDealer& dealer = DealerOf(*m_currentRunProvider);

    const CardList discard = m_discardPileFactory->Create(*m_startRunInfo, spellSelection.SelectedSpells);
    // Needs the finished discard list, because both lists are levelled together, and runs before
    // the cards are recorded and dealt.
    m_spellLevelAssigner->SetSpellCardLevels(spellSelection.SelectedSpells, discard);
    if (m_runProgress) m_runProgress->SetCardsBroughtIntoRun(spellSelection.SelectedSpells, birds);
    const RunStateCardgameData pair = CreateRunStateCardgameData(spellSelection.SelectedSpells, birds, discard);
    dealer.Initialize(pair.DrawPile, pair.DiscardPile, m_startRunInfo->RandomizationSeeds.front().DeckSeed(), run);

    // The run configuration is built for this run and shared read-only; the deck set-up is its
    // one writer of the deck's part.
    if (auto config = std::dynamic_pointer_cast<const Gameplay::RunConfig>(m_startRunInfo->RunConfig)) {
        // One entry per card in the draw pile, so two copies of a card give two equal identifiers.
        // The discard pile is left out.
        std::vector<std::string> identifiers;
        for (const auto& card : pair.DrawPile) {
            if (card) identifiers.push_back(card->CardTemplateIdentifier());
        }
        // Casting const away is valid only while the configuration object itself was not created
        // const.
        std::const_pointer_cast<Gameplay::RunConfig>(config)->ApplyDeckConfig(identifiers);
    }
}

GameRunCardGameSetupFinalizer::GameRunCardGameSetupFinalizer(
    std::shared_ptr<const Run::StartRunInfo> startRunInfo,
    std::shared_ptr<Commons::Configuration::IConfigurationDataProvider<Saga::SagaMapConfiguration>> sagaMap,
    std::shared_ptr<Run::ICurrentRunProvider> currentRunProvider)
    : m_startRunInfo(std::move(startRunInfo)),
      m_sagaMap(std::move(sagaMap)),
      m_currentRunProvider(std::move(currentRunProvider)) {}

void GameRunCardGameSetupFinalizer::OnCardGameSetup(const CardList& spellsInStartingHand) {
    Cardgame::ICardDealer& dealer = DealerOf(*m_currentRunProvider);
    const Saga::SagaMapConfiguration sagaMap = m_sagaMap->GetConfiguration();
    // The map is keyed by the level number as decimal text, so level 42 looks up "42". A level
    // without an entry, or a bird missing from the draw pile, changes nothing.
    auto startBird = sagaMap.StartLevelWithBirdId.find(std::to_string(m_startRunInfo->TotalLevelNumber));
    if (startBird != sagaMap.StartLevelWithBirdId.end()) {
        if (auto card = dealer.GetDrawPileCardByName(startBird->second)) dealer.MoveCardToTopOfDrawPile(card);
    }

    if (spellsInStartingHand.empty()) return;
    // One spell gives offset 2, two give 1, three or more give 0. The cast keeps the subtraction
    // signed; unsigned, 3 - 4 would wrap to a huge number. Null entries count towards the size
    // although the loop skips them.
    const int32_t offset = std::max(0, 3 - static_cast<int32_t>(spellsInStartingHand.size()));
    for (const auto& spell : spellsInStartingHand) {
        if (!spell) continue;
        // Moves the draw pile's own card of that name, which need not be the object in the list.
        if (auto card = dealer.GetDrawPileCardByName(spell->CardTemplateIdentifier()))
            dealer.MoveCardToRandomPositionOnTopOfDrawPile(card, offset);
    }
}

BrandedSpellFactory::BrandedSpellFactory(MaxCardLevelSource maxCardLevel) : m_maxCardLevel(std::move(maxCardLevel)) {}

void BrandedSpellFactory::HandleBrandedSpellCreation() {
    // Whether the run's metadata says "brandedSpellWasGiven" or not: without branded-spell data
    // there is nothing to give, so the deck stays as it is.
    if (!TryGetBrandedSpellData()) return;
}

void BrandedSpellFactory::MakeSureBrandedSpellCardExists(const BrandedSpellData& brandData,
                                                         Cards::CardProvider& cardProvider) {
    // The card is made only to see whether the catalogue knows the identifier, and is dropped at
    // once.
    if (cardProvider.CreateCard(brandData.SpellIdentifier, m_maxCardLevel(), 0)) return;
    cardProvider.AddCustomSpellCard(brandData.SpellIdentifier, brandData.VisualTemplate, brandData.ShootableTemplate,
                                    {}, {});
}

GameRunDeckInitializer::GameRunDeckInitializer(std::shared_ptr<IRunDeckInitializer> basicDeckInitializer,
                                               std::shared_ptr<Cards::ICardProvider> cardProvider,
                                               MaxCardLevelSource maxCardLevel,
                                               std::shared_ptr<IGameRunCardGameSetupFinalizer> cardGameSetupFinalizer,
                                               std::shared_ptr<BrandedSpellFactory> brandedSpellFactory,
                                               std::shared_ptr<Level::IPigInflaterBoosterController> pigInflaterBooster,
                                               std::shared_ptr<Run::ICurrentRunProvider> currentRunProvider)
    : m_basicDeckInitializer(std::move(basicDeckInitializer)),
      m_cardProvider(std::move(cardProvider)),
      m_maxCardLevel(std::move(maxCardLevel)),
      m_cardGameSetupFinalizer(std::move(cardGameSetupFinalizer)),
      m_brandedSpellFactory(std::move(brandedSpellFactory)),
      m_pigInflaterBooster(std::move(pigInflaterBooster)),
      m_currentRunProvider(std::move(currentRunProvider)) {}

void GameRunDeckInitializer::CreateDeck(const CardList& birds, Run::SpellSelection& spellSelection) {
    if (m_pigInflaterBooster->IsPigInflaterBoosterAvailable()) {
        // Added before the basic set-up so that the spell is levelled, recorded and dealt like a
        // chosen one, and kept out of the discard pile. It goes into the caller's own selection,
        // so a second call with the same selection would add another.
        if (auto card = m_cardProvider->CreateCard("PigInflater", m_maxCardLevel(), 0))
            spellSelection.SelectedSpells.push_back(std::move(card));
    }
    m_basicDeckInitializer->CreateDeck(birds, spellSelection);
    m_cardGameSetupFinalizer->OnCardGameSetup(spellSelection.SpellsInStartingHand);
    if (m_brandedSpellFactory) m_brandedSpellFactory->HandleBrandedSpellCreation();
    // Called whether or not a card was added above, and only once the deck exists.
    m_pigInflaterBooster->ForcePigInflaterSelectionFromDeck();

    Cardgame::ICardDealer& dealer = DealerOf(*m_currentRunProvider);
    // Runs last so that these birds end above the starting bird and spells. With A and B both
    // flagged, in that order, B ends on top and A beneath it.
    for (const auto& bird : birds) {
        if (bird && bird->CardTemplate().HasRuleBreaking)
            dealer.MoveCardToTopOfDrawPile(bird->CardTemplateIdentifier());
    }
}

}  // namespace Brask::Tezra::Code::State::DeckInitialization
