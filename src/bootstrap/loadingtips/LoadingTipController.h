#pragma once
// Picks the tip that the advisor bird of the pre-level popup and the level
// lobby shows: a random one among those meant for the player's highest
// unlocked level, localised.
//
// Main thread only (the engine's random generator).

#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "bootstrap/loadingtips/LoadingTipData.h"

namespace Brask::Tezra::Frameworks::Localization {
class ILocalizationAdapter;
}

namespace Brask::Tezra::LoadingTips {

class LoadingTipController {
public:
    using Dependencies = std::tuple<std::shared_ptr<Frameworks::Localization::ILocalizationAdapter>>;

    // ArgumentNullException for a null adapter.
    explicit LoadingTipController(std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localization);

    // Keeps the list's tips, replacing those given before.
    void Init(const LoadingTipList& tips);

    // A tip is meant for a player whose highest unlocked level is L when it
    // has no limit, or when GreaterThan holds and L > LevelNummer, or when
    // LessThan holds and L < LevelNummer. InvalidOperationException when no
    // tip is meant for L.
    std::string GetLocalizedLoadingTip(int32_t lastLevelUnlocked) const;

    // The tip's text; a preformatted tip (PreformatingID 1) shows a random
    // number from 2 to 7.
    std::string FormatAndLocalizeLoadingTip(const LoadingTipData& tip) const;

private:
    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> m_localization;
    std::vector<LoadingTipData> m_loadingTips;
};

}  // namespace Brask::Tezra::LoadingTips
