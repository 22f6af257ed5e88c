// A jetpack run's configuration text from an event's server configuration: reading either
// succeeds or raises FormatException, a refused text leaves the settings as they were, and read
// curves keep their keys in time order at finite, distinct times, offsets one entry per index.

#include <cmath>
#include <string>
#include <string_view>

#include "Fail.h"
#include "FuzzInput.h"
#include "QuietLog.h"
#include "pet/jetpack/JetpackRunConfiguration.h"
#include "runtime/Exception.h"

namespace Jetpack = Brask::Tezra::Pet::Jetpack;

namespace {

// Both tests run on every key, the finite one first, so a NaN time is reported as not finite
// before the order is looked at. The order is tested as not less than, so two keys at the same
// time fail as well as a step back: times 0, 1, 1 fail at i = 2.
void JetpackRunConfigurationCheckCurve(const Engine::AnimationCurve& curve, const std::string& text) {
    const auto& keys = curve.Keys();
    for (size_t i = 0; i < keys.size(); ++i) {
        if (!std::isfinite(keys[i].time)) Fuzz::Fail("a curve key at a time that is not finite", text);
        if (i > 0 && !(keys[i - 1].time < keys[i].time)) Fuzz::Fail("curve keys out of time order", text);
    }
}

void JetpackRunConfigurationCheckOffsets(const Jetpack::PositionOverrideOffsetsDictionary& offsets,
                                         const std::string& text) {
    // Every pair is compared, because equal indexes need not be neighbours: indexes 3, 5, 3 fail
    // at i = 0, j = 2. An empty or single-entry list passes.
    for (size_t i = 0; i < offsets.entries.size(); ++i)
        for (size_t j = i + 1; j < offsets.entries.size(); ++j)
            if (offsets.entries[i].first == offsets.entries[j].first) Fuzz::Fail("an offset index twice", text);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::SilenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Input input(data, size);
    const std::string text(input.Rest());
    Jetpack::JetpackRunConfiguration config;
    // A marker set before the read, so that a refused text which had already stored its own theme
    // shows in the check below.
    config.Theme = "Before";
    try {
        config.OverwriteFromJson(text);
    } catch (const Runtime::FormatException&) {
        // Theme is held against the marker and the other settings against a fresh object, since
        // nothing else was set before the read. Only FormatException counts as a refusal; another
        // exception leaves the function and ends the run.
        const Jetpack::JetpackRunConfiguration defaults;
        if (config.Theme != "Before" || config.RandomSeed != defaults.RandomSeed ||
            config.StartOffset != defaults.StartOffset || !config.PickupOverrideOffsets.entries.empty() ||
            !(config.AccelerationCurve == defaults.AccelerationCurve))
            Fuzz::Fail("a refused text changed the settings", text);
        return 0;
    }
    for (const auto* curve : {&config.DifficulityRampUpCurve, &config.DifficulityLoopCurve, &config.AccelerationCurve,
                              &config.GapVarianceDistributionCurve})
        JetpackRunConfigurationCheckCurve(*curve, text);
    for (const auto* offsets :
         {&config.TopObstacleOverrideOffsets, &config.BottomObstacleOverrideOffsets, &config.PickupOverrideOffsets})
        JetpackRunConfigurationCheckOffsets(*offsets, text);
    return 0;
}
