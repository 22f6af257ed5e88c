/*
 * Supplies the asset and text keys for confirming a roll's gem spending; just the description key
 * depends on the kind of roll.
 */
#pragma once
// The texts of the gem-spending confirmation of a costume chest roll.

#include <string>

#include "backend/compliance/StrategyFactory.h"

namespace Brask::Tezra::Costumes::CostumeChest {

class CostumeChestPsaStrategy final
    : public ::Brask::Tezra::Compliance::PaymentServicesAct::UI::Spending::ConfirmationStrategyBase {
public:
    // The choice is fixed at construction, so a single roll and an x10 roll each need their own
    // strategy object.
    explicit CostumeChestPsaStrategy(bool isX10) : m_isX10(isX10) {}

    std::string AssetKey() const override { return "PremiumGacha"; }
    std::string ButtonTextKey() const override { return "Button-Buy"; }
    std::string DescriptionTextKey() const override {
        return m_isX10 ? "SG-PSA-Popup-SubHeader" : "SeasonalGacha-Chest-Tab";
    }

private:
    bool m_isX10 = false;
};

}  // namespace Brask::Tezra::Costumes::CostumeChest
