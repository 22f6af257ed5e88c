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
    Engine::Ref<GUIGameplayEventHubView> m_view;
};

}  // namespace

std::shared_ptr<IGameplayEventHubView> GUIGameplayEventHubView::Share(GUIGameplayEventHubView* view) {
    if (view == nullptr) return nullptr;
    return std::make_shared<GameplayEventHubViewHandle>(view);
}

void GUIGameplayEventHubView::SetHeader(const std::string& text) { GameplayEventHubViewText(m_headerLabel, text); }

void GUIGameplayEventHubView::SetTopMessage(const std::string& text) {
    GameplayEventHubViewText(m_topMessageLabel, text);
}

void GUIGameplayEventHubView::SetEventCompleted(bool completed) {
    GameplayEventHubViewShow(m_completedLabel, completed);
    GameplayEventHubViewShow(m_adventureCountdown, !completed);
}

void GUIGameplayEventHubView::ShowPlayFace(PlayState state) {
    GameplayEventHubViewShow(m_freeFace, state == PlayState::FreeToPlay);
    GameplayEventHubViewShow(m_paidFace, state == PlayState::PaidReplay);
    GameplayEventHubViewShow(m_coolDownFace, state == PlayState::CoolDown);
    GameplayEventHubViewShow(m_disabledFace, state == PlayState::Disabled);
}

void GUIGameplayEventHubView::SetPlayButtonVisible(bool visible) { GameplayEventHubViewShow(m_playButton, visible); }

void GUIGameplayEventHubView::SetCooldownTimerText(const std::string& text) {
    GameplayEventHubViewText(m_coolDownTimerLabel, text);
    GameplayEventHubViewText(m_paidTimerLabel, text);
}

void GUIGameplayEventHubView::ShowSecondaryTabButton(bool shown) {
    GameplayEventHubViewShow(m_secondaryTabButton, shown);
}

void GUIGameplayEventHubView::ActivateTab(bool adventure) {
    GameplayEventHubViewShow(m_adventureRoot, adventure);
    GameplayEventHubViewShow(m_secondaryRoot, !adventure);
}

void GUIGameplayEventHubView::CreateAvatar(bool loadCostume, const std::string& overrideSetId,
                                           const std::string& birdId, bool createCage) {
    if (birdId.empty()) return;
    GUIBirdAvatar* avatar = m_avatar.Get();
    if (avatar == nullptr) return;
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
    Engine::Transform* from = tiles->GetTileTravelingPoint(fromTile);
    Engine::Transform* to = tiles->GetTileTravelingPoint(toTile);
    if (from != nullptr && to != nullptr) avatar->Jump(from, to, delay);
}

void GUIGameplayEventHubView::TriggerMainBird(const std::string& trigger) {
    if (Engine::Animator* animator = m_mainBirdAnimator.Get()) animator->SetTrigger(trigger);
}

void GUIGameplayEventHubView::ShowGemsBar(bool shown) { GameplayEventHubViewShow(m_gemsBar, shown); }

bool GUIGameplayEventHubView::IsMainBirdInState(const std::string& state) {
    Engine::Animator* animator = m_mainBirdAnimator.Get();
    return animator != nullptr && animator->GetCurrentAnimatorStateInfo(0).IsName(state);
}

void GUIGameplayEventHubView::SetButtonHandlers(std::shared_ptr<UI::UIInteractionLayer> layer,
                                                std::function<std::shared_ptr<UI::UIOperation>()> play,
                                                std::function<std::shared_ptr<UI::UIOperation>()> back) {
    // Without a layer nothing could be clicked.
    if (!layer) return;
    if (Engine::GameObject* object = m_playButton.Get()) {
        if (auto* button = object->GetComponent<UI::GUI::Button>()) button->SetClickDelegate(layer, std::move(play));
    }
    if (UI::GUI::Button* button = m_backButton.Get()) button->SetClickDelegate(layer, std::move(back));
}

}  // namespace Brask::Tezra::Events::Content::Gameplay
