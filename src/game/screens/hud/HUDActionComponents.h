#pragma once
// The HUD's scene components around the action buttons: the holder of the
// card panel with the hand (lent to the shuffle popup), the action panel with
// the reload and shuffle buttons, the spell-swap button, and the way the
// buttons open their popups on the UI core's full-screen popup stack.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/math/Vector.h"
#include "engine/scene/Ref.h"
#include "ui/core/NotificationBadges.h"
#include "game/screens/hud/HUDActionButtons.h"
#include "game/screens/hud/ICardPanelHolder.h"
#include "ui/core/Button.h"

namespace Engine {
class GameObject;
class PlayTween;
}  // namespace Engine
namespace Brask::Tezra::Run {
class CardPanel;
class Hand;
}  // namespace Brask::Tezra::Run

namespace Brask::Tezra::RunScreens {

class CardPanelHolder : public KXBehaviour, public ICardPanelHolder {
public:
    static constexpr float kGlideSeconds = 0.45f;

    // Makes the card panel from its template under the holder and readies its hand on the layer.
    void Init(std::shared_ptr<UI::UIInteractionLayer> layer);
    Run::Hand* Hand() const override;
    void MoveToPanel(Engine::Transform* target) override;
    void MoveBack() override;
    void PlayShuffleAnimation() override;
    void FakeCardCount(int32_t count) override;
    void SetRenderQueueForSlots(int32_t start, int32_t step) override;
    void ResetRenderQueueForSlots() override;
    Run::CardPanel* Panel() const { return m_cardPanel.Get(); }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_cardPanelTemplate", s.m_cardPanelTemplate);
        v("m_cardsStartRenderQueue", s.m_cardsStartRenderQueue);
        v("m_stepsBetweenCards", s.m_stepsBetweenCards);
        v("offset", s.offset);
    }

    Engine::Ref<Engine::GameObject> m_cardPanelTemplate;
    int32_t m_cardsStartRenderQueue = 3020;
    int32_t m_stepsBetweenCards = 5;
    float offset = 350.0f;

private:
    Engine::Routine Glide();

    Engine::Ref<Run::CardPanel> m_cardPanel;
    Engine::Vector3 m_defaultPosition;
};

// The reload and shuffle buttons; only the controllers offered in the run are refreshed.
class GUIActionsPanel : public KXBehaviour {
public:
    void Init(std::shared_ptr<UI::UIInteractionLayer> layer, IActionHand* hand, HUDAnimator* hudAnimator,
              bool isRestartAllowed, bool isShuffleAllowed, ActionButtonServices services);
    void UpdateVisibility();
    // Once, when the HUD picks this placement: with the panel in the centre
    // (tuning), its right edge goes to the middle of its anchor's target and,
    // on a screen with cut-outs, its top and bottom move by m_iphoneXOffset.
    // The tuning is the one given to Init, else the game data's.
    void AlignActionPanel();
    const std::vector<IGameHUDActionController*>& Controllers() const noexcept { return m_actionControllers; }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_shuffleButton", s.m_shuffleButton);
        v("m_reloadButton", s.m_reloadButton);
        v("m_iphoneXOffset", s.m_iphoneXOffset);
        v("m_cardPanelHolder", s.m_cardPanelHolder);
        v("m_shuffleNotificationBadge", s.m_shuffleNotificationBadge);
        v("m_reloadNotificationBadge", s.m_reloadNotificationBadge);
    }

    Engine::Ref<UI::GUI::Button> m_shuffleButton;
    Engine::Ref<UI::GUI::Button> m_reloadButton;
    int32_t m_iphoneXOffset = 0;
    Engine::Ref<CardPanelHolder> m_cardPanelHolder;
    // The free-use badges of the two buttons.
    Engine::Ref<UI::NotificationBadgeView> m_shuffleNotificationBadge;
    Engine::Ref<UI::NotificationBadgeView> m_reloadNotificationBadge;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::unique_ptr<ShuffleDeckHUDActionController> m_shuffleDeckHudActionController;
    std::unique_ptr<ReloadRoomHUDActionController> m_reloadRoomHudActionController;
    std::vector<IGameHUDActionController*> m_actionControllers;
    std::shared_ptr<const Configuration::TweakDataConfiguration> m_tweakData;
};

// The spell-swap button: enabled while the selected card may be swapped for a spell.
class GUISpellSwapButtonController : public KXBehaviour {
public:
    void Init(std::shared_ptr<UI::UIInteractionLayer> layer, IActionHand* hand, ActionButtonServices services);
    // Refreshed with the HUD's per-frame action update.
    void UpdateVisibility();
    bool IsForceDisabled() const noexcept { return m_forceDisableSwapButton; }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_spellSwapButton", s.m_spellSwapButton);
        v("m_lockedTooltipTween", s.m_lockedTooltipTween);
    }

    Engine::Ref<UI::GUI::Button> m_spellSwapButton;
    Engine::Ref<Engine::PlayTween> m_lockedTooltipTween;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    IActionHand* m_hand = nullptr;
    ActionButtonServices m_services;
    bool m_forceDisableSwapButton = false;
    uint64_t m_enabledHandler = 0;
    uint64_t m_tutorialHandler = 0;
    std::shared_ptr<GameStates::IEventManager> m_events;
};

// The hand component as the buttons read it.
class HandActionAdapter final : public IActionHand {
public:
    explicit HandActionAdapter(Run::Hand* hand) : m_hand(hand) {}
    int32_t NumberOfCardsInHand() const override;
    bool SpecificCardActivatedForTutorial() const override;
    std::shared_ptr<Cards::Card> GetSelectedCard() const override;
    bool TryToReplaceCurrentCardWithRandomSpell() override;

private:
    Run::Hand* m_hand;
};

// Opens the buttons' popups on the UI core's full-screen popup stack.
class PopupStackActionPopups final : public IActionPopups {
public:
    IReloadRoomDecisionSource* ShowReloadRoomPopup() override;
    void ShowShuffleDeckPopup(ICardPanelHolder* holder, int32_t shuffleCount, std::function<void()> onClosed) override;
    std::unique_ptr<IReloadRoomEffect> CreateReloadRoomEffect() override;

private:
    std::unique_ptr<IReloadRoomDecisionSource> m_reload;
};

}  // namespace Brask::Tezra::RunScreens
