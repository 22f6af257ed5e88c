#pragma once
// Marks a shootable that carries a spell. The spell base (its count-down, trigger and signals)
// fills this class in with its own work; the slingshot only tests for it.

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "game/objects/cameras/CameraShakeType.h"

namespace Brask::Tezra::Run {

class ShootableSpell : public KXBehaviour {
public:
    // The camera shake its trigger asks for, after m_cameraShakeDelay seconds.
    Gameplay::VFX::CameraShakeType m_cameraShake = Gameplay::VFX::CameraShakeType::None;
    float m_cameraShakeDelay = 0.0f;
};

}  // namespace Brask::Tezra::Run
