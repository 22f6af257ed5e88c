#pragma once
// The arena's small views: the coin boost's info popup and the coin-rush-over overlay, the
// streak-reset popup (a shell) and the league trophy's promotion and demotion arrows.
//
// Main thread only.

#include <functional>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/math/Color.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tweener.h"
#include "engine/tween/WidgetTweens.h"
#include "engine/ui/widgets/Label.h"
#include "runtime/tasks/Task.h"
#include "ui/core/Button.h"
#include "ui/core/PopupStackAdapter.h"

namespace Brask::Tezra::Competitive::Arena {

// Shows the boost's multiplier; the presenter runs the countdown on TimerLabel. OK closes it.
class ArenaCoinBoostInfoPopupView final : public KXBehaviour, public UI::IPopupViewInitializable {
public:
    static constexpr int MULTIPLIER = 2;

    void Initialize(UI::IPopupView& popupView) override;
    // Hides the back button, binds OK, writes "x2" and opens the popup.
    Runtime::Task<void> ShowAsync();
    Engine::Widgets::Label* TimerLabel() const { return m_timeLabel.Get(); }

    // Called once the popup has closed through OK.
    std::function<void()> OnClose;
    // Called when the view is destroyed.
    std::function<void()> OnTearDown;

    Engine::Ref<Engine::Widgets::Label> m_timeLabel;
    Engine::Ref<UI::GUI::Button> m_okButton;
    Engine::Ref<Engine::Widgets::Label> m_multiplierLabel;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_timeLabel", s.m_timeLabel);
        v("m_okButton", s.m_okButton);
        v("m_multiplierLabel", s.m_multiplierLabel);
    }

protected:
    void OnDestroy() override;

private:
    Runtime::Task<void> OnOkClicked();

    UI::IPopupView* m_popupView = nullptr;
};

// Shown when the coin rush is over: waits for continue, checking every 500 ms on the engine clock.
class ArenaCoinRushOverOverlayView final : public KXBehaviour, public UI::IPopupViewInitializable {
public:
    static constexpr int kCheckMilliseconds = 500;

    void Initialize(UI::IPopupView& popupView) override;
    // Opens the overlay, waits for continue (a click during the opening counts), then closes it.
    // Ends cancelled when the view is destroyed first.
    Runtime::Task<void> ShowAsync();
    bool SkipRequested() const noexcept { return m_skipOverlay; }

    Engine::Ref<UI::GUI::Button> m_continueButton;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_continueButton", s.m_continueButton);
    }

private:
    UI::IPopupView* m_popupView = nullptr;
    bool m_skipOverlay = false;
};

// The streak-reset popup's component; it has no behaviour of its own.
class ArenaStreakResetPopupView final : public KXBehaviour {};

// Promotion and demotion arrows and a colour tween on a league trophy.
class PromotionDemotionTrophyView final : public KXBehaviour {
public:
    void ShowPromotionArrow();
    void ShowDemotionArrow();
    // One tween hides both arrows, so the three hides do the same.
    void HidePromotionArrow() { HideArrows(); }
    void HideDemotionArrow() { HideArrows(); }
    void HideArrows();
    void PlayTweenColor(Engine::Color color);
    // The trophy keeps the colour it has reached.
    void StopTweenColor();

    Engine::Ref<Engine::GameObject> m_promotionArrow;
    Engine::Ref<Engine::GameObject> m_demotionArrow;
    Engine::Ref<Engine::Tweener> m_hideTween;
    Engine::Ref<Engine::ColorTween> m_tweenColor;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_promotionArrow", s.m_promotionArrow);
        v("m_demotionArrow", s.m_demotionArrow);
        v("m_hideTween", s.m_hideTween);
        v("m_tweenColor", s.m_tweenColor);
    }
};

// Registers the views with the engine's component registry.
void RegisterArenaViewSceneComponents();

}  // namespace Brask::Tezra::Competitive::Arena
