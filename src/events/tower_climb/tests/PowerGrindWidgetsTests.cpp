/*
 * Tests the tower climb widgets by driving presenters and views against small recording doubles,
 * with frames stepped by hand. Level list tests change the level in the shared event data, ask the
 * presenter to rebuild and then read what the test rows recorded. Stash and popup tests share one
 * reward mapper; the real views are wired field by field, and pictures and containers come from a
 * test art source. Doubles answer asynchronous calls with finished tasks, except the popup frame,
 * whose closing stays pending until a test completes it. Much of the timing checked here rests on
 * that one pending task.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bootstrap/testing/FakeServerTime.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/rendering/Material.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tests/EngineTestSupport.h"
#include "engine/ui/widgets/Grid.h"
#include "events/core/controller/EventDataComponents.h"
#include "events/tower_climb/data/PowerGrindVisualsConfig.h"
#include "events/tower_climb/progression/PowerGrindProgressionController.h"
#include "events/tower_climb/progression/PowerGrindRewardMultiplier.h"
#include "events/tower_climb/rewards/RewardsProvider.h"
#include "events/tower_climb/startup/PowerGrindEventAnnouncement.h"
#include "events/tower_climb/startup/PowerGrindEventClaimRewards.h"
#include "events/tower_climb/tests/TowerClimbTestSupport.h"
#include "events/tower_climb/views/flying_rewards/PowerGrindFlyingReward.h"
#include "events/tower_climb/views/flying_rewards/PowerGrindFlyingRewardHandler.h"
#include "events/tower_climb/views/level_list/PowerGrindLevelListWidgetPresenter.h"
#include "events/tower_climb/views/level_list/PowerGrindRewardArt.h"
#include "events/tower_climb/views/reward/PowerGrindRewardPresenter.h"
#include "events/tower_climb/views/reward/PowerGrindRewardView.h"
#include "events/tower_climb/views/stash/PowerGrindStashWidgetPresenter.h"
#include "events/tower_climb/views/stash/PowerGrindStashWidgetView.h"
#include "rewards/screens/RewardContainer.h"
#include "ui/components/TimeLabels.h"
#include "runtime/Exception.h"
#include "ui/core/Button.h"
#include "ui/core/IPopupView.h"

namespace Brask::Tezra::PowerGrind::Testing {
namespace {

using namespace ::Brask::Tezra::Events::PowerGrind::UI;
using LevelList::BackgroundType;

// A floor row that records what the list asked of it.
class WidgetsTestRow final : public Engine::Behaviour, public LevelList::IPowerGrindLevelListItemView {
public:
    // Both bases know a transform, so this override answers the interface with the behaviour's
    // own. The qualified call matters: an unqualified one would find this method again and recurse
    // without end.
    Engine::Transform* Transform() override { return Engine::Behaviour::Transform(); }
    void SetLabel(const std::string& value) override { label = value; }
    void ShowBonusText() override { bonusText = true; }
    void AddReward(Rewards::RewardPtr reward, bool isHighlighted) override {
        // Keeps the amount alone, in the order added, so a test can compare a whole row with a
        // plain list such as {10, 1}.
        rewards.push_back(reward->Amount());
        highlightedRewards += isHighlighted ? 1 : 0;
    }
    void Highlight() override { highlighted = true; }
    void PlayCompletedAnimation() override { ++completedAnimations; }
    void SetBackground(BackgroundType type) override { background = type; }
    void ShowCheckmark(bool show) override { checkmark = show; }
    void ShowLabel(bool show) override { labelShown = show; }
    // Immediate destruction empties the references held by the list at once, so a test can count
    // the live rows straight after a rebuild without stepping a frame.
    void Destroy() override { Engine::Object::DestroyImmediate(GameObject()); }

    std::string label;
    bool bonusText = false;
    std::vector<int32_t> rewards;
    int32_t highlightedRewards = 0;
    bool highlighted = false;
    int32_t completedAnimations = 0;
    BackgroundType background = BackgroundType::Bright;
    bool checkmark = false;
    // Starts shown, so a false value here means the presenter explicitly hid the label.
    bool labelShown = true;
};

class WidgetsTestList final : public Engine::Behaviour, public LevelList::IPowerGrindLevelListWidgetView {
public:
    Engine::Ref<LevelList::IPowerGrindLevelListItemView> CreateLevel() override {
        auto* row = Engine::GameObject::Create("Row")->AddComponent<WidgetsTestRow>();
        // Entries are not removed when a row is destroyed. The vector grows over rebuilds and
        // holds dead references beside live ones, which the fixture's Rows() filters out.
        rows.emplace_back(row);
        return Engine::Ref<LevelList::IPowerGrindLevelListItemView>(row);
    }
    Runtime::Task<void> CenterOnLevel(Engine::Ref<Engine::Transform> levelTransform) override {
        // Stored as a bare address for comparing identity; it must not be dereferenced after a
        // rebuild has destroyed the row.
        centredOn.push_back(levelTransform.Get());
        // Already finished, so centring does not hold the caller up for a frame.
        return Runtime::CompletedTask();
    }
    void SetFadeOverlayActive(bool active) override { fade = active; }

    std::vector<Engine::Ref<WidgetsTestRow>> rows;
    std::vector<Engine::Transform*> centredOn;
    bool fade = false;
};

class PowerGrindLevelListTest : public EngineTests::EngineTest {
protected:
    PowerGrindLevelListTest() {
        // Ten floors whose feathers are 10 + i, so an amount tells which floor a row came from:
        // floor 0 gives 10, floor 9 gives 19. The 2.0 factor turns floor 0's 10 feathers into 20
        // once it is completed.
        std::vector<TowerClimbTestFloor> floors;
        for (int32_t i = 0; i < 10; ++i)
            floors.push_back({2.0f, {{kTowerClimbTestFeathers, 10 + i}, {kTowerClimbTestGems, 1}}, false});
        event = MakeTowerClimbTestEvent({MakeTowerClimbTestChapter("red", floors)});
        // The configured index runs one ahead of the row index: the floor at 3 appears in row 2,
        // labelled "3". It is marked before the controller and presenter are built on the event.
        event->Configuration()->BirdChapters->front().Floors->at(3).IsBonus = true;
        controller = std::make_shared<PowerGrindProgressionController>(event, data, clock, multiplier);
        // Selects the chapter whose rows the tests expect, before the presenter is created on the
        // same controller.
        controller->SelectBird("red");
        list = MakeWith<WidgetsTestList>("List");
        presenter = std::make_unique<LevelList::PowerGrindLevelListWidgetPresenter>(
            Engine::Ref<LevelList::IPowerGrindLevelListWidgetView>(list),
            std::make_shared<PowerGrindFloorRewardsProvider>(controller, multiplier, mapper), controller);
    }
    // Writes straight into the data shared with the controller, with no range check, which lets
    // tests store levels such as 25 or -3. At least one bird progression must exist, as front() on
    // an empty container is undefined. Rows built earlier keep their look until the presenter
    // rebuilds.
    void SetLevel(int32_t level) { data->BirdProgressions->front().Level = level; }
    // Returns the rows still alive in creation order, so index i is the row of floor i. The
    // pointers go stale at the next rebuild, which is why the tests call this again after updating
    // the list.
    std::vector<WidgetsTestRow*> Rows() {
        std::vector<WidgetsTestRow*> live;
        for (const auto& row : list->rows)
            if (row) live.push_back(row.Get());
        return live;
    }

    // The multiplier's initialiser uses the mapper, and members are initialised in declaration
    // order, so the mapper has to stay above it.
    std::shared_ptr<Rewards::Mapping::RewardMapper> mapper = MakeTowerClimbTestMapper();
    std::shared_ptr<PowerGrindRewardMultiplier> multiplier = std::make_shared<PowerGrindRewardMultiplier>(mapper);
    std::shared_ptr<Commons::ServerTime::Testing::FakeServerTime> clock =
        std::make_shared<Commons::ServerTime::Testing::FakeServerTime>();
    std::shared_ptr<Events::PowerGrindEventData> data = std::make_shared<Events::PowerGrindEventData>();
    std::shared_ptr<TowerClimbTestEvent> event;
    std::shared_ptr<PowerGrindProgressionController> controller;
    WidgetsTestList* list = nullptr;
    // Declared last and therefore destroyed first, while the controller, data and mapper it was
    // built with are still held by the fixture.
    std::unique_ptr<LevelList::PowerGrindLevelListWidgetPresenter> presenter;
};

TEST_F(PowerGrindLevelListTest, RowsAreNumberedWithBonusFloorsGoldAndTheOthersAlternating) {
    presenter->UpdateHighlightedLevel();
    const auto rows = Rows();
    ASSERT_EQ(rows.size(), 10u);
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i]->label, std::to_string(i + 1));
        // The bonus floor shows its text in place of rewards, although the fixture gave that floor
        // feathers and gems like the others.
        if (i == 2) {
            EXPECT_EQ(rows[i]->background, BackgroundType::Gold);
            EXPECT_TRUE(rows[i]->bonusText);
            EXPECT_TRUE(rows[i]->rewards.empty());
        } else {
            // The colour follows the row index, not a count of ordinary rows, so the gold row does
            // not shift the pattern: rows 0 to 3 are bright, dark, gold, dark.
            EXPECT_EQ(rows[i]->background, i % 2 == 0 ? BackgroundType::Bright : BackgroundType::Dark) << i;
            EXPECT_EQ(rows[i]->rewards, (std::vector<int32_t>{10 + static_cast<int32_t>(i), 1})) << "as configured";
        }
        // Floor 0 of an unfinished chapter: nothing highlighted or checked, every label shown.
        EXPECT_FALSE(rows[i]->highlighted);
        EXPECT_EQ(rows[i]->highlightedRewards, 0);
        EXPECT_FALSE(rows[i]->checkmark);
        EXPECT_TRUE(rows[i]->labelShown);
    }
    // With no highlighted row there is nothing to scroll to, so the presenter must not ask for
    // centring.
    EXPECT_TRUE(list->centredOn.empty());

    // A rebuild replaces the rows.
    presenter->UpdateHighlightedLevel();
    // The test list has handed out twenty rows by now; ten live ones show that the first set was
    // destroyed and not merely added to.
    EXPECT_EQ(Rows().size(), 10u);
}

TEST_F(PowerGrindLevelListTest, TheCurrentFloorIsHighlightedAndTheFloorsBelowChecked) {
    // Level 4 means four floors are done: rows 0 to 3 are checked, row 4 is current, and rows 5 to
    // 9 are still ahead.
    SetLevel(4);
    presenter->UpdateHighlightedLevel();
    auto rows = Rows();
    ASSERT_EQ(rows.size(), 10u);
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i]->highlighted, i == 4) << i;
        EXPECT_EQ(rows[i]->checkmark, i < 4) << i;
        // On a rebuilt list the checkmark takes the label's place, so exactly the unchecked rows
        // keep their number.
        EXPECT_EQ(rows[i]->labelShown, i >= 4) << i;
    }
    EXPECT_EQ(rows[4]->background, BackgroundType::Selected);
    // Both the feathers and the gems of the current floor are added with the highlight flag.
    EXPECT_EQ(rows[4]->highlightedRewards, 2);
    // Row 0 has 10 feathers configured, and 10 times 2.0 gives 20. The single gem stays 1, so the
    // multiplier does not apply to gems.
    EXPECT_EQ(rows[0]->rewards, (std::vector<int32_t>{20, 1})) << "completed floors are multiplied";
    // Comparing the whole vector also checks that centring was requested once for this rebuild,
    // not just that the right row was among the targets.
    EXPECT_EQ(list->centredOn, std::vector<Engine::Transform*>{rows[4]->Transform()});

    // A bonus floor that is current turns selected gold.
    SetLevel(2);
    presenter->UpdateHighlightedLevel();
    // Row 2 is the bonus row, so being current must combine with its gold look and not replace it
    // with the ordinary selected background.
    EXPECT_EQ(Rows()[2]->background, BackgroundType::SelectedGold);

    // A completed chapter highlights its last floor and checks every row.
    SetLevel(10);
    presenter->UpdateHighlightedLevel();
    rows = Rows();
    EXPECT_TRUE(rows[9]->highlighted);
    for (auto* row : rows) {
        EXPECT_TRUE(row->checkmark);
        EXPECT_FALSE(row->labelShown);
    }

    // Levels out of range clamp.
    const std::vector<std::pair<int32_t, int32_t>> clamps = {{25, 9}, {-3, 0}, {7, 7}};
    // With rows 0 to 9, level 25 gives 9, -3 gives 0 and 7 stays 7. No rebuild comes between
    // setting and reading, so the result has to follow the stored level and not the rows on
    // screen.
    for (const auto& [level, clamped] : clamps) {
        SetLevel(level);
        EXPECT_EQ(presenter->GetClampedCurrentLevel(), clamped) << level;
    }
}

TEST_F(PowerGrindLevelListTest, CompletingAFloorChecksItAndPlaysItsAnimation) {
    presenter->CreateLevels();
    presenter->SetLevelCompletedForTheFirstTime(1);
    // The first-time call must leave the checkmark off; it appears with the SetLevelCompleted call
    // that follows.
    EXPECT_FALSE(Rows()[1]->checkmark);
    presenter->SetLevelCompleted(1);
    EXPECT_TRUE(Rows()[1]->checkmark);
    // Completing a floor in place leaves its number visible, whereas a full rebuild hides the
    // label of a completed floor.
    EXPECT_TRUE(Rows()[1]->labelShown);
    // Counted after both calls, so the two together may play the animation once, not twice.
    EXPECT_EQ(Rows()[1]->completedAnimations, 1);
    // Ten rows make 9 the highest valid index, so 10 is the first one that must throw.
    EXPECT_THROW(presenter->GetLevelView(10), Runtime::ArgumentOutOfRangeException);
}

// The stash view as its presenter drives it.
class WidgetsTestStash final : public Engine::Behaviour, public Stash::IPowerGrindStashWidgetView {
public:
    void ClearStash() override { entries.clear(); }
    void AddRewardToStash(Rewards::RewardPtr reward, int32_t countStart) override {
        // The start value is where the counter begins and the amount is where it ends; an equal
        // pair means the number appears without counting.
        entries.emplace_back(countStart, reward->Amount());
    }
    Runtime::Task<void> AnimateRewardToStashAsync(Rewards::RewardPtr,
                                                  Engine::Ref<LevelList::IPowerGrindLevelListItemView>) override {
        // Reports the flight as finished at once, so presenter tests need no frames.
        return Runtime::CompletedTask();
    }
    void SetStashDescriptionEnabled(bool isActive) override { description = isActive; }

    // (count start, amount) per entry.
    std::vector<std::pair<int32_t, int32_t>> entries;
    bool description = false;
};

// Also the base of the stash view and popup fixtures, so that all of them map quantities through
// the same kind of test mapper.
class PowerGrindStashTest : public EngineTests::EngineTest {
protected:
    std::shared_ptr<Rewards::Mapping::RewardMapper> mapper = MakeTowerClimbTestMapper();
};

TEST_F(PowerGrindStashTest, AGrownStashCountsEachRewardUpFromWhatTheEarlierOneHeld) {
    auto* view = MakeWith<WidgetsTestStash>("Stash");
    Stash::PowerGrindStashWidgetPresenter presenter(Engine::Ref<Stash::IPowerGrindStashWidgetView>(view), mapper);

    // The first list is the earlier stash, the second the grown one. The earlier feathers add up,
    // 4 + 6 = 10, so the 25 counts up from 10. Gems were not there before and count from 0 to 3.
    presenter.UpdateStash({{kTowerClimbTestFeathers, 4}, {kTowerClimbTestFeathers, 6}},
                          {{kTowerClimbTestFeathers, 25}, {kTowerClimbTestGems, 3}});
    EXPECT_EQ(view->entries, (std::vector<std::pair<int32_t, int32_t>>{{10, 25}, {0, 3}}));
    EXPECT_FALSE(view->description);

    presenter.SetStash({{kTowerClimbTestGems, 7}});
    // SetStash starts the count at the amount itself. It also replaces the entries, since neither
    // the feathers nor the earlier gems remain.
    EXPECT_EQ(view->entries, (std::vector<std::pair<int32_t, int32_t>>{{7, 7}})) << "no counting";

    presenter.SetStash({});
    EXPECT_TRUE(view->entries.empty());
    // The description stands in for an empty stash: it was off while there were entries and comes
    // on when the last are gone.
    EXPECT_TRUE(view->description);
}

// Containers as plain objects with a divider; pictures as plain objects.
class WidgetsTestArt final : public IPowerGrindRewardArt {
public:
    Rewards::Screens::RewardContainer* CreateContainer(Rewards::RewardPtr reward, Rewards::Size,
                                                       Rewards::RewardContainerType, int32_t) override {
        // Size, container type and number are ignored. Both container methods end in Make, so a
        // test sees the same object shape whichever one a view calls.
        return Make(std::move(reward));
    }
    Rewards::Screens::RewardContainer* CreateContainerFromTemplate(Rewards::RewardPtr reward, Rewards::Size,
                                                                   const Rewards::Screens::RewardContainer&,
                                                                   int32_t) override {
        return Make(std::move(reward));
    }
    Engine::GameObject* CreateRewardArt(Rewards::RewardPtr, Rewards::Size, int32_t) override {
        Engine::GameObject* picture = Engine::GameObject::Create("Picture");
        // Keeps an engine reference, not a bare pointer, so a test can see the picture become null
        // once the view destroys it.
        pictures.emplace_back(picture);
        return picture;
    }
    // The divider is parented here, before a view can add anything, which makes it child 0 of the
    // entry; the popup test counts on that when it reads the glow as child 1. The entry itself is
    // left without a parent for the view to place.
    Rewards::Screens::RewardContainer* Make(Rewards::RewardPtr reward) {
        auto* container = Engine::GameObject::Create("Entry")->AddComponent<Rewards::Screens::RewardContainer>();
        Engine::GameObject* divider = Engine::GameObject::Create("Divider");
        divider->Transform()->SetParent(container->Transform(), false);
        container->divider = divider;
        container->SetReward(std::move(reward));
        return container;
    }
    std::vector<Engine::Ref<Engine::GameObject>> pictures;
};

class PowerGrindStashViewTest : public PowerGrindStashTest {
protected:
    PowerGrindStashViewTest() {
        view = MakeWith<Stash::PowerGrindStashWidgetView>("Stash");
        // Replaces the art source before a reward is added, so every container and picture the
        // tests look at comes from the recording double.
        view->SetRewardArt(art);
        view->stashParent = Make("Entries")->Transform();
        view->stashRewardContainer = MakeWith<Rewards::Screens::RewardContainer>("EntryTemplate");
        view->stashDescription = Make("Description");

        Engine::GameObject* stream = Make("Stream");
        stream->AddComponent<Engine::ParticleSystem>();
        renderer = stream->AddComponent<Engine::ParticleSystemRenderer>();
        renderer->SetSharedMaterial(templateMaterial);
        auto* lerper = stream->AddComponent<::Brask::Tezra::UI::ParticleSystemLerper>();
        Engine::GameObject* settingsObject = Make("Flights");
        // The object stays inactive while the component's fields are filled and is switched on
        // afterwards, so anything the component does on activation finds its settings in place.
        settingsObject->SetActive(false);
        auto* settings = settingsObject->AddComponent<FlyingRewards::PowerGrindFlyingReward>();
        settings->flyingRewardParticleSystem = lerper;
        settings->flyingRewardParent = Make("Flying")->Transform();
        settings->rewardFlightDuration = 0.5f;
        auto visuals = std::make_shared<PowerGrindVisualsConfig>();
        // Lists "blue" alone. The test mapper's feathers belong to "red", which gives the fallback
        // test a bird with no entry.
        visuals->Overrides.push_back({"blue", blueMaterial, nullptr, nullptr, Engine::Color(0.0f, 0.0f, 1.0f, 1.0f)});
        settings->visualsConfig = visuals;
        settingsObject->SetActive(true);
        view->flyingReward = settings;
        particles = stream->GetComponent<Engine::ParticleSystem>();
    }
    Rewards::RewardPtr Reward(const TowerClimbTestQuantity& quantity) {
        return mapper->Map(quantity, GameServer::Common::Models::Rewards::RewardSource::PowerGrind);
    }
    // Runs frames until the task ends (at most 3 s).
    void Finish(const Runtime::Task<void>& task) {
        // Gives up after 150 steps without failing, so a caller has to check the task itself
        // afterwards.
        for (int32_t i = 0; i < 150 && !task.IsCompleted(); ++i) loop.Step(kFrame);
    }

    std::shared_ptr<WidgetsTestArt> art = std::make_shared<WidgetsTestArt>();
    std::shared_ptr<Engine::Material> templateMaterial = std::make_shared<Engine::Material>(nullptr);
    std::shared_ptr<Engine::Material> blueMaterial = std::make_shared<Engine::Material>(nullptr);
    Stash::PowerGrindStashWidgetView* view = nullptr;
    Engine::ParticleSystemRenderer* renderer = nullptr;
    Engine::ParticleSystem* particles = nullptr;
};

TEST_F(PowerGrindStashViewTest, EveryEntryButTheLastShowsItsDivider) {
    for (const auto& quantity : std::vector<TowerClimbTestQuantity>{
             {kTowerClimbTestFeathers, 1}, {kTowerClimbTestGems, 2}, {kTowerClimbTestGems, 3}})
        view->AddRewardToStash(Reward(quantity), 0);
    // The two gem rewards stay separate entries: the view adds what it is given and does not merge
    // equal kinds.
    ASSERT_EQ(view->stashParent->ChildCount(), 3);
    std::vector<bool> dividers;
    for (int32_t i = 0; i < 3; ++i)
        dividers.push_back(view->stashParent->GetChild(i)
                               ->GameObject()
                               ->GetComponent<Rewards::Screens::RewardContainer>()
                               ->divider->ActiveSelf());
    EXPECT_EQ(dividers, (std::vector<bool>{true, true, false}));

    view->ClearStash();
    // Checked without stepping a frame, so clearing has to take the entries out of the parent at
    // once. Otherwise entries added next would share it with old ones.
    EXPECT_EQ(view->stashParent->ChildCount(), 0);
    view->AddRewardToStash(Reward({kTowerClimbTestGems, 4}), 0);
    // A lone entry is also the last one, so its divider is hidden.
    EXPECT_FALSE(view->stashParent->GetChild(0)
                     ->GameObject()
                     ->GetComponent<Rewards::Screens::RewardContainer>()
                     ->divider->ActiveSelf());
}

TEST_F(PowerGrindStashViewTest, AGemFlightToAStashWithoutGemsLandsOnTheStashItself) {
    auto* row = MakeWith<WidgetsTestRow>("Row");
    row->Transform()->SetPosition(Engine::Vector3(5.0f, 0.0f, 0.0f));
    view->stashParent->SetPosition(Engine::Vector3(0.0f, 3.0f, 0.0f));
    view->AddRewardToStash(Reward({kTowerClimbTestFeathers, 10}), 0);
    // Moves the feathers' entry far from the stash, to the other side of the row, so the direction
    // of flight shows which target was chosen.
    view->stashParent->GetChild(0)->SetPosition(Engine::Vector3(10.0f, 10.0f, 0.0f));

    Runtime::Task<void> flight = view->AnimateRewardToStashAsync(
        Reward({kTowerClimbTestGems, 3}), Engine::Ref<LevelList::IPowerGrindLevelListItemView>(row));
    // The picture exists as soon as the call returns, before a frame has run.
    ASSERT_EQ(art->pictures.size(), 1u);
    Engine::Ref<Engine::GameObject> picture = art->pictures[0];
    // 150 steps last 3 s, so one is 0.02 s and 23 make 0.46 s of the 0.5 s flight. On a straight
    // path with the usual in-back overshoot of 1.70158, the eased share at 0.92 is about 0.66,
    // which puts the picture near x 1.7 and y 2.0.
    for (int32_t i = 0; i < 23; ++i) loop.Step(kFrame);
    ASSERT_TRUE(picture);
    // Nine tenths into an in-back flight from x 5: well on the way to the stash at x 0, not to the
    // feathers' entry at x 10.
    const Engine::Vector3 position = picture->Transform()->Position();
    EXPECT_GT(position.x, 0.0f);
    // A flight to the feathers at x 10 would by now be to the right of its start at x 5, so this
    // bound rules that target out.
    EXPECT_LT(position.x, 4.0f);
    EXPECT_GT(position.y, 1.0f);
    Finish(flight);
    EXPECT_TRUE(flight.IsCompleted());
    EXPECT_FALSE(picture) << "the picture goes when the flight ends";
}

TEST_F(PowerGrindStashViewTest, FeathersOfABirdWithoutVisualsFlyInWhiteWithTheTemplatesMaterial) {
    auto* row = MakeWith<WidgetsTestRow>("Row");
    // The test mapper's feathers are "red"'s, which the visuals do not list.
    Runtime::Task<void> flight = view->AnimateRewardToStashAsync(
        Reward({kTowerClimbTestFeathers, 6}), Engine::Ref<LevelList::IPowerGrindLevelListItemView>(row));
    // Read before a frame has run, so the colour and material must be set when the flight starts,
    // not during it.
    EXPECT_EQ(particles->StartColor(), Engine::Color::White());
    EXPECT_EQ(renderer->SharedMaterial(), templateMaterial);
    EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "\"red\""));
    Finish(flight);
    EXPECT_TRUE(flight.IsCompleted());
    // Completion alone does not tell how a task ended, since a cancelled one counts as completed
    // too. Missing visuals should cost a warning, not the flight.
    EXPECT_FALSE(flight.IsFaulted());
}

// A popup frame whose closing tween ends when the test says so.
class WidgetsTestPopupView final : public ::Brask::Tezra::UI::IPopupView {
public:
    Runtime::Task<bool> ShowAsync() override {
        ++shows;
        return Runtime::FromResult(true);
    }
    Runtime::Task<void> BackAfterTweenAsync() override { return Closing(); }
    void Back() override {}
    void SetBackClickAsyncDelegate(::Brask::Tezra::UI::ClickAsyncDelegate) override {}
    void SetBackButtonActive(bool) override {}
    void SetBackButtonEnabled(bool) override {}
    int32_t GetRenderQueue() const override { return 3000; }
    std::shared_ptr<::Brask::Tezra::UI::UICoordinator> GetUICoordinator() const override { return coordinator; }
    std::shared_ptr<::Brask::Tezra::UI::UIInteractionLayer> GetInteractionLayer() const override { return layer; }

    int32_t shows = 0;
    // Stays pending until a test sets its result; that moment stands for the end of the closing
    // tween.
    Runtime::TaskCompletionSource<bool> tweenedOut;
    std::shared_ptr<::Brask::Tezra::UI::UIInteractionLayer> layer =
        std::make_shared<::Brask::Tezra::UI::UIInteractionLayer>("PowerGrind");
    // The popup's layer on top, so that its close button takes clicks.
    std::shared_ptr<::Brask::Tezra::UI::UICoordinator> coordinator = [this] {
        // Uses the layer, so the layer has to be declared above the coordinator: members are
        // initialised in declaration order.
        auto made = std::make_shared<::Brask::Tezra::UI::UICoordinator>();
        made->PushLayer(layer);
        return made;
    }();

private:
    Runtime::Task<void> Closing() {
        // Turns the bool task into one without a result. The coroutine suspends here until the
        // test completes the source, and the value itself is dropped.
        Runtime::Task<bool> done = tweenedOut.Task();
        co_await done;
    }
};

class PowerGrindRewardPopupTest : public PowerGrindStashTest {
protected:
    // Prefixes the object names so that one test can make several popups. The grid, button and
    // glow template are assigned before Initialize, which therefore finds them in place. The frame
    // is the caller's and has to outlive the popup's use of it.
    Reward::PowerGrindRewardView* MakePopup(const std::string& name, WidgetsTestPopupView& frame) {
        auto* view = MakeWith<Reward::PowerGrindRewardView>(name);
        view->grid = MakeWith<Engine::Widgets::Grid>(name + "Grid");
        view->close = MakeWith<::Brask::Tezra::UI::GUI::Button>(name + "Close");
        view->rewardGlowingBackgroundTemplate = Make(name + "Glow");
        view->Initialize(frame);
        return view;
    }
    // Keeps the order of the quantities, which the popup test relies on when it expects the
    // feathers in the grid's first place.
    Rewards::RewardList MapAll(std::initializer_list<TowerClimbTestQuantity> quantities) {
        Rewards::RewardList rewards;
        for (const auto& quantity : quantities)
            rewards.push_back(mapper->Map(quantity, GameServer::Common::Models::Rewards::RewardSource::PowerGrind));
        return rewards;
    }

    std::shared_ptr<WidgetsTestArt> art = std::make_shared<WidgetsTestArt>();
};

TEST_F(PowerGrindRewardPopupTest, TheWaitEndsAfterTheClosingTweenOrCancelledWhenThePopupGoesUnclosed) {
    WidgetsTestPopupView frame;
    Reward::PowerGrindRewardView* view = MakePopup("Popup", frame);
    Reward::PowerGrindRewardPresenter presenter(Engine::Ref<Reward::IPowerGrindRewardView>(view),
                                                MapAll({{kTowerClimbTestFeathers, 5}, {kTowerClimbTestGems, 2}}), art);
    Runtime::Task<bool> closed = presenter.ShowAsync();
    EXPECT_EQ(frame.shows, 1);
    ASSERT_EQ(view->grid->Transform()->ChildCount(), 2);
    Engine::Transform* first = view->grid->Transform()->GetChild(0);
    EXPECT_EQ(first->GameObject()->GetComponent<Rewards::Screens::RewardContainer>()->Reward()->Amount(), 5);
    ASSERT_EQ(first->ChildCount(), 2) << "its divider and its glow";
    // Child 0 is the divider that the test art attached, so child 1 is the glow the view added,
    // scaled down to 0.4.
    EXPECT_EQ(first->GetChild(1)->LocalScale(), Engine::Vector3(0.4f, 0.4f, 0.4f));

    // The click starts the closing, which then waits on the frame's pending task. Even after a
    // frame has run, the presenter's wait must not have ended.
    view->close->PerformClick();
    loop.Step(kFrame);
    EXPECT_FALSE(closed.IsCompleted()) << "still closing";
    frame.tweenedOut.SetResult(true);
    // No frame is stepped after the result is set, so the whole chain from the frame's task to the
    // presenter's wait has to continue inside SetResult.
    ASSERT_TRUE(closed.IsCompleted());
    EXPECT_TRUE(closed.Result());

    // Destroyed without its close (a scene change): the wait ends cancelled.
    WidgetsTestPopupView goneFrame;
    Reward::PowerGrindRewardView* gone = MakePopup("Gone", goneFrame);
    // An empty reward list is enough here, as only the end of the wait matters.
    Reward::PowerGrindRewardPresenter unclosed(Engine::Ref<Reward::IPowerGrindRewardView>(gone), {}, art);
    Runtime::Task<bool> unclosedWait = unclosed.ShowAsync();
    Engine::Object::Destroy(gone->GameObject());
    // Destroy, unlike DestroyImmediate, need not act at once, so the wait gets up to three frames
    // to notice that the view is gone.
    for (int32_t i = 0; i < 3 && !unclosedWait.IsCompleted(); ++i) loop.Step(kFrame);
    ASSERT_TRUE(unclosedWait.IsCompleted());
    // Cancellation keeps this apart from a proper close, which ends the wait with true.
    EXPECT_TRUE(unclosedWait.IsCanceled());
}

// Each start-up popup's button: nothing before the closing tween has ended, its own callback once
// it has, and nothing once the view is gone.
TEST_F(PowerGrindRewardPopupTest, TheStartUpPopupsButtonsRunTheirCallbackOnlyAfterTheClosingTween) {
    using ::Brask::Tezra::UI::GUI::Button;
    // The view's object is what the test destroys; the button is what it presses.
    struct Made {
        Engine::GameObject* view;
        Button* button;
    };
    struct Case {
        const char* name;
        // Makes the view on the frame with the callback in place of the pressed button's.
        std::function<Made(WidgetsTestPopupView&, std::function<void()>)> make;
    };
    auto announcement = [this](WidgetsTestPopupView& frame, std::function<void()> callback, bool goTo) {
        auto* view = MakeWith<Startup::PowerGrindEventAnnouncementView>("Announcement");
        view->close = MakeWith<Button>("AnnouncementClose");
        view->goTo = MakeWith<Button>("AnnouncementGoTo");
        view->Initialize(frame);
        // Placed on the button that is not under test, so a mix-up of the two callbacks fails the
        // case instead of being counted as a call.
        auto wrong = [] { ADD_FAILURE() << "the other button's callback ran"; };
        view->SetOnClose(goTo ? std::function<void()>(wrong) : callback);
        view->SetOnGoTo(goTo ? callback : std::function<void()>(wrong));
        return Made{view->GameObject(), goTo ? view->goTo.Get() : view->close.Get()};
    };
    const std::vector<Case> cases = {
        {"announcement close", [&](auto& frame, auto callback) { return announcement(frame, callback, false); }},
        {"announcement go-to", [&](auto& frame, auto callback) { return announcement(frame, callback, true); }},
        {"leftover rewards close",
         [this](WidgetsTestPopupView& frame, std::function<void()> callback) {
             auto* view = MakeWith<Startup::PowerGrindEventClaimRewardsView>("Leftovers");
             view->close = MakeWith<Button>("LeftoversClose");
             view->Initialize(frame);
             view->SetOnClose(std::move(callback));
             return Made{view->GameObject(), view->close.Get()};
         }},
    };
    for (const Case& each : cases) {
        // Adds the case name to a failure message, since all cases run through the same checks.
        SCOPED_TRACE(each.name);
        int32_t calls = 0;
        WidgetsTestPopupView frame;
        Made shown = each.make(frame, [&calls] { ++calls; });
        ASSERT_NE(shown.button, nullptr);
        shown.button->PerformClick();
        loop.Step(kFrame);
        EXPECT_EQ(calls, 0) << "still closing";
        frame.tweenedOut.SetResult(true);
        // The callback has to run within SetResult, as no frame follows it, and it has to run
        // once.
        EXPECT_EQ(calls, 1);

        WidgetsTestPopupView goneFrame;
        Made gone = each.make(goneFrame, [&calls] { ++calls; });
        Engine::Object::DestroyImmediate(gone.view);
        // The button was made as an object of its own and not parented to the view, so it can
        // still be pressed after the view has been destroyed.
        gone.button->PerformClick();
        loop.Step(kFrame);
        goneFrame.tweenedOut.SetResult(true);
        // The counter is shared by both halves of the case, so 1 is the earlier press; ending the
        // second frame's tween must not add to it.
        EXPECT_EQ(calls, 1) << "a press after the view is gone does nothing";
    }
}

TEST_F(PowerGrindRewardPopupTest, AStartUpPopupShownBeforeItsInitialisationIsRefused) {
    // Initialize is never called on these views. The exception has to come out of the ShowAsync
    // call itself, because the returned task is not awaited and a fault stored in it would go
    // unseen.
    EXPECT_THROW(MakeWith<Startup::PowerGrindEventAnnouncementView>("Announcement")->ShowAsync(),
                 Runtime::InvalidOperationException);
    EXPECT_THROW(MakeWith<Startup::PowerGrindEventClaimRewardsView>("Leftovers")->ShowAsync(),
                 Runtime::InvalidOperationException);
}

}  // namespace
}  // namespace Brask::Tezra::PowerGrind::Testing
