#pragma once
// A section of the master configuration (key "OutOfBirdsConfiguration"): the out-of-birds offer's
// bundle count and popup layout (its switches are OutOfBirdsConfigurationExtension's, in
// game/screens/out_of_birds/ContinueCost.h). Keys it does not declare are ignored.

#include <cstdint>
#include <string>

namespace Brask::Tezra::RunScreens {

struct OutOfBirdsConfiguration {
    // The number of gem bundles the out-of-birds popup offers.
    int32_t BundleAmount = 1;
    // The layout of the out-of-birds and quit-level confirmation popups: "Default", "ABTest_V1" or
    // "ABTest_V2".
    std::string PopupVersion = "Default";

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("BundleAmount", s.BundleAmount);
        v("PopupVersion", s.PopupVersion);
    }
};

}  // namespace Brask::Tezra::RunScreens
