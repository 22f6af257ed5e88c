/*
 * Puts the card panel into the HUD, keeps the reload, shuffle and spell-swap buttons up to date
 * and opens the popups behind them. GUIActionsPanel builds a controller for reload and one for
 * shuffle in Init, then passes refreshes and the tear-down only to those it listed; the spell-swap
 * component makes its own checks. HandActionAdapter and PopupStackActionPopups put the hand and
 * the popups behind the interfaces the buttons work with. CardPanelHolder remembers one resting
 * position, and each glide ends there whichever parent the panel has. Before Init, the refreshes
 * find no controllers or hand to work with.
 */
#include "game/screens/hud/HUDActionComponents.h"

#include <any>

#include "game/deck/ports/shell/BadgePresenters.h"

#include <algorithm>

#include "bootstrap/ports/gamestates/EventManager.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/Time.h"
#include "engine/animation/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/PlayTween.h"
#include "engine/ui/widgets/Widget.h"
#include "game/deck/hand/Hand.h"
#include "game/deck/views/CardPanel.h"
#include "game/run/IRun.h"
#include "game/screens/in_run/ReloadRoomPopup.h"
#include "game/screens/in_run/ShuffleDeckPopup.h"
#include "player/config/TweakDataConfiguration.h"
#include "player/controller/IGameDataProvider.h"
#include "player/sections/flock/cards/Card.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/IUICore.h"
#include "ui/core/NotificationBadges.h"
#include "ui/core/UI.h"
#include "ui/core/UIOperation.h"
#include "ui/widgets/ScreenHelper.h"

namespace Brask::Tezra::RunScreens {

// Has to run before the panel is moved or its hand is used: until then Hand() gives null and the
// other methods do nothing. Without a template it logs an error and leaves the holder in that
// state.
void CardPanelHolder::Init(std::shared_ptr<UI::UIInteractionLayer> layer) {
    Engine::GameObject* templateObject = m_cardPanelTemplate.Get();
    if (templateObject == nullptr) {
        Engine::Debug::LogError("[CardPanelHolder] No card panel template.");
        return;
    }
    Engine::GameObject* copy = Engine::Object::Instantiate(templateObject, Transform());
    // The template may lie switched off in the HUD's template: the copy is the live panel.
    copy->SetActive(true);
    m_cardPanel = copy->GetComponent<Run::CardPanel>();
    Engine::Transform* panel = copy->Transform();
    // The resting position is the template's own local position shifted sideways by offset: a
    // template at x = 100 with the default 350 rests at x = 450. Glide later uses this same value
    // as its end point.
    m_defaultPosition = panel->LocalPosition() + Engine::Vector3(offset, 0.0f, 0.0f);
    panel->SetLocalPosition(m_defaultPosition);
    panel->SetLocalScale(Engine::Vector3(1.0f, 1.0f, 1.0f));
    // The layer is handed on only when the panel has a hand, so a panel without one still gets its
    // place and scale.
    if (Run::Hand* hand = Hand()) {
        hand->Init(std::move(layer));
        hand->SetRenderQueueForSlots(m_cardsStartRenderQueue, m_stepsBetweenCards);
    }
}

Run::Hand* CardPanelHolder::Hand() const {
    Run::CardPanel* panel = m_cardPanel.Get();
    return panel ? panel->Hand() : nullptr;
}

// Lends the panel to another parent until MoveBack. With no panel or no target nothing changes, so
// the panel stays under its present parent.
void CardPanelHolder::MoveToPanel(Engine::Transform* target) {
    Run::CardPanel* panel = m_cardPanel.Get();
    if (panel == nullptr || target == nullptr) return;
    panel->Transform()->SetParent(target, false);
    if (Engine::Animator* animator = panel->Animator()) {
        // The animator runs on unscaled time, as Glide does, so the two keep step and go on when
        // the game's time scale is zero.
        animator->SetUpdateMode(Engine::AnimatorUpdateMode::UnscaledTime);
        animator->SetTrigger("MoveToPanel");
    }
    StartCoroutine(Glide());
}

void CardPanelHolder::MoveBack() {
    Run::CardPanel* panel = m_cardPanel.Get();
    if (panel == nullptr) return;
    panel->Transform()->SetParent(Transform(), false);
    if (Engine::Animator* animator = panel->Animator()) animator->SetTrigger("MoveBack");
    StartCoroutine(Glide());
}

// Moves the panel in a straight line from its present local position to the resting one over
// kGlideSeconds. Both ends are local, so they are measured from the parent that was set before the
// glide began.
Engine::Routine CardPanelHolder::Glide() {
    Engine::Ref<Run::CardPanel> panel = m_cardPanel;
    if (panel.Get() == nullptr) co_return;
    const Engine::Vector3 start = panel->Transform()->LocalPosition();
    const Engine::Vector3 end = m_defaultPosition;
    float progress = 0.0f;
    while (progress < 1.0f) {
        // Each frame adds its share of 0.45 seconds: at 60 frames a second that is about 0.037, so
        // the glide takes about 27 frames. The cap at 1 keeps a long frame from carrying the panel
        // past its end point.
        progress = std::min(1.0f, progress + Engine::Time::UnscaledDeltaTime() / kGlideSeconds);
        // The panel may have been destroyed while the coroutine was waiting between frames, so the
        // reference is read again before each move.
        if (panel.Get() == nullptr) co_return;
        panel->Transform()->SetLocalPosition(start + (end - start) * progress);
        co_yield nullptr;
    }
}

void CardPanelHolder::PlayShuffleAnimation() {
    Run::CardPanel* panel = m_cardPanel.Get();
    if (Engine::Animator* animator = panel ? panel->Animator() : nullptr) animator->SetTrigger("ShuffleOnPanel");
}

void CardPanelHolder::FakeCardCount(int32_t count) {
    if (Run::CardPanel* panel = m_cardPanel.Get()) panel->FakeCardCount(count);
}

void CardPanelHolder::SetRenderQueueForSlots(int32_t start, int32_t step) {
    if (Run::Hand* hand = Hand()) hand->SetRenderQueueForSlots(start, step);
}

// Goes back to the scene's own values, the ones Init applied, after a borrower has set others
// through SetRenderQueueForSlots.
void CardPanelHolder::ResetRenderQueueForSlots() {
    if (Run::Hand* hand = Hand()) hand->SetRenderQueueForSlots(m_cardsStartRenderQueue, m_stepsBetweenCards);
}

// Both buttons start switched off, and Init does not itself switch one on. A button whose action
// is not offered therefore stays hidden.
void GUIActionsPanel::Awake() {
    if (auto* shuffle = m_shuffleButton.Get()) shuffle->GameObject()->SetActive(false);
    if (auto* reload = m_reloadButton.Get()) reload->GameObject()->SetActive(false);
}

void GUIActionsPanel::Init(std::shared_ptr<UI::UIInteractionLayer> layer, IActionHand* hand, HUDAnimator* hudAnimator,
                           bool isRestartAllowed, bool isShuffleAllowed, ActionButtonServices services) {
    // The list holds plain pointers to the controllers owned below. It is emptied before those are
    // replaced, so that a repeated Init leaves no pointer to a destroyed controller.
    m_actionControllers.clear();
    m_tweakData = services.TweakData;
    m_shuffleDeckHudActionController = std::make_unique<ShuffleDeckHUDActionController>(services);
    m_reloadRoomHudActionController = std::make_unique<ReloadRoomHUDActionController>(services);
    // Gives no presenter when there is no factory or the scene has no badge view; the controller
    // then works without a badge. The lambda refers to the local services, so it must not outlive
    // this call.
    auto badge = [&services](UI::NotificationBadgeType type, const Engine::Ref<UI::NotificationBadgeView>& view)
        -> std::shared_ptr<UI::INotificationBadgePresenter> {
        if (!services.Badges || view.Get() == nullptr) return nullptr;
        return services.Badges->CreatePresenter(type, view.Get(), std::any());
    };
    // Either the caller's flag or the controller's own check is enough to offer the action. Only
    // an initialised controller with a button goes into the list, which matters because refreshing
    // the reload controller before its Init raises an error.
    if (isShuffleAllowed || m_shuffleDeckHudActionController->ShouldBeVisible()) {
        m_shuffleDeckHudActionController->Init(
            layer, hand, hudAnimator, m_shuffleButton.Get(), m_cardPanelHolder.Get(),
            badge(UI::NotificationBadgeType::FreeShuffleDeck, m_shuffleNotificationBadge));
        if (m_shuffleButton.Get() != nullptr) m_actionControllers.push_back(m_shuffleDeckHudActionController.get());
    }
    if (isRestartAllowed || m_reloadRoomHudActionController->ShouldBeVisible()) {
        m_reloadRoomHudActionController->Init(
            layer, hand, hudAnimator, m_reloadButton.Get(),
            badge(UI::NotificationBadgeType::FreeReloadRoom, m_reloadNotificationBadge));
        if (m_reloadButton.Get() != nullptr) m_actionControllers.push_back(m_reloadRoomHudActionController.get());
    }
    // Sets the buttons' state at once instead of leaving it to the next per-frame refresh.
    UpdateVisibility();
}

void GUIActionsPanel::UpdateVisibility() {
    for (IGameHUDActionController* controller : m_actionControllers) controller->UpdateInteractability();
}

// Takes the setting from Init's tuning, then from the game data, then from a default-built
// configuration, so it can be called before Init. The edge offsets are added to the present
// anchors, so each further call would shift the panel again.
void GUIActionsPanel::AlignActionPanel() {
    std::shared_ptr<const Configuration::TweakDataConfiguration> tuning = m_tweakData;
    if (!tuning) {
        if (auto gameData = ::ServiceLocator<Player::IGameDataProvider>::Service()) tuning = gameData->TweakData();
    }
    const bool inTheCenter = tuning ? tuning->ReloadAndShufflePanelInTheCenter
                                    : Configuration::TweakDataConfiguration().ReloadAndShufflePanelInTheCenter;
    if (!inTheCenter) return;
    auto* widget = GetComponent<Engine::Widgets::Widget>();
    if (widget == nullptr) {
        Engine::Debug::LogError("[GUIActionsPanel] The action panel has no widget to align.");
        return;
    }
    // Half the width past the middle centres the panel: at a width of 200 the right edge lies 100
    // units to the right of the middle.
    widget->RightAnchor().Set(0.5f, widget->Width() / 2);
    if (UI::ScreenHelper::ShouldAddEdgeOffsets()) {
        widget->BottomAnchor().absolute += m_iphoneXOffset;
        widget->TopAnchor().absolute += m_iphoneXOffset;
    }
    widget->UpdateAnchors();
}

// Tears the controllers down while they still exist, since the panel's members are destroyed after
// this. The emptied list turns a later UpdateVisibility into a no-op.
void GUIActionsPanel::OnDestroy() {
    for (IGameHUDActionController* controller : m_actionControllers) controller->TearDown();
    m_actionControllers.clear();
}

// Without an event manager the button still works, but the tutorial cannot hold or release it. The
// manager is kept in m_events so that OnDestroy removes the handlers from the one they were added
// to.
void GUISpellSwapButtonController::Awake() {
    m_events = ::ServiceLocator<GameStates::IEventManager>::Service();
    if (!m_events) return;
    m_enabledHandler =
        m_events->RegisterHandler<SpellSwapEnabledEventArgs>(std::function<void(const SpellSwapEnabledEventArgs&)>(
            [this](const SpellSwapEnabledEventArgs& e) { m_forceDisableSwapButton = !e.Enabled; }));
    m_tutorialHandler = m_events->RegisterHandler<SpellSwapTutorialEnteredEventArgs>(
        std::function<void(const SpellSwapTutorialEnteredEventArgs&)>(
            [this](const SpellSwapTutorialEnteredEventArgs&) { m_forceDisableSwapButton = false; }));
}

// The handlers capture this component, so they have to be gone before it is.
void GUISpellSwapButtonController::OnDestroy() {
    if (!m_events) return;
    m_events->RemoveHandler<SpellSwapEnabledEventArgs>(m_enabledHandler);
    m_events->RemoveHandler<SpellSwapTutorialEnteredEventArgs>(m_tutorialHandler);
}

// Stores the hand and services before looking for the button, because both click handlers read
// them at press time and not now.
void GUISpellSwapButtonController::Init(std::shared_ptr<UI::UIInteractionLayer> layer, IActionHand* hand,
                                        ActionButtonServices services) {
    m_hand = hand;
    m_services = std::move(services);
    UI::GUI::Button* button = m_spellSwapButton.Get();
    if (button == nullptr) return;
    button->SetClickDelegate(
        layer,
        [this]() -> std::shared_ptr<UI::UIOperation> {
            // The press is announced before the swap is tried, so listeners hear of it with the
            // old card still selected, and also when the swap then fails.
            if (m_services.Events) m_services.Events->Send(SpellSwapButtonPressedEventArgs{});
            if (m_hand != nullptr) m_hand->TryToReplaceCurrentCardWithRandomSpell();
            return std::make_shared<UI::FinishedOperation>();
        },
        m_services.Coordinator);
    button->SetDisabledClickDelegate(
        layer,
        [this]() -> std::shared_ptr<UI::UIOperation> {
            // A press on the disabled button explains itself only to a player who owns no spells.
            // With three spells owned, the button is disabled for another reason and no tooltip
            // plays; a missing count function counts as zero.
            const int32_t spells = m_services.OwnedSpellCards ? m_services.OwnedSpellCards() : 0;
            if (spells == 0) {
                if (Engine::PlayTween* tween = m_lockedTooltipTween.Get()) tween->Play(true);
            }
            return std::make_shared<UI::FinishedOperation>();
        },
        m_services.Coordinator);
    Run::IRun* run = m_services.CurrentRun;
    button->GameObject()->SetActive(run != nullptr && run->IsUsingSpellSwap());
    // In the spell tutorial the button starts held, until a SpellSwapEnabledEventArgs with Enabled
    // set or a SpellSwapTutorialEnteredEventArgs releases it.
    if (run != nullptr && run->RunType() == Run::RunType::SpellTutorial) m_forceDisableSwapButton = true;
}

void GUISpellSwapButtonController::UpdateVisibility() {
    UI::GUI::Button* button = m_spellSwapButton.Get();
    // A button that Init switched off is left alone, which also spares runs without spell swap the
    // card checks.
    if (button == nullptr || !button->GameObject()->ActiveSelf()) return;
    Run::IRun* run = m_services.CurrentRun;
    const auto selected = m_hand ? m_hand->GetSelectedCard() : nullptr;
    bool enabled = false;
    // Three things must hold: no tutorial hold, a selected card that may be swapped, and at least
    // one card in hand. The hold is tested first, so the card is not examined while it lasts.
    if (!m_forceDisableSwapButton &&
        CanBeShown(selected, run ? run->CardDealer() : nullptr, m_services.IsBrandedSpell)) {
        enabled = m_hand != nullptr && m_hand->NumberOfCardsInHand() > 0;
    }
    // SetEnabled is called only on a change, since this runs every frame.
    if (enabled != button->IsEnabled()) button->SetEnabled(enabled);
}

// The adapter does not own the hand. Without one it answers as an empty hand would: zero cards,
// nothing selected, no swap.
int32_t HandActionAdapter::NumberOfCardsInHand() const { return m_hand ? m_hand->NumberOfCardsInHand() : 0; }

bool HandActionAdapter::SpecificCardActivatedForTutorial() const {
    return m_hand != nullptr && m_hand->SpecificCardActivatedForTutorial;
}

std::shared_ptr<Cards::Card> HandActionAdapter::GetSelectedCard() const {
    return m_hand ? m_hand->GetSelectedCard() : nullptr;
}

bool HandActionAdapter::TryToReplaceCurrentCardWithRandomSpell() {
    return m_hand != nullptr && m_hand->TryToReplaceCurrentCardWithRandomSpell();
}

namespace {

// Looked up on each call, so no pointer to the stack is kept; null when there is no UI core.
UI::IFullScreenPopupStack* PopupStack() {
    auto uiCore = ::ServiceLocator<UI::IUICore>::Service();
    return uiCore ? uiCore->GetFullScreenPopupStack() : nullptr;
}

// The reload popup's decision and close as the reload button hears them; lives while the popup does.
class ReloadPopupDecisions final : public IReloadRoomDecisionSource {
public:
    explicit ReloadPopupDecisions(GUIReloadRoomPopup* popup) : m_popup(popup) {}
    // Once the popup is gone, callers get m_none, which this class does not raise, so connecting
    // to it is harmless and brings no decision.
    Runtime::EventSource<bool>& UserDecision() override {
        if (GUIReloadRoomPopup* popup = m_popup.Get()) return popup->UserDecision();
        return m_none;
    }
    // When the popup is already gone the handler is dropped without being run.
    void AddClosedHandler(std::function<void()> handler) override {
        if (GUIReloadRoomPopup* popup = m_popup.Get()) popup->Exited.Add(std::move(handler));
    }

private:
    Engine::Ref<GUIReloadRoomPopup> m_popup;
    Runtime::Event<bool> m_none;
};

// Holds only a reference to the effect, so destroying this object does not end it; EndEffect has
// to be called for that.
class ReloadEffect final : public IReloadRoomEffect {
public:
    explicit ReloadEffect(GUIReloadRoomEffect* effect) : m_effect(effect) {}
    void EndEffect() override {
        if (GUIReloadRoomEffect* effect = m_effect.Get()) effect->EndEffect();
    }

private:
    Engine::Ref<GUIReloadRoomEffect> m_effect;
};

}  // namespace

// A failed show is logged and ends here, so the caller has only to test for null. The returned
// object belongs to m_reload and stays valid until the next popup is shown or this object is
// destroyed.
IReloadRoomDecisionSource* PopupStackActionPopups::ShowReloadRoomPopup() {
    UI::IFullScreenPopupStack* stack = PopupStack();
    GUIReloadRoomPopup* popup = nullptr;
    try {
        if (stack != nullptr)
            popup = stack->Show<GUIReloadRoomPopup>(std::make_shared<GUIReloadRoomPopup::InitContext>());
    } catch (const Runtime::Exception& error) {
        Engine::Debug::LogError("[PopupStackActionPopups] The reload room popup could not be shown: " +
                                error.Message());
    }
    if (popup == nullptr) return nullptr;
    m_reload = std::make_unique<ReloadPopupDecisions>(popup);
    return m_reload.get();
}

// When the popup cannot be shown, onClosed is neither kept nor called.
void PopupStackActionPopups::ShowShuffleDeckPopup(ICardPanelHolder* holder, int32_t shuffleCount,
                                                  std::function<void()> onClosed) {
    UI::IFullScreenPopupStack* stack = PopupStack();
    GUIShuffleDeck* popup = nullptr;
    try {
        if (stack != nullptr) {
            popup = stack->Show<GUIShuffleDeck>(std::make_shared<GUIShuffleDeck::InitContext>(holder, shuffleCount));
        }
    } catch (const Runtime::Exception& error) {
        Engine::Debug::LogError("[PopupStackActionPopups] The shuffle deck popup could not be shown: " +
                                error.Message());
    }
    if (popup == nullptr) return;
    // Any handlers the popup already carries are removed first, so that onClosed is the only one
    // to run when it closes.
    popup->Exited.Clear();
    popup->Exited.Add(std::move(onClosed));
}

// The caller owns the result, and gets null when creation throws or yields nothing.
std::unique_ptr<IReloadRoomEffect> PopupStackActionPopups::CreateReloadRoomEffect() {
    GUIReloadRoomEffect* effect = nullptr;
    try {
        effect = UI::UI::Create<GUIReloadRoomEffect>(nullptr);
    } catch (const Runtime::Exception& error) {
        Engine::Debug::LogError("[PopupStackActionPopups] The reload room effect could not be created: " +
                                error.Message());
    }
    return effect ? std::make_unique<ReloadEffect>(effect) : nullptr;
}

}  // namespace Brask::Tezra::RunScreens
