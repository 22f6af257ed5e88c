#pragma once
// A room component for the pig-behaviour tests: its state is settable and it owns and steps its
// points-of-interest manager as the run's room does; the bird fixture's run reports it as current.

#include <functional>
#include <memory>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "game/birds/tests/BirdTestSupport.h"
#include "engine/animation/Animator.h"
#include "engine/animation/RuntimeAnimatorController.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/objects/pigs/Pig.h"
#include "game/run/AIControllerPig.h"
#include "game/run/AIPointOfInterest.h"
#include "game/run/Destructible.h"
#include "game/run/pigs/AnimationHandler.h"

namespace Brask::Tezra::Run::Testing {

class PigTestRoom final : public KXBehaviour, public FakeRoom {
public:
    void Awake() override { manager = std::make_unique<Tezra::Run::AIPointOfInterestManager>(this); }
    void Update() override {
        if (manager) manager->Update();
    }
    void OnDestroy() override { manager.reset(); }
    Engine::GameObject* SceneObject() const override { return KXBehaviour::GameObject(); }
    Engine::GameObject* RootSceneObject() const override { return KXBehaviour::GameObject(); }
    Engine::Transform* Transform() const override { return KXBehaviour::Transform(); }
    Tezra::Run::AIPointOfInterestManager* AIPointOfInterestManager() const override { return manager.get(); }
    Tezra::Run::RoomState RoomState() const override { return state; }
    void SetRoomState(Tezra::Run::RoomState value) override { state = value; }

    Tezra::Run::RoomState state = Tezra::Run::RoomState::Running;
    std::unique_ptr<Tezra::Run::AIPointOfInterestManager> manager;
};

class PigTest : public BirdTest {
protected:
    PigTest() {
        pigRoom = Engine::GameObject::Create("PigRoom")->AddComponent<PigTestRoom>();
        UsePigRoom();
    }

    // Makes the pig-test room the run's current one (the bird fixture's room stays its default).
    struct CurrentRoomRun final : FakeRun {
        IRoom* room = nullptr;
        IRoom* CurrentRoom() const override { return room; }
        Tezra::Run::RunState RunState() const override { return Tezra::Run::RunState::Running; }
    };
    void UsePigRoom() {
        currentRoom.room = pigRoom;
        runInfo->SetCurrentRun(&currentRoom);
    }

    // An object under the room at `position`; inactive when `awake` is off.
    Engine::GameObject* InRoom(const char* name, Engine::Vector3 position, bool awake = true) {
        Engine::GameObject* object = Engine::GameObject::Create(name);
        object->SetActive(awake);
        object->Transform()->SetParent(pigRoom->KXBehaviour::Transform(), false);
        object->Transform()->SetPosition(position);
        return object;
    }

    bool Listed(const AIPointOfInterest* poi) const {
        for (const auto& listed : pigRoom->manager->POIs()) {
            if (listed == poi) return true;
        }
        return false;
    }

    // An animator controller with every parameter the pig's handler sets; "Neutral" loops.
    static std::shared_ptr<const Engine::RuntimeAnimatorController> PigAnimator() {
        static const auto controller = Engine::RuntimeAnimatorController::Parse(R"({
            "parameters": [{"name": "POI_Direction_X", "type": "Float"}, {"name": "POI_Direction_Y", "type": "Float"},
                           {"name": "RandomNumber", "type": "Float"}, {"name": "POI_Relevance", "type": "Float"},
                           {"name": "Spawn", "type": "Trigger"}, {"name": "FunctionalEvent_HasChanged", "type": "Trigger"},
                           {"name": "POI_HasChanged", "type": "Trigger"}, {"name": "PlayRandomAnimation", "type": "Trigger"},
                           {"name": "PlayTalkingAnimation", "type": "Trigger"}, {"name": "POI_Type", "type": "Int"},
                           {"name": "FunctionalEvent_Type", "type": "Int"}],
            "clips": [{"name": "Neutral", "length": 1.0, "loop": true}],
            "layers": [{"name": "Base Layer", "defaultState": "Neutral", "states": [{"name": "Neutral", "clip": "Neutral"}]}]
        })",
                                                                                "PigTest");
        return controller;
    }

    // A grubling in the room at `position` with a body, an outside point, a controller, a handler
    // and an animator; `configure` runs before it wakes.
    AIControllerPig* MakePig(Engine::Vector3 position = {},
                             const std::function<void(AIControllerPig&, Engine::GameObject&)>& configure = {}) {
        Engine::GameObject* pig = InRoom("Pig", position, false);
        auto* body = pig->AddComponent<Engine::Rigidbody2D>();
        body->SetSleepingAllowed(false);
        pig->AddComponent<Engine::CircleCollider2D>()->SetRadius(0.5f);
        pig->AddComponent<Destructible>()->m_maxHealth = 100.0f;
        pig->AddComponent<Grubling>();
        auto* outside = pig->AddComponent<AIPointOfInterest>();
        outside->m_source = AIPointOfInterestSource::Pig;
        outside->m_power = 0.0f;
        auto* controller = pig->AddComponent<AIControllerPig>();
        pig->AddComponent<AnimationHandler>()->m_POIChangeCooldown = 0.0f;
        pig->AddComponent<Engine::Animator>()->SetController(PigAnimator());
        if (configure) configure(*controller, *pig);
        pig->SetActive(true);
        return controller;
    }

    // A point under the room at `position`.
    AIPointOfInterest* MakePoint(Engine::Vector3 position, AIPointOfInterestType type, float power,
                                 float radius = 50.0f) {
        auto* poi = InRoom("Point", position)->AddComponent<AIPointOfInterest>();
        poi->m_type = type;
        poi->m_power = power;
        poi->m_radius = radius;
        return poi;
    }

    PigTestRoom* pigRoom = nullptr;
    CurrentRoomRun currentRoom;
};

}  // namespace Brask::Tezra::Run::Testing
