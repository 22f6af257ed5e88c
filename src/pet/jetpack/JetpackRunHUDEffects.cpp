/*
 * Plays the short-lived visuals of the HUD and a frame-rate label. Trigger places the trail's two
 * end points, plays the tween and hands control back through OnTweanFinished, which runs the
 * caller's callback and destroys the trail.
 */
#include "pet/jetpack/JetpackRunHUDEffects.h"

#include <sstream>
#include <string>
#include <utility>

#include "engine/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/PlayTween.h"
#include "engine/ui/Screen.h"

namespace Brask::Tezra::Pet::Jetpack {

void GUIJetpackRunPickupTrailEffect::Trigger(Engine::Vector3 from, Engine::Vector3 to, std::function<void()> onDone) {
    m_onDone = std::move(onDone);
    if (Engine::Transform* start = m_tweenFrom.Get()) start->SetPosition(from);
    if (Engine::Transform* end = m_tweenTo.Get()) end->SetPosition(to);
    Engine::PlayTween* tween = m_tween.Get();
    if (tween == nullptr) {
        // Nothing to fly with: arrive at once rather than keep the counter waiting.
        OnTweanFinished();
        return;
    }
    // Registered once per trail: the id stays negative until the first Trigger, so a repeated one
    // adds no second listener.
    if (m_finishedCallback < 0) m_finishedCallback = tween->AddOnFinished([this] { OnTweanFinished(); });
    tween->Play(true);
}

void GUIJetpackRunPickupTrailEffect::OnTweanFinished() {
    if (!m_onDone) return;
    // The callback leaves the member before it runs, so a second finish signal returns at the
    // check above and nothing is reported twice.
    std::function<void()> onDone = std::move(m_onDone);
    m_onDone = nullptr;
    onDone();
    Engine::Object::Destroy(GameObject());
}

void GUIJetpackRunRecordEffect::Start() { StartCoroutine(AutoDestroy()); }

Engine::Routine GUIJetpackRunRecordEffect::AutoDestroy() {
    co_yield Engine::WaitForSeconds(m_autoDestroyTime);
    Engine::Object::Destroy(GameObject());
}

void FPSCounter::Start() {
    m_guiStyle.fontSize = 40;
    m_guiStyle.textColor = Engine::Color::White();
    StartCoroutine(Measure());
}

Engine::Routine FPSCounter::Measure() {
    for (;;) {
        const int32_t frames = Engine::Time::FrameCount();
        const float start = Engine::Time::RealtimeSinceStartup();
        co_yield Engine::WaitForSecondsRealtime(m_updateFrequency);
        const float seconds = Engine::Time::RealtimeSinceStartup() - start;
        // Divides by the time that really passed, not by m_updateFrequency: 63 frames in 1.05 s
        // give 60. If no time passed, the last rate stays and no division by zero happens.
        if (seconds > 0.0f) m_fps = static_cast<float>(Engine::Time::FrameCount() - frames) / seconds;
    }
}

void FPSCounter::OnGUI() {
    Engine::ImmediateGui::Label(
        Engine::Rect(static_cast<float>(Engine::Screen::Width()) - 250.0f, 50.0f, LABEL_WIDTH, LABEL_HEIGHT),
        [this] {
            std::ostringstream text;
            text << m_fps;
            return text.str();
        }(),
        m_guiStyle);
}

}  // namespace Brask::Tezra::Pet::Jetpack
