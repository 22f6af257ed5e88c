#pragma once
// The lobby's leaderboard switches: a tab (local, global, clans) raises its sprite while it is open;
// a type button (daily, season) swaps an active and an idle sprite and carries a text.
//
// Main thread only.

#include <memory>
#include <string>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "ui/core/Button.h"
#include "ui/widgets/SmallWidgetComponents.h"

namespace Brask::Tezra::UI {
class UIInteractionLayer;
}

namespace Brask::Tezra::ScoreTournament {

// Shared by both switches: the click handlers on the layer and the enabled flag of the button.
class GUIDailyScoreChallengeSwitchBase : public KXBehaviour {
public:
    UI::AnimatedButton* TabButton() const { return m_tabButton.Get(); }
    // A disabled-click handler, when given, runs for presses while the button is disabled.
    void SetClickDelegate(std::shared_ptr<UI::UIInteractionLayer> layer, UI::ClickDelegate clickDelegate,
                          UI::ClickDelegate disabledClickDelegate = nullptr);
    void SetEnabled(bool enabled);
    virtual void Toggle(bool active) = 0;
    void ToggleFactor(float active) { Toggle(active == 1.0f); }

    Engine::Ref<UI::AnimatedButton> m_tabButton;
};

class GUIDailyScoreChallengeTab final : public GUIDailyScoreChallengeSwitchBase {
public:
    static constexpr int32_t TAB_FOREGROUND_DEPTH = 5;
    static constexpr int32_t TAB_BACKGROUND_DEPTH = 3;

    void Toggle(bool active) override;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_tabButton", s.m_tabButton);
        v("m_tabSprite", s.m_tabSprite);
        v("m_tabLabel", s.m_tabLabel);
    }
    Engine::Ref<Engine::Widgets::Sprite> m_tabSprite;
    Engine::Ref<Engine::Widgets::Label> m_tabLabel;
};

class GUIDailyScoreChallengeTabButton final : public GUIDailyScoreChallengeSwitchBase {
public:
    void SetText(const std::string& text);
    void Toggle(bool active) override;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_tabButton", s.m_tabButton);
        v("m_tabActiveSprite", s.m_tabActiveSprite);
        v("m_tabIdleSprite", s.m_tabIdleSprite);
        v("m_tabLabel", s.m_tabLabel);
    }
    Engine::Ref<Engine::Widgets::Sprite> m_tabActiveSprite;
    Engine::Ref<Engine::Widgets::Sprite> m_tabIdleSprite;
    Engine::Ref<Engine::Widgets::Label> m_tabLabel;
};

}  // namespace Brask::Tezra::ScoreTournament
