#pragma once
// How the spending confirmation dresses the run's gem purchases: shuffling
// the deck, reloading a room, and buying a consumable (a spell pack or arena
// tickets) in the spell-select popup. Each names the icon and the texts of
// the confirmation popup; the base class shows them.

#include <string>

#include "backend/compliance/StrategyFactory.h"
#include "player/config/TuningRecords.h"

namespace Code::GUI::Popup::InGameAction::ShuffleDeck::ConfirmationStrategies {

class ShuffleDeckStrategy final
    : public Brask::Tezra::Compliance::PaymentServicesAct::UI::Spending::ConfirmationStrategyBase {
public:
    std::string AssetKey() const override { return "ShuffleDeck"; }
    std::string ButtonTextKey() const override { return "Shuffle-Deck-Popup-Shuffle-Button-Text"; }
    std::string DescriptionTextKey() const override { return "Shuffle-Deck-Popup-Message"; }
};

}  // namespace Code::GUI::Popup::InGameAction::ShuffleDeck::ConfirmationStrategies

namespace Code::GUI::Popup::InGameAction::ReloadRoom::ConfirmationStrategies {

class ReloadRoomStrategy final
    : public Brask::Tezra::Compliance::PaymentServicesAct::UI::Spending::ConfirmationStrategyBase {
public:
    std::string AssetKey() const override { return "RestartRoom"; }
    std::string ButtonTextKey() const override { return "Restart-Room-Button"; }
    std::string DescriptionTextKey() const override { return "Arena-Match-Restart-Confirmation-Message"; }
};

}  // namespace Code::GUI::Popup::InGameAction::ReloadRoom::ConfirmationStrategies

namespace Code::GUI::Popup::SpellSelect::ConfirmationStrategies {

// The pack's icon and name by the item's exact (case-sensitive) name; any other item is arena
// tickets, whose icon follows the bundle id (0 small, 1 medium, 2 big, other ids none).
class ConsumableShopItemStrategy final
    : public Brask::Tezra::Compliance::PaymentServicesAct::UI::Spending::ConfirmationStrategyBase {
public:
    // Gives itself a new localisation adapter.
    explicit ConsumableShopItemStrategy(Brask::Tezra::Configuration::ConsumableShopItemData data);

    std::string AssetKey() const override;
    std::string ButtonTextKey() const override { return "Button-Buy"; }
    std::string DescriptionTextKey() const override;

private:
    Brask::Tezra::Configuration::ConsumableShopItemData m_data;
};

}  // namespace Code::GUI::Popup::SpellSelect::ConfirmationStrategies
