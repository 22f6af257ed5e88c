/*
 * Shows a message on a label, starts its tween and counts a timer down in Update until the
 * banner's object is switched off. Each new message restarts the timer, so the latest one gets the
 * full time.
 */
#include "ui/widgets/GUIFlairBanner.h"

#include <utility>

#include "engine/Time.h"
#include "engine/routines/YieldInstruction.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/PlayTween.h"
#include "engine/ui/widgets/Label.h"
#include "runtime/text/Utf.h"

namespace Brask::Tezra::Run {

std::string GUIFlairBanner::Padded(std::string message) {
    // "Strike!" has 7 units and becomes 8 with the space; an empty message counts as even and
    // stays empty.
    if (::Runtime::Utf16Length(message) % 2 == 1) message += ' ';
    return message;
}

void GUIFlairBanner::Show(std::string message) {
    m_timer = m_time;
    GameObject()->SetActive(true);
    m_message = std::move(message);
    if (m_label) m_label->SetText(Padded(m_message));
    if (m_playTween) m_playTween->Play(true);
}

Engine::Routine GUIFlairBanner::Show(std::string message, float waitForSeconds) {
    Show(std::move(message));
    // This wait only holds up the caller; hiding still depends on the timer in Update.
    const Engine::WaitForSeconds wait{waitForSeconds};
    co_yield wait;
}

void GUIFlairBanner::Hide() { GameObject()->SetActive(false); }

void GUIFlairBanner::Update() {
    m_timer -= Engine::Time::UnscaledDeltaTime();
    if (m_timer < 0.0f) Hide();
}

}  // namespace Brask::Tezra::Run
