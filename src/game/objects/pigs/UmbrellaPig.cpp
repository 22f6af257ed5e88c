/*
 * Gives the pig parachute drag while its umbrella prop exists, fading the drag as the pig tilts
 * and removing it when the umbrella is killed or its object disappears.
 */
#include "game/objects/pigs/UmbrellaPig.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/objects/visuals/VisualTemplateLoader.h"

namespace Brask::Tezra::Run {

void UmbrellaPig::Awake() {
    if (m_visualPropLoader.Get() == nullptr) m_visualPropLoader = GetComponentInChildren<VisualPropLoader>(true);
    if (VisualPropLoader* loader = m_visualPropLoader.Get()) {
        m_propAdded = loader->AddOnPropLoadedListener([this](Engine::GameObject* prop) { PropWasAdded(prop); });
    }
}

// The listener captures this pig, so it must be cut off before the pig is gone.
void UmbrellaPig::OnDestroy() { m_propAdded.Disconnect(); }

void UmbrellaPig::PropWasAdded(Engine::GameObject* prop) {
    m_umbrella = prop;
    m_isUmbrellaLoaded = true;
    SetUmbrellaPhysics();
}

void UmbrellaPig::SetUmbrellaPhysics() {
    if (auto* body = GetComponent<Engine::Rigidbody2D>()) {
        body->SetDrag(m_parachuteDrag);
        body->SetAngularDrag(m_parachuteAngularDrag);
    }
}

void UmbrellaPig::UmbrellaWasKilled() {
    // Cleared first, or the next Update would put the drag back.
    m_isUmbrellaLoaded = false;
    UnequipUmbrella();
}

void UmbrellaPig::UnequipUmbrella() {
    if (auto* body = GetComponent<Engine::Rigidbody2D>()) {
        body->SetDrag(0.0f);
        body->SetAngularDrag(0.0f);
    }
}

// Folds the angle into 0 to 180, so both sides count alike: -30 becomes 330, then 30. With drag 6
// and sensitivity 1 that gives 6 * (1 - 30 / 180) = 5; higher sensitivities stop at 0.
float UmbrellaPig::DragForTilt(float degrees) const {
    float tilt = std::fmod(degrees, 360.0f);
    if (tilt < 0.0f) tilt += 360.0f;
    if (tilt > 180.0f) tilt = 360.0f - tilt;
    return std::max(0.0f, m_parachuteDrag * (1.0f - m_sensivityToOffAngle * tilt / 180.0f));
}

void UmbrellaPig::Update() {
    if (!m_isUmbrellaLoaded) return;
    if (m_umbrella.Get() == nullptr) {
        m_isUmbrellaLoaded = false;
        UnequipUmbrella();
        return;
    }
    if (auto* body = GetComponent<Engine::Rigidbody2D>()) body->SetDrag(DragForTilt(Transform()->EulerAngles().z));
}

}  // namespace Brask::Tezra::Run
