#pragma once
// A launched spell in a room of pigs, blocks and towers, for the tests of the spells. Quest reports
// are recorded.

#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "commons/system/ServiceLocator.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/birds/tests/BirdTestSupport.h"
#include "game/objects/pigs/Pig.h"
#include "game/run/Destructible.h"
#include "player/ports/season_pass/QuestActions.h"
#include "runtime/tasks/Task.h"

namespace Brask::Tezra::Run::Testing {

class RecordingQuestActions final : public SeasonPass::IQuestActionProcessor {
public:
    Runtime::Task<void> ProcessAsync(std::string actionId, std::string argument, int32_t count,
                                     Runtime::CancellationToken) override {
        calls.emplace_back(actionId, argument, count);
        co_return;
    }
    std::vector<std::tuple<std::string, std::string, int32_t>> calls;
};

class SpellTest : public BirdTest {
protected:
    SpellTest() {
        ::ServiceLocator<SeasonPass::IQuestActionProcessor>::SetService(quests);
        room.sceneObject = room.root;
    }
    ~SpellTest() override { ::ServiceLocator<SeasonPass::IQuestActionProcessor>::SetService(nullptr); }

    // A spell of type T on a bird at `position`; `configure` sets it up before it wakes.
    template <class T>
    T* MakeSpell(const std::function<void(T&)>& configure = {}, Engine::Vector3 position = {0.0f, 10.0f, 0.0f}) {
        T* spell = nullptr;
        Shootable* bird = MakeBird(position, 1.0f, [&](Shootable& s) {
            spell = s.GameObject()->AddComponent<T>();
            if (configure) configure(*spell);
        });
        shootable = bird;
        spellObject = bird->GameObject();
        return spell;
    }
    // Fired in mid-air, at rest.
    void Fire() { shootable->InitAfterSpawnedInMidair({0.0f, 0.0f}); }
    bool SpellGone() const { return spellObject.Get() == nullptr; }

    // A pig of type P in the room at `position` with a body and, unless told otherwise, a circle
    // collider of radius 0.5; its destructible has `health`.
    template <class P = Grubling>
    P* MakePig(Engine::Vector3 position, bool circle = true, float health = 5000.0f) {
        Engine::GameObject* object = Engine::GameObject::Create("Pig");
        object->SetActive(false);
        object->Transform()->SetParent(room.root->Transform(), false);
        object->Transform()->SetPosition(position);
        auto* body = object->AddComponent<Engine::Rigidbody2D>();
        body->SetSleepingAllowed(false);
        if (circle) object->AddComponent<Engine::CircleCollider2D>()->SetRadius(0.5f);
        object->AddComponent<Destructible>()->m_maxHealth = health;
        P* pig = object->AddComponent<P>();
        object->SetActive(true);
        room.pigs.push_back(pig);
        return pig;
    }
    // A static box of `size` at `position` (no body), under the room.
    Engine::BoxCollider2D* Box(Engine::Vector3 position, Engine::Vector2 size = {1.0f, 1.0f}) {
        Engine::GameObject* object = Engine::GameObject::Create("Box");
        object->Transform()->SetParent(room.root->Transform(), false);
        object->Transform()->SetPosition(position);
        auto* box = object->AddComponent<Engine::BoxCollider2D>();
        box->SetSize(size);
        return box;
    }
    static float Health(const Pig* pig) { return pig->Destructible()->Health(); }

    std::shared_ptr<RecordingQuestActions> quests = std::make_shared<RecordingQuestActions>();
    Shootable* shootable = nullptr;
    Engine::Ref<Engine::GameObject> spellObject;
};

}  // namespace Brask::Tezra::Run::Testing
