#pragma once
// A section of the master configuration (key "RunConfiguration"): run-wide
// switches and the select-birds price ladder. A member the server leaves out
// keeps its built-in default.

#include <cstdint>
#include <vector>

namespace Brask::Tezra::Run {

struct RunConfiguration {
    // Read by nothing.
    std::vector<int32_t> RedrawCardAmount{3};
    std::vector<int32_t> FreeRedrawCardAmount{3};
    // The out-of-birds and end-of-run popups offer the select-birds option.
    bool EnableSelectBirdsOption = false;
    // Birds the select-birds option refills.
    int32_t SelectBirdsCardAmount = 3;
    // Gem price of the select-birds option by the number already bought in the run.
    std::vector<int32_t> SelectBirdsCostSequence{80, 160, 360, 720, 1440};
    bool UseSharedPriceLadderForSelectBirds = true;
    bool AllowLevelChains = false;
    // A saga run reuses the loaded run state when its caller asks for it.
    bool EnableReuseRunState = true;
    bool ShowLoadingToSagaRun = true;
    bool ShowLoadingBackFromSagaRun = true;
    // Low-end devices collect and unload memory around the first room.
    bool ShouldOptimizeMemory = false;
    // The run and its first room load as a task rather than a frame routine.
    bool ShouldUseOptimizedFlow = true;
    // Spells are chosen in the level instead of before the run.
    bool EnableInLevelSpellSelection = false;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("RedrawCardAmount", s.RedrawCardAmount);
        v("FreeRedrawCardAmount", s.FreeRedrawCardAmount);
        v("EnableSelectBirdsOption", s.EnableSelectBirdsOption);
        v("SelectBirdsCardAmount", s.SelectBirdsCardAmount);
        v("SelectBirdsCostSequence", s.SelectBirdsCostSequence);
        v("UseSharedPriceLadderForSelectBirds", s.UseSharedPriceLadderForSelectBirds);
        v("AllowLevelChains", s.AllowLevelChains);
        v("EnableReuseRunState", s.EnableReuseRunState);
        v("ShowLoadingToSagaRun", s.ShowLoadingToSagaRun);
        v("ShowLoadingBackFromSagaRun", s.ShowLoadingBackFromSagaRun);
        v("ShouldOptimizeMemory", s.ShouldOptimizeMemory);
        v("ShouldUseOptimizedFlow", s.ShouldUseOptimizedFlow);
        v("EnableInLevelSpellSelection", s.EnableInLevelSpellSelection);
    }
};

}  // namespace Brask::Tezra::Run
