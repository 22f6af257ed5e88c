// The slingshot's band poses, its loaders, the themed base and the breakable slingshot.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/animation/AnimationCurve.h"
#include "engine/rendering/LineRenderer.h"
#include "game/birds/tests/BirdTestSupport.h"
#include "game/level/SlingshotEvents.h"
#include "game/level/SlingshotLoaders.h"
#include "game/level/SlingshotStringAnimator.h"
#include "game/level/tests/LevelTestSupport.h"
#include "game/orchestration/root/Game.h"
#include "game/run/Room.h"
#include "testing/ExpectLoggedErrors.h"

namespace Brask::Tezra::Run::Testing {
namespace {

using Engine::Vector3;

// Builds slingshot bands from loose scene objects, so a test can set each point and read the lines
// directly. Frames, birds, run and room come from the base fixture.
class SlingshotVisualsTest : public BirdTest {
protected:
    Engine::Transform* Point(const std::string& name, Vector3 position) {
        Engine::GameObject* object = Engine::GameObject::Create(name);
        object->Transform()->SetPosition(position);
        return object->Transform();
    }

    // A started band whose fork top is at `stickTop`, tied at (-1, 0, 1) and (1, 0, -1), with its
    // centre at `center`; the width curve is the distance itself.
    SlingshotStringAnimator* Band(Vector3 stickTop, Vector3 center) {
        // The object stays inactive while the component is filled in, so the band does not start
        // running before its points, lines, curve and pad are set.
        Engine::GameObject* object = Engine::GameObject::Create("Band");
        object->SetActive(false);
        auto* band = object->AddComponent<SlingshotStringAnimator>();
        band->m_stickTopJoint = Point("StickTop", stickTop);
        band->m_leftStringPoint = Point("Left", {-1.0f, 0.0f, 1.0f});
        band->m_rightStringPoint = Point("Right", {1.0f, 0.0f, -1.0f});
        band->m_centerStringPoint = Point("Center", center);
        band->m_stringRendererLeft = Engine::GameObject::Create("LeftLine")->AddComponent<Engine::LineRenderer>();
        band->m_stringRendererRight = Engine::GameObject::Create("RightLine")->AddComponent<Engine::LineRenderer>();
        // The line from (0, 0) to (100, 100) turns a distance of 5 into a width of 5. That holds
        // for distances from 0 to 100, and the cases below stay well inside.
        band->m_lineRendererWidthCurve = Engine::AnimationCurve::Linear(0.0f, 0.0f, 100.0f, 100.0f);
        band->m_leatherPad = Engine::GameObject::Create("Pad");
        object->SetActive(true);
        Frames(1);  // started: released
        EXPECT_EQ(band->StringState(), StringState::Released);
        EXPECT_FALSE(band->m_leatherPad->ActiveSelf());
        // A released band may move its centre during the frame above, so the centre is put back
        // for the caller to start from the position it asked for.
        band->m_centerStringPoint->SetPosition(center);
        return band;
    }
};

// Checks where one frame takes the centre of a loaded band, for targets on either side of each
// limit. The width is checked as well, because it follows the target even when the centre stays
// put.
TEST_F(SlingshotVisualsTest, TheLoadedBandGlidesToNearPointsAndJumpsOnlyToReachableOnes) {
    struct Case {
        const char* what;
        Vector3 stickTop;
        Vector3 center;
        Vector3 rubberband;
        Vector3 expected;
    };
    // A frame lasts 0.02 s, so 15 per second gives 0.3. In the first case the centre covers 0.3 of
    // 1.9 units and goes from x = 5 to x = 5.57.
    const float glide = 15.0f * static_cast<float>(kFrame);  // 0.3 of the way per frame
    // Cases one and two bracket the limit between gliding and jumping, at 1.9 and 2.1 from the
    // centre. Case two lies about 5.4 from the stick top and is reachable; case three is just as
    // far from the centre but 12 from the top. Case four is only 1 away and would glide if the
    // origin counted as a target. Case five is 3.5 away and about 3.4 from the top, yet stays
    // because it is close to the origin.
    const Case cases[] = {
        {"1.9 away: glides",
         {5.0f, 10.0f, 0.0f},
         {5.0f, 5.0f, 0.0f},
         {6.9f, 5.0f, 0.0f},
         {5.0f + 1.9f * glide, 5.0f, 0.0f}},
        {"2.1 away near the top: jumps",
         {5.0f, 10.0f, 0.0f},
         {5.0f, 5.0f, 0.0f},
         {7.1f, 5.0f, 0.0f},
         {7.1f, 5.0f, 0.0f}},
        {"2.1 away, 12 from the top: stays",
         {7.1f, 17.0f, 0.0f},
         {5.0f, 5.0f, 0.0f},
         {7.1f, 5.0f, 0.0f},
         {5.0f, 5.0f, 0.0f}},
        {"the world origin: stays", {0.0f, 3.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}},
        {"near the origin, far: stays", {0.0f, 3.0f, 0.0f}, {5.0f, 0.0f, 0.0f}, {1.5f, 0.0f, 0.0f}, {5.0f, 0.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        SlingshotStringAnimator* band = Band(c.stickTop, c.center);
        band->Load();
        band->ShootableRubberbandPosition = c.rubberband;
        Frames(1);
        const Vector3 center = band->m_centerStringPoint->Position();
        EXPECT_NEAR(center.x, c.expected.x, 1e-4f) << c.what;
        EXPECT_NEAR(center.y, c.expected.y, 1e-4f) << c.what;
        // Width is measured from the stick top to the requested position, not to the centre. In
        // the third case it is 12, although the centre stays about 12.2 from the top.
        const float width = Vector3::Distance(c.stickTop, c.rubberband);
        EXPECT_NEAR(band->m_stringRendererLeft->StartWidth(), width, 1e-4f) << c.what;
        EXPECT_NEAR(band->m_stringRendererRight->EndWidth(), width, 1e-4f) << c.what;
        // Removes the finished band so that it does not run in the next case's frame. Its points,
        // lines and pad are separate objects, not children, so they are not destroyed with it.
        Engine::Object::Destroy(band->GameObject());
    }
}

TEST_F(SlingshotVisualsTest, ThePadShowsOnlyWhileAimingAndEachBandMeetsTheShootableAtItsOwnDepth) {
    SlingshotStringAnimator* band = Band({0.0f, 10.0f, 0.0f}, {0.0f, 0.0f, 0.0f});
    // The offset belongs to the left band only: its tie point at z = 1 is drawn at 1.5, while the
    // right one stays at -1.
    band->SetLeftStringPointZOffset(0.5f);
    // The object's x scale multiplies the line width, so a scale other than 1 is needed to see it
    // in the check below.
    band->Transform()->SetLocalScale({2.0f, 1.0f, 1.0f});
    Engine::GameObject* pad = band->m_leatherPad.Get();
    band->Load();
    EXPECT_FALSE(pad->ActiveSelf());
    band->Aim();
    EXPECT_TRUE(pad->ActiveSelf());
    band->ShootableRubberbandPosition = {-3.0f, 6.0f, 0.0f};
    Frames(1);
    // While aiming, the centre is on the target after a single frame with no glide, even though it
    // started about 6.7 away.
    EXPECT_EQ(band->m_centerStringPoint->Position(), (Vector3{-3.0f, 6.0f, 0.0f}));
    EXPECT_EQ(band->m_stringRendererLeft->GetPosition(0), (Vector3{-1.0f, 0.0f, 1.5f}));
    // The far end takes x and y from the shootable but keeps the z of its own tie point, here 1 +
    // 0.5. Each line therefore lies flat at one depth, and the two pass on different sides of the
    // shootable.
    EXPECT_EQ(band->m_stringRendererLeft->GetPosition(1), (Vector3{-3.0f, 6.0f, 1.5f}));
    EXPECT_EQ(band->m_stringRendererRight->GetPosition(1), (Vector3{-3.0f, 6.0f, -1.0f}));
    EXPECT_NEAR(band->m_stringRendererLeft->StartWidth(), 5.0f * 2.0f, 1e-4f);  // 3-4-5 from the top, scale x 2

    band->Fire();
    EXPECT_FALSE(pad->ActiveSelf());
    Frames(1);
    EXPECT_EQ(band->ShootableRubberbandPosition, (Vector3{0.0f, 0.0f, 0.0f}));  // the tie points' midpoint
    // Once released, the end sits at the midpoint's z of 0 plus the 0.5 offset, no longer at the
    // tie point's depth of 1.5.
    EXPECT_EQ(band->m_stringRendererLeft->GetPosition(1), (Vector3{0.0f, 0.0f, 0.5f}));
    // A released band has no width at all, although the midpoint is 10 below the stick top and the
    // scale is still 2.
    EXPECT_FLOAT_EQ(band->m_stringRendererLeft->StartWidth(), 0.0f);
    band->Load();
    // One call switches both lines off, also while the band is loaded.
    band->ToggleStringRenderer(false);
    EXPECT_FALSE(band->m_stringRendererLeft->Enabled());
    EXPECT_FALSE(band->m_stringRendererRight->Enabled());
}

// An empty room whose state the loader test can set by hand.
class SlingshotVisualsTestsLoaderRoom final : public Room {};

// Runs the same steps for the plain loader, which keeps a queue, and for the card game loader,
// which holds one pending shootable. Neither may attach anything before the room runs, nor attach
// an inactive shootable.
TEST_F(SlingshotVisualsTest, LoadersFeedTheSlingshotOnlyInARunningRoomAndKeepAnInactiveHead) {
    for (const bool cardgame : {false, true}) {
        Engine::GameObject* roomObject = Engine::GameObject::Create("Room");
        auto* loaderRoom = roomObject->AddComponent<SlingshotVisualsTestsLoaderRoom>();
        Slingshot* slingshot = MakeSlingshot();
        slingshot->Transform()->SetParent(roomObject->Transform(), false);
        // The loader is added while the object is inactive, so that its reloading time is set
        // before it starts.
        slingshot->GameObject()->SetActive(false);
        SlingshotLoader* loader = cardgame ? slingshot->GameObject()->AddComponent<CardgameSlingshotLoader>()
                                           : slingshot->GameObject()->AddComponent<SlingshotLoader>();
        // Five frames of 0.02 s make up the 0.1 s, so each wait of ten frames below is long enough
        // for a reload. A slingshot that is still empty after one is held back by something other
        // than the timer.
        loader->m_reloadingTime = 0.1f;
        slingshot->GameObject()->SetActive(true);
        Shootable* sleeping = MakeBird();
        sleeping->GameObject()->SetActive(false);
        Shootable* awake = MakeBird({-30.0f, 0.0f, 0.0f});
        loader->AddShootable(sleeping);
        // The plain loader gets an active bird behind the sleeping one, to show that the second
        // never overtakes an inactive head. The card game loader gets it later, because adding it
        // now would replace the sleeping one.
        if (!cardgame) loader->AddShootable(awake);

        Frames(10);  // the room has not started
        EXPECT_EQ(slingshot->AttachedShootable(), nullptr) << cardgame;
        loaderRoom->SetRoomState(RoomState::Running);
        Frames(10);
        EXPECT_EQ(slingshot->AttachedShootable(), nullptr) << cardgame;  // the inactive head waits
        if (cardgame) loader->AddShootable(awake);                       // replaces the pending one
        else sleeping->GameObject()->SetActive(true);
        Frames(10);
        // The plain loader attaches its original head once that wakes; the card game loader
        // attaches the replacement, and the sleeping bird is never used.
        EXPECT_EQ(slingshot->AttachedShootable(), cardgame ? awake : sleeping) << cardgame;
        Engine::Object::Destroy(roomObject);
        Engine::Object::Destroy(sleeping->GameObject());
        Engine::Object::Destroy(awake->GameObject());
        // Lets a frame pass after the destruction, so that the second loader starts without the
        // first round's objects.
        Frames(1);
    }
}

// The chapter stays on Beach while the theme of the loader's single mesh entry changes, so the
// second round has no entry that fits.
TEST_F(SlingshotVisualsTest, TheBaseIsDressedForTheChaptersThemeAndLeftBareForOtherThemes) {
    auto assets = std::make_shared<Level::Testing::TextAssetLoader>();
    // The asset carries a position of (3, 3, 3) so that the check on the child's local position
    // can tell whether the loader resets it.
    assets->Add("Slingshot_Bottom_Beach", R"({"name": "BeachBottom", "position": [3, 3, 3]})");
    ::ServiceLocator<::Brask::Frameworks::Assets::IAssetLoader>::SetService(assets);
    Engine::GameObject::Create("Game")->AddComponent<GameStates::Game>();
    run.Info->ChapterSettings = std::make_shared<Saga::ChapterDefinition>(Level::Setting::Beach);
    for (const Level::Setting theme : {Level::Setting::Beach, Level::Setting::Glacier}) {
        Engine::GameObject* object = Engine::GameObject::Create("Slingshot");
        object->SetActive(false);
        // The base stands away from the origin, which keeps a local position of zero distinct from
        // a world position of zero.
        Engine::Transform* base = Point("Base", {10.0f, 0.0f, 0.0f});
        auto* loader = object->AddComponent<SlingshotBottomMeshLoader>();
        loader->m_bottomMeshDescs = {{theme, Engine::Ref<Engine::Transform>(base), "Slingshot_Bottom_Beach"}};
        // Activation alone dresses the base: the checks follow with no frame in between.
        object->SetActive(true);
        if (theme == Level::Setting::Beach) {
            ASSERT_EQ(base->ChildCount(), 1);
            EXPECT_EQ(base->GetChild(0)->GameObject()->Name(), "BeachBottom");
            EXPECT_EQ(base->GetChild(0)->LocalPosition(), (Vector3{}));
        } else {
            EXPECT_EQ(base->ChildCount(), 0);
        }
    }
    // Only the Beach round asked for the asset. An entry for another theme is skipped before any
    // request, not loaded and then dropped.
    EXPECT_EQ(assets->requests.size(), 1u);
    ::ServiceLocator<::Brask::Frameworks::Assets::IAssetLoader>::SetService(nullptr);
}

// Follows one shot through the breakable slingshot: the swap of models and the event happen inside
// the Fire call, and the bird outlasts that call but not the next frame.
TEST_F(SlingshotVisualsTest, ABreakableSlingshotBreaksOnItsShotWhichStillFliesAndIsAnnouncedThatFrame) {
    Engine::GameObject* object = Engine::GameObject::Create("Breakable");
    object->SetActive(false);
    auto* slingshot = object->AddComponent<SlingshotBreakable>();
    Engine::GameObject* working = Engine::GameObject::Create("Working");
    Engine::GameObject* broken = Engine::GameObject::Create("Broken");
    working->Transform()->SetParent(object->Transform(), false);
    broken->Transform()->SetParent(object->Transform(), false);
    // Both models are children already in the scene, and the slingshot shows one or the other by
    // switching their active state.
    slingshot->m_workingSlingshotPrefab = working;
    slingshot->m_brokenSlingshotPrefab = broken;
    Engine::GameObject* aim = Engine::GameObject::Create("Aim");
    aim->Transform()->SetPosition({0.0f, 5.0f, 0.0f});
    slingshot->m_aimPoint = aim->Transform();
    slingshot->m_attachPoint = aim->Transform();
    slingshot->m_pullBackDistance = 5.0f;
    slingshot->m_slingshotPower = 20.0f;
    slingshot->m_stickObstructionCurve = Engine::AnimationCurve::Constant(0.0f, 1.0f, -1000.0f);
    room.slingshot = slingshot;
    object->SetActive(true);
    Frames(1);
    EXPECT_TRUE(working->ActiveSelf());
    EXPECT_FALSE(broken->ActiveSelf());

    // Recording has to begin before Fire, since the event is sent during that call.
    auto fired = Record<FireSlingshotEventArgs>();
    Shootable* bird = MakeBird();
    Load(slingshot, bird);
    slingshot->Activate();
    // The bird is pulled from the aim point (0, 5, 0) to x = -5, exactly the full pull-back
    // distance of 5. The launch goes the opposite way, hence the positive x velocity expected
    // below.
    bird->Transform()->SetPosition({-5.0f, 5.0f, 0.0f});
    slingshot->Fire();
    EXPECT_FALSE(working->ActiveSelf());
    EXPECT_TRUE(broken->ActiveSelf());
    ASSERT_EQ(fired->size(), 1u);
    EXPECT_GT(fired->front().LaunchVelocity.x, 0.0f);
    // The reference turns false once its object is destroyed, so it can be asked after the bird is
    // gone, when the raw pointer must no longer be used.
    Engine::Ref<Engine::GameObject> shot(bird->GameObject());
    EXPECT_TRUE(shot);
    Frames(1);
    EXPECT_FALSE(shot);
}

}  // namespace
}  // namespace Brask::Tezra::Run::Testing
