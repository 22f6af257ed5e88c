#pragma once
// A section of the master configuration (key "SagaControllerConfiguration"): the switches of the
// saga map's controller. Every switch is off unless the configuration sets it.

namespace Brask::Tezra::StartScreen {

struct SagaControllerConfiguration {
    // On entering the map, re-apply the store's product filter once billing is initialised.
    bool ShouldInitializePaymentController = false;
    // On low-memory devices drop the cached world map template after each build, and unload
    // unreferenced assets while entering.
    bool ShouldOptimizeMemory = false;
    // Read by nothing.
    bool ShouldResetDailyQuests = false;
    // Allows the splash animation on the first entry after the application starts.
    bool ShouldRunFirstTimeAnimations = false;
    // The world map launcher shows the loading screen before it changes to the map.
    bool ShouldShowLoadingScreen = false;
    // Allows the cloud sync on entering the map.
    bool ShouldSyncWithCloud = false;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("ShouldInitializePaymentController", s.ShouldInitializePaymentController);
        v("ShouldOptimizeMemory", s.ShouldOptimizeMemory);
        v("ShouldResetDailyQuests", s.ShouldResetDailyQuests);
        v("ShouldRunFirstTimeAnimations", s.ShouldRunFirstTimeAnimations);
        v("ShouldShowLoadingScreen", s.ShouldShowLoadingScreen);
        v("ShouldSyncWithCloud", s.ShouldSyncWithCloud);
    }
};

}  // namespace Brask::Tezra::StartScreen
