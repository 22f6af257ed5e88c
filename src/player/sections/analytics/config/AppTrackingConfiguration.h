#pragma once
// The app-tracking prompt's section of the master configuration (key "AppTrackingConfiguration"):
// whether the in-game explanation comes first, the entry points and saga levels that may ask,
// the in-game popup's cooldown and view limit, and its text override.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "runtime/Enum.h"

namespace Brask::Tezra::Analytics {

// Where the app-tracking prompt may be asked; analytics receives the name.
enum class PopupEntryPoint : int32_t {
    AfterPushNotificationPopup = 0,
    AfterSagaLevel = 1,
    FacebookLogin = 2,
};
TEZRA_ENUM(PopupEntryPoint, AfterPushNotificationPopup, AfterSagaLevel, FacebookLogin)

struct AppTrackingConfiguration {
    bool ShowInGamePopup = false;
    std::vector<PopupEntryPoint> PopupEntryPoints;
    std::vector<int32_t> PopupSagaLevels;
    int32_t InGamePopupCooldownSeconds = 3600;
    int32_t InGamePopupMaxViewCount = 5;
    std::optional<std::string> PopupOverrideText;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("ShowInGamePopup", s.ShowInGamePopup);
        v("PopupEntryPoints", s.PopupEntryPoints);
        v("PopupSagaLevels", s.PopupSagaLevels);
        v("InGamePopupCooldownSeconds", s.InGamePopupCooldownSeconds);
        v("InGamePopupMaxViewCount", s.InGamePopupMaxViewCount);
        v("PopupOverrideText", s.PopupOverrideText);
    }
};

}  // namespace Brask::Tezra::Analytics
