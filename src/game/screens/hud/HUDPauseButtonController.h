#pragma once
// The HUD's pause button. A click, a gamepad Start press or the native alarm message opens the
// pause menu through the callback the run state gives; while the pause menu slides in and out
// the button leaves and comes back in step with it. The steps that follow the menu wait on real
// time, since the game's time stands still while it is paused.
//
// The component sits on the scene object "PauseButtonAnimatedAnchor", by which the native alarm
// bridge finds it to call "OnAlarmTriggered". Main thread only.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/scene/Ref.h"
#include "game/objects/ports/BusSubscriptions.h"
#include "ui/core/Button.h"
#include "ui/ports/shell/OutInput.h"

namespace Brask::Tezra::UI {
class UIInteractionLayer;
class UIOperation;
}  // namespace Brask::Tezra::UI

namespace Brask::Tezra::RunScreens {

// Sent by the pause menu when it starts sliding in (AnimatingIn) or out; Time is its duration in
// seconds of real time.
struct PauseMenuAnimatingEventArgs {
    bool AnimatingIn = false;
    float Time = 0.0f;
};

class HUDPauseButtonController : public KXBehaviour, public StartScreen::IOutInput {
public:
    static inline const std::string AnchorObjectName = "PauseButtonAnimatedAnchor";
    // Parts of the menu's slide after which the button leaves (sliding in) or returns (out).
    static constexpr float HideAfterPart = 0.75f;
    static constexpr float ShowAfterPart = 0.25f;

    HUDPauseButtonController();

    void Init(std::shared_ptr<UI::UIInteractionLayer> layer, std::function<void()> showPauseMenu);
    void SetEnabled(bool isEnabled);
    bool IsPauseEnabled() const;
    // The press; the alarm's message is not used.
    void OnAlarmTriggered(std::string message);
    void OnInputEvent(const StartScreen::OnOutInputEvent& input) override;

    size_t PendingSteps() const noexcept { return m_pending.size(); }
    // Drops the steps still waiting on the pause menu's slide.
    void CancelPendingSteps() { m_pending.clear(); }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_pauseButton", s.m_pauseButton);
    }
    Engine::Ref<UI::GUI::Button> m_pauseButton;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    struct DelayedStep {
        double start = 0.0;
        float delay = 0.0f;
        std::function<void()> apply;
    };

    std::shared_ptr<UI::UIOperation> Press();
    // The button's own object; this component stays on the anchor, so its frame keeps running.
    void SetButtonActive(bool active);
    void After(float realSeconds, std::function<void()> apply);

    std::function<void()> m_showPauseMenu;
    std::vector<DelayedStep> m_pending;
    Run::BusSubscriptions m_subscriptions;
};

}  // namespace Brask::Tezra::RunScreens
