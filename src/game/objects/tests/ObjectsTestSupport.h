#pragma once
// The level objects' tests: the bird tests' frame loop, bus and physics, with a run and room of
// their own whose pigs, slingshot, zones and booster state the tests set. (The bird tests' support
// comes first: it includes the bird before the run, as the bird's header needs.)

#include <string>
#include <vector>

#include "game/objects/pigs/Pig.h"
#include "game/run/tests/DestructibleTestSupport.h"

namespace Brask::Tezra::Run::Testing {

class ObjectsRoom final : public FakeRoom {
public:
    Tezra::Run::Slingshot* slingshot = nullptr;
    Engine::GameObject* root = nullptr;
    std::vector<Pig*> pigs;
    std::vector<WindTunnel*> windTunnels;
    std::vector<Vortex*> vortexes;
    Tezra::Run::Water* water = nullptr;
    Engine::Transform* castleCamera = nullptr;
    Engine::Transform* slingshotCamera = nullptr;

    Tezra::Run::Slingshot* Slingshot() const override { return slingshot; }
    Engine::GameObject* SceneObject() const override { return root; }
    Engine::GameObject* RootSceneObject() const override { return root; }
    Engine::Transform* Transform() const override { return root != nullptr ? root->Transform() : nullptr; }
    Tezra::Run::RoomState RoomState() const override { return Tezra::Run::RoomState::Running; }
    const std::vector<Pig*>& Pigs() const override { return pigs; }
    void AddPig(Pig* pig) override { pigs.push_back(pig); }
    bool HasWater() const override { return water != nullptr; }
    Engine::Transform* CastleCamera() const override { return castleCamera; }
    Engine::Transform* SlingshotCamera() const override { return slingshotCamera; }
    Tezra::Run::Water* Water() const override { return water; }
    const std::vector<WindTunnel*>& WindTunnels() const override { return windTunnels; }
    const std::vector<Vortex*>& Vortexes() const override { return vortexes; }
    void AddWindTunnel(WindTunnel* tunnel) override { windTunnels.push_back(tunnel); }
    void AddVortex(Vortex* vortex) override { vortexes.push_back(vortex); }
};

class ObjectsRun final : public FakeRun {
public:
    ObjectsRoom* room = nullptr;
    bool hasFiredNonSpell = false;
    IRoom* CurrentRoom() const override { return room; }
    Tezra::Run::RunState RunState() const override { return Tezra::Run::RunState::Running; }
    bool HasFiredNonSpell() const override { return hasFiredNonSpell; }
    void SetHasFiredNonSpell(bool value) override { hasFiredNonSpell = value; }
};

class ObjectsTest : public DestructibleTest {
protected:
    ObjectsTest() {
        objectsRoom.root = room.root;
        objectsRun.room = &objectsRoom;
        runInfo->SetCurrentRun(&objectsRun);
    }

    // A pig of kind T with a destructible of `health` at x (no body unless `mass` is above 0),
    // listed in the room.
    template <class T>
    T* MakePig(float x, float health = 10.0f, float mass = 0.0f, const std::string& name = "Pig") {
        Engine::GameObject* object = Engine::GameObject::Create(name);
        object->SetActive(false);
        object->Transform()->SetPosition({x, 0.0f, 0.0f});
        if (mass > 0.0f) object->AddComponent<Engine::Rigidbody2D>()->SetMass(mass);
        auto* pig = object->AddComponent<T>();
        object->AddComponent<Destructible>()->m_maxHealth = health;
        object->SetActive(true);
        objectsRoom.pigs.push_back(pig);
        return pig;
    }

    ObjectsRoom objectsRoom;
    ObjectsRun objectsRun;
};

}  // namespace Brask::Tezra::Run::Testing
