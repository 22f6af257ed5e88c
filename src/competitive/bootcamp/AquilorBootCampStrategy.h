#pragma once
// How the spending confirmation dresses a bootcamp play paid with gems: its icon and texts; the
// base class shows them and runs the purchase.

#include <string>

#include "backend/compliance/StrategyFactory.h"

namespace Brask::Tezra::ScoreTournament::ConfirmationStrategies {

class AquilorBootCampStrategy final : public Compliance::PaymentServicesAct::UI::Spending::ConfirmationStrategyBase {
public:
    std::string AssetKey() const override { return "AquilorBootcamp"; }
    std::string ButtonTextKey() const override { return "Clan-Event-Play-Again"; }
    std::string DescriptionTextKey() const override { return "AQBC-PlayForGems-Confirmation-Message"; }
};

}  // namespace Brask::Tezra::ScoreTournament::ConfirmationStrategies
