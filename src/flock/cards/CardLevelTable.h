#pragma once
// The card progress bar's level table: where each card level begins, from the cards
// configuration's level descriptions read at every call, and the highest level the player can
// reach, from the player controller.
//
// Main thread only.

#include <memory>

#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "player/controller/PlayerController.h"
#include "player/sections/flock/config/CardsConfiguration.h"
#include "ui/ports/deck/CardVisualView.h"

namespace Brask::Tezra::Flock {

class CardLevelTable final : public ICardLevelTable {
public:
    using CardsConfigurationProvider = Commons::Configuration::IConfigurationDataProvider<CardsConfiguration>;

    CardLevelTable(std::shared_ptr<CardsConfigurationProvider> cards,
                   std::shared_ptr<Player::IMaxCardLevelProvider> maxCardLevel);
    // The Tokens of the level's description (CardsConfiguration::GetBirdLevelDesc).
    int32_t LevelStartTokens(int32_t cardLevel) override;
    int32_t GetMaxCardLevel() override;

private:
    std::shared_ptr<CardsConfigurationProvider> m_cards;
    std::shared_ptr<Player::IMaxCardLevelProvider> m_maxCardLevel;
};

}  // namespace Brask::Tezra::Flock
