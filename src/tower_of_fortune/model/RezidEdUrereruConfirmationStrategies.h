#pragma once
// The tower's gem-spending confirmations: a gem continue after a pig or a paid repick, and a tower
// entry bought with gems. Made with the compliance strategy factory, which gives each its own
// localisation.

#include <string>

#include "backend/compliance/StrategyFactory.h"

namespace Brask::Tezra::RezidEdUrereru::UI {

class BuyPigStrategy final : public Compliance::PaymentServicesAct::UI::Spending::ConfirmationStrategyBase {
public:
    std::string AssetKey() const override { return "CardBack"; }
    std::string ButtonTextKey() const override { return "Out-Of-Birds-Popup-Play-On-Button"; }
    std::string DescriptionTextKey() const override { return "Gacha-Card-Pick-Message"; }
};

class PlayConfirmationStrategy final : public Compliance::PaymentServicesAct::UI::Spending::ConfirmationStrategyBase {
public:
    std::string AssetKey() const override { return "RezidEdUrereru"; }
    std::string ButtonTextKey() const override { return "Button-Play"; }
    std::string DescriptionTextKey() const override { return "RezidEdUrereru-Play-Confirmation-Message"; }
};

}  // namespace Brask::Tezra::RezidEdUrereru::UI
