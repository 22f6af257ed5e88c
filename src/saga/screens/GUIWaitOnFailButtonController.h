#pragma once
// Locks a saga play button while wait on fail says the level may not be started yet. The owner
// binds it to a level with ResetState and switches it on (the pre-level popup only for a
// never-completed level with the rule on; the run-failed screen for the failed run's level); while
// locked it rechecks every frame, and once the level may be started it enables the button and
// switches itself off. The label keeps its text while locked; the remaining whole seconds are
// tracked for whoever shows them.
//
// The rule and the clock come from the service locator (the game data provider's tuning and the
// server time); without them nothing is locked. Main thread only.

#include <cstdint>
#include <string>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/widgets/Label.h"
#include "runtime/Event.h"
#include "ui/core/Button.h"

namespace Brask::Tezra::Saga {

class GUIWaitOnFailButtonController : public KXBehaviour {
public:
    // Raised at every state update with whether the level may be started.
    Runtime::EventSource<bool>& OnButtonStateChanged() { return m_onButtonStateChanged; }

    // The button and its label, for an owner that builds them in code (a template sets the
    // fields); the label's text (or its localised key) becomes the normal button text.
    void Bind(UI::GUI::Button* targetButton, Engine::Widgets::Label* label);
    // Binds the component to the level and updates the button, then the label.
    void ResetState(int32_t totalLevelNumber);
    bool IsAllowed() const noexcept { return m_state; }
    // -1 until a locked update has computed them.
    int32_t LastTotalSeconds() const noexcept { return m_lastTotalSeconds; }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_targetButton", s.m_targetButton);
        v("m_disabledLabel", s.m_disabledLabel);
        v("m_disableLocalizationKey", s.m_disableLocalizationKey);
        v("m_textPrefixLocalized", s.m_textPrefixLocalized);
    }

protected:
    void Awake() override;
    void Update() override;

private:
    bool ShouldBeAllowed() const;
    void UpdateState();
    void UpdateLabel();

    Engine::Ref<UI::GUI::Button> m_targetButton;
    Engine::Ref<Engine::Widgets::Label> m_disabledLabel;
    // Scene settings the component does not read.
    std::string m_disableLocalizationKey;
    std::string m_textPrefixLocalized;

    Runtime::Event<bool> m_onButtonStateChanged;
    int32_t m_lastTotalSeconds = -1;
    bool m_state = true;
    int32_t m_levelNumber = 0;
    std::string m_defaultButtonString;
};

}  // namespace Brask::Tezra::Saga
