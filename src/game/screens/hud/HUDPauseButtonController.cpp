/*
 * Opens the pause menu from a click, a named alarm call or the gamepad's Start, and hides or shows
 * its button in step with the menu's animation. The three inputs meet in Press, which runs the
 * callback handed over by Init. The animation events queue delayed steps that Update runs on real
 * time, so they still fall due while game time stands still.
 */
#include "game/screens/hud/HUDPauseButtonController.h"

#include <utility>

#include "engine/Time.h"
#include "engine/scene/GameObject.h"
#include "ui/core/UIOperation.h"

namespace Brask::Tezra::RunScreens {

HUDPauseButtonController::HUDPauseButtonController() {
    RegisterInvokable<HUDPauseButtonController, std::string>("OnAlarmTriggered",
                                                             &HUDPauseButtonController::OnAlarmTriggered);
}

void HUDPauseButtonController::Awake() {
    m_subscriptions.Add<PauseMenuAnimatingEventArgs>([this](const PauseMenuAnimatingEventArgs& args) {
        if (args.AnimatingIn) {
            After(args.Time * HideAfterPart, [this] { SetButtonActive(false); });
        } else {
            // A hide still waiting must not take the button away after it came back.
            m_pending.clear();
            After(args.Time * ShowAfterPart, [this] { SetButtonActive(true); });
        }
    });
    m_subscriptions.Add<StartScreen::OnOutInputEvent>(
        [this](const StartScreen::OnOutInputEvent& input) { OnInputEvent(input); });
}

void HUDPauseButtonController::OnDestroy() {
    m_subscriptions.Clear();
    // The waiting steps capture this, so they are dropped along with the bus handlers.
    m_pending.clear();
}

void HUDPauseButtonController::Init(std::shared_ptr<UI::UIInteractionLayer> layer,
                                    std::function<void()> showPauseMenu) {
    m_showPauseMenu = std::move(showPauseMenu);
    if (m_pauseButton) m_pauseButton->SetClickDelegate(std::move(layer), [this] { return Press(); });
}

void HUDPauseButtonController::SetButtonActive(bool active) {
    if (m_pauseButton) m_pauseButton->GameObject()->SetActive(active);
}

void HUDPauseButtonController::SetEnabled(bool isEnabled) {
    if (m_pauseButton) m_pauseButton->SetEnabled(isEnabled);
}

// A missing button counts as disabled, so Start then does nothing.
bool HUDPauseButtonController::IsPauseEnabled() const { return m_pauseButton && m_pauseButton->IsEnabled(); }

void HUDPauseButtonController::OnAlarmTriggered(std::string message) {
    static_cast<void>(message);
    Press();
}

void HUDPauseButtonController::OnInputEvent(const StartScreen::OnOutInputEvent& input) {
    if (StartScreen::OutInput::GetHasOpenedPanel()) return;
    if (input.inputType != StartScreen::OutInputType::InputShortPressStart || !IsPauseEnabled()) return;
    Press();
}

std::shared_ptr<UI::UIOperation> HUDPauseButtonController::Press() {
    // Before Init has supplied the callback, a press does nothing but still returns a finished
    // operation.
    if (m_showPauseMenu) m_showPauseMenu();
    return std::make_shared<UI::FinishedOperation>();
}

void HUDPauseButtonController::After(float realSeconds, std::function<void()> apply) {
    // With no delay the step runs inside this call, not in the next Update.
    if (realSeconds <= 0.0f) {
        apply();
        return;
    }
    m_pending.push_back({Engine::Time::RealtimeSinceStartupAsDouble(), realSeconds, std::move(apply)});
}

void HUDPauseButtonController::Update() {
    const double now = Engine::Time::RealtimeSinceStartupAsDouble();
    std::vector<DelayedStep> due;
    for (auto it = m_pending.begin(); it != m_pending.end();) {
        // A step queued at 10.0 with a delay of 0.25 runs in the first Update at or after 10.25.
        if (now - it->start >= it->delay) {
            due.push_back(std::move(*it));
            it = m_pending.erase(it);
        } else {
            ++it;
        }
    }
    // Due steps run only after the loop, because a step may itself change m_pending and invalidate
    // the iterator. They run in the order they were queued.
    for (DelayedStep& step : due) step.apply();
}

}  // namespace Brask::Tezra::RunScreens
