// The pigs' treasure trove's screens: the competitors' crowd on the map over the shipped template,
// and the path tween it idles on.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bootstrap/testing/FakeServerTime.h"
#include "commons/assets/ResourcesAssetLoader.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/tests/EngineTestSupport.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/MeshFilter.h"
#include "engine/rendering/Renderer.h"
#include "engine/rendering/SortingGroup.h"
#include "engine/tween/PathTweens.h"
#include "engine/ui/UiComponents.h"
#include "saga/SagaSceneComponents.h"
#include "saga/map_events/SagaMapEvent.h"
#include "player/sections/saga/SagaPersistentData.h"
#include "player/sections/saga/config/PigsTreasureTroveConfiguration.h"
#include "rewards/core/IRewardFactory.h"
#include "rewards/core/RewardServiceProviders.h"
#include "rewards/tests/RewardTestSupport.h"
#include "runtime/json/JsonRecord.h"
#include "saga/map_events/treasure_trove/PigsTreasureTroveAnalytics.h"
#include "saga/map_events/treasure_trove/PigsTreasureTroveCompetitors.h"
#include "flock/ports/social/InfoPopups.h"
#include "saga/map_events/treasure_trove/PigsTreasureTroveEventPresenter.h"
#include "saga/map_events/treasure_trove/PigsTreasureTroveInfoPopupLauncher.h"
#include "saga/map_events/treasure_trove/PigsTreasureTrovePopups.h"
#include "saga/map_events/treasure_trove/PigsTreasureTroveProgressBar.h"
#include "saga/map_events/treasure_trove/PigsTreasureTroveRewardProvider.h"
#include "saga/map_events/treasure_trove/SagaMapVisuals.h"
#include "saga/tests/SagaEventFakes.h"
#include "testing/ExpectLoggedErrors.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Localization.h"
#include "engine/ui/widgets/ProgressBar.h"
#include "engine/ui/widgets/Sprite.h"
#include "ui/core/IPopupView.h"
#include "bootstrap/localization/LocalizationAdapter.h"
#include "saga/tests/KeyLocalization.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/UI.h"
#include "ui/core/UICoordinator.h"
#include "tezra/BuildPaths.h"
#include "ui/UISceneComponents.h"

namespace Brask::Tezra::Saga::TreasureTrove {
namespace {

// The two maps are filled independently, so a level can have a position and no object, as levels 8
// and 9 do in the base fixture. An unknown level answers false and leaves the out parameter as the
// caller passed it.
struct FakePoints final : ISagaMapPointProvider {
    std::map<int32_t, Engine::Vector3> positions;
    std::map<int32_t, Engine::GameObject*> objects;
    bool TryGetLevelPointPosition(int32_t level, Engine::Vector3& position) override {
        auto found = positions.find(level);
        if (found == positions.end()) return false;
        position = found->second;
        return true;
    }
    bool TryGetLevelPointObject(int32_t level, Engine::GameObject*& object) override {
        auto found = objects.find(level);
        if (found == objects.end()) return false;
        object = found->second;
        return true;
    }
    LevelPointInfo GetCurrentLevelPointInfo() override { return {}; }
};

using Rewards::RewardPtr;
using RewardType = GameServer::Common::Models::Rewards::RewardType;
using RewardSource = GameServer::Common::Models::Rewards::RewardSource;

struct TreasureFactoryProvider final : Rewards::IRewardFactoryProvider {
    std::shared_ptr<Rewards::IRewardFactory> Get() override { return RewardTesting::TypedTestRewards(); }
};

class TreasureTroveScreensTest : public EngineTests::EngineTest {
protected:
    // The resource root and the component registrations come first because the tests below build
    // their screens from templates under that root. Levels 8 and 9 get positions only, which is
    // enough for the crowd: it starts at one and moves to the other.
    TreasureTroveScreensTest() {
        Engine::Resources::SetRoot(TEZRA_SOURCE_DIR "/assets");
        Engine::RegisterUiComponents();
        UI::RegisterUISceneComponents();
        RegisterSagaSceneComponents();
        // A fixed seed makes the random draws, such as depths and drop delays, repeat from run to
        // run.
        Engine::Random::InitState(105);
        mapRoot = Make("Map")->Transform();
        points.positions[8] = {100.0f, 0.0f, 0.0f};
        points.positions[9] = {200.0f, 50.0f, 0.0f};
        UI::UI::Initialize();
    }
    // The root and the UI are reached through static calls and outlive the fixture, so they are
    // put back here; otherwise the next test would start with this one's.
    ~TreasureTroveScreensTest() override {
        Engine::Resources::SetRoot("");
        UI::UI::Initialize();
    }

    // Steps whole frames until at least the given time has passed. The 1e-9 absorbs rounding in
    // the running sum: were a frame 0.1 s, ten of them would add up to 0.9999999999999999, and
    // Run(1.0) would take an eleventh frame without it.
    void Run(double seconds) {
        for (double t = 0.0; t < seconds - 1e-9; t += kFrame) loop.Step(kFrame);
    }
    std::unique_ptr<PigsTreasureTroveCompetitorsController> MakeCrowd(int32_t level, int32_t playersBeforeDrop) {
        return std::make_unique<PigsTreasureTroveCompetitorsController>(level, mapRoot, &points, loader,
                                                                        playersBeforeDrop);
    }
    // Counts competitor objects still in the hierarchy, inactive ones included. This differs from
    // Competitors().size(), which shrinks as soon as a drop is ordered, while the dropped objects
    // stay until their delay and fall are over. The subtraction relies on the template being among
    // the children: the count is unsigned and would wrap below zero.
    static size_t Alive(const PigsTreasureTroveCompetitors& crowd) {
        return crowd.GetComponentsInChildren<PigsTreasureTroveCompetitor2D>(true).size() - 1;  // the inactive template
    }

    std::shared_ptr<::Brask::Frameworks::Assets::IAssetLoader> loader =
        std::make_shared<::Brask::Frameworks::Assets::ResourcesAssetLoader>();
    // Handed to controllers and presenters by address. As a fixture member it outlives the locals
    // of a test body that hold that address.
    FakePoints points;
    Engine::Transform* mapRoot = nullptr;
};

// An event from level 8 with the built-in 7 levels; every level point has a renderer, all of them
// sharing one material.
class TreasureTroveMapTest : public TreasureTroveScreensTest {
protected:
    // With activation at 8 and the player at 11, levels 8 to 10 count as won and 11 to 14 as still
    // to win. The loop also replaces the two positions set by the base fixture: level 9 moves from
    // (200, 50, 0) to (900, 0, 0).
    TreasureTroveMapTest() {
        configuration->value.IsEnabled = true;
        data->Section->EventActivationLevel = 8;
        data->Section->CurrentPlayerLevel = 11;
        for (int32_t level = 1; level <= 20; ++level) {
            Engine::GameObject* point = Make("Point" + std::to_string(level));
            point->AddComponent<Engine::SpriteRenderer>()->SetSharedMaterial(shared);
            points.objects[level] = point;
            points.positions[level] = {level * 100.0f, 0.0f, 0.0f};
        }
    }
    // Reads through the shared material, so a point that was given its own instance reports that
    // instance's queue, and a point left alone reports the common one.
    int32_t OwnQueue(int32_t level) {
        return points.objects[level]->GetComponent<Engine::SpriteRenderer>()->SharedMaterial()->RenderQueue();
    }
    // Looks at direct children of the map root only; views hung under a level point are not
    // counted. The comparison adds 0 or 1.
    size_t Children(const std::string& name) {
        size_t count = 0;
        for (int32_t i = 0; i < mapRoot->ChildCount(); ++i) count += mapRoot->GetChild(i)->GameObject()->Name() == name;
        return count;
    }

    std::shared_ptr<Engine::Material> shared = std::make_shared<Engine::Material>(nullptr);
    std::shared_ptr<Commons::Configuration::Testing::FakeConfigurationDataProvider<PigsTreasureTroveConfiguration>>
        configuration = std::make_shared<
            Commons::Configuration::Testing::FakeConfigurationDataProvider<PigsTreasureTroveConfiguration>>();
    std::shared_ptr<Testing::HeldSection<PigsTreasureTroveData>> data =
        std::make_shared<Testing::HeldSection<PigsTreasureTroveData>>();
    // Must stay below configuration and data: members are initialised in declaration order, and
    // this initialiser copies both pointers. The constructor body fills in the values afterwards,
    // through the same shared objects.
    SagaMapPresenterFactory factory{configuration, data,
                                    std::make_shared<PigsTreasureTroveRewardProvider>(
                                        configuration, data, std::make_shared<TreasureFactoryProvider>())};
};

TEST_F(TreasureTroveScreensTest, TheCrowdShowsAtMostFifteenAroundTheLevelPointAndTheFirstDropRemovesFour) {
    // Fifty players are in the field, yet only fifteen are put on the map, so the counts below are
    // about visible competitors and not about players.
    auto controller = MakeCrowd(8, 50);
    PigsTreasureTroveCompetitors* crowd = controller->Crowd();
    ASSERT_NE(crowd, nullptr);
    EXPECT_EQ(crowd->Transform()->Parent(), mapRoot);
    // The crowd stands at the level point plus (0, 11, -1): level 8 at (100, 0, 0) gives (100, 11,
    // -1).
    EXPECT_EQ(crowd->Transform()->Position(), (Engine::Vector3{100.0f, 11.0f, -1.0f}));
    ASSERT_EQ(crowd->Competitors().size(), 15u);
    for (size_t i = 0; i < crowd->Competitors().size(); ++i) {
        PigsTreasureTroveCompetitor2D* competitor = crowd->Competitors()[i].Get();
        const PigsTreasureTroveCompetitorData* data = competitor->Data();
        ASSERT_NE(data, nullptr);
        EXPECT_GE(data->Depth(), 0);
        EXPECT_LE(data->Depth(), 2);
        // Nearer competitors are larger: depth 0 gives 0.6 + 1/3 * 0.4 = 0.733, depth 1 gives
        // 0.867 and depth 2 gives the full 1.0.
        EXPECT_NEAR(data->Scale(), 0.6f + (data->Depth() + 1) / 3.0f * 0.4f, 1e-5f);
        // The tint follows the same thirds: 0.667, 0.833 and 1.0 for depths 0, 1 and 2, so those
        // at the back are darker.
        float shade = 0.5f + 0.5f * (data->Depth() + 1) / 3.0f;
        EXPECT_NEAR(competitor->m_portrait->Color().r, shade, 1e-5f);
        EXPECT_EQ(competitor->m_sortingGroup->SortingOrder(), data->Depth());
        EXPECT_EQ(competitor->GameObject()->Layer(), crowd->GameObject()->Layer());
        EXPECT_TRUE(competitor->GameObject()->ActiveInHierarchy());
        EXPECT_TRUE(competitor->IsIdle());
        EXPECT_FALSE(competitor->m_smokeFX->ActiveSelf());
        EXPECT_EQ(competitor->InitialLocalPosition(),
                  PigsTreasureTroveCompetitors::GetPlacementPosition(static_cast<int32_t>(i), 15));
    }
    // 270 / 15 = 18 degrees apart from −45; every fourth on the inner circle.
    EXPECT_NEAR(PigsTreasureTroveCompetitors::GetPlacementPosition(0, 15).x, 3.0f * std::cos(-0.25f * 3.14159265f),
                1e-4f);
    // Slot 1 sits at -45 + 18 = -27 degrees on the outer circle of radius 8, so y is about -3.63.
    // Slot 0, checked above, sits at -45 degrees on the inner circle of radius 3, so x is about
    // 2.12.
    EXPECT_NEAR(PigsTreasureTroveCompetitors::GetPlacementPosition(1, 15).y,
                8.0f * std::sin(-27.0f * 3.14159265f / 180), 1e-4f);

    // The list loses its four entries within this call, but their objects remain. The first run of
    // 0.75 s ends before the shortest delay; the second brings the total to 2.25 s, past the
    // longest delay of 1.1 s and past the crowd's move to level 9.
    controller->FollowPlayerAndEliminateCompetitors(44, 9);
    EXPECT_EQ(crowd->Competitors().size(), 11u);
    Run(0.75);
    EXPECT_EQ(Alive(*crowd), 15u) << "the dropped ones wait for their delay of 0.8 to 1.1 s";
    Run(1.5);
    EXPECT_EQ(Alive(*crowd), 11u);
    // Level 9's point (200, 50, 0) plus the same offset of (0, 11, -1) as at the start.
    Engine::Vector3 target{200.0f, 61.0f, -1.0f};
    for (const auto& competitor : crowd->Competitors()) {
        Engine::Vector3 at = competitor->Transform()->Position();
        // The survivors keep their starting places within the crowd; the gaps left by the dropped
        // ones are not closed up.
        Engine::Vector3 expected = target + competitor->InitialLocalPosition();
        EXPECT_NEAR(at.x, expected.x, 1e-3f);
        EXPECT_NEAR(at.y, expected.y, 1e-3f);
    }
    // Destroying the controller takes its crowd off the map. The frame after it lets the removal
    // happen before the children are counted.
    controller.reset();
    loop.Step(kFrame);
    EXPECT_EQ(mapRoot->ChildCount(), 0);
}

TEST_F(TreasureTroveScreensTest, DropsFollowTheFieldLeftAndNeverAskForMoreThanAreVisible) {
    struct Case {
        int32_t visible;
        int32_t remaining;
        size_t left;
    };
    // When fewer players remain than are visible, the crowd shrinks to that number: 15 visible
    // with 12 left drops 3, and 7 with 3 left drops 4. Otherwise four go, capped by what is there:
    // 5 visible with 5 left keeps 1, 3 with 10 left keeps 0, and an empty crowd stays empty.
    for (Case c : {Case{15, 12, 12}, Case{7, 3, 3}, Case{3, 10, 0}, Case{5, 5, 1}, Case{0, 3, 0}}) {
        auto controller = MakeCrowd(8, c.visible);
        PigsTreasureTroveCompetitors* crowd = controller->Crowd();
        ASSERT_NE(crowd, nullptr);
        ASSERT_EQ(crowd->Competitors().size(), static_cast<size_t>(c.visible));
        controller->FollowPlayerAndEliminateCompetitors(c.remaining, 9);
        EXPECT_EQ(crowd->Competitors().size(), c.left) << c.visible << " visible, " << c.remaining << " left";
        // Long enough for the longest drop delay of 1.1 s, after which the objects in the
        // hierarchy must match the list again.
        Run(1.5);
        EXPECT_EQ(Alive(*crowd), c.left) << c.visible << " visible, " << c.remaining << " left";
    }
    // Five numbers are asked for from a range that holds three: the whole range comes back,
    // without repeats and without the upper bound 3.
    EXPECT_EQ(PigsTreasureTroveCompetitors::GetRandomNumbersBetween(5, 0, 3), (std::vector<int32_t>{0, 1, 2}));
    std::vector<int32_t> drawn = PigsTreasureTroveCompetitors::GetRandomNumbersBetween(3, 10, 20);
    ASSERT_EQ(drawn.size(), 3u);
    // The strict comparisons prove two things at once: the numbers are in ascending order and none
    // is drawn twice. The last check keeps 20 itself out.
    EXPECT_TRUE(drawn[0] < drawn[1] && drawn[1] < drawn[2] && drawn[0] >= 10 && drawn[2] < 20);
}

TEST_F(TreasureTroveScreensTest, WithoutAPointForTheLevelTheCrowdIsNeitherPlacedNorMoved) {
    // The base fixture knows positions for levels 8 and 9 only, so neither level 30 nor level 31
    // below has a point.
    auto controller = MakeCrowd(30, 10);
    PigsTreasureTroveCompetitors* crowd = controller->Crowd();
    ASSERT_NE(crowd, nullptr);
    EXPECT_EQ(crowd->Transform()->Position(), Engine::Vector3::Zero());
    // By the field alone, going from 10 to 2 would drop eight. With no point to move to, the call
    // leaves the crowd as it is, drops included.
    controller->FollowPlayerAndEliminateCompetitors(2, 31);
    EXPECT_EQ(crowd->Competitors().size(), 10u);
    Run(2.0);
    EXPECT_EQ(Alive(*crowd), 10u);

    // A map torn down first leaves the controller nothing to do.
    Engine::Object::Destroy(mapRoot->GameObject());
    loop.Step(kFrame);
    EXPECT_EQ(controller->Crowd(), nullptr);
    // Level 9 does have a point, so here it is the vanished crowd, and not a missing position,
    // that makes the call do nothing.
    controller->FollowPlayerAndEliminateCompetitors(2, 9);
    controller.reset();
}

TEST_F(TreasureTroveScreensTest, APathLoopRunsTheCurveThroughItsPointsBackAndForthUntilItsObjectGoes) {
    Engine::Transform* moving = Make("Moving")->Transform();
    moving->SetLocalPosition({0.0f, 0.0f, 5.0f});
    // The list does not name the start: the path begins where the object stands, at (0, 0), then
    // passes (1, 1) and ends at (2, 0). One pass takes 1 s, so by symmetry the peak is reached at
    // 0.5 s. The points have z 0, yet the object keeps its z of 5.
    auto path = Engine::Tweening::PathLoop::LocalYoyo(moving, {{1.0f, 1.0f, 0.0f}, {2.0f, 0.0f, 0.0f}}, 1.0f,
                                                      Engine::Tweening::Ease::Linear);
    Run(0.5);
    EXPECT_NEAR(moving->LocalPosition().x, 1.0f, 0.05f);
    EXPECT_NEAR(moving->LocalPosition().y, 1.0f, 0.05f);
    EXPECT_FLOAT_EQ(moving->LocalPosition().z, 5.0f) << "side view: z stays";
    Run(0.5);
    EXPECT_NEAR(moving->LocalPosition().x, 2.0f, 1e-3f);
    Run(1.0);
    EXPECT_NEAR(moving->LocalPosition().x, 0.0f, 0.05f) << "the second pass runs back";
    // Two full seconds at one second a pass: one way out and one way back.
    EXPECT_GE(path->Passes(), 2);
    // Nobody stops the path by hand. It has to notice by itself that its object is gone, and the
    // pointer held here still lets the test ask for its state.
    Engine::Object::Destroy(moving->GameObject());
    Run(0.1);
    EXPECT_FALSE(path->IsActive());

    // A straight line of length 10, so a quarter of the way must be x = 2.5. A curve evaluated by
    // its raw parameter instead of by distance could miss that.
    Engine::Tweening::CatmullRomPath line({{0, 0, 0}, {10, 0, 0}}, 10);
    EXPECT_NEAR(line.Evaluate(0.25f).x, 2.5f, 0.05f) << "even speed along the curve";
    EXPECT_NEAR(line.Length(), 10.0f, 1e-3f);
}

TEST_F(TreasureTroveMapTest, TheEventsPointsAreMarkedWonOrToWinUnderTheDarkeningWithTheTreasureAfterTheLastLevel) {
    // Taken before Create, which raises the queues of the event's points.
    const int32_t baseQueue = shared->RenderQueue();
    std::unique_ptr<SagaMapPresenter> map = factory.Create(&points, mapRoot);
    // Bound by reference, so the checks after Refresh below read the presenter's current points
    // and not a copy from before.
    const auto& presenters = map->PointsPresenter().Points();
    // Seven levels from level 8 on: 8 + 7 - 1 = 14 is the last.
    ASSERT_EQ(presenters.size(), 7u);
    EXPECT_EQ(presenters.begin()->first, 8);
    EXPECT_EQ(presenters.rbegin()->first, 14);
    for (const auto& [level, point] : presenters) {
        ISagaMapPointView* view = point->View();
        ASSERT_NE(view, nullptr) << level;
        auto* won = dynamic_cast<SagaMapPointCompletedView*>(view);
        // The player's current level 11 is not won yet, so only 8, 9 and 10 carry the completed
        // view.
        EXPECT_EQ(won != nullptr, level < 11) << level;
        // The view interface itself offers no transform, so the check casts across to the
        // component side of the same object.
        EXPECT_EQ(dynamic_cast<Engine::Component*>(view)->Transform()->Parent(), points.objects[level]->Transform());
        if (won != nullptr) {
            int shown = 0;
            // The view holds several guard objects and shows one of them; this counts the active
            // ones.
            for (const auto& guard : won->m_guards) shown += guard->ActiveSelf() ? 1 : 0;
            EXPECT_EQ(shown, 1) << "one guard on level " << level;
        }
        EXPECT_EQ(OwnQueue(level), baseQueue + 10) << level;
    }
    // Each point raised its own instance: the neighbours outside the event keep the shared one.
    EXPECT_EQ(OwnQueue(7), baseQueue);
    EXPECT_EQ(OwnQueue(15), baseQueue);
    EXPECT_EQ(shared->RenderQueue(), baseQueue);

    SagaMapTreasurePresenter* treasure = map->Treasure();
    ASSERT_NE(treasure, nullptr);
    SagaMapTreasureView* view = treasure->View();
    // The treasure stands on the point of level 15, one past the event's last level 14: 15 * 100 =
    // 1500.
    EXPECT_EQ(view->Transform()->Position(), (Engine::Vector3{1500.0f, 0.0f, 0.0f}));
    EXPECT_EQ(view->m_labelAmount->Text(), "1000");
    for (const auto& layout : view->m_layouts) {
        // The view has one container per reward kind, and only the one matching the configured
        // reward may be active.
        EXPECT_EQ(layout.Container->ActiveSelf(), layout.RewardType == RewardType::HardCurrency);
    }
    ASSERT_NE(map->DarkenBackground(), nullptr);
    // Half a second into the fade, the alpha is expected about halfway; the tolerance allows for
    // whole frames.
    Run(0.5);
    EXPECT_NEAR(map->DarkenBackground()->View()->Alpha(), 0.5f, 0.03f);

    // A level won since: refreshing adds nothing, moves the mark, and keeps the net raise.
    data->Section->CurrentPlayerLevel = 12;
    // Refreshing twice shows that repeated calls do not pile up: the queue stays at base + 10
    // instead of growing with each call, and there is still one darkening and one treasure. The
    // frame after them lets the replaced view of level 11 go before its children are counted.
    map->Refresh();
    map->Refresh();
    loop.Step(kFrame);
    EXPECT_EQ(presenters.size(), 7u);
    EXPECT_NE(dynamic_cast<SagaMapPointCompletedView*>(presenters.at(11)->View()), nullptr);
    EXPECT_EQ(OwnQueue(11), baseQueue + 10);
    EXPECT_EQ(Children("SagaMapDarkenBackgroundView"), 1u);
    EXPECT_EQ(Children("SagaMapTreasureView"), 1u);
    EXPECT_EQ(points.objects[11]->Transform()->ChildCount(), 1);

    // Disposing lowers the queues again and removes the point views and the treasure within a
    // frame. The darkening alone stays longer, because it fades out first; 1.1 s more is enough
    // for it to go.
    map->Dispose();
    loop.Step(kFrame);
    EXPECT_EQ(OwnQueue(11), baseQueue);
    EXPECT_EQ(points.objects[11]->Transform()->ChildCount(), 0);
    EXPECT_EQ(Children("SagaMapTreasureView"), 0u);
    EXPECT_EQ(Children("SagaMapDarkenBackgroundView"), 1u) << "fading out";
    Run(1.1);
    EXPECT_EQ(Children("SagaMapDarkenBackgroundView"), 0u);
}

TEST_F(TreasureTroveMapTest, ATreasureOfAKindWithoutALayoutIsLoggedAndTheMapIsKept) {
    // Only the reward's kind is overwritten. The amount stays as configured, which is why the
    // label still reads 1000 while no layout is active.
    configuration->value.EventsSettings.front().EventReward.insert_or_assign(
        "RewardType", Runtime::Json::JsonValue(nlohmann::ordered_json("Energy")));
    // Set up before Create, since the error is logged while the map is being built. The checks
    // after it show that this error costs neither the points nor the darkening nor the treasure
    // view.
    TestSupport::ExpectLoggedErrors expected("Saga map treasure view does not contain reward layout for Energy");
    std::unique_ptr<SagaMapPresenter> map = factory.Create(&points, mapRoot);
    EXPECT_EQ(map->PointsPresenter().Points().size(), 7u);
    EXPECT_NE(map->DarkenBackground(), nullptr);
    ASSERT_NE(map->Treasure(), nullptr);
    SagaMapTreasureView* view = map->Treasure()->View();
    EXPECT_EQ(view->m_labelAmount->Text(), "1000");
    for (const auto& layout : view->m_layouts) EXPECT_FALSE(layout.Container->ActiveSelf());
    // The cast yields a state that SetState does not know; it must refuse the value by throwing
    // instead of picking a view for it.
    EXPECT_THROW(map->PointsPresenter().Points().at(8)->SetState(static_cast<SagaMapPointState>(2)),
                 Runtime::ArgumentOutOfRangeException);
}

// The shipped popup templates on a popup stack, texts from a dictionary of the keys used.
class TreasureTrovePopupTest : public TreasureTroveScreensTest {
protected:
    // The braces in the texts are filled in by the popups: "Win {0} levels" becomes "Win 7
    // levels". The language set at the end has to match the column heading in the first row of the
    // CSV.
    TreasureTrovePopupTest() {
        Engine::Widgets::Localization::LoadCsv(
            "KEY,English\n"
            "PigsTreasureTrove-EventPopup-Subtitle,Win {0} levels\n"
            "PigsTreasureTrove-FTUE-Content1,{0} rivals\n"
            "PigsTreasureTrove-LosePopup-Subtitle1,Caught\n"
            "PigsTreasureTrove-LosePopup-Subtitle2,Out of time\n"
            "PigsTreasureTrove-ProgressionUI-PlayerNumber,{0}/{1}\n"
            "PigsTreasureTrove-AdvisoryBird,Win the event first\n");
        Engine::Widgets::Localization::SetLanguage("English");
    }
    // The dictionary is static as well, so it is emptied for the tests that follow.
    ~TreasureTrovePopupTest() override { Engine::Widgets::Localization::SetDictionary({}); }

    // The popup factories return presenters, so tests fetch the view from the scene by its type,
    // inactive ones included. Two live views of one type could not be told apart this way.
    template <class T>
    T* Made() {
        return Engine::Object::FindObjectOfType<T>(true);
    }
    // Steps frames until the task is done or the time is used up, and reports which it was. A task
    // that ended in an error counts as completed too, so this alone does not prove success.
    bool RunUntil(const Runtime::Task<void>& task, double seconds = 10.0) {
        for (double t = 0.0; t < seconds && !task.IsCompleted(); t += kFrame) loop.Step(kFrame);
        return task.IsCompleted();
    }
    // Keeps the events whose name starts with "popup_", each as its name and context: "popup_shown
    // TreasureTroveStart". A null context becomes an empty string, while an event without that
    // field makes at() throw.
    std::vector<std::string> PopupRecords() {
        std::vector<std::string> records;
        for (const auto& event : sink->events) {
            if (event.Name.rfind("popup_", 0) == 0)
                records.push_back(event.Name + " " + event.Fields.at("context").value_or(""));
        }
        return records;
    }

    std::shared_ptr<UI::UICoordinator> coordinator = std::make_shared<UI::UICoordinator>();
    // Built on the coordinator and wrapped by the stack below, so these three members have to keep
    // their order. The callback yields no parent transform for the popups.
    std::shared_ptr<UI::FullScreenPopupStack> fullScreen =
        std::make_shared<UI::FullScreenPopupStack>([]() -> Engine::Transform* { return nullptr; }, coordinator);
    std::shared_ptr<UI::IPopupStack> stack = std::make_shared<UI::PopupStackAdapter>(fullScreen);
    std::shared_ptr<Testing::RecordingAnalytics> sink = std::make_shared<Testing::RecordingAnalytics>();
    // One recorder fills three of the constructor's places, so whatever the analytics send through
    // them lands in a single list in the order sent.
    std::shared_ptr<PigsTreasureTroveAnalytics> analytics =
        std::make_shared<PigsTreasureTroveAnalytics>(sink, sink, sink, std::make_shared<Testing::FakeLevelInfo>());
    std::shared_ptr<SagaTests::KeyLocalization> localization = std::make_shared<SagaTests::KeyLocalization>();
};

TEST_F(TreasureTrovePopupTest, TheIntroFromTheBarShowsOnlyItsCloseButtonAndLogsItsShowingAndClosing) {
    auto* view = stack->CreateAndInit<IntroPopupView>();
    ASSERT_NE(view, nullptr);
    IntroPopupContent content;
    auto clock = std::make_shared<Commons::ServerTime::Testing::FakeServerTime>(
        Runtime::DateTime(2026, 3, 1, 10, 0, 0, Runtime::DateTimeKind::Utc));
    content.EventEndTime = clock->now.AddHours(20);
    content.NumberOfLevel = 7;
    auto presenter = IntroPopupPresenter::Create(*view, content, nullptr, analytics, localization, clock);
    // The layout decides the buttons: this one hides OK and shows the close button. The event's
    // start further down uses the opposite set.
    Runtime::Task<void> shown = presenter->ShowAsync(IntroPopupPresenter::Layout::WithCloseButton);
    ASSERT_TRUE(RunUntil(shown));
    EXPECT_FALSE(view->m_buttonOk->GameObject()->ActiveSelf());
    EXPECT_TRUE(view->m_buttonClose->GameObject()->ActiveSelf());
    EXPECT_EQ(view->m_descriptionLabel->Text(), "Win 7 levels");
    EXPECT_EQ(PopupRecords(), std::vector<std::string>{"popup_shown TreasureTroveStart"});

    // The wait is started before the click and must still be open then; only the click may end it
    // and add the closing record.
    Runtime::Task<void> closed = presenter->WaitUntilCloseAsync();
    EXPECT_FALSE(closed.IsCompleted());
    view->m_buttonClose->PerformClick();
    ASSERT_TRUE(RunUntil(closed));
    EXPECT_EQ(PopupRecords(),
              (std::vector<std::string>{"popup_shown TreasureTroveStart", "popup_closed TreasureTroveStart"}));
}

TEST_F(TreasureTrovePopupTest, MatchmakingForFiftyBringsInTwentyFiveAndCountsToTheWholeFieldIn6Seconds) {
    MatchmakingPopupPresenterFactory factory(stack, localization);
    auto presenter = factory.Create();
    ASSERT_NE(presenter, nullptr);
    auto* view = Made<MatchmakingPopupView>();
    Runtime::Task<void> shown = presenter->ShowAsync(7, 50);
    // Read before a frame has run: the count must start from zero at once and not show the
    // template's text.
    EXPECT_EQ(view->m_progressLabel->Text(), "0/50");
    Run(3.0);
    EXPECT_FALSE(shown.IsCompleted());
    EXPECT_EQ(view->m_competitorsContainer->ChildCount(), 25);
    // The midway text is only required to differ from both ends, so the check does not depend on
    // the exact speed of the count. Container and label are separate figures: 25 competitors are
    // shown while the count goes to 50.
    std::string midway = view->m_progressLabel->Text();
    EXPECT_NE(midway, "0/50");
    EXPECT_NE(midway, "50/50");
    // Three seconds have passed, so four more leave room for the whole animation of 6 s.
    ASSERT_TRUE(RunUntil(shown, 4.0));
    EXPECT_EQ(view->m_progressLabel->Text(), "50/50");
    EXPECT_FLOAT_EQ(view->m_progressBar->Value(), 1.0f);
    Runtime::Task<void> closed = presenter->WaitForMatchmakingAnimationAndClose();
    EXPECT_TRUE(RunUntil(closed));
}

TEST_F(TreasureTrovePopupTest, TheWinRowPutsThePlayerInTheMiddleWithDepthsRisingTowardsIt) {
    WinPopupPresenterFactory factory(stack, localization);
    struct Case {
        int32_t n;
        std::vector<float> xs;
        std::vector<int32_t> depths;
        float playerX;
    };
    // Competitors and player share evenly spaced slots, at most 100 apart and centred on 0. Four
    // competitors make five slots from -200 to 200 with the player at 0. Three make four slots,
    // -150, -50, 50 and 150, and the player takes the right one of the middle two. Depths climb
    // from the left up to the player and fall again behind it: 300, 310, player, 320, 310.
    for (const Case& c : {Case{0, {}, {}, 0.0f}, Case{4, {-200, -100, 100, 200}, {300, 310, 320, 310}, 0.0f},
                          Case{3, {-150, -50, 150}, {300, 310, 320}, 50.0f}, Case{10, {}, {}, 0.0f}}) {
        auto presenter = factory.Create();
        ASSERT_NE(presenter, nullptr);
        auto* view = Made<WinPopupView>();
        Runtime::Task<void> shown = presenter->ShowAsync(c.n);
        ASSERT_TRUE(RunUntil(shown));
        WinPopupCompetitorsView* row = view->m_competitors.Get();
        Engine::Transform* competitors = row->m_competitorsContainer.Get();
        ASSERT_EQ(competitors->ChildCount(), c.n) << c.n;
        EXPECT_FLOAT_EQ(row->m_photoOrAvatarContainer->LocalPosition().x, c.playerX) << c.n;
        for (size_t i = 0; i < c.xs.size(); ++i) {
            auto* competitor =
                competitors->GetChild(static_cast<int32_t>(i))->GetComponent<PigsTreasureTroveCompetitorGUI>();
            EXPECT_FLOAT_EQ(competitor->Transform()->LocalPosition().x, c.xs[i]) << c.n << " slot " << i;
            EXPECT_EQ(competitor->Data()->Depth(), c.depths[i]) << c.n << " slot " << i;
            EXPECT_FLOAT_EQ(competitor->m_portrait->Alpha(), 1.0f);
        }
        if (c.n == 10) {
            // 500 / 10 = 50 apart, narrower than the widest spacing.
            EXPECT_FLOAT_EQ(competitors->GetChild(0)->LocalPosition().x, -250.0f);
        }
        Runtime::Task<void> closed = presenter->WaitUntilCloseAsync();
        view->m_buttonClaim->PerformClick();
        ASSERT_TRUE(RunUntil(closed));
        // Gives the closed popup a frame to go, since Made finds the next case's view by its type
        // alone.
        loop.Step(kFrame);
    }
}

TEST_F(TreasureTrovePopupTest, TheLosePopupNamesItsCauseAndAWaitEndsWhenItsViewGoes) {
    LosePopupPresenterFactory factory(stack);
    auto presenter = factory.Create();
    ASSERT_NE(presenter, nullptr);
    auto* view = Made<LosePopupView>();
    // The cause may be set before the popup is shown and changed again; the text follows at once,
    // and the last call counts.
    presenter->SetType(LosePopupType::TimeHasExpired);
    EXPECT_EQ(view->m_descriptionLabel->Text(), "Out of time");
    presenter->SetType(LosePopupType::CaughtByGuards);
    EXPECT_EQ(view->m_descriptionLabel->Text(), "Caught");
    Runtime::Task<void> shown = presenter->ShowAsync();
    ASSERT_TRUE(RunUntil(shown));
    Runtime::Task<void> closed = presenter->WaitUntilCloseAsync();
    // The view is destroyed without a click. The waiting task has to complete all the same, or the
    // code awaiting it would hang for good.
    Engine::Object::Destroy(view->GameObject());
    loop.Step(kFrame);
    EXPECT_TRUE(closed.IsCompleted()) << "no wait outlives its popup";

    FtuePopupFactory ftueFactory(stack);
    auto ftue = ftueFactory.Create();
    ASSERT_NE(ftue, nullptr);
    Runtime::Task<void> ftueShown = ftue->ShowAsync(49);
    ASSERT_TRUE(RunUntil(ftueShown));
    EXPECT_EQ(Made<FtuePopupView>()->m_content1Label->Text(), "49 rivals");
    Runtime::Task<void> ftueClosed = ftue->WaitUntilCloseAsync();
    Made<FtuePopupView>()->m_buttonOk->PerformClick();
    EXPECT_TRUE(RunUntil(ftueClosed));
}

// Tests change the fields directly, even while a bar is showing. The defaults describe a calm
// event: nothing pending, ten hours left and all 50 players in. Reading the last action does not
// clear it, so a step stays pending until the test resets it.
struct FakeProgress final : IPigsTreasureTroveProgress {
    bool active = true;
    PigsTreasureTroveEventAction lastAction = PigsTreasureTroveEventAction::None;
    Runtime::TimeSpan timeLeft = Runtime::TimeSpan::FromHours(10);
    int32_t levelsCompleted = 0;
    int32_t numberOfLevel = 7;
    int32_t beforeDrop = 50;
    int32_t remaining = 50;
    bool IsEventActive() override { return active; }
    PigsTreasureTroveEventAction GetLastAction() override { return lastAction; }
    // Separate from timeLeft: setting one does not move the other. The far end date keeps the
    // bar's countdown from expiring unless a test brings it closer.
    Runtime::DateTime endTime = Runtime::DateTime::MaxValue();
    Runtime::DateTime EventEndTime() override { return endTime; }
    Runtime::TimeSpan EventTimeLeft() override { return timeLeft; }
    int32_t LevelsCompleted() override { return levelsCompleted; }
    int32_t NumberOfLevel() override { return numberOfLevel; }
    int32_t NumberOfPlayersBeforeDrop() const override { return beforeDrop; }
    int32_t RemainingPlayers() override { return remaining; }
    int32_t TotalPlayers() override { return 50; }
    // What the event keeps alive, as the controller keeps its event presenter.
    std::shared_ptr<void> owned;
};

class TreasureTroveBarTest : public TreasureTrovePopupTest {
protected:
    // The bar's own layer is put on the coordinator first, so that LayerFree reports whether the
    // bar holds it back. The service locator is global and is cleared again in the destructor.
    TreasureTroveBarTest() {
        coordinator->PushLayer(layer);
        ::ServiceLocator<UI::UICoordinator>::SetService(coordinator);
    }
    ~TreasureTroveBarTest() override { ::ServiceLocator<UI::UICoordinator>::SetService(nullptr); }
    // Also replaces the fixture's view pointer, so the view checks refer to the bar made last.
    std::shared_ptr<PigsTreasureTroveProgressBarPresenter> MakeBar() {
        view = UI::UI::Create<PigsTreasureTroveProgressBarView>(nullptr);
        auto bar = PigsTreasureTroveProgressBarPresenter::Create(
            *view, progress, nullptr, std::make_shared<Frameworks::Localization::LocalizationAdapter>(), barClock,
            layer, coordinator);
        bar->SetEntryAnimationCompleteCallback(onEntry);
        return bar;
    }
    float PodX(int32_t pod) { return view->GetBirdPosition(pod).x; }
    bool LayerFree() const { return coordinator->IsInteractionAllowed(layer.get()); }

    std::shared_ptr<UI::UIInteractionLayer> layer = std::make_shared<UI::UIInteractionLayer>("InfoBar");
    std::shared_ptr<FakeProgress> progress = std::make_shared<FakeProgress>();
    std::shared_ptr<Commons::ServerTime::Testing::FakeServerTime> barClock =
        std::make_shared<Commons::ServerTime::Testing::FakeServerTime>(
            Runtime::DateTime(2026, 3, 1, 10, 0, 0, Runtime::DateTimeKind::Utc));
    PigsTreasureTroveProgressBarView* view = nullptr;
    int entries = 0;
    std::function<Runtime::Task<void>()> onEntry = [this] {
        ++entries;
        return Runtime::CompletedTask();
    };
};

TEST_F(TreasureTroveBarTest, SevenLevelsGiveEightPodsAndAPendingDropHopsTheBirdOnWhileTheCountRunsDown) {
    // One level is won but its drop has not been shown yet, so the bird must open on pod 0 and
    // move to pod 1 only when told to.
    progress->levelsCompleted = 1;
    progress->beforeDrop = 50;
    progress->remaining = 44;
    progress->lastAction = PigsTreasureTroveEventAction::WinLevel;
    auto bar = MakeBar();
    bar->Show();
    // Seven levels need a pod for each plus the start: one start, six in the middle and one end.
    // They share the 420 between -210 and 210, so they stand 420 / 7 = 60 apart.
    EXPECT_EQ(view->PodCount(), 8);
    ASSERT_EQ(view->MiddlePods().size(), 6u);
    EXPECT_FLOAT_EQ(view->m_startPod->LocalPosition().x, -210.0f);
    EXPECT_FLOAT_EQ(view->m_endPod->LocalPosition().x, 210.0f);
    for (size_t i = 0; i < 6; ++i)
        EXPECT_FLOAT_EQ(view->MiddlePods()[i]->Transform()->LocalPosition().x, -150.0f + 60 * i);
    EXPECT_EQ(view->m_pathLine->Width(), 450);
    EXPECT_FLOAT_EQ(view->m_bird->Transform()->Position().x, -210.0f) << "one pod back while the drop waits";
    EXPECT_EQ(view->m_remainingPlayersLabel->Text(), "50/50");
    EXPECT_TRUE(bar->IsBlocking());
    EXPECT_FALSE(LayerFree());

    // Moves the bird to pod 1 while the label counts from 50 down to 44 out of 50.
    Runtime::Task<void> move = bar->MoveBirdForward(1, 50, 44, 50);
    Run(0.14);
    EXPECT_FLOAT_EQ(view->m_bird->Transform()->Position().x, -210.0f) << "the jump starts after 0.15 s";
    // Frame by frame through the hop, the count is 50 + (44 - 50) * t truncated as a whole (49 as
    // soon as the bird leaves the pod, never a rounded-up 50 + truncated delta).
    int checkedFractions = 0;
    for (int frame = 0; frame < 30; ++frame) {
        Run(kFrame);
        float x = view->m_bird->Transform()->Position().x;
        // The hop's progress is read back from the bird's place, so the check needs no knowledge
        // of the easing. At x = -195, t is 15 / 60 = 0.25, the exact count is 48.5 and the label
        // must read "48/50".
        float t = (x + 210.0f) / 60.0f;
        if (t <= 0.001f || t >= 0.999f) continue;
        float exact = 50.0f - 6.0f * t;
        // Close to a whole number, tiny float differences decide which way truncation goes, so
        // such frames are left out.
        if (std::abs(exact - std::round(exact)) < 0.01f) continue;
        ++checkedFractions;
        EXPECT_EQ(view->m_remainingPlayersLabel->Text(), std::to_string(static_cast<int32_t>(exact)) + "/50")
            << "the count follows the hop, truncated, at t " << t;
    }
    // Makes sure that the skips above did not leave the loop without real checks.
    EXPECT_GT(checkedFractions, 5);
    ASSERT_TRUE(RunUntil(move, 1.0));
    EXPECT_FLOAT_EQ(view->m_bird->Transform()->Position().x, -150.0f);
    EXPECT_EQ(view->m_remainingPlayersLabel->Text(), "44/50");

    Run(0.6);
    EXPECT_EQ(entries, 1) << "the entry callback runs 1 s after the show";
    EXPECT_FALSE(bar->IsBlocking());
    EXPECT_TRUE(LayerFree());

    bar->Show();
    loop.Step(kFrame);
    EXPECT_EQ(view->Transform()->Find("Pods")->ChildCount(), 6) << "a second show lays out anew";
    bar->Hide();
}

// A pending step or an expired time blocks; an ordinary show does not, though its entry callback
// still runs. Each way out, whether by the callback ending, failing or the bar being hidden, has
// to give the layer back.
TEST_F(TreasureTroveBarTest, OnlyAPendingStepBlocksAndAFailingEntryCallbackLeavesTheLayerFree) {
    auto bar = MakeBar();
    bar->Show();
    EXPECT_FALSE(bar->IsBlocking()) << "no step pending and time left";
    EXPECT_TRUE(LayerFree());
    Run(1.1);
    EXPECT_EQ(entries, 1);
    bar->Hide();

    progress->lastAction = PigsTreasureTroveEventAction::EventFailed;
    // Throws straight from the call instead of returning a faulted task. The bar must log that too
    // and still stop blocking.
    onEntry = []() -> Runtime::Task<void> { throw Runtime::InvalidOperationException("the ending failed"); };
    bar->SetEntryAnimationCompleteCallback(onEntry);
    {
        // Spans the show and the run, because the callback fails only after the entry delay of 1
        // s.
        TestSupport::ExpectLoggedErrors errors("the ending failed");
        bar->Show();
        EXPECT_FALSE(LayerFree());
        Run(1.1);
    }
    EXPECT_FALSE(bar->IsBlocking());
    EXPECT_TRUE(LayerFree());

    progress->lastAction = PigsTreasureTroveEventAction::None;
    progress->timeLeft = Runtime::TimeSpan::Zero();
    bar->Show();
    EXPECT_TRUE(bar->IsBlocking()) << "the time is up";
    // Hidden before the entry delay has passed, so here it is Hide itself that has to free the
    // layer.
    bar->Hide();
    EXPECT_TRUE(LayerFree());
}

TEST_F(TreasureTroveBarTest, WithoutEventLevelsTheBirdStaysOnTheStartPodAndADestroyedBarEndsItsMoveQuietly) {
    // With no levels there is one pod and no span to divide. A spacing worked out as a division by
    // zero would give NaN, so pod 1 has to fall back on the start pod's place.
    progress->numberOfLevel = 0;
    auto bar = MakeBar();
    bar->Show();
    EXPECT_EQ(view->PodCount(), 1);
    EXPECT_FLOAT_EQ(PodX(1), PodX(0));
    EXPECT_FALSE(std::isnan(PodX(1)));

    progress->numberOfLevel = 7;
    bar->Show();
    // The run of 0.3 s takes the move past its starting delay of 0.15 s before the view is
    // destroyed. The task must then complete, and Wait would throw if it had ended in an error.
    Runtime::Task<void> move = bar->MoveBirdForward(2, 30, 20, 50);
    Run(0.3);
    Engine::Object::Destroy(view->GameObject());
    Run(0.1);
    ASSERT_TRUE(move.IsCompleted());
    EXPECT_NO_THROW(move.Wait());
}

TEST_F(TreasureTroveBarTest, TheCountdownsExpiryAfterTheEntryWaitsForTheLayerBeforeTellingTheEvent) {
    // Stepping frames does not move this fake clock; the end is passed only when the test sets the
    // time itself, by adding 5 s to a countdown of 3 s.
    progress->endTime = barClock->now.AddSeconds(3);
    auto bar = MakeBar();
    int expiries = 0;
    bar->SetEventTimerExpiredCallback([&] {
        ++expiries;
        return Runtime::CompletedTask();
    });
    bar->Show();
    Run(1.1);
    ASSERT_EQ(entries, 1);
    // A second layer on top of the bar's stands for an open popup. The expiry must be held back
    // while it is there and reported exactly once after it is popped.
    auto popupLayer = std::make_shared<UI::UIInteractionLayer>("Popup");
    coordinator->PushLayer(popupLayer);
    barClock->now = barClock->now.AddSeconds(5);
    Run(2.5);
    EXPECT_EQ(expiries, 0) << "a popup holds the layer";
    coordinator->PopLayer(popupLayer.get());
    Run(0.2);
    EXPECT_EQ(expiries, 1);
    bar->Hide();
}

TEST_F(TreasureTroveBarTest, DisablingTheBarDuringAPendingEntryHidesItAndFreesTheLayer) {
    progress->lastAction = PigsTreasureTroveEventAction::WinLevel;
    auto bar = MakeBar();
    bar->SetEnabled(true);
    ASSERT_TRUE(bar->IsBlocking());
    bar->SetEnabled(false);
    EXPECT_FALSE(view->GameObject()->ActiveSelf());
    EXPECT_FALSE(bar->IsBlocking());
    EXPECT_TRUE(LayerFree()) << "a hidden bar holds nothing";
    // Longer than the entry delay of 1 s, so an entry that was still scheduled would have run by
    // now.
    Run(1.5);
    EXPECT_EQ(entries, 0) << "the hidden bar's entry does not run";
}

TEST_F(TreasureTroveBarTest, TheBarDoesNotKeepAliveTheEventThatOwnsItsEventPresenter) {
    // The event owns its presenter, which keeps the bar; a bar holding the event back would form a
    // cycle that is never freed.
    std::weak_ptr<FakeProgress> event = progress;
    auto presenter = std::make_shared<PigsTreasureTroveEventPresenter>(
        stack,
        std::make_shared<Commons::ServerTime::Testing::FakeServerTime>(
            Runtime::DateTime(2026, 3, 1, 10, 0, 0, Runtime::DateTimeKind::Utc)),
        std::make_shared<Frameworks::Localization::LocalizationAdapter>(), nullptr, nullptr, loader);
    // This closes the chain from event to presenter to bar. It stays free of a cycle only if the
    // bar refers back to the event weakly.
    progress->owned = presenter;
    progress->levelsCompleted = 2;
    auto bar = MakeBar();
    presenter->SetProgressBar(bar);
    presenter.reset();
    bar->Show();
    EXPECT_EQ(view->PodCount(), 8) << "the bar reads the event while it lives";
    // With nothing pending, the bird stands on the pod of the completed count, and not one behind
    // as it does while a drop waits.
    EXPECT_FLOAT_EQ(view->m_bird->Transform()->Position().x, PodX(2));
    bar.reset();
    progress.reset();
    EXPECT_TRUE(event.expired());
    // Runs only if the check above failed: it breaks the cycle by hand, so the leaked objects do
    // not live on into later tests.
    if (std::shared_ptr<FakeProgress> kept = event.lock()) kept->owned.reset();
}

TEST_F(TreasureTroveBarTest, TheBarsInfoButtonOpensTheIntroWithItsCloseButtonAndNothingKeepsTheControllerAlive) {
    auto configuration = std::make_shared<
        Commons::Configuration::Testing::FakeConfigurationDataProvider<PigsTreasureTroveConfiguration>>();
    auto data = std::make_shared<Testing::HeldSection<PigsTreasureTroveData>>();
    auto clock = std::make_shared<Commons::ServerTime::Testing::FakeServerTime>(
        Runtime::DateTime(2026, 3, 1, 10, 0, 0, Runtime::DateTimeKind::Utc));
    // Starting the event at the clock's present time leaves time on it, which the check for a bar
    // that does not block relies on.
    data->Section->EventActivationTime = clock->now;
    auto presenter = std::make_shared<PigsTreasureTroveEventPresenter>(
        stack, clock, std::make_shared<Frameworks::Localization::LocalizationAdapter>(), nullptr, nullptr, loader);
    auto controller =
        std::make_shared<PigsTreasureTroveController>(configuration, data, clock, nullptr, presenter, nullptr, nullptr,
                                                      nullptr, nullptr, analytics, nullptr, nullptr);
    std::weak_ptr<PigsTreasureTroveController> watched = controller;
    auto introFactory = std::make_shared<IntroPopupPresenterFactory>(controller, nullptr, stack, nullptr, analytics,
                                                                     localization, clock);
    // Built by hand because MakeBar binds the bar to the fake progress, while this test needs the
    // real controller behind it.
    view = UI::UI::Create<PigsTreasureTroveProgressBarView>(nullptr);
    auto bar = PigsTreasureTroveProgressBarPresenter::Create(
        *view, controller, introFactory, std::make_shared<Frameworks::Localization::LocalizationAdapter>(), clock,
        layer, coordinator);
    presenter->SetProgressBar(bar);
    bar->Show();
    ASSERT_FALSE(bar->IsBlocking()) << "no step pending and time left";
    view->m_infoButton->PerformClick();
    Run(0.5);
    auto* intro = Made<IntroPopupView>();
    ASSERT_NE(intro, nullptr);
    EXPECT_FALSE(intro->m_buttonOk->GameObject()->ActiveSelf());
    EXPECT_TRUE(intro->m_buttonClose->GameObject()->ActiveSelf());
    intro->m_buttonClose->PerformClick();
    Run(0.5);
    bar->Hide();

    // The controller owns the event presenter, which keeps the bar, which keeps the intro's factory.
    bar.reset();
    presenter.reset();
    controller.reset();
    // The test still holds the intro's factory here, so the controller can only be gone if the
    // factory does not keep it alive either.
    EXPECT_TRUE(watched.expired()) << "a cycle through the bar or the intro's factory";
    introFactory.reset();
    EXPECT_TRUE(watched.expired());
}

TEST_F(TreasureTroveBarTest, TheEventPresenterStartsWithTheIntroMatchmakingAndVisualsAndEndsWithTheLosePopup) {
    auto introFactory = std::make_shared<IntroPopupPresenterFactory>(
        nullptr, nullptr, stack, nullptr, analytics, localization,
        std::make_shared<Commons::ServerTime::Testing::FakeServerTime>(
            Runtime::DateTime(2026, 3, 1, 10, 0, 0, Runtime::DateTimeKind::Utc)));
    PigsTreasureTroveScreenServices services;
    services.IntroPopups = introFactory;
    services.MatchmakingPopups = std::make_shared<MatchmakingPopupPresenterFactory>(stack, localization);
    services.LosePopups = std::make_shared<LosePopupPresenterFactory>(stack);
    services.Progress = progress;
    // Below the limit of fifteen, so the crowd on the map will have exactly twelve.
    progress->beforeDrop = 12;
    auto configuration = std::make_shared<
        Commons::Configuration::Testing::FakeConfigurationDataProvider<PigsTreasureTroveConfiguration>>();
    auto data = std::make_shared<Testing::HeldSection<PigsTreasureTroveData>>();
    data->Section->EventActivationLevel = 8;
    data->Section->CurrentPlayerLevel = 8;
    auto mapFactory = std::make_shared<SagaMapPresenterFactory>(configuration, data, nullptr);
    auto presenter = std::make_shared<PigsTreasureTroveEventPresenter>(
        stack,
        std::make_shared<Commons::ServerTime::Testing::FakeServerTime>(
            Runtime::DateTime(2026, 3, 1, 10, 0, 0, Runtime::DateTimeKind::Utc)),
        std::make_shared<Frameworks::Localization::LocalizationAdapter>(), mapFactory,
        std::make_shared<FtuePopupFactory>(stack), loader, services);
    EXPECT_EQ(presenter->GetAdvisorLocaleForCompletedLevels(), "Win the event first");
    auto bar = MakeBar();
    presenter->SetProgressBarEntryCallback(onEntry);
    presenter->SetProgressBar(bar);
    // Before the event has started, setting up the map visuals must not bring out a crowd.
    presenter->InitializeSagaMapVisuals(false, 8, mapRoot, &points);
    EXPECT_EQ(presenter->Competitors(), nullptr);

    int matchmade = 0;
    // The start runs as one task through several screens, and the test plays the player: intro,
    // matchmaking, map visuals, then the rivals popup. The callback at the end of the arguments
    // must fire after the intro is closed and only once.
    Runtime::Task<void> started = presenter->StartEventAsync(8, 7, 50, {}, [&] { ++matchmade; });
    Run(0.5);
    auto* intro = Made<IntroPopupView>();
    ASSERT_NE(intro, nullptr);
    EXPECT_TRUE(intro->m_buttonOk->GameObject()->ActiveSelf());
    EXPECT_FALSE(intro->m_buttonClose->GameObject()->ActiveSelf());
    EXPECT_EQ(matchmade, 0);
    intro->m_buttonOk->PerformClick();
    Run(1.0);
    EXPECT_EQ(matchmade, 1);
    // Covers the 6 s of matchmaking. The crowd and the map marks are already there while the start
    // is still waiting for the last popup's button.
    Run(6.5);
    ASSERT_NE(presenter->Competitors(), nullptr);
    EXPECT_EQ(presenter->Competitors()->Crowd()->Competitors().size(), 12u);
    ASSERT_NE(presenter->MapPresenter(), nullptr);
    Run(1.0);
    auto* ftue = Made<FtuePopupView>();
    ASSERT_NE(ftue, nullptr);
    EXPECT_EQ(ftue->m_content1Label->Text(), "50 rivals");
    ftue->m_buttonOk->PerformClick();
    ASSERT_TRUE(RunUntil(started));

    // The field of 44 is larger than the twelve visible, so four drop and eight stay on the way to
    // level 9.
    presenter->OnStartPlayerMovementToNextLevel(8, 9, 44);
    EXPECT_EQ(presenter->Competitors()->Crowd()->Competitors().size(), 8u);

    Runtime::Task<void> timedOut = presenter->TimeoutEventAsync();
    Run(0.5);
    auto* lose = Made<LosePopupView>();
    ASSERT_NE(lose, nullptr);
    EXPECT_EQ(lose->m_descriptionLabel->Text(), "Out of time");
    EXPECT_EQ(presenter->Competitors(), nullptr) << "removed once the ending popup has opened";
    EXPECT_EQ(presenter->MapPresenter(), nullptr);
    lose->m_buttonOk->PerformClick();
    EXPECT_TRUE(RunUntil(timedOut));
    bar->Hide();
}

// What other features open: the shared information popup of the event's type, through the given
// launcher or, without one, the service locator's; none at all faults the launch.
TEST(TreasureTroveInfoPopupLauncherTest, LaunchesTheSharedInformationPagesOfTheEventOrFaultsWithoutALauncher) {
    // Records the arguments of each call in order, so one comparison checks both the texts and
    // that there was a single launch.
    struct Launcher final : Social::ISimpleInfoPopupLauncher {
        std::vector<std::vector<std::string>> launches;
        Runtime::Task<void> Launch(std::string popupType, std::string analyticsKey,
                                   std::string headerLocaKey) override {
            launches.push_back({std::move(popupType), std::move(analyticsKey), std::move(headerLocaKey)});
            return Runtime::CompletedTask();
        }
    };
    const std::vector<std::string> expected{"PigsTreasureTroveInfo", "pigs_treasure_trove_info",
                                            "PigsTreasureTrove-Info-Title"};
    auto given = std::make_shared<Launcher>();
    EXPECT_TRUE(InfoPopupLauncher(given).Launch().IsCompletedSuccessfully());
    EXPECT_EQ(given->launches, std::vector<std::vector<std::string>>{expected});

    ::ServiceLocator<Social::ISimpleInfoPopupLauncher>::SetService(nullptr);
    // The failure has to arrive inside the returned task and not as an exception from Launch
    // itself, so that callers handle it where they await.
    Runtime::Task<void> none = InfoPopupLauncher().Launch();
    ASSERT_TRUE(none.IsCompleted());
    EXPECT_FALSE(none.IsCompletedSuccessfully());
    EXPECT_NE(none.Exception(), nullptr);

    auto located = std::make_shared<Launcher>();
    ::ServiceLocator<Social::ISimpleInfoPopupLauncher>::SetService(located);
    EXPECT_TRUE(InfoPopupLauncher().Launch().IsCompletedSuccessfully());
    ::ServiceLocator<Social::ISimpleInfoPopupLauncher>::SetService(nullptr);
    EXPECT_EQ(located->launches, std::vector<std::vector<std::string>>{expected});
}

}  // namespace
}  // namespace Brask::Tezra::Saga::TreasureTrove
