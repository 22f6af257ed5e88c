/*
 * Averages the frame rate over an interval counted down in real time and shows it with the target
 * rate in a label.
 */
#include "analytics/debug/FPST.h"

#include <cmath>
#include <string>

#include "bootstrap/ports/platform/ApplicationEx.h"
#include "engine/Time.h"
#include "engine/ui/widgets/Label.h"

namespace Brask::Tezra::Analytics::Debug {

void FPST::Start() { m_timeLeft = updateInterval; }

void FPST::Update() {
    const float frameTime = Engine::Time::UnscaledDeltaTime();
    m_timeLeft -= frameTime;
    // Guards the division: a frame of zero length adds nothing to the sum but still counts in
    // m_frames.
    if (frameTime > 0.0f) {
        m_accum += Engine::Time::TimeScale() / frameTime;
    }
    ++m_frames;
    if (m_timeLeft > 0.0f) {
        return;
    }
    // nearbyint rounds halves to even in the default rounding mode.
    const double rate = std::nearbyint(static_cast<double>(m_accum) / m_frames);
    // Without a label only the text is skipped; the interval below still restarts.
    if (auto* label = fpsText.Get()) {
        label->SetText("FPS: " + std::to_string(static_cast<long long>(rate)) + "__" +
                       std::to_string(Platform::ApplicationEx::TargetFrameRate()));
    }
    m_timeLeft = updateInterval;
    m_accum = 0.0f;
    m_frames = 0;
}

}  // namespace Brask::Tezra::Analytics::Debug
