#pragma once
// The bird tests' frame loop, bus and running run, with destructibles made in code and contacts
// either delivered by hand (a Collision2D as the physics would give it) or by the real physics.

#include <memory>
#include <string>
#include <vector>

#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/rendering/MeshFilter.h"
#include "game/birds/tests/BirdTestSupport.h"
#include "game/run/Destructible.h"
#include "game/run/DestructibleCollectiveUpdater.h"
#include "ui/ports/audio/AudioManagerPort.h"

namespace Brask::Tezra::Run::Testing {

class RecordingAudio final : public Audio::IAudioEventPoster {
public:
    struct Post {
        std::string name;
        float time = 0.0f;
    };
    void PostEvent(const std::string& eventName) override { posts.push_back({eventName, Engine::Time::ScaledTime()}); }
    std::vector<Post> posts;
};

class DestructibleTest : public BirdTest {
protected:
    DestructibleTest() { Audio::AudioManagerPort::Bind(audio); }
    ~DestructibleTest() override { Audio::AudioManagerPort::Bind(nullptr); }

    // A box of 1 x 1 with a dynamic body of `mass` (none when mass is 0); awake, not yet started.
    Destructible* MakeDestructible(float health, float mass = 1.0f, Engine::Vector3 position = {},
                                   const std::string& name = "Block") {
        Engine::GameObject* object = Engine::GameObject::Create(name);
        object->SetActive(false);
        object->Transform()->SetPosition(position);
        if (mass > 0.0f) {
            auto* body = object->AddComponent<Engine::Rigidbody2D>();
            body->SetMass(mass);
            body->SetSleepingAllowed(false);
        }
        object->AddComponent<Engine::BoxCollider2D>();
        auto* destructible = object->AddComponent<Destructible>();
        destructible->m_maxHealth = health;
        object->SetActive(true);
        return destructible;
    }

    // The contact as `self` would receive it from `other`'s collider, with one contact point
    // whose own-side collider is `ownSide` (default: self's collider); no point when `withPoint` is off.
    static Engine::Collision2D ContactWith(Destructible* self, Engine::GameObject* other, bool withPoint = true,
                                           Engine::Collider2D* ownSide = nullptr) {
        Engine::Collision2D collision;
        collision.collider = other->GetComponent<Engine::Collider2D>();
        collision.rigidbody = other->GetComponent<Engine::Rigidbody2D>();
        collision.gameObject = other;
        collision.otherCollider = self->GetComponent<Engine::Collider2D>();
        collision.otherRigidbody = self->GetComponent<Engine::Rigidbody2D>();
        if (withPoint) {
            Engine::ContactPoint2D point;
            point.collider = collision.collider;
            point.otherCollider = ownSide != nullptr ? ownSide : collision.otherCollider.Get();
            collision.contacts.push_back(point);
        }
        return collision;
    }

    // A static collider object (no body, no destructible), far from everything else.
    Engine::GameObject* MakeWall(const std::string& name = "Wall") {
        Engine::GameObject* object = Engine::GameObject::Create(name);
        object->Transform()->SetPosition({-100.0f - 5.0f * static_cast<float>(m_walls++), 100.0f, 0.0f});
        object->AddComponent<Engine::BoxCollider2D>();
        return object;
    }

    int32_t m_walls = 0;
    std::shared_ptr<RecordingAudio> audio = std::make_shared<RecordingAudio>();
};

}  // namespace Brask::Tezra::Run::Testing
