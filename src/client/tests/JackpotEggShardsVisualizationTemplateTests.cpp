// The jackpot egg shards' step from its shipped template on the reward hand-out: routed by the
// screen, it fills the bar once per egg with the egg's badge and collect animation (whose events the
// animator sends by name), then to the shards kept, and waits for a tap; a tap during a fill ends
// the fill at once.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bootstrap/commons/async/RoutineHelper.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "bootstrap/testing/FakeServerTime.h"
#include "client/SceneComponents.h"
#include "commons/system/ServiceLocator.h"
#include "engine/content/Templates.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/tests/EngineTestSupport.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Localization.h"
#include "rewards/ports/tower_of_fortune/TowerOfFortuneRewardFactories.h"
#include "rewards/screens/GUIRewardVisualizationScreen.h"
#include "runtime/Exception.h"
#include "tower_of_fortune/live_events/jackpot_egg_shards/JackpotEggShardsEvent.h"
#include "tower_of_fortune/live_events/jackpot_egg_shards/ui/JackpotEggShardsRewardVisualization.h"

namespace Brask::Tezra {
namespace {

namespace Shards = RezidEdUrereru::LiveEvents::JackpotEggShards;
using Shards::Reward::JackpotEggShardsRewardVisualization;

// Plays the shard step of the reward hand-out against an event whose running state is a plain
// flag, so a test can end the event without touching time or configuration. The fixture publishes
// this event on the service locator, and Make() creates the step from the path found in the
// hand-out screen's table. Initialize then takes a reward from MakeShards, and Visualize runs as a
// routine that moves on as the test steps the engine loop. BarText() and Badge() read the state
// between steps.
class ShardsVisualizationEvent final : public Shards::JackpotEggShardsConfigurationProvider {
public:
    ShardsVisualizationEvent()
        : JackpotEggShardsConfigurationProvider(
              [] { return nullptr; },
              std::make_shared<Commons::ServerTime::Testing::FakeServerTime>(Runtime::DateTime())) {}
    bool IsRunning() override { return running; }
    bool running = true;
};

// The values are stored as given, with no check that they agree. Callers keep before + amount =
// eggs * threshold + after: for 9 stored and 25 received at threshold 10, 34 = 3 * 10 + 4, so eggs
// is 3 and after is 4.
std::shared_ptr<RezidEdUrereru::JackpotEggShardsReward> MakeShards(int32_t amount, int32_t before, int32_t after,
                                                                   int32_t threshold, int32_t eggs) {
    auto reward = std::make_shared<RezidEdUrereru::JackpotEggShardsReward>(amount, "shards", nullptr);
    reward->PreviousAmount = before;
    reward->CurrentAmount = after;
    reward->ShardsThreshold = threshold;
    reward->ReceivedEggs = eggs;
    return reward;
}

class JackpotEggShardsVisualizationTemplateTest : public ::testing::Test {
protected:
    JackpotEggShardsVisualizationTemplateTest() {
        Bootstrap::RegisterSceneComponents();
        ::ServiceLocator<Shards::JackpotEggShardsConfigurationProvider>::SetService(event);
        // The amount replaces {0}, and the two keys differ between plural and singular, so the
        // description shows which key the step chose: "25 shards" or "1 shard".
        Engine::Widgets::Localization::LoadCsv(
            "KEY,English\nJackpotScramble-RewardFlow,{0} shards\nJackpotScramble-RewardFlowSingular,{0} shard\n");
        // The name has to match the column heading in the CSV text above.
        Engine::Widgets::Localization::SetLanguage("English");
    }
    ~JackpotEggShardsVisualizationTemplateTest() override {
        // The step goes first, while its event is still on the locator and the loop still exists.
        // It is null when Make() was not reached or when a test has already destroyed the step and
        // cleared the pointer.
        if (step != nullptr) Engine::Object::DestroyImmediate(step->GameObject());
        Engine::Widgets::Localization::SetDictionary({});
        ::ServiceLocator<Shards::JackpotEggShardsConfigurationProvider>::SetService(nullptr);
    }

    // Takes the path from the screen's own table, so the routing is tested along with the
    // template. If several rows listed this reward type, the last would win. The checks are EXPECT
    // because gtest's ASSERT macros return without a value and cannot be used in a function that
    // returns a pointer; callers assert on the result instead.
    JackpotEggShardsRewardVisualization* Make() {
        auto* screen = Engine::Templates::Prototype("UI/Rewards/GUIRewardVisualizationScreen")
                           ->GetComponent<Rewards::Screens::GUIRewardVisualizationScreen>();
        EXPECT_NE(screen, nullptr);
        std::string path;
        for (const auto& row : screen->m_rewardVisualization)
            for (Rewards::RewardModels::RewardType type : row.Types)
                if (type == Rewards::RewardModels::RewardType::JackpotEggShards) path = row.ContentTemplate;
        EXPECT_EQ(path, "UI/Rewards/Handout/JackpotEggShardsRewardVisualization");
        // The result is stored in the fixture, since BarText(), Badge() and the destructor all
        // work on that member.
        step = Engine::Templates::InstantiateComponent<JackpotEggShardsRewardVisualization>(path, nullptr);
        EXPECT_TRUE(step && step->progressBar && step->eggWidget && step->animator && step->descriptionLabel);
        return step;
    }
    std::string BarText() const { return step->progressBar->AmountText(); }
    // An empty string stands for a hidden badge, so tests can tell hidden from shown without
    // looking at the object.
    std::string Badge() const {
        return step->eggWidget->badgeParent->ActiveSelf() ? step->eggWidget->label->Text() : std::string();
    }

    Engine::EngineLoop loop;
    std::shared_ptr<ShardsVisualizationEvent> event = std::make_shared<ShardsVisualizationEvent>();
    // A plain pointer that does not follow the object's life: a test that destroys the step itself
    // must set it to null, or the destructor would destroy it again.
    JackpotEggShardsRewardVisualization* step = nullptr;
};

// Threshold 10, 9 stored, a card of 25: three full fills (9 to 10, then 0 to 10 twice) each with its
// badge, then 0 to 4, and the wait for a tap.
TEST_F(JackpotEggShardsVisualizationTemplateTest, EachEggFillsTheBarAndShowsItsBadgeThenTheRestIsKept) {
    ASSERT_NE(Make(), nullptr);
    // Initialize alone sets the opening state, before the routine starts: 9 of 10 gives the text
    // 9/10 and a bar value of 0.9.
    step->Initialize(nullptr, MakeShards(25, 9, 4, 10, 3), 0);
    EXPECT_EQ(step->descriptionLabel->Text(), "25 shards");
    EXPECT_EQ(BarText(), "9/10");
    EXPECT_FLOAT_EQ(step->progressBar->BarValue(), 0.9f);
    EXPECT_EQ(Badge(), "") << "the badge starts hidden";

    Runtime::Task<bool> shown = RoutineHelper::RunRoutineAsTask(std::make_shared<Engine::Routine>(step->Visualize()));
    // What the bar shows at each change, and the badge whenever it changes.
    std::vector<std::string> texts{BarText()};
    std::vector<std::string> badges;
    std::vector<std::string> barWhenBadge;
    // The text 4/10 can also turn up midway through the second and third fills, so the loop ends
    // only once the bar has stopped playing as well. The limit of 200 steps, 10 seconds of loop
    // time, turns a stuck routine into failed checks instead of a hang.
    for (int i = 0; i < 200 && !(BarText() == "4/10" && !step->progressBar->IsPlaying()); ++i) {
        loop.Step(0.05);
        if (BarText() != texts.back()) texts.push_back(BarText());
        // Comparing with the last recorded badge keeps one entry per egg, however many steps the
        // badge stays up or if it is hidden in between.
        if (!Badge().empty() && (badges.empty() || badges.back() != Badge())) {
            badges.push_back(Badge());
            // Sampled in the same step as the badge, this shows that the badge appears on a full
            // bar and not during the fill.
            barWhenBadge.push_back(BarText());
        }
    }
    EXPECT_EQ(badges, (std::vector<std::string>{"+1", "+2", "+3"}));
    EXPECT_EQ(barWhenBadge, (std::vector<std::string>{"10/10", "10/10", "10/10"}));
    // The fills in order: each count rises to its end, the next starts from 0.
    std::vector<std::string> ends;
    // A fill's end is the last text before the bar returns to 0/10, or the last text of all. Three
    // returns to zero plus the final 4/10 give four ends.
    for (size_t i = 0; i < texts.size(); ++i)
        if (i + 1 == texts.size() || texts[i + 1] == "0/10") ends.push_back(texts[i]);
    EXPECT_EQ(ends, (std::vector<std::string>{"10/10", "10/10", "10/10", "4/10"}));
    EXPECT_EQ(texts.front(), "9/10");
    EXPECT_FLOAT_EQ(step->progressBar->BarValue(), 0.4f);

    // A quarter of a second without a tap must leave the routine waiting.
    for (int i = 0; i < 5; ++i) loop.Step(0.05);
    EXPECT_FALSE(shown.IsCompleted()) << "the step waits for a tap";
    step->SetFastForward(true);
    for (int i = 0; i < 3; ++i) loop.Step(0.05);
    EXPECT_TRUE(shown.IsCompletedSuccessfully());
}

TEST_F(JackpotEggShardsVisualizationTemplateTest, ATapDuringAFillEndsItAtOnceAndTheStepThenWaitsForAnother) {
    ASSERT_NE(Make(), nullptr);
    step->Initialize(nullptr, MakeShards(1, 2, 3, 10, 0), 0);
    EXPECT_EQ(step->descriptionLabel->Text(), "1 shard") << "one shard: the singular text";
    // With a 10 second fill, the two steps below cover 0.1 second, so the bar is surely still
    // playing and the count still reads 2/10 when the tap comes.
    step->progressBarFillUpTime = 10.0f;
    Runtime::Task<bool> shown = RoutineHelper::RunRoutineAsTask(std::make_shared<Engine::Routine>(step->Visualize()));
    loop.Step(0.05);
    loop.Step(0.05);
    ASSERT_TRUE(step->progressBar->IsPlaying());
    EXPECT_EQ(BarText(), "2/10");
    // The test never sets the flag back to false, yet this tap must end the fill alone; the second
    // call further down is what ends the step.
    step->SetFastForward(true);
    loop.Step(0.05);
    loop.Step(0.05);
    EXPECT_FALSE(step->progressBar->IsPlaying());
    EXPECT_EQ(BarText(), "3/10");
    EXPECT_FLOAT_EQ(step->progressBar->BarValue(), 0.3f);
    for (int i = 0; i < 5; ++i) loop.Step(0.05);
    EXPECT_FALSE(shown.IsCompleted()) << "the tap that ended the fill does not end the step";
    step->SetFastForward(true);
    for (int i = 0; i < 3; ++i) loop.Step(0.05);
    EXPECT_TRUE(shown.IsCompletedSuccessfully());
}

TEST_F(JackpotEggShardsVisualizationTemplateTest, AnotherRewardIsRefusedAndAnEndedEventShowsNothing) {
    ASSERT_NE(Make(), nullptr);
    EXPECT_THROW(step->Initialize(nullptr, nullptr, 0), Runtime::InvalidOperationException);
    // EXPECT_THROW checks the type of the exception, and this second call checks its message. A
    // null reward is reported in the same words as one of the wrong type.
    try {
        step->Initialize(nullptr, nullptr, 0);
    } catch (const Runtime::InvalidOperationException& error) {
        EXPECT_STREQ(error.what(), "Reward is not of type JackpotEggShardsReward");
    }

    event->running = false;
    // The marker text shows that Initialize leaves the label alone when the event is not running;
    // the flag must therefore be cleared before that call.
    step->descriptionLabel->SetText("untouched");
    step->Initialize(nullptr, MakeShards(5, 2, 7, 10, 0), 0);
    EXPECT_EQ(step->descriptionLabel->Text(), "untouched");
    Runtime::Task<bool> shown = RoutineHelper::RunRoutineAsTask(std::make_shared<Engine::Routine>(step->Visualize()));
    loop.Step(0.05);
    EXPECT_TRUE(shown.IsCompletedSuccessfully()) << "no running event: the step ends at once";
}

// An egg animation whose end event never comes (the animator off) holds the step until it is
// destroyed; then the routine ends instead of waiting on.
TEST_F(JackpotEggShardsVisualizationTemplateTest, AnEggAnimationThatNeverEndsStopsWaitingWhenTheStepIsDestroyed) {
    ASSERT_NE(Make(), nullptr);
    // 8 + 3 = 11 fills the bar once and would leave 1, so a single egg animation stands between
    // the full bar and the last fill.
    step->Initialize(nullptr, MakeShards(3, 8, 1, 10, 1), 0);
    step->animator->SetEnabled(false);
    Runtime::Task<bool> shown = RoutineHelper::RunRoutineAsTask(std::make_shared<Engine::Routine>(step->Visualize()));
    // After 3 seconds the bar is still at 10/10 and has not started again from 0, which shows that
    // the step is held by the animation and not by a slow fill.
    for (int i = 0; i < 60; ++i) loop.Step(0.05);
    EXPECT_EQ(Badge(), "+1");
    EXPECT_EQ(BarText(), "10/10");
    EXPECT_FALSE(shown.IsCompleted()) << "waiting for the animation's end";
    Engine::Object::DestroyImmediate(step->GameObject());
    // Cleared so that the fixture's destructor does not destroy the object again. BarText() and
    // Badge() must not be called from here on.
    step = nullptr;
    for (int i = 0; i < 3; ++i) loop.Step(0.05);
    // Checks that the routine is over, without fixing whether it counts as a success.
    EXPECT_TRUE(shown.IsCompleted());
}

}  // namespace
}  // namespace Brask::Tezra
