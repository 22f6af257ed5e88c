/*
 * Turns the hub's requests into changes on scene widgets, through an object that may outlive those
 * widgets. Calls arrive at the handle made by Share, which looks the view up again each time and
 * passes the call on; the view then resolves its own scene reference and acts only if that is
 * still there. Tab calls also depend on the stored secondary tab, which picks the button, tween,
 * page and template, so SetSecondaryTab has to come before them. Likewise CreateAvatar comes
 * before calls meant for the new bird, because it redirects the main bird's animator.
 */
#include "events/content/gameplay/GUIGameplayEventHubView.h"

#include <utility>

#include "engine/animation/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/Label.h"
#include "events/content/widgets/GUIBirdAvatar.h"

namespace Brask::Tezra::Events::Content::Gameplay {

namespace {

void GameplayEventHubViewShow(const Engine::Ref<Engine::GameObject>& object, bool shown) {
    if (Engine::GameObject* held = object.Get()) held->SetActive(shown);
}

void GameplayEventHubViewText(const Engine::Ref<Engine::Widgets::Label>& label, const std::string& text) {
    if (Engine::Widgets::Label* held = label.Get()) held->SetText(text);
}

// The hub's handle on its scene view: calls after the view is gone do nothing.
class GameplayEventHubViewHandle final : public IGameplayEventHubView {
public:
    explicit GameplayEventHubViewHandle(GUIGameplayEventHubView* view) : m_view(view) {}
    void SetHeader(const std::string& text) override {
        if (auto* v = m_view.Get()) v->SetHeader(text);
    }
    void SetTopMessage(const std::string& text) override {
        if (auto* v = m_view.Get()) v->SetTopMessage(text);
    }
    void SetEventCompleted(bool completed) override {
        if (auto* v = m_view.Get()) v->SetEventCompleted(completed);
    }
    void ShowPlayFace(PlayState state) override {
        if (auto* v = m_view.Get()) v->ShowPlayFace(state);
    }
    void SetPlayButtonVisible(bool visible) override {
        if (auto* v = m_view.Get()) v->SetPlayButtonVisible(visible);
    }
    void SetCooldownTimerText(const std::string& text) override {
        if (auto* v = m_view.Get()) v->SetCooldownTimerText(text);
    }
    void ShowSecondaryTabButton(bool shown) override {
        if (auto* v = m_view.Get()) v->ShowSecondaryTabButton(shown);
    }
    void ActivateTab(bool adventure) override {
        if (auto* v = m_view.Get()) v->ActivateTab(adventure);
    }
    void SetSecondaryTab(SecondaryTab tab) override {
        if (auto* v = m_view.Get()) v->SetSecondaryTab(tab);
    }
    void SetTabHandlers(std::shared_ptr<UI::UIInteractionLayer> layer,
                        std::function<std::shared_ptr<UI::UIOperation>()> toAdventure,
                        std::function<std::shared_ptr<UI::UIOperation>()> toSecondary,
                        std::function<Runtime::Task<void>()> goTo) override {
        // Layer and callbacks are taken by value and moved on. If the view is gone they are
        // destroyed when this call returns, along with whatever the callbacks captured by value.
        if (auto* v = m_view.Get())
            v->SetTabHandlers(std::move(layer), std::move(toAdventure), std::move(toSecondary), std::move(goTo));
    }
    void PlayTabButtonTween(bool adventure, bool forward) override {
        if (auto* v = m_view.Get()) v->PlayTabButtonTween(adventure, forward);
    }
    void SetTabButtonTweenAtOnce(bool adventure, bool atEnd) override {
        if (auto* v = m_view.Get()) v->SetTabButtonTweenAtOnce(adventure, atEnd);
    }
    void PlayTabTransition(int32_t group, bool forward) override {
        if (auto* v = m_view.Get()) v->PlayTabTransition(group, forward);
    }
    void SetTabTransitionAtOnce(int32_t group, bool atEnd) override {
        if (auto* v = m_view.Get()) v->SetTabTransitionAtOnce(group, atEnd);
    }
    // Null has several causes: the view is gone, no secondary tab is set, or the tab's page is not
    // assigned. The caller cannot tell which one it was.
    Engine::Transform* SecondaryTabRoot() override {
        auto* v = m_view.Get();
        return v != nullptr ? v->SecondaryTabRoot() : nullptr;
    }
    std::string SecondaryTabTemplate() override {
        auto* v = m_view.Get();
        return v != nullptr ? v->SecondaryTabTemplate() : std::string();
    }
    void CreateAvatar(bool loadCostume, const std::string& overrideSetId, const std::string& birdId,
                      bool createCage) override {
        if (auto* v = m_view.Get()) v->CreateAvatar(loadCostume, overrideSetId, birdId, createCage);
    }
    void PlaceAvatar(int32_t tileIndex) override {
        if (auto* v = m_view.Get()) v->PlaceAvatar(tileIndex);
    }
    void JumpAvatar(int32_t fromTile, int32_t toTile, float delay) override {
        if (auto* v = m_view.Get()) v->JumpAvatar(fromTile, toTile, delay);
    }
    void TriggerMainBird(const std::string& trigger) override {
        if (auto* v = m_view.Get()) v->TriggerMainBird(trigger);
    }
    void ShowGemsBar(bool shown) override {
        if (auto* v = m_view.Get()) v->ShowGemsBar(shown);
    }
    UI::INotificationBadgeView* TabBadgeView() override {
        auto* v = m_view.Get();
        return v != nullptr ? v->TabBadgeView() : nullptr;
    }
    UI::INotificationBadgeView* PlayBadgeView() override {
        auto* v = m_view.Get();
        return v != nullptr ? v->PlayBadgeView() : nullptr;
    }
    void SetBackground(std::shared_ptr<Engine::Sprite> sprite) override {
        if (auto* v = m_view.Get()) v->SetBackground(std::move(sprite));
    }
    void SetCooldownPrice(int32_t gems) override {
        if (auto* v = m_view.Get()) v->SetCooldownPrice(gems);
    }
    void TriggerStarEffect(const std::string& trigger) override {
        if (auto* v = m_view.Get()) v->TriggerStarEffect(trigger);
    }
    void SetBirdEffectActive(bool active) override {
        if (auto* v = m_view.Get()) v->SetBirdEffectActive(active);
    }
    // False means either another state or no view, so a caller that waits for a state to begin
    // needs another way to stop once the view is gone.
    bool IsMainBirdInState(const std::string& state) override {
        auto* v = m_view.Get();
        return v != nullptr && v->IsMainBirdInState(state);
    }
    void SetButtonHandlers(std::shared_ptr<UI::UIInteractionLayer> layer,
                           std::function<std::shared_ptr<UI::UIOperation>()> play,
                           std::function<std::shared_ptr<UI::UIOperation>()> back) override {
        if (auto* v = m_view.Get()) v->SetButtonHandlers(std::move(layer), std::move(play), std::move(back));
    }

private:
    // A scene reference and not an owning pointer: holding the handle does not keep the view
    // alive.
    Engine::Ref<GUIGameplayEventHubView> m_view;
};

}  // namespace

// Null in gives a null result, so a hub that never had a view can be told apart from one whose
// view went away later, which still holds a usable handle. Each call makes a new handle, and two
// handles on one view act on the same widgets and the same secondary tab.
std::shared_ptr<IGameplayEventHubView> GUIGameplayEventHubView::Share(GUIGameplayEventHubView* view) {
    if (view == nullptr) return nullptr;
    return std::make_shared<GameplayEventHubViewHandle>(view);
}

void GUIGameplayEventHubView::SetHeader(const std::string& text) { GameplayEventHubViewText(m_header, text); }

void GUIGameplayEventHubView::SetTopMessage(const std::string& text) { GameplayEventHubViewText(m_topMessage, text); }

void GUIGameplayEventHubView::SetEventCompleted(bool completed) {
    GameplayEventHubViewShow(m_completedEventLabel, completed);
    GameplayEventHubViewShow(m_gameplayEventCountdownLabel, !completed);
}

// All four faces are written on each call, so no earlier face has to be remembered. Going from
// CoolDown to PaidReplay, for example, sends false to the regular, cooldown and disabled faces and
// true to the skip-cooldown one.
void GUIGameplayEventHubView::ShowPlayFace(PlayState state) {
    GameplayEventHubViewShow(m_playButtonRegularContent, state == PlayState::FreeToPlay);
    GameplayEventHubViewShow(m_playButtonSkipCooldownContent, state == PlayState::PaidReplay);
    GameplayEventHubViewShow(m_playButtonCooldownContent, state == PlayState::CoolDown);
    GameplayEventHubViewShow(m_playButtonDisableContent, state == PlayState::Disabled);
}

void GUIGameplayEventHubView::SetPlayButtonVisible(bool visible) { GameplayEventHubViewShow(m_playButton, visible); }

// The same text goes to both labels whichever face is showing, so a switch of face needs no second
// update of the timer.
void GUIGameplayEventHubView::SetCooldownTimerText(const std::string& text) {
    GameplayEventHubViewText(m_cooldownTimerLabel, text);
    GameplayEventHubViewText(m_replayForFreeTimerLabel, text);
}

// With HatVendor set, false hides the hat vendor, adventure and hat event buttons, and true shows
// the hat vendor and adventure ones. With None, true still shows the adventure button.
void GUIGameplayEventHubView::ShowSecondaryTabButton(bool shown) {
    // Two tabs: both buttons, the adventure tab's to come back.
    if (UI::GUI::Button* button = SecondaryTabButton()) button->GameObject()->SetActive(shown);
    // An earlier call with false hid this button as well, so showing the secondary tab has to turn
    // it back on.
    if (shown) {
        if (UI::GUI::Button* button = m_gameplayEventButton.Get()) button->GameObject()->SetActive(true);
    } else {
        // One tab only: neither the adventure tab's button nor the hat event's.
        for (const auto* button : {&m_gameplayEventButton, &m_hatEventButton}) {
            // The list holds the addresses of the fields, so the references are not copied. When
            // HatEvent is the tab set, its button was hidden above already and is merely set to
            // false once more.
            if (UI::GUI::Button* held = button->Get()) held->GameObject()->SetActive(false);
        }
    }
}

// The two pages get opposite flags. The secondary page is that of the tab set now, so
// SetSecondaryTab by itself shows or hides nothing until this is called; with None only the
// adventure page is switched.
void GUIGameplayEventHubView::ActivateTab(bool adventure) {
    GameplayEventHubViewShow(m_gameplayEventTab, adventure);
    if (Engine::GameObject* secondary = SecondaryTabObject()) secondary->SetActive(!adventure);
}

// A secondary page shows only while its tab is shown (ActivateTab): the templates have no tab
// tweens that would hide an active page behind the adventure tab.
void GUIGameplayEventHubView::SetSecondaryTab(SecondaryTab tab) { m_secondaryTab = tab; }

// One of four parallel switches over the tab, with TabButtonTween, SecondaryTabObject and
// SecondaryTabTemplate. A new tab kind needs a case in each of them; one that is missed ends in
// the null or empty result, and the calls that depend on it are skipped without a message.
UI::GUI::Button* GUIGameplayEventHubView::SecondaryTabButton() const {
    switch (m_secondaryTab) {
        case SecondaryTab::HatEvent:
            return m_hatEventButton.Get();
        case SecondaryTab::HatVendor:
            return m_hatVendorEventButton.Get();
        case SecondaryTab::NewBird:
            return m_newBirdTabButton.Get();
        case SecondaryTab::None:
            break;
    }
    return nullptr;
}

// The adventure tab has a fixed tween and is answered before the switch, so this works for it even
// while no secondary tab is set.
Engine::PlayTween* GUIGameplayEventHubView::TabButtonTween(bool adventure) const {
    if (adventure) return m_gameplayEventButtonPlayTween.Get();
    switch (m_secondaryTab) {
        case SecondaryTab::HatEvent:
            return m_hatEventButtonPlayTween.Get();
        case SecondaryTab::HatVendor:
            return m_hatVendorEventButtonPlayTween.Get();
        case SecondaryTab::NewBird:
            return m_newBirdTabButtonPlayTween.Get();
        case SecondaryTab::None:
            break;
    }
    return nullptr;
}

Engine::GameObject* GUIGameplayEventHubView::SecondaryTabObject() const {
    switch (m_secondaryTab) {
        case SecondaryTab::HatEvent:
            return m_hatEventTab.Get();
        case SecondaryTab::HatVendor:
            return m_hatVendorTab.Get();
        case SecondaryTab::NewBird:
            return m_newBirdTab.Get();
        case SecondaryTab::None:
            break;
    }
    return nullptr;
}

void GUIGameplayEventHubView::SetTabHandlers(std::shared_ptr<UI::UIInteractionLayer> layer,
                                             std::function<std::shared_ptr<UI::UIOperation>()> toAdventure,
                                             std::function<std::shared_ptr<UI::UIOperation>()> toSecondary,
                                             std::function<Runtime::Task<void>()> goTo) {
    // Without a layer nothing could be clicked.
    if (!layer) return;
    // The layer is copied into each call because up to three buttons need it, while each callback
    // has a single receiver and is moved. A callback whose button is missing is dropped.
    if (UI::GUI::Button* button = m_gameplayEventButton.Get()) button->SetClickDelegate(layer, std::move(toAdventure));
    // The button is looked up now: choosing another tab later does not carry this callback over to
    // the new tab's button, so the handlers have to be set again after such a change.
    if (UI::GUI::Button* button = SecondaryTabButton()) button->SetClickDelegate(layer, std::move(toSecondary));
    if (UI::GUI::Button* button = m_tabGoToButton.Get()) button->SetClickAsyncDelegate(layer, std::move(goTo));
}

void GUIGameplayEventHubView::PlayTabButtonTween(bool adventure, bool forward) {
    if (Engine::PlayTween* tween = TabButtonTween(adventure)) tween->Play(forward);
}

void GUIGameplayEventHubView::SetTabButtonTweenAtOnce(bool adventure, bool atEnd) {
    if (Engine::PlayTween* tween = TabButtonTween(adventure)) tween->PlayInstantly(atEnd);
}

void GUIGameplayEventHubView::PlayTabTransition(int32_t group, bool forward) {
    if (Engine::PlayTween* tween = m_tabPlayTween.Get()) {
        // One tween object serves the tab transitions, so the group is chosen before each run.
        // Without this line Play would use the group that the previous call had left set.
        tween->SetTweenGroup(group);
        tween->Play(forward);
    }
}

void GUIGameplayEventHubView::SetTabTransitionAtOnce(int32_t group, bool atEnd) {
    if (Engine::PlayTween* tween = m_tabPlayTween.Get()) {
        tween->SetTweenGroup(group);
        tween->PlayInstantly(atEnd);
    }
}

Engine::Transform* GUIGameplayEventHubView::SecondaryTabRoot() {
    Engine::GameObject* root = SecondaryTabObject();
    return root != nullptr ? root->Transform() : nullptr;
}

// Answers from the template strings and does not look at the scene, so the result can be non-empty
// while SecondaryTabRoot is null; a caller that needs both has to check both.
std::string GUIGameplayEventHubView::SecondaryTabTemplate() {
    switch (m_secondaryTab) {
        case SecondaryTab::HatEvent:
            return m_hatEventTabTemplate;
        case SecondaryTab::HatVendor:
            return m_hatVendorTabTemplate;
        case SecondaryTab::NewBird:
            return m_featherMeterTemplate;
        case SecondaryTab::None:
            break;
    }
    return std::string();
}

void GUIGameplayEventHubView::CreateAvatar(bool loadCostume, const std::string& overrideSetId,
                                           const std::string& birdId, bool createCage) {
    if (birdId.empty()) return;
    GUIBirdAvatar* avatar = m_avatar.Get();
    if (avatar == nullptr) return;
    // The avatar is built first, since BirdAnimator is asked about the result. If that returns
    // null, m_mainBirdAnimator keeps its former value and later triggers still go there.
    avatar->CreateAvatar(loadCostume, overrideSetId, birdId, createCage);
    // The main bird is the new avatar's.
    if (Engine::Animator* bird = avatar->BirdAnimator()) m_mainBirdAnimator = Engine::Ref<Engine::Animator>(bird);
}

void GUIGameplayEventHubView::PlaceAvatar(int32_t tileIndex) {
    GUIBirdAvatar* avatar = m_avatar.Get();
    auto* tiles = m_tileManager.Get();
    if (avatar == nullptr || tiles == nullptr) return;
    if (Engine::Transform* point = tiles->GetTileTravelingPoint(tileIndex)) avatar->InitPosition(point);
}

void GUIGameplayEventHubView::JumpAvatar(int32_t fromTile, int32_t toTile, float delay) {
    GUIBirdAvatar* avatar = m_avatar.Get();
    auto* tiles = m_tileManager.Get();
    if (avatar == nullptr || tiles == nullptr) return;
    // Both ends are resolved before anything moves. JumpAvatar(3, 4, 0.5f) asks for the points of
    // tiles 3 and 4; if tile 4 has none, no jump is started at all.
    Engine::Transform* from = tiles->GetTileTravelingPoint(fromTile);
    Engine::Transform* to = tiles->GetTileTravelingPoint(toTile);
    if (from != nullptr && to != nullptr) avatar->Jump(from, to, delay);
}

void GUIGameplayEventHubView::TriggerMainBird(const std::string& trigger) {
    if (Engine::Animator* animator = m_mainBirdAnimator.Get()) animator->SetTrigger(trigger);
}

void GUIGameplayEventHubView::ShowGemsBar(bool shown) { GameplayEventHubViewShow(m_gemsBar, shown); }

void GUIGameplayEventHubView::SetBackground(std::shared_ptr<Engine::Sprite> sprite) {
    if (auto* background = m_backgroundSprite.Get()) background->SetSprite2D(std::move(sprite));
}

void GUIGameplayEventHubView::SetCooldownPrice(int32_t gems) {
    if (auto* label = m_cooldownPriceLabel.Get()) label->SetGemPrice(gems, true, true);
}

void GUIGameplayEventHubView::TriggerStarEffect(const std::string& trigger) {
    Engine::GameObject* effect = m_birdEffect.Get();
    // The object is tested before the component lookup. The animator is not stored, so each
    // trigger searches whatever object the field refers to at that time.
    if (Engine::Animator* stars = effect != nullptr ? effect->GetComponent<Engine::Animator>() : nullptr)
        stars->SetTrigger(trigger);
}

void GUIGameplayEventHubView::SetBirdEffectActive(bool active) { GameplayEventHubViewShow(m_birdEffect, active); }

bool GUIGameplayEventHubView::IsMainBirdInState(const std::string& state) {
    Engine::Animator* animator = m_mainBirdAnimator.Get();
    // A missing animator counts as not being in the state, and the order of the test keeps the
    // query from running on null. Only the state info at index 0 is consulted.
    return animator != nullptr && animator->GetCurrentAnimatorStateInfo(0).IsName(state);
}

void GUIGameplayEventHubView::SetButtonHandlers(std::shared_ptr<UI::UIInteractionLayer> layer,
                                                std::function<std::shared_ptr<UI::UIOperation>()> play,
                                                std::function<std::shared_ptr<UI::UIOperation>()> back) {
    // Without a layer nothing could be clicked.
    if (!layer) return;
    // The Play field refers to an object and the back field to a button, so only Play needs a
    // component lookup. If its object has no button, the play callback is dropped and back is
    // still connected.
    if (Engine::GameObject* object = m_playButton.Get()) {
        if (auto* button = object->GetComponent<UI::GUI::Button>()) button->SetClickDelegate(layer, std::move(play));
    }
    if (UI::GUI::Button* button = m_backButton.Get()) button->SetClickDelegate(layer, std::move(back));
}

}  // namespace Brask::Tezra::Events::Content::Gameplay
