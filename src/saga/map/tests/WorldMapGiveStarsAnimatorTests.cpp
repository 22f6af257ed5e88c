// The stars of the last run going from the avatar's pod to the star bar: held back at first, the
// map's layer waiting while they move, a bonus-run return that leaves the pod complete, and the
// layer given back when the routine is stopped.
#include <gtest/gtest.h>

#include <memory>

#include "bootstrap/commons/async/RoutineHelper.h"
#include "engine/EngineLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "game/orchestration/root/Game.h"
#include "saga/map/SagaMapSharedState.h"
#include "saga/map/WorldMapGiveStarsAnimator.h"
#include "saga/map/WorldMapPod.h"
#include "saga/map/tests/MapTestSupport.h"
#include "ui/core/UICoordinator.h"
#include "ui/core/UIOperation.h"
#include "ui/ports/profile/PlayerInfo.h"
#include "ui/tests/InfoBarFakes.h"

namespace Brask::Tezra::Saga {
namespace {

using GameStates::ChapterScreenEntryAction;

// Steps the star transfer frame by frame and checks the pod's stars, the bar's held-back count,
// the saves and the operation on the map's layer at chosen moments. Init comes first: from the
// entry action and the number of stars gained it sets how many stars the pod shows and the bar
// holds back. GiveStarsFromPod then runs as a coroutine on the animator, keeps an unfinished
// operation on the layer while stars move, and ends it when they have arrived or the animator is
// destroyed.
class WorldMapGiveStarsAnimatorTest : public ::testing::Test {
protected:
    WorldMapGiveStarsAnimatorTest() {
        // This state is shared beyond one fixture, so it is reset here and again in the destructor
        // to keep tests from affecting one another.
        ResetSagaMapSharedState();
        map = Engine::GameObject::Create("Map")->AddComponent<MapTests::FakeWorldMap>();
        point = map->AddPoint(3, MapTests::LevelTraits{"Level3", {}, {}, {}});
        // The point already carries the result of the last run, three stars, before the pod is
        // initialized from it. Init later takes the new stars off the pod again.
        point->unlocked = point->completed = true;
        point->score = Player::LevelScore{"Level3", 100, 3};
        Engine::GameObject* podObject = Engine::GameObject::Create("Pod");
        WorldMapPod::Parts parts;
        for (int i = 0; i < 3; ++i) {
            stars[i] = Engine::GameObject::Create("Star");
            stars[i]->Transform()->SetParent(podObject->Transform(), false);
            parts.podStarSprites.push_back(stars[i]);
        }
        point->pod = podObject->AddComponent<WorldMapPod>();
        // The star objects are handed over before Initialize, so they are known when the pod is
        // set up for its point.
        point->pod->Wire(parts);
        point->pod->Initialize(map, point, true, nullptr, Level::LevelType::Normal);
        bar = Engine::GameObject::Create("StarBar")->AddComponent<Profile::Testing::FakeStarLevelBar>();
        animator = Engine::GameObject::Create("Avatar")->AddComponent<WorldMapGiveStarsAnimator>();
        // The second callback gives the stars gained by the last run: 2 of the level's 3, which
        // leaves 1 that the player had before.
        animator->SetServices({[this] { return bar; }, [] { return 2; }, coordinator, [this] { ++saves; }});
    }
    ~WorldMapGiveStarsAnimatorTest() override { ResetSagaMapSharedState(); }

    int ShownStars() const {
        int shown = 0;
        // Counts each star's own active flag, so the state of the pod object above it does not
        // matter.
        for (auto* star : stars) shown += star->ActiveSelf() ? 1 : 0;
        return shown;
    }

    void Init(ChapterScreenEntryAction action) {
        // The info lives only for this call, so Init has to read what it needs from the pointer
        // before it returns.
        GameStates::MenuStateInfo info(action, true, 3, false, false);
        animator->Init(layer, &info, point);
    }

    // Declared first and so destroyed last, after the coordinator and the layer.
    Engine::EngineLoop loop;
    MapTests::FakeWorldMap* map = nullptr;
    MapTests::FakeLevelPoint* point = nullptr;
    Engine::GameObject* stars[3] = {};
    Profile::Testing::FakeStarLevelBar* bar = nullptr;
    WorldMapGiveStarsAnimator* animator = nullptr;
    std::shared_ptr<UI::UICoordinator> coordinator = std::make_shared<UI::UICoordinator>();
    std::shared_ptr<UI::UIInteractionLayer> layer = std::make_shared<UI::UIInteractionLayer>("Map");
    int saves = 0;
};

TEST_F(WorldMapGiveStarsAnimatorTest, TheLastRunsStarsMoveFromThePodToTheBarWhileTheMapWaits) {
    Init(ChapterScreenEntryAction::MovePlayerToNextPoint);
    // 3 stars in the score less 2 gained leaves 1 on the pod; the bar holds back the same 2.
    EXPECT_EQ(ShownStars(), 1);
    EXPECT_EQ(bar->HeldBackStars(), 2);

    animator->StartCoroutine(animator->GiveStarsFromPod());
    EXPECT_TRUE(bar->IsShown());
    EXPECT_EQ(bar->StarParticlesPlayed(), 2);
    ASSERT_NE(layer->CurrentOperation, nullptr);
    EXPECT_FALSE(layer->CurrentOperation->HasFinished());
    loop.RunFrames(8, 0.1);  // 0.5 s to the pod's animation, 0.2 s to its first new star
    EXPECT_EQ(ShownStars(), 1);
    EXPECT_EQ(bar->HeldBackStars(), 2);
    // Eighteen frames make 1.8 s in total, enough for both stars to land and for the routine to
    // finish.
    loop.RunFrames(10, 0.1);
    EXPECT_EQ(ShownStars(), 3);
    EXPECT_EQ(bar->HeldBackStars(), 0);
    // The transfer is saved once as a whole, not once for each of its two stars.
    EXPECT_EQ(saves, 1);
    EXPECT_TRUE(layer->CurrentOperation->HasFinished());
    EXPECT_FALSE(bar->IsShown());
}

TEST_F(WorldMapGiveStarsAnimatorTest, BackFromABonusRunThePodStaysCompleteButTheBarStillGains) {
    Init(ChapterScreenEntryAction::ReturnFromBonusRun);
    // With this entry action Init leaves the pod's three stars alone, and the gain is held back on
    // the bar alone.
    EXPECT_EQ(ShownStars(), 3);
    EXPECT_EQ(bar->HeldBackStars(), 2);
    animator->StartCoroutine(animator->GiveStarsFromPod());
    loop.RunFrames(10, 0.1);
    EXPECT_EQ(ShownStars(), 3);
    EXPECT_EQ(bar->HeldBackStars(), 0);
    EXPECT_EQ(bar->StarParticlesPlayed(), 2);
}

TEST_F(WorldMapGiveStarsAnimatorTest, NothingGainedGivesNothingAndAStoppedRoutineReleasesTheLayer) {
    // The services are replaced before Init, because Init already uses the gained count to decide
    // what to hold back.
    animator->SetServices({[this] { return bar; }, [] { return 0; }, coordinator, [this] { ++saves; }});
    Init(ChapterScreenEntryAction::MovePlayerToNextPoint);
    animator->StartCoroutine(animator->GiveStarsFromPod());
    EXPECT_EQ(ShownStars(), 3);
    EXPECT_EQ(bar->StarParticlesPlayed(), 0);
    // With nothing to move, the layer may have no operation at all or a finished one; either way
    // the map is not kept waiting.
    EXPECT_TRUE(layer->CurrentOperation == nullptr || layer->CurrentOperation->HasFinished());

    animator->SetServices({[this] { return bar; }, [] { return 2; }, coordinator, [this] { ++saves; }});
    Init(ChapterScreenEntryAction::MovePlayerToNextPoint);
    animator->StartCoroutine(animator->GiveStarsFromPod());
    loop.RunFrames(2, 0.1);
    // Destroying the animator's object 0.2 s into the routine stops it before a star has moved.
    // Its operation must still finish, or the map's layer would wait for good.
    Engine::Object::Destroy(animator->GameObject());
    loop.RunFrames(1, 0.1);
    EXPECT_TRUE(layer->CurrentOperation->HasFinished());
    EXPECT_FALSE(bar->IsShown());
    // Covers both halves of the test: neither the run without a gain nor the stopped one has
    // saved.
    EXPECT_EQ(saves, 0);
}

}  // namespace
}  // namespace Brask::Tezra::Saga
