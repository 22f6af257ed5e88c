/*
 * Drives the haptics player, the accumulator and the destruction controller against a device that
 * only records what it is told to play. The fixture shares one device and one configuration object
 * with the player, so a test can flip a switch after construction and see the effect on the next
 * call. The player's own on/off setting is stored in PlayerPrefs, which outlives a fixture, so the
 * key is deleted around each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "bootstrap/haptics/DestructibleHapticsController.h"
#include "bootstrap/haptics/HapticsPlayer.h"
#include "bootstrap/testing/FakeConfigurationDataProvider.h"
#include "engine/PlayerPrefs.h"

namespace {

using namespace Brask::Tezra::Frameworks::Haptics;

// Calls are appended to lists, so tests can check their number and order as well as their values.
class RecordingDevice final : public IHapticsDevice {
public:
    bool IsVersionSupported() override { return supported; }
    void SetHapticsActive(bool value) override { active.push_back(value); }
    void PlayPreset(HapticsPreset preset) override { presets.push_back(preset); }
    void PlayEmphasis(float amplitude, float frequency) override { emphases.emplace_back(amplitude, frequency); }

    bool supported = true;
    std::vector<bool> active;
    std::vector<HapticsPreset> presets;
    std::vector<std::pair<float, float>> emphases;
};

using Brask::Tezra::Commons::Configuration::Testing::FakeConfigurationDataProvider;

class HapticsTests : public ::testing::Test {
protected:
    // Members are initialized before this body runs, so the player already exists when the key is
    // deleted. The delete in the destructor is what leaves nothing stored for the next test.
    HapticsTests() { Engine::PlayerPrefs::DeleteKey(HapticsStatePrefs::HAPTICS_STATE_KEY); }
    ~HapticsTests() override { Engine::PlayerPrefs::DeleteKey(HapticsStatePrefs::HAPTICS_STATE_KEY); }

    void AllowEverything() {
        configuration->value.IsEnabled = true;
        configuration->value.IsDestructionEnabled = true;
    }

    // The device and the configuration must stay declared above the player, whose initializer
    // copies both pointers.
    std::shared_ptr<RecordingDevice> device = std::make_shared<RecordingDevice>();
    std::shared_ptr<FakeConfigurationDataProvider<HapticsConfiguration>> configuration =
        std::make_shared<FakeConfigurationDataProvider<HapticsConfiguration>>();
    std::shared_ptr<HapticsPlayer> player =
        std::make_shared<HapticsPlayer>(std::make_shared<HapticsStatePrefs>(), configuration, device);
};

TEST_F(HapticsTests, ToggleStoresTheSettingAndPlaysMediumOnlyWhenTurningOn) {
    AllowEverything();
    EXPECT_TRUE(player->IsEnabled()) << "on while nothing is stored";

    EXPECT_FALSE(player->ToggleHaptics());
    // The fallback of -1 tells a stored 0 from a key that was not written.
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(HapticsStatePrefs::HAPTICS_STATE_KEY, -1), 0);
    EXPECT_TRUE(device->presets.empty());

    EXPECT_TRUE(player->ToggleHaptics());
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(HapticsStatePrefs::HAPTICS_STATE_KEY, -1), 1);
    EXPECT_EQ(device->presets, std::vector<HapticsPreset>{HapticsPreset::MediumImpact});
    // The device is told of both changes, although only the second one plays a preset.
    EXPECT_EQ(device->active, (std::vector<bool>{false, true}));
}

TEST_F(HapticsTests, EachSwitchAloneStopsEveryPulse) {
    struct Case {
        const char* name;
        bool configured, supported, playerSetting;
    };
    // Each case turns off exactly one of the three switches and leaves the other two on, so a
    // pulse that gets through points to the switch that was ignored.
    for (const Case& c :
         {Case{"default configuration", false, true, true}, Case{"unsupported device", true, false, true},
          Case{"player turned it off", true, true, false}}) {
        SCOPED_TRACE(c.name);
        configuration->value.IsEnabled = c.configured;
        device->supported = c.supported;
        player->SetIsEnabled(c.playerSetting);
        // Cleared after the setting is applied, so that only the two pulses below are counted.
        device->presets.clear();
        device->emphases.clear();
        player->TriggerHapticPulse(HapticsPattern::Heavy);
        player->TriggerHapticPulse(0.5f, 0.5f);
        EXPECT_TRUE(device->presets.empty());
        EXPECT_TRUE(device->emphases.empty());
    }
}

TEST_F(HapticsTests, PatternsMapToTheirPresetsAndNonePlaysNothing) {
    AllowEverything();
    player->TriggerHapticPulse(HapticsPattern::None);
    player->TriggerHapticPulse(HapticsPattern::Light);
    player->TriggerHapticPulse(HapticsPattern::Heavy);
    // Two different values, so that swapping amplitude and frequency would show.
    player->TriggerHapticPulse(0.25f, 0.75f);
    EXPECT_EQ(device->presets, (std::vector<HapticsPreset>{HapticsPreset::LightImpact, HapticsPreset::HeavyImpact}));
    EXPECT_EQ(device->emphases, (std::vector<std::pair<float, float>>{{0.25f, 0.75f}}));
}

TEST_F(HapticsTests, TenDestructionsInOneFrameGiveOneLightPulseAtTheTenth) {
    AllowEverything();
    DestructibleHapticsController controller(player, configuration);
    // Each destruction adds 3, and the sums quoted below are those after calls 2, 4, 6 and 8. Call
    // 9 brings 27, above the limit of 25, yet nothing plays until call 10 makes it 30: the sum is
    // checked on every second call.
    for (int i = 1; i <= 9; ++i) controller.AddDestruction();
    EXPECT_TRUE(device->presets.empty()) << "forces 6, 12, 18 and 24 stay under every limit";
    controller.AddDestruction();
    EXPECT_EQ(device->presets, std::vector<HapticsPreset>{HapticsPreset::LightImpact});
    EXPECT_FLOAT_EQ(DestructibleHapticsController::Accumulator()->AccumulatedForce(), 30.0f) << "checks never clear";
}

TEST_F(HapticsTests, AccumulatorNeedsToExceedALimit) {
    AllowEverything();
    struct Case {
        float force;
        std::vector<HapticsPreset> played;
    };
    // Limits are exclusive: 25 plays nothing and 25.5 plays light, while exactly 50 is still
    // light. Passing true to ProcessPulse empties the sum even when nothing was played, as the
    // case of 25 shows.
    for (const Case& c : {Case{25.0f, {}}, Case{25.5f, {HapticsPreset::LightImpact}},
                          Case{50.0f, {HapticsPreset::LightImpact}}, Case{100.5f, {HapticsPreset::HeavyImpact}}}) {
        SCOPED_TRACE(c.force);
        device->presets.clear();
        HapticsAccumulator accumulator(player);
        accumulator.Add(c.force);
        accumulator.ProcessPulse(true);
        EXPECT_EQ(device->presets, c.played);
        EXPECT_EQ(accumulator.AccumulatedForce(), 0.0f);
    }
    HapticsAccumulator accumulator(player);
    accumulator.Add(2.0f);
    // Taking 5 from 2 stops at 0 instead of leaving -3.
    accumulator.RemoveFromAccumulator(5.0f);
    EXPECT_EQ(accumulator.AccumulatedForce(), 0.0f);
}

TEST_F(HapticsTests, ForceDecaysWithFrameTimeAndNeverGoesBelowZero) {
    AllowEverything();
    DestructibleHapticsController controller(player, configuration);
    // The accumulator is reached through a static accessor and is the same one the controller
    // works on, so force added here is decayed by its Update.
    auto& accumulator = *DestructibleHapticsController::Accumulator();
    accumulator.Add(10.0f);
    controller.Update(0.5f);
    // Half a second takes 4.1 off 10, while the two seconds below would take 9.676, so the loss is
    // not a fixed amount per second.
    EXPECT_NEAR(accumulator.AccumulatedForce(), 5.9f, 1e-5f);
    controller.Update(2.0f);
    EXPECT_EQ(accumulator.AccumulatedForce(), 0.0f) << "5.9 - 9.676 is below 0";

    configuration->value.IsDestructionEnabled = false;
    // The sum was 0, so the final 10 comes from this call alone: adding straight to the
    // accumulator ignores the switch, which is applied in the controller's Update and
    // AddDestruction.
    accumulator.Add(10.0f);
    controller.Update(2.0f);
    controller.AddDestruction();
    EXPECT_EQ(accumulator.AccumulatedForce(), 10.0f) << "destruction haptics off: no decay, no force added";
}

}  // namespace
