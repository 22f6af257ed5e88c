/*
 * Checks the spell identifier list, the names built for sprites and sparkles, the JSON round trip
 * of a sparkle blueprint and the building of spell icons. Most tests work on plain objects, with a
 * fake provider in place of the configuration. The icon test needs the engine fixture and takes
 * its assets from an in-memory loader, which turns stored text into asset bytes and remembers the
 * keys it was asked for.
 */
#include <gtest/gtest.h>

#include <unordered_map>

#include "bootstrap/testing/FakeConfigurationDataProvider.h"
#include "engine/tests/EngineTestSupport.h"
#include "rewards/spells/Spells.h"
#include "runtime/tasks/Task.h"
#include "server/model/rewards/BlueprintRewards.h"
#include "server/ports/rewards/SparkleBlueprint.h"
#include "runtime/json/JsonRecord.h"
#include "testing/ExpectLoggedErrors.h"

namespace {

namespace Spells = Brask::Tezra::Spells;
using Brask::Tezra::Rewards::SpellsConfiguration;

using Brask::Tezra::Commons::Configuration::Testing::FakeConfigurationDataProvider;

// Assets of any kind made from the texts by key.
class TextAssets final : public Brask::Frameworks::Assets::IAssetLoader {
public:
    using Asset = Brask::Frameworks::Assets::Asset;
    // Records the key before the lookup, so a miss leaves a trace too; the icon test needs this to
    // see the request for Chili. An unknown key gives null.
    std::shared_ptr<Asset> LoadAsset(const std::string& key, Brask::Frameworks::Assets::AssetType type) override {
        asked.push_back(key);
        auto found = texts.find(key);
        if (found == texts.end()) return nullptr;
        return type.Create(key, std::vector<uint8_t>(found->second.begin(), found->second.end()));
    }
    Runtime::Task<std::shared_ptr<Asset>> LoadAssetAsync(std::string key,
                                                         Brask::Frameworks::Assets::AssetType type) override {
        return Runtime::FromResult(LoadAsset(key, type));
    }
    void ReleaseAsset(const std::shared_ptr<Asset>&) override {}
    std::vector<std::shared_ptr<Asset>> LoadAllAssets(const std::string&,
                                                      Brask::Frameworks::Assets::AssetType) override {
        return {};
    }
    std::unordered_map<std::string, std::string> texts;
    std::vector<std::string> asked;
};

std::vector<std::string> SpellsTestsIds(Spells::SpellIdRepository& repository) { return repository.Get().ToList(); }

TEST(SpellsTest, IdentifiersFollowTheCurrentConfiguration) {
    auto provider = std::make_shared<FakeConfigurationDataProvider<SpellsConfiguration>>();
    Spells::SpellIdRepository repository(provider);
    EXPECT_EQ(SpellsTestsIds(repository),
              (std::vector<std::string>{"MagicDuck", "Blizzard", "Chili", "PigInflater", "AquilorCaller"}));
    // The repository was built before this change and must still see it, so a list kept from the
    // first Get would fail here.
    provider->value.Spells = {{"Chili", 1, 5, true}};
    EXPECT_EQ(SpellsTestsIds(repository), std::vector<std::string>{"Chili"});
}

TEST(SpellsTest, NamesOfSpritesAndSparkles) {
    EXPECT_EQ(Spells::UI::SpellHUDSpriteNameProvider::GetHUDSpriteName("PigInflater"), "hud_piginflater");
    Brask::Tezra::Sparkles::Rewards::SparkleReward sparkle;
    // The mixed case matters: the verbose string lowers both parts, Gold to gold and DarEzid to
    // darezid.
    sparkle.Sparkle = "Gold";
    sparkle.Bird = Brask::Tezra::GameServer::Common::Models::Costumes::BirdIdV2("DarEzid");
    EXPECT_EQ(sparkle.ToVerboseString(), "sparkles-gold-darezid");
}

TEST(SpellsTest, SparkleBlueprintReadsItsMembersAndKeepsTheOthers) {
    const std::string text = R"({"Id":"gold","Name":"Gold trail","BirdLineup":["DarEzid","VudariZizu"],"Glow":2})";
    auto sparkle = Runtime::Json::Deserialize<Brask::Tezra::Sparkles::SparkleBlueprint>(text);
    EXPECT_EQ(sparkle.Id(), "gold");
    EXPECT_EQ(sparkle.Name, "Gold trail");
    EXPECT_EQ(sparkle.BirdLineup, (std::vector<std::string>{"DarEzid", "VudariZizu"}));
    const std::string written = Runtime::Json::Serialize(sparkle);
    // Glow is not among the members read above, yet it has to come back out when the blueprint is
    // written. Searching for fragments keeps the test independent of the member order.
    EXPECT_NE(written.find(R"("Glow":2)"), std::string::npos) << written;
    EXPECT_NE(written.find(R"("BirdLineup":["DarEzid","VudariZizu"])"), std::string::npos) << written;
}

class SpellIconTest : public EngineTests::EngineTest {};

TEST_F(SpellIconTest, IconIsBuiltUnderTheParentOrLoggedWhenMissing) {
    ::TestSupport::ExpectLoggedErrors expected;  // the test causes the errors it checks
    auto assets = std::make_shared<TextAssets>();
    assets->texts["SpellIcon_PigInflater"] = R"({"name": "Icon"})";
    Spells::UI::SpellIconFactory factory(assets);
    Engine::GameObject* parent = Make("Slot");

    factory.Create("PigInflater", parent->Transform());
    ASSERT_EQ(parent->Transform()->ChildCount(), 1);
    EXPECT_EQ(parent->Transform()->GetChild(0)->GameObject()->Name(), "Icon");
    EXPECT_EQ(log.Count(Engine::LogType::Error), 0u);

    // No text is stored for SpellIcon_Chili, so the loader returns null. The factory has to log
    // one error and leave the parent with the single child from the first call.
    factory.Create("Chili", parent->Transform());
    EXPECT_EQ(parent->Transform()->ChildCount(), 1);
    EXPECT_EQ(log.Count(Engine::LogType::Error), 1u);
    EXPECT_EQ(assets->asked, (std::vector<std::string>{"SpellIcon_PigInflater", "SpellIcon_Chili"}));
}

}  // namespace
