/*
 * Runs the points popup as a state machine moved on by Tick. The constructor works out which tiers
 * to fill and draws the first picture. After the start wait, Loop fills the current tier, starts a
 * level-up for a tier just completed or, past the last tier to fill, goes to the closing wait.
 * m_phase picks the step that runs, while m_state tells Loop what comes next and Skip which timer
 * to move.
 */
#include "store/shop/LoyaltyInfoPresenter.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "bootstrap/ports/gamestates/EventManager.h"
#include "player/config/TuningRecords.h"
#include "runtime/Exception.h"
#include "store/billing/LoyaltyEvents.h"
#include "store/billing/LoyaltyProgramController.h"

namespace Brask::Tezra::LoyaltyProgram::UI {

namespace {

float Evaluate(const std::function<float(float)>& curve, float t, float fallback) {
    return curve ? curve(t) : fallback;
}

}  // namespace

// The controller must already have counted the gain, because the points before it are found by
// subtraction: 350 now with 300 gained gives 50. The view is called from here, so it must be ready
// to draw. Requirements and points are copied once; later changes in the controller don't reach a
// running popup.
LoyaltyInfoPresenter::LoyaltyInfoPresenter(std::shared_ptr<ILoyaltyInfoView> view,
                                           std::shared_ptr<LoyaltyProgramController> controller,
                                           std::shared_ptr<GameStates::IEventManager> eventManager,
                                           LoyaltyInfoSettings settings, int32_t pointsGained)
    : m_view(std::move(view)),
      m_controller(std::move(controller)),
      m_eventManager(std::move(eventManager)),
      m_settings(std::move(settings)) {
    if (!m_view) throw Runtime::ArgumentNullException("view");
    if (!m_controller) throw Runtime::ArgumentNullException("controller");
    for (const auto& tier : m_controller->Rewards()) m_requirements.push_back(tier.RequiredLoyaltyPoints);
    m_points = m_controller->CurrentLoyaltyPoints();
    m_interactive = m_controller->ReactToTapsInPopup();
    const int32_t before = m_points - pointsGained;
    m_view->SetPointsGained(pointsGained);

    if (m_requirements.empty()) {
        // Nothing to fill: the loop finds every tier done and the popup closes after its waits.
        m_startIndex = 0;
        m_endIndex = -1;
    } else {
        const int32_t last = static_cast<int32_t>(m_requirements.size()) - 1;
        m_startIndex = last;
        for (int32_t i = 0; i <= last; ++i) {
            if (m_requirements[i] > before) {
                m_startIndex = i;
                break;
            }
        }
        m_startPoints = static_cast<float>(before);
        m_endPoints = m_requirements[m_startIndex];
        m_emblemLevel = m_startIndex;
        m_view->InitEmblem(m_emblemLevel, m_settings.RenderQueue + 10);
        m_view->SetProgress(m_endPoints > 0 ? m_startPoints / static_cast<float>(m_endPoints) : 1.0f);
        m_view->SetCounter(CounterText(before, m_endPoints, Target()));
        // Each tier from the start that the points reach, except the last, which has none after
        // it, adds one more tier to fill. With requirements 100, 300 and 600, 50 points before and
        // 350 now, the start is 0 and the end 2: two full bars, then 350 of 600. This needs
        // requirements in ascending order.
        m_endIndex = m_startIndex;
        for (int32_t i = m_startIndex; i < last; ++i)
            if (m_requirements[i] <= m_points) ++m_endIndex;
    }
    SendBar(true);
}

std::string LoyaltyInfoPresenter::CounterText(int32_t value, int32_t end, int32_t target) {
    if (end < target) return std::to_string(value);
    return std::to_string(value) + "/" + std::to_string(end);
}

// The value the current bar stops at. With 350 points, a requirement of 300 gives 300 and one of
// 600 gives 350. On a last tier of 600 with 800 points it gives 800, which also makes CounterText
// drop the requirement.
int32_t LoyaltyInfoPresenter::Target() const {
    const int32_t last = static_cast<int32_t>(m_requirements.size()) - 1;
    if (m_points < m_endPoints) return m_points;
    if (m_startIndex == last && m_points > m_endPoints) return m_points;
    return m_endPoints;
}

void LoyaltyInfoPresenter::Tap() {
    m_tapped = true;
    m_timeScale = m_settings.SpeedUpFactor;
}

void LoyaltyInfoPresenter::Tick(float unscaledDeltaTime, bool tapped) {
    if (m_phase == Phase::Closed) return;
    // Taken before the switch, so a tap in the first wait ends that wait in the same frame.
    // m_tapped then stays set and shortens the closing wait too.
    if (m_interactive && tapped) Tap();
    switch (m_phase) {
        case Phase::StartWait:
            m_wait += unscaledDeltaTime;
            if ((m_interactive && m_tapped) || m_wait >= StartWaitSeconds) {
                m_wait = 0.0f;
                m_state = LoyaltyUIStates::Progressing;
                m_phase = Phase::Loop;
            }
            return;
        case Phase::Loop:
            // Must be tested before m_state: Fill sets LevelUp whenever another tier exists, even
            // if the points fell short of this one. Going from 50 to 80 of 100 leaves start 1 and
            // end 0, so the popup closes with no level-up.
            if (m_endIndex < m_startIndex) {
                SendBar(false);
                m_wait = 0.0f;
                m_phase = Phase::EndWait;
                return;
            }
            if (m_state == LoyaltyUIStates::Progressing) {
                Fill(unscaledDeltaTime);
                return;
            }
            // A tier was filled: the level-up begins with the animator held still.
            m_currentLevelUpAnimTime = 0.0f;
            m_view->SetAnimatorSpeed(0.0f);
            m_view->SetAnimatorTrigger("LevelUp");
            SendBar(false);
            m_phase = Phase::LevelUpStart;
            return;
        case Phase::LevelUpStart:
            SendSound("LevelUp");
            m_view->SetPunchLine(m_emblemLevel + 1);
            m_view->SetPunchLineStyle(0, 0.0f);
            m_punchLineSent = false;
            m_phase = Phase::LevelUpAnimation;
            LevelUpFrame(unscaledDeltaTime);
            return;
        case Phase::LevelUpAnimation:
            LevelUpFrame(unscaledDeltaTime);
            return;
        case Phase::ReturnStart:
            m_currentLevelUpReturnTime = 0.0f;
            m_phase = Phase::ReturnAnimation;
            ReturnFrame(unscaledDeltaTime);
            return;
        case Phase::ReturnAnimation:
            ReturnFrame(unscaledDeltaTime);
            return;
        case Phase::SwitchWait:
            m_wait += unscaledDeltaTime;
            if (m_wait < SwitchWaitSeconds) return;
            m_wait = 0.0f;
            m_view->PlayAnimatorState("Idle", 0.0f);
            SendBar(true);
            m_state = LoyaltyUIStates::Progressing;
            m_phase = Phase::Loop;
            return;
        case Phase::EndWait: {
            const float timeout = m_interactive && m_tapped ? EndWaitAfterTapSeconds : EndWaitSeconds;
            m_wait += unscaledDeltaTime;
            if (!(m_interactive && tapped) && m_wait < timeout) return;
            m_phase = Phase::Closed;
            m_view->BackAfterTween();
            return;
        }
        case Phase::Closed:
            return;
    }
}

void LoyaltyInfoPresenter::Fill(float unscaledDeltaTime) {
    const float normalized = m_settings.AnimationTime > 0.0f ? m_currentAnimTime / m_settings.AnimationTime : 1.0f;
    const float a = Evaluate(m_settings.AnimationCurve, normalized, normalized);
    const int32_t target = Target();
    const float value = m_startPoints + std::clamp(a, 0.0f, 1.0f) * (static_cast<float>(target) - m_startPoints);
    m_view->SetProgress(m_endPoints > 0 ? value / static_cast<float>(m_endPoints) : 1.0f);
    m_view->SetCounter(CounterText(static_cast<int32_t>(value), m_endPoints, target));
    m_currentAnimTime += (m_interactive ? m_timeScale : 1.0f) * unscaledDeltaTime;
    // The curve's value ends the tier, not the clock, so a curve has to reach 1. One that
    // overshoots ends the tier early, and the clamp above keeps the drawn value at the target.
    if (a < 1.0f) return;
    m_currentAnimTime = 0.0f;
    ++m_startIndex;
    if (m_startIndex < static_cast<int32_t>(m_requirements.size())) {
        m_startPoints = 0.0f;
        m_endPoints = m_requirements[m_startIndex];
        m_state = LoyaltyUIStates::LevelUp;
    }
}

void LoyaltyInfoPresenter::LevelUpFrame(float unscaledDeltaTime) {
    const float duration = m_settings.LevelUpAnimationTime;
    // The test is strict, so when Skip sets the time to the full length, the last pose is still
    // drawn for one frame before the return.
    if (m_currentLevelUpAnimTime > duration) {
        m_state = LoyaltyUIStates::LevelUpReturn;
        m_view->SetAnimatorTrigger("Return");
        m_phase = Phase::ReturnStart;
        return;
    }
    const float n = duration > 0.0f ? m_currentLevelUpAnimTime / duration : 1.0f;
    m_view->PlayAnimatorState("LevelUp", n);
    m_currentLevelUpAnimTime += m_timeScale * unscaledDeltaTime;
    m_view->SetPunchLineStyle(static_cast<int32_t>(Evaluate(m_settings.PunchSpacingCurve, n, 0.0f)),
                              Evaluate(m_settings.PunchAlphaCurve, n, 1.0f));
    if (!m_punchLineSent && n >= PunchLineAt) {
        m_punchLineSent = true;
        SendSound("PunchLine");
    }
    // A zero-length level-up ends after its one frame.
    if (duration <= 0.0f) m_currentLevelUpAnimTime = 1.0f;
}

void LoyaltyInfoPresenter::ReturnFrame(float unscaledDeltaTime) {
    const float duration = m_settings.LevelUpReturnAnimationTime;
    if (m_currentLevelUpReturnTime <= duration && duration > 0.0f) {
        m_view->PlayAnimatorState("Return", m_currentLevelUpReturnTime / duration);
        m_currentLevelUpReturnTime += m_timeScale * unscaledDeltaTime;
        return;
    }
    const int32_t last = static_cast<int32_t>(m_requirements.size()) - 1;
    if (m_emblemLevel < last) {
        m_view->RestartLevelUpParticles();
        SendSound("Switch");
        ++m_emblemLevel;
        m_view->InitEmblem(m_emblemLevel, m_settings.RenderQueue + 10);
    }
    m_wait = 0.0f;
    m_phase = Phase::SwitchWait;
}

// Moves the timer to its end instead of changing the phase, so Tick itself draws the final picture
// and goes through the usual steps and events. In the first wait the state is None and nothing
// happens, not even the sound.
void LoyaltyInfoPresenter::Skip() {
    switch (m_state) {
        case LoyaltyUIStates::Progressing:
            m_currentAnimTime = m_settings.AnimationTime;
            break;
        case LoyaltyUIStates::LevelUp:
            m_currentLevelUpAnimTime = m_settings.LevelUpAnimationTime;
            break;
        case LoyaltyUIStates::LevelUpReturn:
            m_currentLevelUpReturnTime = m_settings.LevelUpReturnAnimationTime;
            break;
        case LoyaltyUIStates::None:
            return;
    }
    SendSound("Stop");
}

void LoyaltyInfoPresenter::SendBar(bool moving) {
    if (m_eventManager) m_eventManager->Send(Billing::ShopLoyaltyProgressBarArgs{moving});
}

void LoyaltyInfoPresenter::SendSound(const std::string& name) {
    if (m_eventManager) m_eventManager->Send(Billing::ShopLoyaltyLevelUpAudioEventArgs{name});
}

}  // namespace Brask::Tezra::LoyaltyProgram::UI
