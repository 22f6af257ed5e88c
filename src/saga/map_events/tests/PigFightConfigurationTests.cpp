// The pig fight's configuration as the server sends it: what cannot be used is left out or mended
// with one error line each, and a quest's reward is read by type name or number.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "bootstrap/testing/FakeConfigurationDataProvider.h"
#include "engine/tests/EngineTestSupport.h"
#include "player/config/GameMasterData.h"
#include "rewards/tests/RewardTestSupport.h"
#include "saga/map_events/tests/PigFightTestSupport.h"
#include "runtime/json/JsonRecord.h"
#include "saga/map_events/pig_fight/PigFightConfiguration.h"
#include "saga/map_events/pig_fight/PigFightQuests.h"
#include "testing/ExpectLoggedErrors.h"

namespace Brask::Tezra::Saga::PigFight {
namespace {

using RewardType = GameServer::Common::Models::Rewards::RewardType;

// Parses with the settings of the game master data and does no validation, so faults in the text
// reach the tests unchanged.
PigFightEventConfiguration Read(const std::string& json) {
    return Runtime::Json::Deserialize<PigFightEventConfiguration>(json, Player::GameMasterData::JsonSettings());
}

// Its type, KillPigs, appears in no row of the case table, so finding it at the back proves which
// quest was kept.
const char* const kGoodQuest =
    R"({"QuestType":"KillPigs","Parameter":"","TargetValue":5,"Reward":{"RewardType":"HardCurrency","Amount":3}})";

// One template "t" of the quest under test followed by a good one.
PigFightEventConfiguration WithQuest(const std::string& quest) {
    return Read(R"({"IsEnabled":true,"TemplateIds":["t"],"QuestsTemplates":[{"Id":"t","Quests":[)" + quest + "," +
                kGoodQuest + R"(],"DurationInMinutes":60,"CooldownInMinutes":5}]})");
}

TEST(PigFightConfigurationTest, AQuestThatCannotBeUsedIsLeftOutAndATargetBelowOneCountsAsOne) {
    // target is the value expected after validation and is compared only for a quest that is kept;
    // errors counts the lines for the whole configuration, to which the good second quest adds
    // none.
    struct Case {
        const char* quest;
        bool kept;
        int32_t target;
        size_t errors;
    };
    // The first three rows give the type by name, by number and by a number in quotes, the third
    // with an amount at the lowest 32-bit value. 2147483648 further down is one above the highest
    // and drops the quest. Targets 0 and -7 keep their quests, raised to 1 at the price of one
    // error line.
    const Case cases[] = {
        {R"({"QuestType":"DestroyBlocks","Parameter":"Wood","TargetValue":40,"Reward":{"RewardType":"HardCurrency","Amount":10}})",
         true, 40, 0},
        {R"({"QuestType":"DestroyBlocks","TargetValue":40,"Reward":{"RewardType":54,"Amount":10,"Identifier":"Chili"}})",
         true, 40, 0},
        {R"({"QuestType":"GainStars","TargetValue":3,"Reward":{"RewardType":"55","Amount":-2147483648}})", true, 3, 0},
        {R"({"QuestType":"GainStars","TargetValue":0,"Reward":{"RewardType":"HardCurrency","Amount":1}})", true, 1, 1},
        {R"({"QuestType":"GainStars","TargetValue":-7,"Reward":{"RewardType":"HardCurrency","Amount":1}})", true, 1, 1},
        {R"({"QuestType":"FlyHigh","TargetValue":3,"Reward":{"RewardType":"HardCurrency","Amount":1}})", false, 0, 1},
        {R"({"QuestType":"GainStars","TargetValue":3,"Reward":{"RewardType":"Pebbles","Amount":1}})", false, 0, 1},
        {R"({"QuestType":"GainStars","TargetValue":3,"Reward":{"RewardType":9999,"Amount":1}})", false, 0, 1},
        {R"({"QuestType":"GainStars","TargetValue":3,"Reward":{"RewardType":-1,"Amount":1}})", false, 0, 1},
        {R"({"QuestType":"GainStars","TargetValue":3,"Reward":{"RewardType":true,"Amount":1}})", false, 0, 1},
        {R"({"QuestType":"GainStars","TargetValue":3,"Reward":{"Amount":1}})", false, 0, 1},
        {R"({"QuestType":"GainStars","TargetValue":3,"Reward":{"RewardType":"HardCurrency","Amount":"10"}})", false, 0,
         1},
        {R"({"QuestType":"GainStars","TargetValue":3,"Reward":{"RewardType":"HardCurrency","Amount":2147483648}})",
         false, 0, 1},
        {R"({"QuestType":"GainStars","TargetValue":3,"Reward":{"RewardType":"HardCurrency","Amount":1.5}})", false, 0,
         1},
        {R"({"QuestType":"GainStars","TargetValue":3,"Reward":{"RewardType":"HardCurrency"}})", false, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.quest);
        // A new vector for each case keeps the count from adding up over the table.
        std::vector<std::string> errors;
        const PigFightEventConfiguration validated = ValidatedConfiguration(WithQuest(c.quest), errors);
        EXPECT_EQ(errors.size(), c.errors);
        const std::vector<PigFightQuestConfigModel>& quests = validated.QuestsTemplates.at(0).Quests;
        // The good quest follows the tested one, so two are left when the case is kept and one
        // when it is not; ASSERT stops before back() and front() read a list of the wrong size.
        ASSERT_EQ(quests.size(), c.kept ? 2u : 1u);
        EXPECT_EQ(quests.back().QuestType, "KillPigs");
        if (c.kept) {
            EXPECT_EQ(quests.front().TargetValue, c.target);
        }
        // The good quest keeps the template usable, so its id stays listed even when the tested
        // quest is dropped.
        EXPECT_EQ(validated.TemplateIds, std::vector<std::string>{"t"});
    }
}

TEST(PigFightConfigurationTest, ATemplateIdWithoutAUsableTemplateIsLeftOutAndTheBuiltInOneIsWhole) {
    std::vector<std::string> errors;
    // Ids "a" and "b" have a good template, "missing" has none at all, and the sole quest of
    // "empty" has an unknown type; removing the two in the middle must keep the order of the rest.
    const PigFightEventConfiguration validated = ValidatedConfiguration(
        Read(R"({"TemplateIds":["a","missing","empty","b"],"QuestsTemplates":[)"
             R"({"Id":"a","Quests":[)" +
             std::string(kGoodQuest) +
             R"(]},)"
             R"({"Id":"empty","Quests":[{"QuestType":"Nope","TargetValue":1,"Reward":{"RewardType":0,"Amount":1}}]},)"
             R"({"Id":"b","Quests":[)" +
             std::string(kGoodQuest) + "]}]}"),
        errors);
    EXPECT_EQ(validated.TemplateIds, (std::vector<std::string>{"a", "b"}));
    // The unknown quest, then the id without a template, then the template left empty.
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_NE(errors[1].find("'missing' names no quest template"), std::string::npos);
    EXPECT_NE(errors[2].find("'empty' has no usable quest"), std::string::npos);

    // Cleared so that the next check sees the second call alone; a default-made configuration
    // already holds two templates, which must pass without an error line.
    errors.clear();
    const PigFightEventConfiguration builtIn = ValidatedConfiguration(PigFightEventConfiguration(), errors);
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(builtIn.TemplateIds, (std::vector<std::string>{"default", "default_2"}));
    EXPECT_EQ(builtIn.GetQuestsTemplateForId("default")->Quests.size(), 9u);
    EXPECT_EQ(builtIn.GetQuestsTemplateForId("default_2")->Quests.size(), 3u);
}

TEST(PigFightConfigurationTest, TheProviderLogsEachErrorOnceHoweverOftenItIsRead) {
    auto source =
        std::make_shared<Commons::Configuration::Testing::FakeConfigurationDataProvider<PigFightEventConfiguration>>();
    source->value = WithQuest(R"({"QuestType":"FlyHigh","TargetValue":3,"Reward":{"RewardType":0,"Amount":1}})");
    ValidatedConfigurationProvider provider(source);
    // The capture begins after the provider is made, so the one line counted below has to come
    // from a read and not from the constructor.
    EngineTests::LogCapture log;
    TestSupport::ExpectLoggedErrors expected("[PigFight]");
    // Each read returns the validated form, with the unknown quest removed and the good one left,
    // while the error is expected once for all three.
    for (int read = 0; read < 3; ++read) EXPECT_EQ(provider.GetConfiguration().QuestsTemplates[0].Quests.size(), 1u);
    EXPECT_EQ(log.Count(Engine::LogType::Error), 1u);
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "unknown quest type 'FlyHigh'"));
}

TEST(PigFightConfigurationTest, AQuestsRewardIsReadByTypeNameOrNumberWithItsWholeDictionary) {
    Testing::TypedRewards rewards;
    const PigFightEventConfiguration builtIn;
    const Rewards::RewardPtr chili = GetReward(builtIn.QuestsTemplates[0].Quests[0], rewards);
    ASSERT_NE(chili, nullptr);
    EXPECT_EQ(chili->RewardType(), RewardType::InfiniteSpell);
    EXPECT_EQ(chili->Amount(), 10);
    // The cast relies on the test rewards building TestReward objects; finding "Identifier" in
    // BuiltFrom shows that keys besides type and amount get through.
    EXPECT_EQ(
        Rewards::Unbox<std::string>(static_cast<const RewardTesting::TestReward&>(*chili).BuiltFrom().at("Identifier")),
        "Chili");
    const PigFightEventConfiguration numbered =
        WithQuest(R"({"QuestType":"GainStars","TargetValue":3,"Reward":{"RewardType":55,"Amount":7}})");
    const Rewards::RewardPtr energy = GetReward(numbered.QuestsTemplates[0].Quests[0], rewards);
    ASSERT_NE(energy, nullptr);
    EXPECT_EQ(energy->RewardType(), RewardType::InfiniteSagaEnergy);
    EXPECT_EQ(energy->Amount(), 7);
    // One entry for each of the two rewards built so far, both attributed to the pig fight.
    EXPECT_EQ(rewards.Sources(),
              std::vector<Rewards::RewardModels::RewardSource>(2, Rewards::RewardModels::RewardSource::PigFight));

    // Read without validation, an unusable dictionary gives no reward and an error line.
    TestSupport::ExpectLoggedErrors expected("gives no reward");
    // WithQuest only parses, so the unknown name "Pebbles" is still in the quest when GetReward
    // meets it.
    const PigFightEventConfiguration broken =
        WithQuest(R"({"QuestType":"GainStars","TargetValue":3,"Reward":{"RewardType":"Pebbles","Amount":7}})");
    EXPECT_EQ(GetReward(broken.QuestsTemplates[0].Quests[0], rewards), nullptr);
}

}  // namespace
}  // namespace Brask::Tezra::Saga::PigFight
