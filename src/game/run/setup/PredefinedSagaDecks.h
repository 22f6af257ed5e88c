#pragma once
// The deck of a saga level whose cards the master configuration fixes card by card, at the
// player's own card levels.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "bootstrap/ports/run/RunServices.h"
#include "player/sections/flock/cards/GameCardRepository.h"
#include "player/sections/game/run/config/PredefinedSagaLevelDeckConfiguration.h"

namespace Brask::Tezra::Run {

using PredefinedDeckConfigurationProvider =
    Commons::Configuration::IConfigurationDataProvider<PredefinedSagaLevelDeckConfiguration>;

class PredefinedLevelCardsDeckProvider final : public IRunDeckProvider {
public:
    PredefinedLevelCardsDeckProvider(std::shared_ptr<Cards::IGameCardRepository> gameCardRepository,
                                     std::shared_ptr<PredefinedDeckConfigurationProvider> predefinedDeckConf,
                                     int32_t levelNumber);

    // One card per configured identifier, duplicates included: the player's card, else the player's
    // card of FallBackCard. An entry for which the player has neither is left out (logged); a level
    // without configured cards gives none (logged).
    std::optional<std::vector<std::shared_ptr<Cards::Card>>> Get() override;

private:
    std::shared_ptr<Cards::IGameCardRepository> m_gameCardRepository;
    std::shared_ptr<PredefinedDeckConfigurationProvider> m_predefinedDeckConf;
    int32_t m_levelNumber;
};

class PredefinedLevelCardsDeckProviderFactory {
public:
    // Over the player's cards (the player controller's card repository) and the configuration
    // provider of the service locator. InvalidOperationException when either is missing.
    static std::shared_ptr<IRunDeckProvider> CreateRunDeckProvider(int32_t level);
};

}  // namespace Brask::Tezra::Run
