#pragma once
// A bird carrying one template power, for the tests of the bird powers.

#include <functional>

#include "game/birds/abilities/ShootableAbility.h"
#include "game/birds/tests/BirdTestSupport.h"

namespace Brask::Tezra::Run::Testing {

class PowerTest : public BirdTest {
protected:
    // A bird at `position` whose ability template carries T with `allowed` activations;
    // `configure` sees the template's object and power before the bird is made.
    template <class T>
    T* BirdWithPower(Shootable*& bird, const std::function<void(Engine::GameObject&, T&)>& configure = {},
                     Engine::Vector3 position = {0.0f, 0.0f, 0.0f}, int32_t allowed = 1) {
        Engine::GameObject* abilityTemplate = Engine::GameObject::Create("Ability");
        abilityTemplate->SetActive(false);
        T* power = abilityTemplate->AddComponent<T>();
        power->m_numberOfMidAirClicksAllowed = allowed;
        if (configure) configure(*abilityTemplate, *power);
        bird = MakeBird(position, 1.0f, [&](Shootable& s) { s.m_shootableAbilityPrefab = abilityTemplate; });
        return bird->GetComponentInChildren<T>();
    }

    // A body with a unit box collider at `position`, of type `type`.
    Engine::Rigidbody2D* Body(Engine::Vector3 position,
                              Engine::RigidbodyType2D type = Engine::RigidbodyType2D::Dynamic) {
        Engine::GameObject* object = Engine::GameObject::Create("Body");
        object->Transform()->SetPosition(position);
        auto* body = object->AddComponent<Engine::Rigidbody2D>();
        body->SetBodyType(type);
        object->AddComponent<Engine::BoxCollider2D>()->SetSize({1.0f, 1.0f});
        return body;
    }

    static Engine::Collision2D HitBy(Engine::Collider2D* other) {
        Engine::Collision2D collision;
        collision.collider = other;
        collision.gameObject = other->GameObject();
        return collision;
    }
};

}  // namespace Brask::Tezra::Run::Testing
