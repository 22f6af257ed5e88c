/*
 * Checks the inset camera that films birds and pigs, the map camera's pinch zoom and bounds, and
 * the component that draws one camera's picture onto a quad. The fixture puts a fake room inside a
 * fake run and registers that run with the shared run info, so a pig added to the room's list is
 * one the inset camera can find. The tests then step frames or seconds and compare positions,
 * masks and sizes with values worked out by hand.
 */
#include <cmath>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/physics/Collider2D.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/RenderTexture.h"
#include "engine/rendering/Renderer.h"
#include "engine/ui/Collider.h"
#include "engine/ui/ScriptedInput.h"
#include "game/birds/Shootable.h"
#include "game/objects/cameras/AuxiliaryCameras.h"
#include "game/objects/pigs/Pig.h"
#include "game/objects/props/CharacterProps.h"
#include "game/run/Destructible.h"
#include "game/objects/tests/LevelVisualsTestSupport.h"

namespace Brask::Tezra::Run::Testing {
namespace {

using Engine::Vector3;

// The list holds plain pointers, as the pigs belong to their game objects. It is handed out by
// reference, so a pig added later shows up without another call.
class AuxiliaryCamerasTestsPigRoom final : public FakeRoom {
public:
    std::vector<Pig*> pigs;
    const std::vector<Pig*>& Pigs() const override { return pigs; }
};

// Returns null as its room until the fixture sets one.
class AuxiliaryCamerasTestsPigRun final : public FakeRun {
public:
    IRoom* room = nullptr;
    IRoom* CurrentRoom() const override { return room; }
};

// The constructor body runs after the room and run members are built, so their addresses can be
// handed out there.
class AuxiliaryCamerasTest : public LevelVisualsTest {
protected:
    AuxiliaryCamerasTest() {
        runInfo->SetCurrentRun(&run);
        run.room = &room;
    }
    // The z rotation is in degrees and decides whether the pig counts as upright. The pig gets no
    // collider here; a test that needs one adds it afterwards.
    Pig* MakePig(Vector3 position, float zRotation) {
        Engine::GameObject* object = Engine::GameObject::Create("Pig");
        object->Transform()->SetPosition(position);
        object->Transform()->SetRotation(Engine::Quaternion::Euler(0.0f, 0.0f, zRotation));
        Pig* pig = object->AddComponent<Grubling>();
        room.pigs.push_back(pig);
        return pig;
    }
    PictureInPictureCamera* MakeInsetCamera() {
        Engine::GameObject* object = Engine::GameObject::Create("Inset");
        // A start position away from the origin and from the pigs and birds, so that a camera that
        // has not moved can be told from one that has.
        object->Transform()->SetPosition({7.0f, 7.0f, 7.0f});
        object->AddComponent<Engine::Camera>();
        auto* inset = object->AddComponent<PictureInPictureCamera>();
        inset->m_switchViewTargetDelay = 1.0f;
        // The two masks share no bit, so the camera's culling mask shows which kind of target is
        // being filmed.
        inset->m_shootableCameraMask = 1 << 9;
        inset->m_pigCameraMask = 1 << 10;
        return inset;
    }

    AuxiliaryCamerasTestsPigRoom room;
    AuxiliaryCamerasTestsPigRun run;
};

TEST_F(AuxiliaryCamerasTest, PigsOnTheirSideAreNotFilmed) {
    MakePig({0.0f, 0.0f, 0.0f}, 60.0f);
    // 350 degrees is a tilt of only 10 degrees the other way, so this pig counts as upright while
    // the one at 60 does not. The angle has to be taken around the circle, not compared as a plain
    // number.
    Pig* upright = MakePig({10.0f, 0.0f, 0.0f}, 350.0f);
    auto* inset = MakeInsetCamera();
    EXPECT_EQ(inset->PigCount(), 1u);
    inset->LookAtPig();
    EXPECT_EQ(inset->ViewTarget(), upright->Transform());
    Frames(1);
    // No collider, no camera point: the default offset, in the pig's own frame.
    const Vector3 expected = upright->Transform()->TransformPoint({0.0f, 1.0f, -30.0f});
    // The pig's 10 degree tilt turns the offset too: (0, 1, -30) lands near (10.17, 0.98, -30)
    // instead of (10, 1, -30).
    EXPECT_NEAR((inset->Transform()->Position() - expected).Magnitude(), 0.0f, 1e-4f);
    EXPECT_EQ(inset->GetComponent<Engine::Camera>()->CullingMask(), 1 << 10);
}

// The room has no pigs and no bird is set, so even 100 frames, longer than the switch delay, must
// leave the target null and the position untouched.
TEST_F(AuxiliaryCamerasTest, WithNothingToFilmTheInsetCameraStaysWhereItIs) {
    auto* inset = MakeInsetCamera();
    Frames(100);
    EXPECT_EQ(inset->Transform()->Position(), Vector3(7.0f, 7.0f, 7.0f));
    EXPECT_EQ(inset->ViewTarget(), nullptr);
}

TEST_F(AuxiliaryCamerasTest, TheInsetCameraAlternatesBetweenTheBirdAndAPig) {
    Engine::GameObject* pigObject = MakePig({20.0f, 0.0f, 0.0f}, 0.0f)->GameObject();
    pigObject->AddComponent<Engine::CircleCollider2D>()->SetRadius(2.0f);
    auto* inset = MakeInsetCamera();
    Engine::GameObject* birdObject = Engine::GameObject::Create("Bird");
    birdObject->Transform()->SetPosition({1.0f, 2.0f, 0.0f});
    birdObject->AddComponent<Engine::CircleCollider2D>()->SetRadius(0.5f);
    auto* bird = birdObject->AddComponent<Shootable>();
    // Setting a bird turns the view to it at once, before a frame has run, although a pig is there
    // to film.
    inset->SetShootable(bird);
    ASSERT_TRUE(inset->IsLookingAtShootable());
    Frames(1);
    EXPECT_TRUE(inset->IsLookingAtShootable());
    const Vector3 birdView = inset->Transform()->Position();
    EXPECT_NEAR(birdView.x, 1.2f, 1e-4f);
    EXPECT_NEAR(birdView.y, 2.2f, 1e-4f);
    EXPECT_NEAR(birdView.z, -5.5f - 5.0f, 1e-4f);
    // The switch delay is 1 s, so this second hands the view to the pig and the next one gives it
    // back to the bird.
    Seconds(1.0);
    EXPECT_FALSE(inset->IsLookingAtShootable());
    EXPECT_EQ(inset->Transform()->Position(), Vector3(18.0f, 5.0f, -40.0f));
    Seconds(1.04);  // a frame's leeway for the summed frame times
    EXPECT_TRUE(inset->IsLookingAtShootable());
}

TEST_F(AuxiliaryCamerasTest, PinchingApartZoomsInDownToTheLimit) {
    Engine::ScriptedInput input;
    Engine::GameObject* object = Engine::GameObject::Create("Map Camera");
    auto* camera = object->AddComponent<Engine::Camera>();
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(3.0f);
    object->AddComponent<OrthographicCameraController>();
    // Pointer events are queued by frame number, so the steps below must reach those frames in
    // order for the pinch to be seen.
    int32_t frame = Engine::ScriptedInput::NextFrame();
    input.PointerDown(frame, {900.0f, 500.0f}, 0);
    input.PointerDown(frame, {1000.0f, 500.0f}, 1);
    // The fingers move from 100 to 200 pixels apart, and the size drops from 3 to 2.
    input.PointerMove(frame + 1, {850.0f, 500.0f}, 0);
    input.PointerMove(frame + 1, {1050.0f, 500.0f}, 1);
    StepTo(frame + 1);
    EXPECT_NEAR(camera->OrthographicSize(), 2.0f, 1e-4f);
    // Another 100 pixels at the same rate would give a size of 1, but the zoom stops at 1.5.
    input.PointerMove(frame + 2, {800.0f, 500.0f}, 0);
    input.PointerMove(frame + 2, {1100.0f, 500.0f}, 1);
    StepTo(frame + 2);
    EXPECT_FLOAT_EQ(camera->OrthographicSize(), 1.5f);
}

// The view is about 7.11 wide and the bounds only 2, so both edges cannot be kept inside. The left
// edge wins: it sits on x = 0, which puts the camera's centre half a view width to the right.
TEST_F(AuxiliaryCamerasTest, AViewWiderThanItsBoundsIsPinnedToTheLeft) {
    Engine::GameObject* object = Engine::GameObject::Create("Map Camera");
    object->Transform()->SetPosition({1.0f, 0.0f, -10.0f});
    auto* camera = object->AddComponent<Engine::Camera>();
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(2.0f);
    auto* controller = object->AddComponent<OrthographicCameraController>();
    controller->TopLeftBounds = Engine::GameObject::Create("TopLeft")->Transform();
    controller->TopLeftBounds->SetPosition({0.0f, 10.0f, 0.0f});
    controller->BottomRightBounds = Engine::GameObject::Create("BottomRight")->Transform();
    controller->BottomRightBounds->SetPosition({2.0f, -10.0f, 0.0f});
    Frames(1);
    // An orthographic size is half the view's height, so times the 1920 by 1080 aspect it gives
    // half the width: 2 x 1.778 = 3.556.
    const float halfWidth = 2.0f * 1920.0f / 1080.0f;
    EXPECT_NEAR(object->Transform()->Position().x, halfWidth, 1e-4f);
}

TEST_F(AuxiliaryCamerasTest, RenderToTextureDrawsIntoTheQuadAndHidesItsLayersFromTheMainCamera) {
    Engine::Camera* main = MakeMainCamera();
    main->SetCullingMask(0b1111);
    Engine::Camera* viewer = Engine::GameObject::Create("Viewer")->AddComponent<Engine::Camera>();
    Engine::Camera* source = Engine::GameObject::Create("Source")->AddComponent<Engine::Camera>();
    source->SetCullingMask(0b0110);

    Engine::GameObject* incomplete = Engine::GameObject::Create("Incomplete");
    // Kept inactive while its fields are set, because the component does its work on activation.
    // Without a quad it must change neither the main camera's mask nor the source's target.
    incomplete->SetActive(false);
    auto* missingQuad = incomplete->AddComponent<RenderToTexture>();
    missingQuad->m_renderTextureCamera = viewer;
    missingQuad->m_renderToTextureCamera = source;
    incomplete->SetActive(true);
    EXPECT_EQ(main->CullingMask(), 0b1111);
    EXPECT_EQ(source->TargetTexture(), nullptr);

    Engine::GameObject* object = Engine::GameObject::Create("RenderToTexture");
    object->SetActive(false);
    auto* quad = Engine::GameObject::Create("Quad")->AddComponent<Engine::MeshRenderer>();
    // Switched off first, so that finding it enabled later proves the component did it.
    quad->SetEnabled(false);
    auto* component = object->AddComponent<RenderToTexture>();
    component->m_quadRenderer = quad;
    component->m_renderTextureCamera = viewer;
    component->m_renderToTextureCamera = source;
    object->SetActive(true);
    ASSERT_NE(component->Texture(), nullptr);
    EXPECT_EQ(component->Texture()->Width(), 1024);
    EXPECT_EQ(source->TargetTexture(), component->Texture());
    EXPECT_EQ(quad->SharedMaterial()->MainRenderTexture(), component->Texture());
    EXPECT_TRUE(quad->Enabled());
    // The source's layers are taken out of the main camera's mask: 0b1111 without 0b0110 leaves
    // 0b1001.
    EXPECT_EQ(main->CullingMask(), 0b1001);
    // The quad sits just beyond the near plane; any nearer and it would be clipped away.
    const float distance = viewer->NearClipPlane() + 0.01f;
    EXPECT_NEAR(quad->Transform()->Position().z, distance, 1e-5f);
    // At that distance a quad of this height exactly fills a vertical field of view of 60 degrees,
    // hence the tangent of half the angle, 30 degrees.
    EXPECT_NEAR(quad->Transform()->LocalScale().y, 2.0f * distance * std::tan(30.0f * 3.14159265f / 180.0f), 1e-4f);
}

}  // namespace
}  // namespace Brask::Tezra::Run::Testing
