/*
 * Builds a saga level's deck from a configured list of card identifiers, swapping in a fallback
 * card where the player lacks one. The factory finds the player's cards and the configuration
 * through the service locator and binds them to one level number; the deck itself is worked out
 * anew at each Get, so it follows later changes to either.
 */
#include "game/run/setup/PredefinedSagaDecks.h"

#include <string>
#include <utility>

#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::Run {

PredefinedLevelCardsDeckProvider::PredefinedLevelCardsDeckProvider(
    std::shared_ptr<Cards::IGameCardRepository> gameCardRepository,
    std::shared_ptr<PredefinedDeckConfigurationProvider> predefinedDeckConf, int32_t levelNumber)
    : m_gameCardRepository(std::move(gameCardRepository)),
      m_predefinedDeckConf(std::move(predefinedDeckConf)),
      m_levelNumber(levelNumber) {
    if (!m_gameCardRepository) throw Runtime::ArgumentNullException("gameCardRepository");
    if (!m_predefinedDeckConf) throw Runtime::ArgumentNullException("predefinedDeckConf");
}

std::optional<std::vector<std::shared_ptr<Cards::Card>>> PredefinedLevelCardsDeckProvider::Get() {
    const PredefinedSagaLevelDeckConfiguration configuration = m_predefinedDeckConf->GetConfiguration();
    std::vector<std::string> identifiers;
    // Callers are expected to ask only for levels that have a configured deck, so a miss is logged
    // as an error and returns no deck at all, which differs from an empty one.
    if (!configuration.TryGetCardsForLevel(m_levelNumber, identifiers)) {
        Engine::Debug::LogError("At this point predefined config should have cards data for level " +
                                std::to_string(m_levelNumber));
        return std::nullopt;
    }
    std::vector<std::shared_ptr<Cards::Card>> cards;
    cards.reserve(identifiers.size());
    for (const auto& identifier : identifiers) {
        auto card = m_gameCardRepository->GetCard(identifier);
        // The fallback is applied per entry and may repeat. For A, B, B with B missing and
        // fallback F, the deck is A, F, F; if F is missing too, it is just A.
        if (!card) card = m_gameCardRepository->GetCard(configuration.FallBackCard);
        if (!card) {
            Engine::Debug::LogError("[PredefinedLevelCardsDeckProvider] Level " + std::to_string(m_levelNumber) +
                                    ": the player has neither " + identifier + " nor the fallback card " +
                                    configuration.FallBackCard + "; the entry is left out.");
            continue;
        }
        cards.push_back(std::move(card));
    }
    return cards;
}

std::shared_ptr<IRunDeckProvider> PredefinedLevelCardsDeckProviderFactory::CreateRunDeckProvider(int32_t level) {
    auto player = ServiceLocator<Player::IPlayerController>::Service();
    // The cast gives null when the player's repository is of another kind, so that case ends in
    // the same exception as a missing player controller.
    auto cards = player ? std::dynamic_pointer_cast<Cards::IGameCardRepository>(player->CardRepository()) : nullptr;
    if (!cards) throw Runtime::InvalidOperationException("The player's card repository is not available.");
    auto configuration = ServiceLocator<PredefinedDeckConfigurationProvider>::Service();
    if (!configuration) {
        throw Runtime::InvalidOperationException("The predefined saga deck configuration is not available.");
    }
    return std::make_shared<PredefinedLevelCardsDeckProvider>(std::move(cards), std::move(configuration), level);
}

}  // namespace Brask::Tezra::Run
