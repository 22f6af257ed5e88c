/*
 * Turns a stream of destructions into pulses through one shared force value. AddDestruction raises
 * the force and on every second counted call asks for a pulse, while Update lowers it by frame
 * time. Both return early while the destruction switch is off, so force and count then stay as
 * they were. A controller must be constructed before either shared pointer is used.
 */
#include "bootstrap/haptics/DestructibleHapticsController.h"

#include <utility>

#include "runtime/Exception.h"

namespace Brask::Tezra::Frameworks::Haptics {

HapticsAccumulator::HapticsAccumulator(std::shared_ptr<HapticsPlayer> hapticsPlayer)
    : m_hapticsPlayer(std::move(hapticsPlayer)) {
    if (!m_hapticsPlayer) throw Runtime::ArgumentNullException("hapticsPlayer");
}

void HapticsAccumulator::Add(float force) { m_accumulatedForce += force; }

void HapticsAccumulator::RemoveFromAccumulator(float force) {
    m_accumulatedForce -= force;
    if (m_accumulatedForce < 0.0f) m_accumulatedForce = 0.0f;
}

void HapticsAccumulator::ProcessPulse(bool clearOnProcess) {
    for (size_t row = 0; row < ForceRanges.size(); ++row) {
        // Strictly above, so exactly 50 plays Light. The rows must stay in descending order
        // because the first match wins.
        if (m_accumulatedForce > ForceRanges[row]) {
            m_hapticsPlayer->TriggerHapticPulse(HapticsPatterns[row]);
            break;
        }
    }
    if (clearOnProcess) m_accumulatedForce = 0.0f;
}

DestructibleHapticsController::DestructibleHapticsController(
    std::shared_ptr<HapticsPlayer> hapticsPlayer,
    std::shared_ptr<HapticsPlayer::ConfigurationProvider> configurationProvider) {
    if (!configurationProvider) throw Runtime::ArgumentNullException("configurationProvider");
    s_accumulator = std::make_shared<HapticsAccumulator>(std::move(hapticsPlayer));
    s_configurationProvider = std::move(configurationProvider);
}

bool DestructibleHapticsController::IsDestructionEnabled() {
    return s_configurationProvider->GetConfiguration().IsDestructionEnabled;
}

void DestructibleHapticsController::AddDestruction() {
    if (!IsDestructionEnabled()) return;
    s_accumulator->Add(FORCE_PER_BLOCK);
    if (++m_count >= PULSE_FREQUENCY) {
        // The force is kept so that a burst can escalate: ignoring decay, the eighth destruction
        // reaches 24 and plays nothing, the tenth reaches 30 and plays Light.
        s_accumulator->ProcessPulse(false);
        m_count = 0;
    }
}

void DestructibleHapticsController::Update(float deltaTime) {
    if (!IsDestructionEnabled()) return;
    float force = s_accumulator->AccumulatedForce();
    // A force of 50 with deltaTime 0.1 becomes 50 - 50 * 0.82 * 0.1 = 45.9.
    float decayed = force - force * DECREASE_RATE * deltaTime;
    // Brings the force to `decayed`, or to 0 when that is not above 0.
    s_accumulator->RemoveFromAccumulator(decayed > 0.0f ? force - decayed : force);
}

}  // namespace Brask::Tezra::Frameworks::Haptics
