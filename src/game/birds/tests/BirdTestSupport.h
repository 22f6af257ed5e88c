/*
 * Gives each test its own small world and moves time in it only when the test asks. The fixture's
 * constructor publishes the bus and the run info as services, and code under test goes from the
 * run info to the run and from there to the room. Both fakes answer from public fields read at the
 * time of the call, so a test can change the world between two frames. Birds and slingshots are
 * built by helpers, which have to be followed by frames before anything animates or moves.
 * Gravity, screen size and services are shared by the whole process, so the destructor puts them
 * back.
 */
#pragma once
// A frame loop with a main camera, the event bus and a running run with one room, for the tests of
// the launched bird, the slingshot and the abilities. Birds and slingshots are made in code.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "commons/system/ServiceLocator.h"
#include "engine/EngineLoop.h"
#include "engine/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Collider.h"
#include "engine/ui/ScriptedInput.h"
#include "engine/ui/Screen.h"
#include "game/birds/Shootable.h"
#include "game/deck/tests/FakeRun.h"
#include "game/level/Slingshot.h"
#include "game/objects/cameras/AbstractGameCamera.h"
#include "game/orchestration/events/EventManager.h"
#include "game/run/AIPointOfInterest.h"
#include "game/run/RunInfo.h"
#include "game/run/RunProgress.h"
#include "game/tests/FakeRoom.h"

namespace Brask::Tezra::Run::Testing {

// The pointers here are borrowed, and the room deletes nothing. Those a test leaves unset are
// answered as null, apart from the root and the slingshot, which the fixture and its helper fill
// in.
class BirdRoom final : public FakeRoom {
public:
    Tezra::Run::Slingshot* slingshot = nullptr;
    bool objectiveComplete = false;
    Engine::GameObject* root = nullptr;
    Tezra::Run::AIPointOfInterestManager* poiManager = nullptr;
    // What the spells read of a room; empty unless a test fills them.
    std::vector<Pig*> pigs;
    std::vector<Tower*> towers;
    Engine::GameObject* sceneObject = nullptr;
    Engine::Transform* castleCamera = nullptr;
    const std::vector<Pig*>& Pigs() const override { return pigs; }
    const std::vector<Tower*>& Towers() const override { return towers; }
    Engine::GameObject* SceneObject() const override { return sceneObject; }
    Engine::Transform* CastleCamera() const override { return castleCamera; }
    Tezra::Run::AIPointOfInterestManager* AIPointOfInterestManager() const override { return poiManager; }
    // Fixed, unlike the other answers: this room is running from the start and cannot be put in
    // another state.
    Tezra::Run::RoomState RoomState() const override { return Tezra::Run::RoomState::Running; }
    bool IsPrimaryObjectiveComplete() const override { return objectiveComplete; }
    Tezra::Run::Slingshot* Slingshot() const override { return slingshot; }
    Engine::GameObject* RootSceneObject() const override { return root; }
    // Follows the root object and answers null without one, so clearing root also takes the
    // transform away.
    Engine::Transform* Transform() const override { return root != nullptr ? root->Transform() : nullptr; }
};

class BirdRun final : public FakeRun {
public:
    BirdRoom* room = nullptr;
    Tezra::Run::RunState state = Tezra::Run::RunState::Running;
    AbstractGameCamera* camera = nullptr;
    // Mutable because the const getter below hands out a pointer through which callers may change
    // the progress.
    mutable Tezra::Run::RunProgress progress;
    bool hasFiredNonSpell = false;
    int32_t moves = 0;
    IRoom* CurrentRoom() const override { return room; }
    Tezra::Run::RunState RunState() const override { return state; }
    AbstractGameCamera* GameCamera() const override { return camera; }
    Tezra::Run::RunProgress* RunProgress() const override { return &progress; }
    bool HasFiredNonSpell() const override { return hasFiredNonSpell; }
    // Writes the field that HasFiredNonSpell reads, so a test can preset the flag or check that
    // the game set it.
    void SetHasFiredNonSpell(bool value) override { hasFiredNonSpell = value; }
    // Counts calls without regard to which bird moved.
    void ShootableMoved(Shootable*) override { ++moves; }
};

class BirdTest : public ::testing::Test {
protected:
    // Seconds per step, giving 50 steps to the second. Expected values in the tests that depend on
    // time are worked out from it.
    static constexpr double kFrame = 0.02;

    // The services are set first, so that components created below, or later by a test, can find
    // them. Gravity is zero, so a bird flies in a straight line and keeps its speed unless
    // something acts on it.
    BirdTest() {
        ::ServiceLocator<GameStates::IEventManager>::SetService(bus);
        ::ServiceLocator<RunInfo>::SetService(runInfo);
        runInfo->SetCurrentRun(&run);
        run.room = &room;
        room.root = Engine::GameObject::Create("Room");
        Engine::GameObject* cameraObject = Engine::GameObject::Create("Main Camera");
        // The tag marks this object as the main camera for code that looks it up by tag.
        cameraObject->SetTag("MainCamera");
        cameraObject->Transform()->SetPosition({0.0f, 0.0f, -10.0f});
        mainCamera = cameraObject->AddComponent<Engine::Camera>();
        mainCamera->SetOrthographic(true);
        mainCamera->SetOrthographicSize(20.0f);
        gameCamera = Engine::GameObject::Create("Game Camera")->AddComponent<StaticGameCamera>();
        run.camera = gameCamera;
        Engine::Physics2D::SetGravity({0.0f, 0.0f});
    }
    // This body runs before the members are destroyed, so the services are withdrawn while the bus
    // and the run info still exist.
    ~BirdTest() override {
        Engine::Physics2D::SetGravity(m_gravity);
        // A test that sizes the screen leaves the next one the size it found.
        Engine::Screen::SetResolution(m_screenWidth, m_screenHeight);
        ::ServiceLocator<GameStates::IEventManager>::SetService(nullptr);
        ::ServiceLocator<RunInfo>::SetService(nullptr);
    }

    void Frames(int32_t count) {
        for (int32_t i = 0; i < count; ++i) loop.Step(kFrame);
    }
    // Counts in the engine's own frame number, not in steps from now. If that frame has already
    // been reached, nothing runs.
    void StepTo(int32_t frame) {
        while (Engine::Time::FrameCount() < frame) loop.Step(kFrame);
    }

    // A bird at `position` with a unit circle collider and a click area of 2 x 2; `configure` runs
    // before the bird wakes.
    Shootable* MakeBird(Engine::Vector3 position = {-20.0f, 0.0f, 0.0f}, float mass = 1.0f,
                        const std::function<void(Shootable&)>& configure = {}) {
        Engine::GameObject* object = Engine::GameObject::Create("Bird");
        // The object stays inactive while it is put together, so the click area and everything
        // configure sets are in place when it wakes.
        object->SetActive(false);
        object->Transform()->SetPosition(position);
        auto* body = object->AddComponent<Engine::Rigidbody2D>();
        body->SetMass(mass);
        // A body at rest would otherwise be allowed to fall asleep, as a loaded bird does no
        // moving of its own.
        body->SetSleepingAllowed(false);
        object->AddComponent<Engine::CircleCollider2D>()->SetRadius(0.5f);
        auto* click = object->AddComponent<Engine::BoxCollider>();
        click->SetSize({2.0f, 2.0f, 2.0f});
        auto* shootable = object->AddComponent<Shootable>();
        shootable->m_clickArea = click;
        // The default is an empty std::function, and calling one throws, hence the check.
        if (configure) configure(*shootable);
        object->SetActive(true);
        return shootable;
    }

    // A slingshot at the origin whose aim and attach points are 5 above it.
    Slingshot* MakeSlingshot(float pullBackDistance = 5.0f, float power = 20.0f) {
        Engine::GameObject* object = Engine::GameObject::Create("Slingshot");
        // Unlike the bird, the slingshot is added to an active object and gets its points and
        // values afterwards. No frame is stepped in between, so they are set before its first
        // update.
        auto* slingshot = object->AddComponent<Slingshot>();
        Engine::GameObject* aim = Engine::GameObject::Create("AimPoint");
        aim->Transform()->SetParent(object->Transform(), false);
        aim->Transform()->SetLocalPosition({0.0f, 5.0f, 0.0f});
        Engine::GameObject* attach = Engine::GameObject::Create("AttachPoint");
        attach->Transform()->SetParent(object->Transform(), false);
        attach->Transform()->SetLocalPosition({0.0f, 5.0f, 0.0f});
        slingshot->m_aimPoint = aim->Transform();
        slingshot->m_attachPoint = attach->Transform();
        slingshot->m_pullBackDistance = pullBackDistance;
        slingshot->m_slingshotPower = power;
        // The curve has one value over its whole range from 0 to 1, so results do not depend on
        // where it is read.
        slingshot->m_stickObstructionCurve = Engine::AnimationCurve::Constant(0.0f, 1.0f, -1000.0f);
        // The room knows one slingshot. A second call replaces it there, while the first object
        // stays in the scene.
        room.slingshot = slingshot;
        return slingshot;
    }

    // Attached, the attach animation over, at rest in the slingshot.
    void Load(Slingshot* slingshot, Shootable* bird) {
        slingshot->AttachShootable(bird);
        // Twenty steps of 0.02 s are 0.4 s, which has to cover the attach animation. If that is
        // made longer, this count must grow with it.
        Frames(20);
    }

    // Records every event of type T sent on the bus.
    template <class T>
    std::shared_ptr<std::vector<T>> Record() {
        // The handler and the caller share the list, so it stays valid for as long as either holds
        // it. Events sent before the call are missing from it.
        auto list = std::make_shared<std::vector<T>>();
        bus->RegisterHandler<T>(std::function<void(const T&)>([list](const T& e) { list->push_back(e); }));
        return list;
    }
    // The names of the events in the order they were sent, for the types registered with Order.
    template <class T>
    void Order(std::string name) {
        // All handlers append to the same vector, which is what makes the order across different
        // event types visible. They capture the fixture itself, so they must not be called after
        // it is gone.
        bus->RegisterHandler<T>(std::function<void(const T&)>([this, name](const T&) { order.push_back(name); }));
    }

    Engine::EngineLoop loop;
    // Initializers run before the constructor's body, so this and the two screen sizes hold the
    // values found, not the zero gravity set there.
    Engine::Vector2 m_gravity = Engine::Physics2D::Gravity();
    int32_t m_screenWidth = Engine::Screen::Width();
    int32_t m_screenHeight = Engine::Screen::Height();
    std::shared_ptr<GameStates::EventManager> bus = std::make_shared<GameStates::EventManager>();
    // Built from the bus, which must therefore stay declared above it.
    std::shared_ptr<RunInfo> runInfo = std::make_shared<RunInfo>(bus);
    BirdRun run;
    BirdRoom room;
    Engine::Camera* mainCamera = nullptr;
    StaticGameCamera* gameCamera = nullptr;
    std::vector<std::string> order;
};

}  // namespace Brask::Tezra::Run::Testing
