// The pig fight's quest display: counting run statistics into quests, the info popup's reward strip
// and its presenter over a recording view, and the progress widget's animation.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "bootstrap/commons/persistence/IPersistentDataProvider.h"
#include "bootstrap/testing/FakeConfigurationDataProvider.h"
#include "engine/tests/EngineTestSupport.h"
#include "game/deck/tests/FakeRun.h"
#include "game/run/IRun.h"
#include "game/run/RunStats.h"
#include "game/run/setup/CurrentRunServices.h"
#include "rewards/core/IRewardFactory.h"
#include "rewards/core/RewardServiceProviders.h"
#include "rewards/testing/FakeRewardFactory.h"
#include "rewards/tests/RewardTestSupport.h"
#include "runtime/tasks/Task.h"
#include "saga/map_events/pig_fight/PigFightControllerServices.h"
#include "saga/quests/PigFightEventPopup.h"
#include "saga/quests/PigFightQuestAssets.h"
#include "saga/quests/PigFightQuestController.h"
#include "saga/quests/PigFightQuestProgressWidget.h"
#include "saga/tests/KeyLocalization.h"
#include "engine/rendering/Material.h"
#include "ui/core/Button.h"
#include "ui/core/IPopupView.h"
#include "ui/core/UICoordinator.h"
#include "ui/core/UIOperation.h"
#include "ui/ports/audio/AudioManagerPort.h"

#include <nlohmann/json.hpp>

namespace Brask::Tezra::Saga::PigFight {
namespace {

using Brask::Tezra::Commons::Configuration::Testing::FakeConfigurationDataProvider;

// Hands out the same object at every call, so what a test writes is what the controller reads, and
// the controller's changes can be checked on it afterwards.
template <class T>
struct Data final : Commons::Persistence::IPersistentDataProvider<T> {
    std::shared_ptr<T> value = std::make_shared<T>();
    std::shared_ptr<T> Value() const override { return value; }
};

// The fake factory, as its own provider: test rewards of the type and amount asked for (hard
// currency of the data's amount for a description).
class AmountRewards final : public Rewards::Testing::FakeRewardFactory, public Rewards::IRewardFactoryProvider {
public:
    AmountRewards() {
        build = [](const Call& call) -> Rewards::RewardPtr {
            // The amount comes from the quest's own reward data, so a test can tell by the number
            // alone which quest a reward belongs to. The data must hold an "Amount" entry, which
            // QuestOf writes.
            if (call.entry == Entry::Data)
                return std::make_shared<RewardTesting::TestReward>(Rewards::RewardModels::RewardType::HardCurrency,
                                                                   Rewards::Unbox<int32_t>(call.data.at("Amount")),
                                                                   call.data);
            // Any other entry point yields no reward, so code that asks in an unexpected way shows
            // up as a null.
            if (call.entry != Entry::Typed) return nullptr;
            return std::make_shared<RewardTesting::TestReward>(call.type, call.amount, call.data);
        };
    }
    // The empty owner makes this a non-owning pointer: it is not null, but it keeps nothing alive.
    // The AmountRewards object must outlive every user of the factory, which the fixture's own
    // shared pointer ensures.
    std::shared_ptr<Rewards::IRewardFactory> Get() override { return {std::shared_ptr<void>(), this}; }
};

// Popup events go into one list in order of arrival, so a test can compare the whole sequence and
// would notice an extra or repeated call.
struct Analytics final : IPigFightAnalytics {
    struct Goal {
        int32_t eventId;
        int32_t level;
        std::optional<EventGoalEntryStats> entry;
    };
    void LogEventGoalProgress(int32_t eventId, int32_t level,
                              const std::optional<EventGoalEntryStats>& entry) override {
        goals.push_back({eventId, level, entry});
    }
    void LogInfoPopupShown() override { calls.push_back("shown"); }
    void LogInfoPopupClosed(const std::string& status) override { calls.push_back("closed " + status); }
    std::vector<Goal> goals;
    std::vector<std::string> calls;
};

struct FakeStats final : Run::IRunStats {
    // The first record of the type wins, and on a miss the out parameter is left as it was.
    bool TryGetRecordForStatType(const std::string& statType, Run::RunStatRecord& out) const override {
        for (const Run::RunStatRecord& record : records) {
            if (record.StatType == statType) {
                out = record;
                return true;
            }
        }
        return false;
    }
    // Counted so that a test can tell a mere look at the statistics from processing them.
    void FinalizeStats() override { ++finalized; }
    std::vector<Run::RunStatRecord> records;
    int finalized = 0;
};

PigFightQuestConfigModel QuestOf(const char* type, const char* parameter, int32_t target, int32_t amount) {
    PigFightQuestConfigModel model;
    model.QuestType = type;
    model.Parameter = parameter;
    model.TargetValue = target;
    // The reward is a map of JSON values rather than a ready reward; the controller has to pass it
    // through the reward factory to get one.
    model.Reward.insert_or_assign("RewardType", Runtime::Json::JsonValue(nlohmann::ordered_json("HardCurrency")));
    model.Reward.insert_or_assign("Amount", Runtime::Json::JsonValue(nlohmann::ordered_json(amount)));
    return model;
}

// A template "t" of `count` quests destroying 40 wood blocks each, quest i paying i + 1.
struct PigFightFixture {
    std::shared_ptr<FakeConfigurationDataProvider<PigFightEventConfiguration>> configuration =
        std::make_shared<FakeConfigurationDataProvider<PigFightEventConfiguration>>();
    std::shared_ptr<Data<PigFightData>> data = std::make_shared<Data<PigFightData>>();
    std::shared_ptr<AmountRewards> rewards = std::make_shared<AmountRewards>();
    std::shared_ptr<Analytics> analytics = std::make_shared<Analytics>();
    std::shared_ptr<FakeStats> stats = std::make_shared<FakeStats>();
    std::shared_ptr<PigFightQuestController> controller;

    explicit PigFightFixture(int32_t count = 9) {
        PigFightQuestsTemplate questsTemplate;
        questsTemplate.Id = "t";
        for (int32_t i = 0; i < count; ++i)
            questsTemplate.Quests.push_back(QuestOf("DestroyBlocks", "Wood", 40, i + 1));
        configuration->value.QuestsTemplates = {questsTemplate};
        // Must equal the template's Id, since the quests are looked up by it; an unknown id leaves
        // the event without quests.
        data->value->TemplateId = "t";
        // Analytics report these two shifted by one: event index 2 is logged as event 3, and
        // player level 12 as level 11.
        data->value->EventIndex = 2;
        data->value->CurrentPlayerLevel = 12;
        auto factory = std::make_shared<PigFightQuestFactory>(configuration, data);
        // The null stands in the place of the current run provider. Without a run, tests set the
        // recorded statistic directly through State().
        controller =
            std::make_shared<PigFightQuestController>(factory, configuration, data, rewards, nullptr, analytics);
    }
    // Refers to the object shared with the controller, so a change made between two calls takes
    // effect at the next one.
    PigFightData& State() { return *data->value; }
};

TEST(PigFightQuestControllerTest, RecordedStatisticsCountIntoTheQuestAndTheExcessStaysRecorded) {
    struct Case {
        int32_t current, recorded;
        bool completes;
        int32_t currentAfter, recordedAfter;
    };
    // Past the target the quest completes (its progress goes back to 0 for the next) and 5 stays.
    for (const Case& c : {Case{10, 35, true, 0, 5}, Case{10, 0, false, 10, 0}, Case{10, 30, true, 0, 0}}) {
        // The recorded counts 35, 0 and 30 all differ, so this number is enough to name the
        // failing case.
        SCOPED_TRACE(c.recorded);
        PigFightFixture f;
        // Makes the fourth of nine quests the active one, away from the first, so that a mix-up of
        // index and number would show in the reward.
        f.State().QuestsCompleted = 3;
        f.State().QuestData.CurrentValue = c.current;
        f.State().QuestData.StatValueRecorded = c.recorded;
        Rewards::RewardPtr reward;
        EXPECT_EQ(f.controller->UpdateQuestProgress(reward), c.completes);
        EXPECT_EQ(f.State().QuestData.CurrentValue, c.currentAfter);
        EXPECT_EQ(f.State().QuestData.StatValueRecorded, c.recordedAfter);
        // An entry is logged in the middle case as well, where nothing was recorded and the
        // progress stays at 10.
        ASSERT_EQ(f.analytics->goals.size(), 1u);
        EXPECT_EQ(f.analytics->goals[0].eventId, 3);
        EXPECT_EQ(f.analytics->goals[0].level, 11);
        ASSERT_TRUE(f.analytics->goals[0].entry);
        EXPECT_EQ(f.analytics->goals[0].entry->ActionName, "Wood");
        // The whole recorded count is reported, 35 in the first case, although only 30 of it were
        // needed. The current progress below is capped instead: min(45, 40) gives 40.
        EXPECT_EQ(f.analytics->goals[0].entry->ProgressMade, c.recorded);
        EXPECT_EQ(f.analytics->goals[0].entry->CurrentProgress, std::min(c.current + c.recorded, 40));
        EXPECT_EQ(f.analytics->goals[0].entry->ProgressNeeded, 40);
        // The count goes up when the quest completes, not when the reward is claimed, so for a
        // time it already includes a quest whose claim is still pending.
        EXPECT_EQ(f.State().QuestsCompleted, c.completes ? 4 : 3);
        EXPECT_EQ(f.State().QuestClaimPending, c.completes);
        // The reward is the completed quest's (the fourth pays 4), while its claim is pending.
        ASSERT_EQ(reward != nullptr, c.completes);
        if (reward) {
            EXPECT_EQ(reward->Amount(), 4);
        }
        if (c.completes) {
            EXPECT_EQ(f.controller->GetActiveQuest()->CurrentValue(), 0);
            // Starting the next quest moves the active reward on from the fourth quest's 4 to the
            // fifth's 5.
            EXPECT_TRUE(f.controller->StartNextQuest());
            EXPECT_EQ(f.controller->GetRewardForActiveQuest()->Amount(), 5);
        }
    }
}

TEST(PigFightQuestControllerTest, AQuestAtItsTargetAlreadyCompletesWithoutAGoalEntryToLog) {
    PigFightFixture f;
    // 40 of 40 with nothing recorded: the update still has to complete the quest. It differs from
    // the 10 + 0 case above, which logs an entry and completes nothing.
    f.State().QuestData.CurrentValue = 40;
    Rewards::RewardPtr reward;
    EXPECT_TRUE(f.controller->UpdateQuestProgress(reward));
    EXPECT_TRUE(f.analytics->goals.empty());
    EXPECT_EQ(f.State().QuestsCompleted, 1);
}

TEST(PigFightQuestControllerTest, WithoutTheTemplateOrPastTheLastQuestThereIsNoActiveQuest) {
    PigFightFixture f(3);
    EXPECT_EQ(f.controller->TotalQuestsCount(), 3);
    // The third of three quests is active, and the 40 recorded blocks meet its target exactly.
    f.State().QuestsCompleted = 2;
    f.State().QuestData.StatValueRecorded = 40;
    Rewards::RewardPtr reward;
    ASSERT_TRUE(f.controller->UpdateQuestProgress(reward));
    EXPECT_EQ(reward->Amount(), 3);
    // The completed count is now 3, equal to the number of quests, so there is no next one to
    // start.
    EXPECT_FALSE(f.controller->StartNextQuest());
    EXPECT_FALSE(f.controller->GetActiveQuest());
    EXPECT_EQ(f.controller->GetRewardForActiveQuest(), nullptr);

    // A claim pending before any quest was completed names no quest (there is none before the first).
    f.State().QuestsCompleted = 0;
    // While a claim is pending, the quest in question is the one just before the completed count.
    // With a count of 0 that would be index -1, which must give no quest rather than a read
    // outside the list.
    f.State().QuestClaimPending = true;
    EXPECT_FALSE(f.controller->GetActiveQuest());

    f.State().TemplateId = "missing";
    EXPECT_EQ(f.controller->TotalQuestsCount(), 0);
    EXPECT_FALSE(f.controller->GetActiveQuest());
    EXPECT_FALSE(f.controller->UpdateQuestProgress(reward));
    // The variable still held the third quest's reward from the update above, so null here shows
    // that an update without a quest clears its out parameter.
    EXPECT_EQ(reward, nullptr);
    // Checks the source that was handed to the factory, which a reward's type and amount would not
    // reveal.
    EXPECT_EQ(f.rewards->Sources().back(), Rewards::RewardModels::RewardSource::PigFight);
}

// Holds a plain pointer, so the statistics must outlive the run; in the test below they belong to
// the fixture, which is declared first.
struct StatsRun final : Run::Testing::FakeRun {
    Run::IRunStats* RunStats() const override { return stats; }
    Run::IRunStats* stats = nullptr;
};

// Does not own the run either: the test keeps it as a local and sets the pointer before the
// controller asks.
struct CurrentRun final : Run::ICurrentRunProvider {
    Run::IRun* GetCurrentRun() override { return run; }
    Run::IRun* run = nullptr;
};

TEST(PigFightQuestControllerTest, ARunsStatisticOfTheQuestsParameterIsRecordedAndAddsUp) {
    PigFightFixture f;
    StatsRun run;
    run.stats = f.stats.get();
    auto current = std::make_shared<CurrentRun>();
    current->run = &run;
    auto factory = std::make_shared<PigFightQuestFactory>(f.configuration, f.data);
    // The fixture's controller has no run provider, so this one is built with it. Both share the
    // same data object, which is why State() shows this controller's results.
    PigFightQuestController controller(factory, f.configuration, f.data, f.rewards, current, f.analytics);
    Run::RunStatRecord blocks;
    // A quest of type "DestroyBlocks" is counted from the statistic "BlocksDestroyed". The quest's
    // parameter "Wood" then picks the 7 and leaves out the 3 of stone.
    blocks.StatType = "BlocksDestroyed";
    blocks.UpdateRecord("Wood", 7);
    blocks.UpdateRecord("Stone", 3);
    f.stats->records = {blocks};

    EXPECT_EQ(controller.RecordedStatForActiveQuestInCurrentRun(), 7);
    // Asking for the current run's count neither finalizes the statistics nor records them, so it
    // can be repeated during a run.
    EXPECT_EQ(f.stats->finalized, 0);
    controller.ProcessRunStats();
    controller.ProcessRunStats();
    // The same run is processed twice on purpose: 7 + 7 gives 14, so each call adds to the
    // recorded value instead of replacing it. The caller must therefore process a run just once.
    EXPECT_EQ(f.State().QuestData.StatValueRecorded, 14);
    EXPECT_EQ(f.stats->finalized, 2);

    // A quest without a parameter counts the statistic's total; one whose statistic has no record, nothing.
    f.configuration->value.QuestsTemplates[0].Quests[0] = QuestOf("DestroyBlocks", "", 40, 1);
    // 7 wood and 3 stone make 10. The quest was swapped in the configuration after the controller
    // was built, so the result also shows that the controller reads the quest anew.
    EXPECT_EQ(controller.RecordedStatForActiveQuestInCurrentRun(), 10);
    f.configuration->value.QuestsTemplates[0].Quests[0] = QuestOf("KillPigs", "", 40, 1);
    controller.ProcessRunStats();
    // The run has no record for this quest's type, so processing adds nothing and the 14 from
    // before stay.
    EXPECT_EQ(f.State().QuestData.StatValueRecorded, 14);
    EXPECT_EQ(controller.RecordedStatForActiveQuestInCurrentRun(), 0);
}

TEST(PigFightRewardStripTest, TheStripFitsEveryQuestAndTheBarEndsInTheGoalsSlot) {
    const RewardStripMetrics metrics;
    RewardStripLayout layout = LayOutRewardStrip(metrics, 9, 3);
    EXPECT_FLOAT_EQ(layout.Length, 1720.0f);
    EXPECT_EQ(layout.BarWidth, 1720);
    EXPECT_EQ(layout.ScrollViewWidth, 1720);
    EXPECT_EQ(layout.ColliderSize, Engine::Vector3(1720.0f, 300.0f, 1.0f));
    // The collider's centre lies at half the strip's length, 1720 / 2 = 860, so that it covers the
    // strip from its start at 0 to its end.
    EXPECT_EQ(layout.ColliderCentre, Engine::Vector3(860.0f, 100.0f, 0.0f));
    // The bar ends at 510 + 85 + 120 = 715, about 0.416 of the strip. That is also the x of item 3
    // by the position rule checked below, so the bar stops at the middle of the goal's slot.
    EXPECT_FLOAT_EQ(layout.BarValue, (3 * 170 + 85 + 120) / 1720.0f);
    ASSERT_EQ(layout.ItemPositions.size(), 9u);
    EXPECT_EQ(layout.ItemPositions[0], Engine::Vector3(205.0f, 75.0f, 0.0f));
    // Item i sits at 120 + 170 * i + 85, which gives 205 for the first and 1565 for the ninth.
    EXPECT_EQ(layout.ItemPositions[8], Engine::Vector3(120.0f + 8 * 170.0f + 85.0f, 75.0f, 0.0f));
    ASSERT_TRUE(layout.GoalIndex);
    EXPECT_EQ(*layout.GoalIndex + 1, 4);

    // With nine of nine quests completed there is no slot left to aim at, so the index is empty
    // rather than 9.
    EXPECT_FALSE(LayOutRewardStrip(metrics, 9, 9).GoalIndex);
    RewardStripMetrics offset;
    offset.ProgressBarEndOffset = 20.5f;
    // 1720 - 20.5 is 1699.5, and the whole-number width drops the fraction; rounding would give
    // 1700.
    EXPECT_EQ(LayOutRewardStrip(offset, 9, 0).BarWidth, 1699);
}

struct RecordingView final : IEventPopupView {
    // The default metrics are the ones the strip test uses, so the same length of 1720 is expected
    // for nine quests.
    RewardStripMetrics StripMetrics() const override { return {}; }
    float AutoScrollStrength() const override { return 80.0f; }
    UI::ITimeLabelView* TimeLabelView() override { return nullptr; }
    void SetQuest(const std::string& progressText, float progress, const std::optional<std::string>& icon,
                  const std::string& description, const std::string& number) override {
        // The order differs from the parameters': progress, description, number, icon. The marker
        // text keeps a missing icon apart from one with an empty name.
        quest = {progressText, description, number, icon.value_or("<none>")};
        questProgress = progress;
    }
    void SetGrandReward(const Rewards::RewardPtr& reward) override { grandRewards.push_back(reward); }
    void SetEventProgress(const RewardStripLayout& layout, const Rewards::RewardList& rewards, int32_t) override {
        strip = layout;
        stripRewards = rewards;
    }
    void FocusOnItem(int32_t itemIndex, float strength) override { focused.push_back({itemIndex, strength}); }
    // The callbacks are kept instead of being tied to buttons, so a test plays the user's part by
    // calling them.
    void SetCloseButtonCallback(std::function<Runtime::Task<void>()> onClose) override { close = std::move(onClose); }
    void SetupPlayButton(StartLevelAction startLevel, std::function<void()> onSuccess) override {
        play = std::move(startLevel);
        success = std::move(onSuccess);
    }
    void SetPlayButtonLevel(const LevelPointInfo& info) override { level = info; }
    // Both tasks of this view are complete from the start, so the presenter runs straight through
    // without an event loop.
    Runtime::Task<bool> ShowAsync() override { return Runtime::FromResult(true); }
    Runtime::Task<void> BackAfterTweenAsync() override {
        ++backs;
        return Runtime::CompletedTask();
    }

    std::vector<std::string> quest;
    // Lies outside the range of a real progress, so a SetQuest call that never came can be told
    // from a progress of 0.
    float questProgress = -1.0f;
    Rewards::RewardList grandRewards;
    std::optional<RewardStripLayout> strip;
    Rewards::RewardList stripRewards;
    std::vector<std::pair<int32_t, float>> focused;
    std::function<Runtime::Task<void>()> close;
    StartLevelAction play;
    std::function<void()> success;
    std::optional<LevelPointInfo> level;
    int backs = 0;
};

struct Assets final : IPigFightQuestAssets {
    std::optional<std::string> GetIcon(const PigFightQuestConfigModel& model) override {
        return GetIcon(model.QuestType, model.Parameter);
    }
    // Only wood blocks have an icon and a text key. Other quests get an empty optional here and an
    // empty string from GetLocale.
    std::optional<std::string> GetIcon(const std::string& type, const std::string& parameter) override {
        if (type == "DestroyBlocks" && parameter == "Wood") return std::string("wood_icon");
        return std::nullopt;
    }
    std::string GetLocale(const PigFightQuestConfigModel& model) override {
        return GetLocale(model.QuestType, model.Parameter);
    }
    std::string GetLocale(const std::string& type, const std::string& parameter) override {
        return type == "DestroyBlocks" && parameter == "Wood" ? "PigFight-Quest-Wood" : "";
    }
};

struct PopupFixture : PigFightFixture {
    using PigFightFixture::PigFightFixture;
    RecordingView view;
    std::shared_ptr<EventPopupPresenter> Show() {
        EventPopupServices services;
        services.QuestController = controller;
        services.Configuration = configuration;
        services.Data = data;
        services.QuestAssets = std::make_shared<Assets>();
        services.Localization = std::make_shared<SagaTests::KeyLocalization>();
        services.RewardFactoryProvider = rewards;
        services.Analytics = analytics;
        // The presenter works on the fixture's view by reference, so it must not outlive the
        // fixture. It is returned so that the caller holds it while using the callbacks left in
        // the view.
        auto presenter = std::make_shared<EventPopupPresenter>(view, services);
        LevelPointInfo info;
        info.TotalLevelNumber = 12;
        Runtime::Task<void> shown =
            presenter->ShowAsync(info, [](const LevelPointInfo&, std::function<void()>) { return nullptr; });
        // Ensures that all calls on the view have been made by the time Show returns.
        EXPECT_TRUE(shown.IsCompleted());
        return presenter;
    }
};

TEST(PigFightEventPopupTest, ItShowsTheQuestTheGrandPrizeAndTheStripAndScrollsToTheGoal) {
    PopupFixture f;
    f.State().QuestsCompleted = 3;
    f.State().QuestData.CurrentValue = 10;
    auto presenter = f.Show();
    // Three quests are done, so the fourth is shown with 10 of 40, a quarter of the bar. The test
    // localization gives back the key followed by its argument, hence the "|4".
    EXPECT_EQ(f.view.quest,
              (std::vector<std::string>{"10/40", "PigFight-Quest-Wood", "PigFight-Quest-Number|4", "wood_icon"}));
    EXPECT_FLOAT_EQ(f.view.questProgress, 0.25f);
    ASSERT_EQ(f.view.grandRewards.size(), 1u);
    // The grand prize is the last quest's reward, and the ninth quest pays 9.
    EXPECT_EQ(f.view.grandRewards[0]->Amount(), 9);
    ASSERT_EQ(f.view.stripRewards.size(), 9u);
    EXPECT_EQ(f.view.stripRewards[0]->Amount(), 1);
    EXPECT_FLOAT_EQ(f.view.strip->Length, 1720.0f);
    // The index counts from 0, so 3 is the fourth quest's item. The strength of 80 is the view's
    // own AutoScrollStrength passed back to it.
    EXPECT_EQ(f.view.focused, (std::vector<std::pair<int32_t, float>>{{3, 80.0f}}));
    ASSERT_TRUE(f.view.level);
    EXPECT_EQ(f.view.level->TotalLevelNumber, 12);
    EXPECT_EQ(f.analytics->calls, (std::vector<std::string>{"shown"}));

    Runtime::Task<void> closing = f.view.close();
    EXPECT_TRUE(closing.IsCompleted());
    // Closing by hand and starting a level both take the popup back, hence two backs, but they are
    // logged with different statuses.
    f.view.success();
    EXPECT_EQ(f.view.backs, 2);
    EXPECT_EQ(f.analytics->calls, (std::vector<std::string>{"shown", "closed Closed", "closed Success"}));
}

TEST(PigFightEventPopupTest, WithEveryQuestDoneNothingScrollsAndWithoutTheTemplateNothingIsShown) {
    PopupFixture done;
    // All nine quests are completed, so no quest is active and the view's SetQuest is never
    // called. The strip does not depend on an active quest and still gets its nine rewards.
    done.State().QuestsCompleted = 9;
    auto first = done.Show();
    EXPECT_TRUE(done.view.quest.empty());
    EXPECT_EQ(done.view.stripRewards.size(), 9u);
    EXPECT_FALSE(done.view.strip->GoalIndex);
    EXPECT_TRUE(done.view.focused.empty());

    PopupFixture missing;
    missing.State().TemplateId = "gone";
    auto second = missing.Show();
    EXPECT_TRUE(missing.view.quest.empty());
    EXPECT_TRUE(missing.view.grandRewards.empty());
    EXPECT_TRUE(missing.view.stripRewards.empty());
    EXPECT_TRUE(missing.view.focused.empty());
    // The popup is logged as shown even when it has no quest data to present.
    EXPECT_EQ(missing.analytics->calls, (std::vector<std::string>{"shown"}));
}

struct PopupViewStub final : UI::IPopupView {
    // The members are initialised before this body runs although they are declared further down,
    // so both pointers are valid here.
    PopupViewStub() { coordinator->PushLayer(layer); }
    Runtime::Task<bool> ShowAsync() override { return Runtime::FromResult(true); }
    Runtime::Task<void> BackAfterTweenAsync() override {
        ++backs;
        return Runtime::CompletedTask();
    }
    void Back() override {}
    void SetBackClickAsyncDelegate(UI::ClickAsyncDelegate) override {}
    void SetBackButtonActive(bool) override {}
    void SetBackButtonEnabled(bool) override {}
    int32_t GetRenderQueue() const override { return 0; }
    std::shared_ptr<UI::UICoordinator> GetUICoordinator() const override { return coordinator; }
    std::shared_ptr<UI::UIInteractionLayer> GetInteractionLayer() const override { return layer; }

    std::shared_ptr<UI::UICoordinator> coordinator = std::make_shared<UI::UICoordinator>();
    std::shared_ptr<UI::UIInteractionLayer> layer = std::make_shared<UI::UIInteractionLayer>("PigFightEventPopup");
    int backs = 0;
};

class PigFightEventPopupViewTest : public EngineTests::EngineTest {};

TEST_F(PigFightEventPopupViewTest, ThePlayButtonClosesThePopupOnlyOnceTheLevelIsBeingStarted) {
    PigFightFixture f;
    auto* view = MakeWith<EventPopupView>("EventPopup");
    view->m_startLevelButton = MakeWith<UI::GUI::Button>("Play");
    PopupViewStub popup;
    view->Initialize(popup);
    // Configuration, assets, localization and rewards stay unset, so this also shows that the
    // presenter can be shown without them.
    EventPopupServices services;
    services.QuestController = f.controller;
    services.Data = f.data;
    services.Analytics = f.analytics;
    auto presenter = std::make_shared<EventPopupPresenter>(*view, services);

    std::vector<int32_t> started;
    // Keeps the completion callback instead of calling it, which separates the press from the
    // moment the level really starts.
    std::function<void()> levelStarting;
    LevelPointInfo info;
    info.TotalLevelNumber = 12;
    Runtime::Task<void> shown =
        presenter->ShowAsync(info, [&](const LevelPointInfo& level, std::function<void()> onActionComplete) {
            started.push_back(level.TotalLevelNumber);
            levelStarting = std::move(onActionComplete);
            // A null operation means that the press has nothing to wait for.
            return std::shared_ptr<UI::UIOperation>();
        });
    ASSERT_TRUE(shown.IsCompleted());

    // The press meets another screen first (a quest popup): the info popup stays as it is.
    view->m_startLevelButton->PerformClick();
    EXPECT_EQ(started, (std::vector<int32_t>{12}));
    EXPECT_EQ(popup.backs, 0);
    EXPECT_EQ(f.analytics->calls, (std::vector<std::string>{"shown"}));

    // Calling an empty std::function would throw, so the test stops here if the press never handed
    // over a callback.
    ASSERT_TRUE(levelStarting);
    levelStarting();
    // Only the callback closes the popup, and it does so once. Closing at the press would take the
    // popup away even when the other screen is cancelled.
    EXPECT_EQ(popup.backs, 1);
    EXPECT_EQ(f.analytics->calls, (std::vector<std::string>{"shown", "closed Success"}));
}

struct Sounds final : Audio::IAudioEventPoster {
    void PostEvent(const std::string& name) override { posted.push_back(name); }
    std::vector<std::string> posted;
};

class PigFightProgressWidgetTest : public EngineTests::EngineTest {
protected:
    std::shared_ptr<Sounds> sounds = std::make_shared<Sounds>();
    PigFightProgressWidgetTest() { Audio::AudioManagerPort::Bind(sounds); }
    // The port's binding outlives a single test, so it is removed here; otherwise later tests
    // would go on posting into this one's sounds.
    ~PigFightProgressWidgetTest() override { Audio::AudioManagerPort::Bind(nullptr); }
};

TEST_F(PigFightProgressWidgetTest, UnchangedProgressAnimatesNothingAndChangedProgressCountsUp) {
    PigFightFixture f;
    f.State().QuestData.CurrentValue = 10;
    auto* widget = MakeWith<PigFightQuestProgressWidget>("Widget");
    widget->m_progressLabel = MakeWith<Engine::Widgets::Label>("Label");
    widget->m_progressBar = MakeWith<Engine::Widgets::ProgressBar>("Bar");
    widget->SetAudioAdapter(std::make_shared<PigFightAudioAdapter>());
    // Sets the shown value to 10, the starting point that later calls compare with to decide
    // whether there is anything to animate.
    widget->SetQuest(*f.controller->GetActiveQuest(), std::string("wood_icon"));
    EXPECT_EQ(widget->m_progressLabel->Text(), "10/40");

    // The return value is the animation's length in seconds; 0 tells the caller that there is
    // nothing to wait for.
    EXPECT_EQ(widget->AnimateQuestProgress(false), 0.0f);
    EXPECT_TRUE(sounds->posted.empty());

    // The widget is not given the quest again, so the quest it holds has to read its value from
    // the shared data.
    f.State().QuestData.CurrentValue = 30;
    EXPECT_EQ(widget->AnimateQuestProgress(false), 1.0f);
    EXPECT_EQ(sounds->posted, (std::vector<std::string>{"Interface/PigFight/ProgressBar"}));
    // The label counts whole numbers while the bar follows the counted number between them.
    bool barBetweenWholeNumbers = false;
    for (int i = 0; i < 60; ++i) {
        loop.Step(kFrame);
        // Turns the bar's fraction back into blocks: 0.435 of 40 is 17.4, for which the label must
        // read 17.
        const float counted = widget->m_progressBar->Value() * 40.0f;
        const std::string text = widget->m_progressLabel->Text();
        ASSERT_EQ(text.substr(text.find('/')), "/40");
        const float whole = std::stof(text.substr(0, text.find('/')));
        // The label is the counted number rounded down. The small tolerance allows for a bar value
        // that float error leaves just below the whole number already shown.
        EXPECT_TRUE(whole <= counted + 1e-3f && counted < whole + 1.0f) << text << " " << counted;
        if (std::abs(counted - std::round(counted)) > 0.01f) barBetweenWholeNumbers = true;
    }
    EXPECT_TRUE(barBetweenWholeNumbers);
    EXPECT_EQ(widget->m_progressLabel->Text(), "30/40");
    EXPECT_EQ(widget->DisplayedValue(), 30);
    // The animation has moved the shown value to 30, so the same data no longer counts as a
    // change.
    EXPECT_EQ(widget->AnimateQuestProgress(false), 0.0f);

    // With true the widget runs to the target whatever the data says, which is still 30 here.
    // Completing a quest resets its stored progress to 0, so the data could not supply the full
    // count.
    EXPECT_EQ(widget->AnimateQuestProgress(true), 1.0f);
    for (int i = 0; i < 60; ++i) loop.Step(kFrame);
    EXPECT_EQ(widget->m_progressLabel->Text(), "40/40");
    EXPECT_EQ(sounds->posted.back(), "Interface/PigFight/ProgressBarComplete");
}

TEST_F(PigFightProgressWidgetTest, ParticlesTakeTheIconsMaterialStartAtOnceAndEndAfterTheEndingDelay) {
    auto* widget = MakeWith<PigFightQuestProgressWidget>("Widget");
    widget->m_questIcon = MakeWith<Engine::Widgets::Sprite>("Icon");
    widget->m_questIcon->SetSpriteName("wood_icon");
    auto* particles = MakeWith<QuestResourceParticles>("Particles");
    std::vector<std::string> materials;
    // Records the path and returns no material, so the name can be checked without any asset; the
    // particles have to cope with the null.
    particles->SetMaterialLoader([&materials](const std::string& path) {
        materials.push_back(path);
        return std::shared_ptr<Engine::Material>();
    });
    widget->m_resourceParticles = particles;

    // With no particles to send the task is complete at once and no material is asked for.
    EXPECT_TRUE(widget->SendResourceParticles(0, Engine::Vector3(), 0.0f).IsCompleted());
    EXPECT_TRUE(materials.empty());

    // The delay argument is not applied: the wait is the particles' 0.5 s ending delay.
    Runtime::Task<void> sent = widget->SendResourceParticles(3, Engine::Vector3(1.0f, 2.0f, 0.0f), 2.0f);
    // The path is built from the icon's sprite name, and the request is made during the call,
    // before the first step of the loop.
    EXPECT_EQ(materials, (std::vector<std::string>{"PigFight/Materials/wood_icon"}));
    EXPECT_FALSE(sent.IsCompleted());
    // The step limit makes a wait that never ends fail the check below instead of hanging the
    // test.
    for (int i = 0; i < 30 && !sent.IsCompleted(); ++i) loop.Step(kFrame);
    EXPECT_TRUE(sent.IsCompleted());
}

}  // namespace
}  // namespace Brask::Tezra::Saga::PigFight
