/*
 * Loads a scene with moving objects in two ways, through physics forces and through direct
 * position changes. Both components set the target frame rate and collect their objects once in
 * Awake, so objects created later are not affected. Their Update methods then go through the
 * collected references and skip those whose object is gone.
 */
#include "game/orchestration/room/StressTestComponents.h"

#include <cmath>

#include "engine/Application.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/rendering/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Input.h"

namespace Brask::Tezra::Run {

void BlockForce::Awake() {
    Engine::Application::SetTargetFrameRate(kTargetFrameRate);
    for (Engine::Rigidbody2D* body : Engine::Object::FindObjectsOfType<Engine::Rigidbody2D>())
        m_bodies.emplace_back(body);
}

void BlockForce::Update() {
    if (Engine::Input::TouchCount() == 0 && !Engine::Input::GetMouseButton(0)) return;
    for (const auto& ref : m_bodies) {
        Engine::Rigidbody2D* body = ref.Get();
        if (body == nullptr) continue;
        // Gives 0 to about 10 radians in steps of 0.001, more than a full turn of 6.28, so the
        // force can point any way; a draw of 2500 gives 2.5 radians.
        const float angle = static_cast<float>(Engine::Random::Range(0, 10000)) * 0.001f;
        m_force = Engine::Vector2(std::cos(angle), std::sin(angle)) * kStrength;
        body->AddForce(m_force);
        body->AddTorque(kStrength);
    }
}

void MeshRendererVSSprite::Awake() {
    Engine::Application::SetTargetFrameRate(BlockForce::kTargetFrameRate);
    auto record = [this](Engine::Renderer* renderer) {
        Engine::GameObject* object = renderer->GameObject();
        if (object->Name() == "Text") return;
        // An object with both kinds of renderer is recorded once; a second entry would move it
        // again with another phase.
        for (const Recorded& recorded : m_objects) {
            if (recorded.object.Get() == object) return;
        }
        m_objects.push_back({object, object->Transform()->Position()});
    };
    for (auto* renderer : Engine::Object::FindObjectsOfType<Engine::MeshRenderer>()) record(renderer);
    for (auto* renderer : Engine::Object::FindObjectsOfType<Engine::SpriteRenderer>()) record(renderer);
}

void MeshRendererVSSprite::Update() {
    if (!m_moveObjects) return;
    m_feed += Engine::Time::DeltaTime();
    for (size_t i = 0; i < m_objects.size(); ++i) {
        Engine::GameObject* object = m_objects[i].object.Get();
        if (object == nullptr) continue;
        // The circle advances one radian per second, a full turn in about 6.28 s, and each object
        // runs one radian ahead of the one before. Destroyed objects keep their index, so the
        // others' phases don't jump.
        const float phase = m_feed + static_cast<float>(i);
        object->Transform()->SetPosition(m_objects[i].position +
                                         Engine::Vector3(kRadius * std::cos(phase), kRadius * std::sin(phase), 0.0f));
    }
}

}  // namespace Brask::Tezra::Run
