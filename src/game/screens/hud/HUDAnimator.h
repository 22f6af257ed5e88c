#pragma once
// Slides the HUD's elements between their shown and hidden places. Each
// element sits under an animated anchor (value 1 hidden, 0 shown, moves on
// real time); the animator gives every element one show/hide operation that
// does nothing while the element's lock flag is set, and announces the card
// panel's and the fast-forward button's changes on the event bus.
//
// A plain object kept by the HUD controller; the anchors are the HUD
// template's, and only the score panel's is set at run time. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/scene/Ref.h"
#include "game/screens/HUDAnimator.h"

namespace Brask::Tezra::UI {
class AnimatedAnchor;
}
namespace Brask::Tezra::GameStates {
class IEventManager;
}

namespace Brask::Tezra::RunScreens {

class HUDAnimator final : public IHUDAnimator {
public:
    // Events go to `events`; none: nothing is announced.
    explicit HUDAnimator(std::shared_ptr<GameStates::IEventManager> events = nullptr);
    ~HUDAnimator() override;
    HUDAnimator(const HUDAnimator&) = delete;
    HUDAnimator& operator=(const HUDAnimator&) = delete;

    // Hides the fast-forward button, the action panel and the boss health bar
    // at once, reports the card panel's template state and starts hearing the
    // card panel anchor's completions.
    void Init();
    // Stops hearing the card panel anchor.
    void End();

    void SetCardPanelHidden(bool hidden, bool animate);
    void SetPauseButtonHidden(bool hidden, bool animate) override;
    void SetFastForwardButtonVisible(bool visible, bool animate);
    void SetActionsHidden(bool hidden, bool animate);
    // The rooms grid and the hunt level panel together.
    void SetProgressPanelHidden(bool hidden, bool animate);
    void SetScorePanelHidden(bool hidden, bool animate);
    void SetSpellReplaceButtonHidden(bool hidden, bool animate);
    void SetBossHealthBarHidden(bool hidden, bool animate);
    void SetBracketOpponentHidden(bool hidden, bool animate);
    void SetPigPopCounterHidden(bool hidden, bool animate);
    void SetTimerPanelHidden(bool hidden, bool animate);
    void SetSwapBirdPanelHidden(bool hidden, bool animate) override;
    void SetSpellPanelHidden(bool hidden, bool animate);
    // Not subject to any lock.
    void SetAQBRoomRewardHidden(bool hidden, bool animate);
    // These elements have no anchor: nothing happens.
    void SetPVPScoreMeterHidden(bool, bool) {}
    void SetOpponentCardDeckHidden(bool, bool) {}
    // Everything but the card panel; in a room change the progress, score and
    // bracket panels are shown whatever `hidden` says, otherwise they follow
    // it, and showing everything shows the card panel too.
    void SetAllHidden(bool hidden, bool animate, bool changingRooms);

    void LockAnimation(Lock flags) override;
    void UnlockAnimation(Lock flags);
    // True when any of the flags is set.
    bool IsAnimationLocked(Lock flags) const;

    bool IsFastForwardButtonHidden() const noexcept { return m_isFastForwardButtonHidden; }
    UI::AnimatedAnchor* BossHealthBarAnchor() const;
    UI::AnimatedAnchor* SpellPanelAnchor() const { return m_spellPanelAnchor.Get(); }
    UI::AnimatedAnchor* GetFastButtonAnim() const;
    void SetScorePanelAnchor(UI::AnimatedAnchor* anchor);

    // Configuration (the HUD template's anchors).
    Engine::Ref<UI::AnimatedAnchor> m_cardPanelAnchor;
    Engine::Ref<UI::AnimatedAnchor> m_pauseButtonAnchor;
    Engine::Ref<UI::AnimatedAnchor> m_fastForwardButtonAnchor;
    Engine::Ref<UI::AnimatedAnchor> m_shuffleAndReloadButtonsAnchor;
    Engine::Ref<UI::AnimatedAnchor> m_roomsGridAnchor;
    Engine::Ref<UI::AnimatedAnchor> m_spellReplaceButtonAnchor;
    Engine::Ref<UI::AnimatedAnchor> m_bossHealthBarAnchor;
    Engine::Ref<UI::AnimatedAnchor> m_huntLevelAnchor;
    Engine::Ref<UI::AnimatedAnchor> m_bracketOpponent;
    Engine::Ref<UI::AnimatedAnchor> m_aqbRoomRewardAnchor;
    Engine::Ref<UI::AnimatedAnchor> m_pigPopCounterAnchor;
    Engine::Ref<UI::AnimatedAnchor> m_timerAnchor;
    Engine::Ref<UI::AnimatedAnchor> m_swapBirdPanelAnchor;
    Engine::Ref<UI::AnimatedAnchor> m_spellPanelAnchor;
    // The card panel's state on the template, reported by Init.
    bool m_isCardPanelHidden = false;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_cardPanelAnchor", s.m_cardPanelAnchor);
        v("m_pauseButtonAnchor", s.m_pauseButtonAnchor);
        v("m_fastForwardButtonAnchor", s.m_fastForwardButtonAnchor);
        v("m_shuffleAndReloadButtonsAnchor", s.m_shuffleAndReloadButtonsAnchor);
        v("m_roomsGridAnchor", s.m_roomsGridAnchor);
        v("m_spellReplaceButtonAnchor", s.m_spellReplaceButtonAnchor);
        v("m_bossHealthBarAnchor", s.m_bossHealthBarAnchor);
        v("m_huntLevelAnchor", s.m_huntLevelAnchor);
        v("m_bracketOpponent", s.m_bracketOpponent);
        v("m_aqbRoomRewardAnchor", s.m_aqbRoomRewardAnchor);
        v("m_pigPopCounterAnchor", s.m_pigPopCounterAnchor);
        v("m_timerAnchor", s.m_timerAnchor);
        v("m_swapBirdPanelAnchor", s.m_swapBirdPanelAnchor);
        v("m_spellPanelAnchor", s.m_spellPanelAnchor);
        v("m_isCardPanelHidden", s.m_isCardPanelHidden);
    }

private:
    // Moves the anchor unless any of `lock` is set; an absent anchor is left.
    void Move(UI::AnimatedAnchor* anchor, Lock lock, bool hidden, bool animate);
    void OnCardPanelMoveCompleted();
    template <class T>
    void Send(const T& event);

    std::shared_ptr<GameStates::IEventManager> m_events;
    Engine::Ref<UI::AnimatedAnchor> m_scorePanelAnchor;
    bool m_isFastForwardButtonHidden = false;
    int32_t m_lockFlags = 0;
    // The card panel anchor's completion handler as it was before Init: ours
    // calls it first and End puts it back.
    std::function<void()> m_previousCardPanelCompletion;
    bool m_listening = false;
    // Cleared by the destructor, so a handler left on a surviving anchor does nothing.
    std::shared_ptr<HUDAnimator*> m_self;
};

}  // namespace Brask::Tezra::RunScreens
