#pragma once
// The description of a branded (sponsored) spell campaign. The deck set-up
// asks the branded-spell factory for the current campaign; none is built in,
// so runs carry no branded spell unless another source provides one.

#include <map>
#include <memory>
#include <string>

#include "ui/core/SharedUITypes.h"

namespace Brask::Tezra::GameStates {

struct SpellBrandData {
    std::string spellType;
    std::string customType;
    std::string cardAsset;
    std::string slingshotAsset;
    std::string spellEffectAsset;
    // Object templates of the spell's visual and of the launched object.
    std::string spellVisualTemplate;
    std::string launchedObjectTemplate;
};

// Made empty: the spell branding, the three popups and the asset table exist
// from the start.
struct BrandedSpellData {
    std::string campaignName;
    // The texts are localisation keys.
    bool useLocalization = false;
    std::shared_ptr<SpellBrandData> spellData = std::make_shared<SpellBrandData>();
    std::shared_ptr<UI::CustomisedPopupData> eventPopup = std::make_shared<UI::CustomisedPopupData>();
    std::shared_ptr<UI::CustomisedPopupData> infoPopup = std::make_shared<UI::CustomisedPopupData>();
    // Shown after a won run.
    std::shared_ptr<UI::CustomisedPopupData> payoffPopup = std::make_shared<UI::CustomisedPopupData>();
    std::map<std::string, std::string> assets;
};

}  // namespace Brask::Tezra::GameStates
