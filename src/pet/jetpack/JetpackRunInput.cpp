/*
 * Picks the input for the current mode, asks it whether the thruster fires and raises the event
 * only when the answer differs from the last one. While paused, the last answer stands.
 */
#include "pet/jetpack/JetpackRunInput.h"

#include "engine/Time.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Input.h"
#include "pet/jetpack/JetpackRunContract.h"

namespace Brask::Tezra::Pet::Jetpack {

bool JetpackRunManualInputImpl::Update(IJetpackRun&, Engine::Transform&) {
    m_isThrusterEngaged = Engine::Input::TouchCount() > 0;
    return m_isThrusterEngaged;
}

bool JetpackRunAutoInputImpl::Update(IJetpackRun&, Engine::Transform& player) {
    const float now = Engine::Time::ScaledTime();
    // A pulse starts only once the last has run out. At time 5.00 and y -12 it lasts until 5.10;
    // if the next frame is 5.12 and y is still below -10, a new one starts at once, with no change
    // seen outside.
    if (now > m_disengageTime && player.Position().y < ENGAGE_BELOW_Y) m_disengageTime = now + PULSE_SECONDS;
    m_isThrusterEngaged = now < m_disengageTime;
    return m_isThrusterEngaged;
}

JetpackRunInput::JetpackRunInput() {
    m_inputImplemnations[JetpackRunInputMode::Manual] = std::make_unique<JetpackRunManualInputImpl>();
    m_inputImplemnations[JetpackRunInputMode::Auto] = std::make_unique<JetpackRunAutoInputImpl>();
}

void JetpackRunInput::Update(IJetpackRun& run, Engine::Transform& player) {
    if (run.IsPaused()) return;
    const auto found = m_inputImplemnations.find(m_mode);
    if (found == m_inputImplemnations.end()) return;
    const bool engaged = found->second->Update(run, player);
    if (engaged == m_isThrusterEngaged) return;
    m_isThrusterEngaged = engaged;
    m_thrusterEngagedChanged.Raise(engaged);
}

}  // namespace Brask::Tezra::Pet::Jetpack
