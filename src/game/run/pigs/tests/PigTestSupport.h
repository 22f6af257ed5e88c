#pragma once
// A room component for the pig-behaviour tests: its state is settable and it owns and steps its
// points-of-interest manager as the run's room does; the bird fixture's run reports it as current.

#include <memory>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "game/birds/tests/BirdTestSupport.h"
#include "game/run/AIPointOfInterest.h"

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

    PigTestRoom* pigRoom = nullptr;
    CurrentRoomRun currentRoom;
};

}  // namespace Brask::Tezra::Run::Testing
