/*
 * Drives the object's point of interest from a looping power curve: Awake caches the curve's keys
 * and picks one key's time as the start, and Update moves that time on and writes power and
 * radius.
 */
#include "game/run/pigs/PigIdleBehaviour.h"

#include "engine/Random.h"
#include "engine/Time.h"
#include "game/run/AIPointOfInterest.h"

namespace Brask::Tezra::Run {

void PigIdleBehaviour::Awake() {
    m_outsidePOI = GetComponent<AIPointOfInterest>();
    m_POIPowerCurve.SetPostWrapMode(Engine::WrapMode::Loop);
    m_keys = m_POIPowerCurve.Keys();
    if (m_keys.size() == 1) {
        m_currentTime = m_keys[0].time;
    } else if (m_keys.size() > 1) {
        m_currentTime =
            m_keys[static_cast<size_t>(Engine::Random::Range(0, static_cast<int32_t>(m_keys.size()) - 1))].time;
    }
}

void PigIdleBehaviour::Update() {
    AIPointOfInterest* poi = m_outsidePOI.Get();
    // While another type or a pending reset holds the point, the curve's time stands still too.
    if (poi == nullptr || poi->Type() != AIPointOfInterestType::None || poi->WillReset() || m_keys.empty()) return;
    m_currentTime += Engine::Time::DeltaTime();
    if (m_currentTime > m_keys.back().time) m_currentTime = 0.0f;
    poi->m_power = m_POIPowerCurve.Evaluate(m_currentTime);
    poi->m_radius = m_outsidePOIRadiusWhenIdle;
}

}  // namespace Brask::Tezra::Run
