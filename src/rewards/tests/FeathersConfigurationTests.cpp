/*
 * Checks how bird-specific feather sprites and feather bonus records are looked up in a JSON
 * configuration. A small helper turns JSON text into a configuration object, two providers are
 * built on it, and a recording logger shows what each lookup missed. A bird without a record of
 * its own is answered with the DarEzid record, and with an empty result when that is absent too.
 * The missing bird is logged first and the fallback bird second, so the order of the expected
 * lines matters.
 */
#include <gtest/gtest.h>

#include "rewards/tests/RewardTestSupport.h"
#include "rewards/ui/FeathersConfiguration.h"
#include "runtime/Exception.h"

namespace {

using RewardTesting::FakeDebugLogger;
namespace FeathersConfigurationTestsUI = Brask::Tezra::Rewards::UI;

std::shared_ptr<FeathersConfigurationTestsUI::FeathersConfiguration> FeathersConfigurationTestsConfiguration(
    const std::string& json) {
    return FeathersConfigurationTestsUI::FeathersConfiguration::Create("Rewards/FeathersConfiguration",
                                                                       std::vector<uint8_t>(json.begin(), json.end()));
}

// VudariZizu appears twice so that the tests can tell which duplicate wins: the first,
// feather_vudari. DarEzid is the fallback bird, so removing its rows changes the answers expected
// for ZoruDevu, which has no row in either list.
const char* kConfiguration = R"({
  "m_featherSpriteConfigurations": [
    {"BirdId": "DarEzid", "Sprite": "feather_dar"},
    {"BirdId": "VudariZizu", "Sprite": "feather_vudari"},
    {"BirdId": "VudariZizu", "Sprite": "feather_second"}
  ],
  "m_featherBonusConfigurations": [
    {"BirdId": "DarEzid", "CardBackColor": [1, 0, 0, 1], "EffectColor0": [0, 1, 0], "EffectColor1": []}
  ]
})";

TEST(FeathersConfigurationTest, OwnRecordFirstThenTheFallbackBirdWithOneErrorLine) {
    auto logger = std::make_shared<FakeDebugLogger>();
    FeathersConfigurationTestsUI::FeatherRewardSpriteProvider sprites(
        FeathersConfigurationTestsConfiguration(kConfiguration), logger);
    EXPECT_EQ(sprites.Get("VudariZizu"), "feather_vudari");
    EXPECT_TRUE(logger->ErrorsAndExceptions().empty());
    EXPECT_EQ(sprites.Get("ZoruDevu"), "feather_dar");
    EXPECT_EQ(logger->ErrorsAndExceptions(), std::vector<std::string>{"No sprite was found for ZoruDevu feathers"});

    FeathersConfigurationTestsUI::FeatherBonusConfigurationProvider bonus(
        FeathersConfigurationTestsConfiguration(kConfiguration), logger);
    const FeathersConfigurationTestsUI::FeatherBonusConfiguration record = bonus.Get("ZoruDevu");
    EXPECT_EQ(record.BirdId, "DarEzid");
    const Engine::Color back = FeathersConfigurationTestsUI::FeatherBonusConfiguration::ToColor(record.CardBackColor);
    EXPECT_FLOAT_EQ(back.r, 1.0f);
    // EffectColor0 has just three components, so its alpha of 1 comes from ToColor and not from
    // the JSON.
    EXPECT_FLOAT_EQ(FeathersConfigurationTestsUI::FeatherBonusConfiguration::ToColor(record.EffectColor0).a, 1.0f);
    // The logger is shared with the sprite provider and already holds that provider's error, hence
    // the look at the last line alone.
    EXPECT_EQ(logger->ErrorsAndExceptions().back(), "No feather bonus configuration was found for ZoruDevu");
}

TEST(FeathersConfigurationTest, AMissingFallbackIsLoggedAndAnswersEmpty) {
    auto logger = std::make_shared<FakeDebugLogger>();
    FeathersConfigurationTestsUI::FeatherRewardSpriteProvider sprites(
        FeathersConfigurationTestsConfiguration(R"({"m_featherSpriteConfigurations": []})"), logger);
    EXPECT_EQ(sprites.Get("ZoruDevu"), "");
    EXPECT_EQ(logger->ErrorsAndExceptions(), (std::vector<std::string>{"No sprite was found for ZoruDevu feathers",
                                                                       "No sprite was found for DarEzid feathers"}));
    // Malformed JSON fails while the configuration is being created, before a provider exists to
    // fall back or log.
    EXPECT_THROW(FeathersConfigurationTestsConfiguration("not json"), Runtime::Exception);
}

TEST(FeathersConfigurationTest, AMissingAssetLogsEachMissInsteadOfCrashing) {
    auto logger = std::make_shared<FakeDebugLogger>();
    // A null configuration behaves like one without records: both the requested bird and the
    // fallback are tried and logged.
    FeathersConfigurationTestsUI::FeatherRewardSpriteProvider sprites(nullptr, logger);
    EXPECT_EQ(sprites.Get("ZoruDevu"), "");
    FeathersConfigurationTestsUI::FeatherBonusConfigurationProvider bonus(nullptr, logger);
    EXPECT_EQ(bonus.Get("ZoruDevu").BirdId, "");
    EXPECT_EQ(logger->ErrorsAndExceptions(),
              (std::vector<std::string>{"No sprite was found for ZoruDevu feathers",
                                        "No sprite was found for DarEzid feathers",
                                        "No feather bonus configuration was found for ZoruDevu",
                                        "No feather bonus configuration was found for DarEzid"}));
}

}  // namespace
