#pragma once
// The master configuration's section "StartScreenConfiguration": the start screen's background bundle
// and the switch to the new home screen. A key the server leaves out keeps its default here.

#include <string>

namespace Brask::Tezra::UI {

struct StartScreenConfiguration {
    // The bundle id of the background; empty: none.
    std::string StartScreenAssetBundle;
    // Skip the bundle and use the tuning data's built-in background.
    bool UseOnlyBackgroundFromResources = false;
    // Carried in the record; nothing depends on it.
    bool ActivateEnhancedNotifications = false;
    // The start screen navigates to the second-generation home window.
    bool UseNewHomeScreen = false;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("StartScreenAssetBundle", s.StartScreenAssetBundle);
        v("UseOnlyBackgroundFromResources", s.UseOnlyBackgroundFromResources);
        v("ActivateEnhancedNotifications", s.ActivateEnhancedNotifications);
        v("UseNewHomeScreen", s.UseNewHomeScreen);
    }
};

}  // namespace Brask::Tezra::UI
