#include "game/level/objects/LevelObjectMarkers.h"

#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"

namespace Brask::Tezra::Run {

void FallDownAndDestroy::Start() {
    auto* body = GetComponent<Engine::Rigidbody2D>();
    if (body == nullptr) body = GameObject()->AddComponent<Engine::Rigidbody2D>();
    body->SetBodyType(Engine::RigidbodyType2D::Dynamic);
    Engine::Object::Destroy(GameObject(), m_lifeTime);
}

RocketEngine::RocketEngine() { RegisterInvokable("Launch", &RocketEngine::Launch); }

void RocketEngine::StartDelayedLaunch(float delay) { Invoke("Launch", delay); }

void RocketEngine::Launch() { m_launched = true; }

}  // namespace Brask::Tezra::Run
