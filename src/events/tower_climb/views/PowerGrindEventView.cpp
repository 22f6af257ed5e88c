/*
 * Drives the tower-climb popup from the presenter's calls: it wires button clicks to the popup's
 * interaction layer, spawns one tower per chapter into the scroll content, and animates towers,
 * avatar, speech bubble and reward grid. Init must come first, because the layer, showing and
 * closing go through the popup stored there. SpawnTowers then fills the tower list that every
 * tower operation indexes. Each frame Update lays out the reward grid and turns a long horizontal
 * drag into one swipe callback. Many operations do nothing when their scene object is absent,
 * while a bad tower index or a missing service throws.
 */
#include "events/tower_climb/views/PowerGrindEventView.h"

#include <optional>
#include <utility>

#include "bootstrap/commons/async/RoutineHelper.h"
#include "commons/assets/IAssetLoader.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/animation/Animator.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/routines/YieldInstruction.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/PlayTween.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Collider.h"
#include "engine/ui/widgets/Grid.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Widget.h"
#include "events/content/widgets/GUIBirdAvatar.h"
#include "events/tower_climb/views/AnimationEventSignal.h"
#include "events/tower_climb/views/PowerGrindSmallViews.h"
#include "events/tower_climb/views/level_list/PowerGrindLevelListWidgetView.h"
#include "events/tower_climb/views/stash/PowerGrindStashWidgetView.h"
#include "events/tower_climb/views/towers/PowerGrindLevelPod.h"
#include "events/tower_climb/views/towers/PowerGrindTowerView.h"
#include "rewards/classes/RewardClasses.h"
#include "rewards/screens/HandoutServices.h"
#include "rewards/screens/RewardContainer.h"
#include "rewards/ui/GameObjectTemplateAsset.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "runtime/text/Format.h"
#include "ui/components/GUIScrollView.h"
#include "ui/core/Button.h"
#include "ui/core/IPopupView.h"
#include "ui/core/SerializableType.h"

namespace Brask::Tezra::Events::PowerGrind::UI {

namespace {

using ::Brask::Tezra::UI::Components::GUIScrollView;
using ::Brask::Tezra::UI::Components::ScrollViewExtensions;

// Polls the lose animation once a frame, at the frame's end, until layer 0 has played its state
// past the end.
Engine::Routine RunLoseAnimation(Engine::Ref<::Brask::Tezra::PowerGrind::Animation::AnimationEventSignal> signal,
                                 Engine::Ref<Engine::Animator> animator, std::function<void()> onStashHidden) {
    // The handler is stored before the trigger is set, so the signal cannot fire during the
    // animation without it. Without an animator the routine ends here and does not call the
    // handler itself.
    if (signal) signal->OnSignal = std::move(onStashHidden);
    if (!animator) co_return;
    // The trigger takes effect when the animator next updates, so the frame wait after it keeps
    // the loop from reading the progress of the state that was playing before.
    animator->SetTrigger(PowerGrindEventView::LoseTrigger);
    co_yield Engine::WaitForEndOfFrame{};
    // A normalizedTime of 1.0 is one full play of the state: 0.4 keeps waiting, 1.02 ends the
    // loop. The animator is tested again on each pass because it can be destroyed between frames,
    // which also ends the routine.
    while (animator && animator->GetCurrentAnimatorStateInfo(0).normalizedTime <= 1.0f)
        co_yield Engine::WaitForEndOfFrame{};
}

}  // namespace

PowerGrindEventView::PowerGrindEventView() = default;
PowerGrindEventView::~PowerGrindEventView() = default;

// Caches the grid component once so that Update need not look it up each frame. Without a parent
// or a grid on it the reference stays empty and Update skips the layout.
void PowerGrindEventView::Awake() {
    if (rewardGridParent)
        m_rewardGridTable =
            Engine::Ref<Engine::Widgets::Grid>(rewardGridParent->GameObject()->GetComponent<Engine::Widgets::Grid>());
}

// The grid is laid out again every frame, so rewards swapped in or resized by SetTotalRewards fall
// into place without an explicit call.
void PowerGrindEventView::Update() {
    if (m_rewardGridTable) m_rewardGridTable->Reposition();
    DetectSwipe();
}

// Reports a swipe once the scroll content has been dragged far enough sideways from x = 0. With a
// threshold of 100, x = 120 calls the left handler, x = -100 the right one, and x = 60 leaves the
// drag running.
void PowerGrindEventView::DetectSwipe() {
    if (!scrollView || !scrollView->IsInteractable() || !scrollView->IsScrollingHorizontally()) return;
    Engine::Widgets::Widget* content = scrollView->Content();
    if (content == nullptr) return;
    const float x = content->Transform()->LocalPosition().x;
    // The handler is copied, so it may replace OnSwipeLeft or OnSwipeRight while it runs without
    // destroying the function being executed.
    std::function<void()> swipe;
    if (x >= changeBirdSwipeThreshold) {
        swipe = OnSwipeLeft;
    } else if (x <= -changeBirdSwipeThreshold) {
        swipe = OnSwipeRight;
    } else {
        return;
    }
    // Releases the press first, so the drag is over before the handler starts to move towers.
    scrollView->OnPress(false);
    if (swipe) swipe();
    // Input goes off after the handler returns, so the same drag cannot report again next frame.
    // Input switched on inside the handler would be switched off here; it has to be restored
    // later, through ToggleTowerScroll(true). The view is tested again because the handler may
    // have closed the screen.
    if (scrollView) scrollView->ToggleInput(false);
}

// Keeps a plain pointer, so the popup must outlive its use here. Call this before the SetUp
// methods: until then Layer() returns null and they would register their clicks with that null
// layer.
void PowerGrindEventView::Init(::Brask::Tezra::UI::IPopupView& popupView) { m_popupView = &popupView; }

// Collects the child widgets that are present, the stash before the level list. The pointers are
// borrowed, and an absent widget is left out rather than returned as null.
std::vector<WidgetViewBase*> PowerGrindEventView::Widgets() const {
    std::vector<WidgetViewBase*> widgets;
    if (m_stashWidgetView) widgets.push_back(m_stashWidgetView.Get());
    if (m_levelListWidgetView) widgets.push_back(m_levelListWidgetView.Get());
    return widgets;
}

Engine::Transform* PowerGrindEventView::BuildYourDeckButtonTransform() const {
    return buildYourDeckButton ? buildYourDeckButton->Transform() : nullptr;
}

::Brask::Frameworks::Assets::IAssetLoader& PowerGrindEventView::AssetLoader() {
    // A loader already placed in m_services wins; the service locator is asked only while the slot
    // is empty, and its answer is kept for later calls.
    if (!m_services.AssetLoader)
        m_services.AssetLoader = ::ServiceLocator<::Brask::Frameworks::Assets::IAssetLoader>::Service();
    if (!m_services.AssetLoader)
        throw Runtime::InvalidOperationException("The tower-climb screen has no asset loader to load its towers");
    return *m_services.AssetLoader;
}

// Resolved in the same way as AssetLoader: a preset service first, then the locator, then an
// exception. The lookup happens on first use, so a screen that never shows total rewards does not
// need the service.
Rewards::Screens::IRewardArt& PowerGrindEventView::RewardArt() {
    if (!m_services.RewardArt) m_services.RewardArt = ::ServiceLocator<Rewards::Screens::IRewardArt>::Service();
    if (!m_services.RewardArt)
        throw Runtime::InvalidOperationException("The tower-climb screen has no reward art for its total rewards");
    return *m_services.RewardArt;
}

// Buttons

void PowerGrindEventView::SetUpPlayButton(::Brask::Tezra::UI::ClickAsyncDelegate onClick,
                                          ::Brask::Tezra::UI::ClickDelegate onDisabledClick) {
    if (!play) return;
    play->SetClickAsyncDelegate(Layer(), std::move(onClick));
    play->SetDisabledClickDelegate(Layer(), std::move(onDisabledClick));
}

void PowerGrindEventView::SetUpCloseButton(::Brask::Tezra::UI::ClickAsyncDelegate callback) {
    if (back) back->SetClickAsyncDelegate(Layer(), std::move(callback));
}

void PowerGrindEventView::SetUpCollectButton(::Brask::Tezra::UI::ClickAsyncDelegate callback) {
    // Both the collect view and its inner button must exist; otherwise the callback is dropped
    // silently.
    if (collectButtonView && collectButtonView->Button())
        collectButtonView->Button()->SetClickAsyncDelegate(Layer(), std::move(callback));
}

void PowerGrindEventView::SetUpInfoButton(::Brask::Tezra::UI::ClickAsyncDelegate callback) {
    if (info) info->SetClickAsyncDelegate(Layer(), std::move(callback));
}

void PowerGrindEventView::SetUpChapterArrowButtons(::Brask::Tezra::UI::ClickAsyncDelegate left,
                                                   ::Brask::Tezra::UI::ClickAsyncDelegate right) {
    if (leftChapterArrow) leftChapterArrow->SetClickAsyncDelegate(Layer(), std::move(left));
    if (rightChapterArrow) rightChapterArrow->SetClickAsyncDelegate(Layer(), std::move(right));
}

void PowerGrindEventView::SetUpBuildYourDeckButton(::Brask::Tezra::UI::ClickAsyncDelegate callback) {
    if (buildYourDeckButton) buildYourDeckButton->SetClickAsyncDelegate(Layer(), std::move(callback));
}

Runtime::Task<void> PowerGrindEventView::ShowAsync() {
    if (m_popupView == nullptr) throw Runtime::InvalidOperationException("The tower-climb screen has no popup view");
    co_await m_popupView->ShowAsync();
}

// Not a coroutine, so a missing popup throws straight from the call, whereas ShowAsync raises it
// inside its coroutine body.
Runtime::Task<void> PowerGrindEventView::Close() {
    if (m_popupView == nullptr) throw Runtime::InvalidOperationException("The tower-climb screen has no popup view");
    return m_popupView->BackAfterTweenAsync();
}

std::shared_ptr<::Brask::Tezra::UI::UIInteractionLayer> PowerGrindEventView::Layer() const {
    return m_popupView ? m_popupView->GetInteractionLayer() : nullptr;
}

void PowerGrindEventView::SetCollectButtonActive(bool isActive) {
    if (collectButtonView) collectButtonView->SetActive(isActive);
}

void PowerGrindEventView::SetCollectButtonGreen() {
    if (collectButtonView) collectButtonView->SetGreen();
}

void PowerGrindEventView::SetCollectButtonEffectsActive(bool isActive) {
    if (collectButtonView) collectButtonView->SetEffectsActive(isActive);
}

void PowerGrindEventView::PlayCollectButtonAnimation() {
    if (collectButtonView) collectButtonView->PlayButtonAnimation();
}

void PowerGrindEventView::SetCollectButtonToDefaultSprite() {
    if (collectButtonView) collectButtonView->SetDefaultSprite();
}

void PowerGrindEventView::PlayBossEncounter() {
    if (contentAnimator) contentAnimator->SetTrigger(EncounterBossTrigger);
}

void PowerGrindEventView::HideScreenElements(bool hide) {
    if (contentAnimator) contentAnimator->SetBool(HideElementsBool, hide);
}

void PowerGrindEventView::ToggleStartButton(bool enabled) {
    // The second argument selects an instant change: false animates the start button here, while
    // the chapter arrows pass true.
    if (play) play->SetEnabled(enabled, false);
}

void PowerGrindEventView::ToggleInteractionForArrows(bool enable) {
    if (leftChapterArrow) leftChapterArrow->SetEnabled(enable, true);
    if (rightChapterArrow) rightChapterArrow->SetEnabled(enable, true);
}

// Arrows and scroll direction change together: with arrows shown the player can drag sideways
// between chapters or vertically along a tower. Hiding them lifts the axis lock and then forces
// vertical scrolling on; showing them leaves the vertical setting as it was.
void PowerGrindEventView::ToggleTowerNavigationArrows(bool active) {
    if (leftChapterArrow) leftChapterArrow->GameObject()->SetActive(active);
    if (rightChapterArrow) rightChapterArrow->GameObject()->SetActive(active);
    if (!scrollView) return;
    scrollView->SetCanMoveInCardinalDirections(active);
    if (!active) scrollView->SetIsVertical(true);
}

namespace {

// When switching on, the tween is started forward before its object is activated; when switching
// off, the object is only deactivated. A missing glow is ignored.
void ToggleGlow(Engine::PlayTween* glow, bool glowEnabled) {
    if (glow == nullptr) return;
    if (glowEnabled) glow->Play(true);
    glow->GameObject()->SetActive(glowEnabled);
}

}  // namespace

void PowerGrindEventView::ToggleStartButtonGlow(bool glowEnabled) {
    ToggleGlow(startButtonGlowTween.Get(), glowEnabled);
}

void PowerGrindEventView::ToggleBuildYourDeckButtonGlow(bool glowEnabled) {
    ToggleGlow(buildYourDeckButtonGlowTween.Get(), glowEnabled);
}

// Switches the scroll view and the drag collider together. This is the counterpart of the shut-off
// in DetectSwipe, which touches only the scroll view's input and leaves the collider as it is.
void PowerGrindEventView::ToggleTowerScroll(bool canScroll) {
    if (scrollView) scrollView->ToggleInput(canScroll);
    if (towerScrollCollider) towerScrollCollider->SetEnabled(canScroll);
}

void PowerGrindEventView::SetLevelReachedLabelText(const std::string& text) {
    if (levelsReachedLabel) levelsReachedLabel->SetText(text);
}

// Speech bubble

void PowerGrindEventView::ToggleSpeechBubble(bool isOpening, bool hideInstantly) {
    if (!speechBubbleAnimator) return;
    // hideInstantly outranks isOpening: (true, true) closes at once, (true, false) opens and
    // (false, false) plays the closing animation.
    speechBubbleAnimator->SetTrigger(hideInstantly ? BubbleCloseInstantlyTrigger
                                     : isOpening   ? BubbleOpeningTrigger
                                                   : BubbleClosingTrigger);
}

void PowerGrindEventView::ToggleSpeechBubbleFlockPower(bool active) {
    if (birdSpeechBubbleFlockPower) birdSpeechBubbleFlockPower->SetActive(active);
}

void PowerGrindEventView::ToggleSpeechBubbleLabel(bool active) {
    if (birdSpeechBubbleTextLabel) birdSpeechBubbleTextLabel->GameObject()->SetActive(active);
}

void PowerGrindEventView::SetSpeechBubbleText(const std::string& text) {
    if (birdSpeechBubbleTextLabel) birdSpeechBubbleTextLabel->SetText(text);
}

void PowerGrindEventView::SetSpeechBubbleFlockPowerText(const std::string& text) {
    if (birdSpeechBubbleFlockPowerLabel) birdSpeechBubbleFlockPowerLabel->SetText(text);
}

// Towers

PowerGrindTowerView& PowerGrindEventView::Tower(int32_t towerIndex) const {
    // The negative test comes before the index is cast to size_t. With three towers, indices 0 to
    // 2 pass, while -1, 3 or a tower whose object has been destroyed throws.
    if (towerIndex < 0 || towerIndex >= static_cast<int32_t>(m_towerViews.size()) ||
        !m_towerViews[static_cast<size_t>(towerIndex)])
        throw Runtime::ArgumentOutOfRangeException(
            "towerIndex", Runtime::Format("No tower {0} on the tower-climb screen", towerIndex));
    return *m_towerViews[static_cast<size_t>(towerIndex)];
}

::Brask::Tezra::PowerGrind::UI::IPowerGrindLevelPod* PowerGrindEventView::GetLevelPod(int32_t selectedTowerIndex,
                                                                                      int32_t index) {
    return Tower(selectedTowerIndex).GetPod(index);
}

// Returns null and logs for a bad pod index, but a bad tower index still throws from Tower().
// Callers therefore need to handle null only for the pod.
Engine::Transform* PowerGrindEventView::TryGetPodTransform(int32_t towerIndex, int32_t index) const {
    PowerGrindTowerView& tower = Tower(towerIndex);
    if (index < 0 || index >= tower.PodCount()) {
        Engine::Debug::LogError(Runtime::Format("Index {0} out of bounds {1}", index, tower.PodCount()));
        return nullptr;
    }
    return tower.GetPod(index)->transform();
}

void PowerGrindEventView::SpawnTowers(const std::vector<std::string>& birdIds, const std::vector<int32_t>& floorCounts,
                                      int32_t selectedChapterIndex) {
    // Extra floor counts are allowed and ignored; too few would make the loop below read past the
    // end. This and the content check run before anything is created, so a failure here leaves the
    // scene unchanged.
    if (floorCounts.size() < birdIds.size())
        throw Runtime::ArgumentException("There is a floor count for every bird", "floorCounts");
    if (!scrollView || scrollView->Content() == nullptr)
        throw Runtime::InvalidOperationException("The tower-climb screen has no scroll content for its towers");
    Engine::Transform* content = scrollView->Content()->Transform();

    // The templates are built once under an inactive holder, only to read their pod counts; the
    // towers are copies of them.
    Engine::GameObject* holder = Engine::GameObject::Create("PowerGrindTowerTemplates");
    // The holder is deactivated before any template is placed under it, so the templates never
    // become active in the scene.
    holder->SetActive(false);
    // Destroys the holder and the templates under it on every way out, including the exceptions
    // below. The pointers in templates are valid only while this guard lives, that is, to the end
    // of the function.
    struct HolderGuard {
        Engine::GameObject* holder;
        ~HolderGuard() { Engine::Object::Destroy(holder); }
    } guard{holder};
    std::vector<PowerGrindTowerView*> templates;
    // An asset without a tower component is not offered as a template, yet it is still cleaned up
    // because it sits under the holder.
    for (const auto& asset : AssetLoader().LoadAll<Rewards::UI::GameObjectTemplateAsset>(TOWER_TEMPLATES_KEY)) {
        Engine::GameObject* built = asset->Instantiate(holder->Transform());
        if (auto* tower = built->GetComponent<PowerGrindTowerView>()) templates.push_back(tower);
    }

    // Towers are appended in bird order, so tower index i stands for chapter i as long as the list
    // was empty at the start. A second call would append its towers after the first set.
    for (size_t i = 0; i < birdIds.size(); ++i) {
        const int32_t floors = floorCounts[i];
        PowerGrindTowerView* chosen = nullptr;
        int32_t matches = 0;
        // Goes through all templates instead of stopping at the first hit, so that duplicates are
        // noticed. For 10 floors and templates with 5, 10 and 10 pods, matches becomes 2 and the
        // call throws; with 5, 10 and 15 the second one is chosen.
        for (PowerGrindTowerView* candidate : templates) {
            if (candidate->PodCount() != floors) continue;
            chosen = candidate;
            ++matches;
        }
        if (matches != 1)
            throw Runtime::InvalidOperationException(
                Runtime::Format("Expected one tower template with {0} pods under \"{1}\", found {2}", floors,
                                TOWER_TEMPLATES_KEY, matches));
        // Each chapter gets its own copy, so two chapters with equal floor counts can share a
        // template.
        Engine::GameObject* copy = Engine::Object::Instantiate(chosen->GameObject(), content);
        auto* tower = copy->GetComponent<PowerGrindTowerView>();
        tower->Initialize(birdIds[i], static_cast<int32_t>(i) == selectedChapterIndex, pigAppearVfx,
                          pigAppearScaleCurve, pigDisappearScaleCurve, pigAppearDelay);
        // The tower waits off screen, even the selected one, until MoveTower or
        // AnimateTowerHorizontally gives it a position.
        copy->Transform()->SetLocalPosition(Engine::Vector3(TOWER_SPAWN_OFFSCREEN_POSITION_X, 0.0f, 0.0f));
        m_towerViews.emplace_back(tower);
    }
}

Engine::Tweening::Tween PowerGrindEventView::AnimateTowerHorizontally(int32_t towerIndex, int32_t offsetFromCenter,
                                                                      int32_t divideDurationBy) {
    // Checked before the tower is touched, so a bad divisor starts no tint or pig animation and
    // the division below never sees zero.
    if (divideDurationBy < 1)
        throw Runtime::ArgumentOutOfRangeException("divideDurationBy", "The duration divisor must be 1 or more.");
    // Tint and pig sequence start right away, and the returned tween covers only the movement.
    // With a spacing of 500 and a duration of 0.6 s, offset -1 and divisor 2 move the tower to x =
    // -500 in 0.3 s and take it out of focus.
    PowerGrindTowerView& tower = Tower(towerIndex);
    const bool focus = offsetFromCenter == 0;
    tower.TintFocus(focus, towerTintTransitionDuration, towerTintEase);
    tower.ShowOrHidePigsSequence(focus, towerTransitionScalePigInterval, towerTransitionScalePigDuration);
    Engine::Transform* transform = tower.Transform();
    const float target = distanceBetweenTowers * static_cast<float>(offsetFromCenter);
    // The tween rewrites only x and reads y and z afresh on each step. Its lambdas hold a raw
    // transform, so the link to the tower's object is needed to stop the tween when that object is
    // destroyed.
    return Engine::Tweening::Tweens::To([transform] { return transform->LocalPosition().x; },
                                        [transform](float x) {
                                            Engine::Vector3 position = transform->LocalPosition();
                                            position.x = x;
                                            transform->SetLocalPosition(position);
                                        },
                                        target, towerHorizontalAnimationDuration / static_cast<float>(divideDurationBy))
        .SetLink(transform->GameObject());
}

// Places the tower at once, without changing tint or pigs. Unlike the animated move it also resets
// y and z to 0.
void PowerGrindEventView::MoveTower(int32_t towerIndex, int32_t offsetFromCenter) {
    Tower(towerIndex)
        .Transform()
        ->SetLocalPosition(Engine::Vector3(distanceBetweenTowers * static_cast<float>(offsetFromCenter), 0.0f, 0.0f));
}

// The tower is looked up first, so a bad index throws even when there is no scroll view to resize.
void PowerGrindEventView::RecalculateScrollBounds(int32_t towerIndex) {
    Engine::Widgets::Widget* anchor = Tower(towerIndex).AnchorWidget();
    if (!scrollView || scrollView->Content() == nullptr || anchor == nullptr) return;
    scrollView->Content()->SetHeight(anchor->Height());
}

Runtime::Task<void> PowerGrindEventView::AnimateTowerScrollAsync(int32_t selectedChapterIndex, int32_t index,
                                                                 float duration) {
    Engine::Transform* pod = TryGetPodTransform(selectedChapterIndex, index);
    if (pod == nullptr) {
        Engine::Debug::LogError("Failed to get tower position for index " + std::to_string(index));
        return Runtime::CompletedTask();
    }
    GUIScrollView* view = scrollView.Get();
    Engine::Transform* content = view->Content()->Transform();
    // The target is computed once, before the tween starts; a change of layout during the scroll
    // does not alter it. The setter below takes x from the content on each step, so only the
    // vertical position is driven.
    const float target = ScrollViewExtensions::GetItemCenterPosition(*view, pod).y;
    // The kill callback holds a copy that shares its state with the returned task, so the local
    // variable may go out of scope. A finished scroll and a killed one both complete the task
    // normally, and the awaiting code cannot tell them apart.
    Runtime::TaskCompletionSource<void> done;
    // Killed with the content (the screen going) ends the wait too.
    Engine::Tweening::Tweens::To(
        [content] { return content->LocalPosition().y; },
        [view, content](float y) { view->SetContentPosition(Engine::Vector2(content->LocalPosition().x, y)); }, target,
        duration)
        .SetEase(Engine::Tweening::Ease::OutQuart)
        .SetLink(content->GameObject())
        .OnKill([done]() mutable { done.TrySetResult(); });
    return done.Task();
}

// Both pods are resolved before anything moves, so a bad toIndex leaves the view where it was.
// From 2 to 5 it snaps to pod 2 and scrolls to pod 5; from 3 to 3 it only snaps and completes
// without a scroll.
Runtime::Task<void> PowerGrindEventView::AnimateTowerToLevelPodAsync(int32_t selectedTowerIndex, int32_t fromIndex,
                                                                     int32_t toIndex) {
    Engine::Transform* from = TryGetPodTransform(selectedTowerIndex, fromIndex);
    if (from == nullptr) {
        Engine::Debug::LogError("Failed to get From tower position for index " + std::to_string(fromIndex));
        co_return;
    }
    Engine::Transform* to = TryGetPodTransform(selectedTowerIndex, toIndex);
    if (to == nullptr) {
        Engine::Debug::LogError("Failed to get To tower position for index " + std::to_string(toIndex));
        co_return;
    }
    ScrollViewExtensions::CenterItem(*scrollView, from);
    if (from != to) co_await AnimateTowerScrollAsync(selectedTowerIndex, toIndex, TOWER_SCROLL_DURATION);
}

Engine::Routine PowerGrindEventView::PlayLoseScreenAnimation(std::function<void()> onStashHidden) {
    return RunLoseAnimation(stashHiddenAnimationSignal, contentAnimator, std::move(onStashHidden));
}

// Scale 1 is the close-up; ZoomOutFromTower goes to zoomOutScale over the same duration. Neither
// hands its tween back, so a caller cannot wait for the zoom.
void PowerGrindEventView::ZoomToTower() {
    if (towerViewport)
        Engine::Tweening::Tweens::Scale(towerViewport.Get(), Engine::Vector3(1.0f, 1.0f, 1.0f), zoomToTowerDuration);
}

void PowerGrindEventView::ZoomOutFromTower() {
    if (towerViewport) Engine::Tweening::Tweens::Scale(towerViewport.Get(), zoomOutScale, zoomToTowerDuration);
}

// Avatar

void PowerGrindEventView::SetRuleBreakEffects(bool active) {
    for (const auto& effect : birdAvatarScreenParticles)
        if (effect) effect->SetActive(active);
}

// The avatar's parent marks its on-screen spot: jumps to the tower or off screen start from it,
// and the jump back ends on it.
Engine::Transform* PowerGrindEventView::AvatarParent() const {
    return birdAvatar ? birdAvatar->Transform()->Parent() : nullptr;
}

// Runs the routine on this view and wraps it in a task, so the jump is tied to the view's
// lifetime. The routine is moved into shared ownership because it has to outlive this call.
Runtime::Task<bool> PowerGrindEventView::RunJump(Engine::Routine jump) {
    return RoutineHelper::RunRoutineAsTask(this, std::make_shared<Engine::Routine>(std::move(jump)));
}

void PowerGrindEventView::CreateAvatar(const std::string& birdId) {
    if (birdAvatar) birdAvatar->CreateAvatar(true, "", birdId, false);
}

// Applies the scale with which MoveAvatarToTower ends its jump, so an avatar placed directly looks
// the same as one that jumped there. The bubble is closed instantly because no movement covers its
// closing animation.
void PowerGrindEventView::InitAvatarOnTower(Engine::Transform* positionTransform) {
    if (birdAvatar) birdAvatar->SetScale(jumpToTowerEndScale);
    SetRuleBreakEffects(false);
    ToggleSpeechBubble(false, true);
    if (birdAvatar) birdAvatar->InitPosition(positionTransform);
}

// Leaves the scale alone, since MoveToScreenAvatar sets it before the avatar jumps back in.
void PowerGrindEventView::InitAvatarOffScreen() {
    SetRuleBreakEffects(false);
    ToggleSpeechBubble(false, true);
    if (birdAvatar) birdAvatar->InitPosition(offscreenAvatarTransform.Get());
}

void PowerGrindEventView::InitAvatarOnScreen(bool ruleBreakIsActive) {
    if (birdAvatar) birdAvatar->SetScale(jumpToScreenEndScale);
    SetRuleBreakEffects(ruleBreakIsActive);
    ToggleSpeechBubble(true, false);
    if (birdAvatar) birdAvatar->InitPosition(AvatarParent());
}

// Throws without an avatar, unlike the neighbouring methods, because the caller expects a routine
// to run.
Engine::Routine PowerGrindEventView::MoveAvatarOnTowerPods(Engine::Transform* from, Engine::Transform* to) {
    if (!birdAvatar) throw Runtime::InvalidOperationException("The tower-climb screen has no bird avatar");
    return birdAvatar->JumpRoutine(from, to, 0.0f);
}

Runtime::Task<void> PowerGrindEventView::MoveAvatarToTower(int32_t towerIndex) {
    // Effects go off and the bubble starts closing before the jump, so neither stays behind at the
    // empty spot. This happens even without an avatar, in which case the tower index is not
    // checked.
    SetRuleBreakEffects(false);
    ToggleSpeechBubble(false, false);
    if (!birdAvatar) co_return;
    Engine::Transform* pod = Tower(towerIndex).GetPod(0)->transform();
    co_await RunJump(birdAvatar->JumpRoutine(AvatarParent(), pod, jumpToTowerDuration, jumpToTowerStartDelay,
                                             jumpToTowerScaleDelay, jumpToTowerEndScale, false));
}

Runtime::Task<void> PowerGrindEventView::MoveOffscreenAvatar() {
    SetRuleBreakEffects(false);
    ToggleSpeechBubble(false, false);
    if (!birdAvatar) co_return;
    co_await RunJump(birdAvatar->JumpRoutine(AvatarParent(), offscreenAvatarTransform.Get(), jumpToOffScreenDuration,
                                             jumpToOffScreenStartDelay, 0.0f, jumpToOffScreenEndScale, true));
}

Runtime::Task<void> PowerGrindEventView::MoveToScreenAvatar(bool ruleBreakIsActive) {
    if (birdAvatar) {
        // Replaces the scale left by an earlier tower or off-screen jump before the avatar comes
        // into view.
        birdAvatar->SetScale(jumpToScreenEndScale);
        // The jump runs on this view: when the view goes, the wait ends cancelled before the
        // lines below could reach it.
        co_await RunJump(birdAvatar->JumpRoutine(offscreenAvatarTransform.Get(), AvatarParent(), jumpToScreenDuration,
                                                 jumpToScreenStartDelay, 0.0f, jumpToScreenEndScale, false));
    }
    // Effects and bubble wait for the landing, the reverse of the two outgoing jumps. Without an
    // avatar they appear at once.
    SetRuleBreakEffects(ruleBreakIsActive);
    ToggleSpeechBubble(true, false);
}

void PowerGrindEventView::SetBirdAnimation(int32_t animationHash) {
    if (birdAvatar) birdAvatar->SetAnimationTrigger(animationHash);
}

void PowerGrindEventView::TintBirdAvatar() {
    if (birdAvatar) birdAvatar->SetColorTint(birdAvatarTintColor);
}

void PowerGrindEventView::ResetBirdAvatarTint() {
    // White is the neutral tint, so the avatar regains its own colours.
    if (birdAvatar) birdAvatar->SetColorTint(Engine::Color(1.0f, 1.0f, 1.0f, 1.0f));
}

// Total rewards

void PowerGrindEventView::SetTotalRewards(const std::vector<Rewards::RewardPtr>& rewards) {
    // Without a grid parent nothing is touched. With a parent but no item template, the old
    // rewards are still cleared and the grid stays empty.
    if (!rewardGridParent) return;
    Engine::Transform* grid = rewardGridParent.Get();
    // The loop ends because each pass detaches child 0: three children count down 3, 2, 1, 0.
    // Without the detaching it would rely on Destroy taking effect immediately.
    while (grid->ChildCount() > 0) {
        Engine::Transform* child = grid->GetChild(0);
        // Off the grid at once, so that this frame's layout no longer counts it.
        child->SetParent(nullptr, false);
        Engine::Object::Destroy(child->GameObject());
    }
    for (const Rewards::RewardPtr& reward : rewards) {
        if (!reward || !rewardTemplate) continue;
        // The cast also matches classes derived from the feather reward, so those get the suffix
        // too.
        const bool isFeather = dynamic_cast<const Rewards::Classes::FeatherReward*>(reward.get()) != nullptr;
        Engine::GameObject* containerObject = RewardArt().CreateContainerWithAmountLabel(
            reward, Rewards::Size::Small, totalRewardContainerType, false, TOTAL_REWARDS_RENDER_QUEUE, "",
            Rewards::RewardDisplayContext(std::nullopt, false, false, "", {}), "", std::nullopt,
            isFeather ? TOTAL_REWARDS_FEATHER_SUFFIX : "");
        auto* container =
            containerObject ? containerObject->GetComponent<Rewards::Screens::RewardContainer>() : nullptr;
        // The container is checked before the grid item is created, so a reward that cannot be
        // shown leaves no empty cell. An object lacking the component is destroyed rather than
        // left in the scene, and the remaining rewards are still added.
        if (container == nullptr) {
            Engine::Debug::LogError("The tower-climb screen could not show a total reward of type " +
                                    std::string(Runtime::EnumToString(reward->RewardType())));
            if (containerObject) Engine::Object::Destroy(containerObject);
            continue;
        }
        Engine::GameObject* item = Engine::Object::Instantiate(rewardTemplate.Get(), grid);
        container->SetTextMaxLines(1);
        // A template without the named child still works: the container is then attached to the
        // item itself.
        Engine::Transform* parent = item->Transform()->Find(REWARD_PARENT_NAME);
        // Passing false keeps the container's local values instead of its world placement. The
        // half scale is set afterwards and is relative to the new parent, so a container 200 units
        // wide takes up 100 there.
        containerObject->Transform()->SetParent(parent ? parent : item->Transform(), false);
        containerObject->Transform()->SetLocalScale(Engine::Vector3(0.5f, 0.5f, 0.5f));
        if (auto* itemView = item->GetComponent<PowerGrindTotalRewardItemView>()) itemView->Resize(*container);
    }
}

// Registers the screen's view and helper components under string names. All of them use the
// "PowerGrind." prefix whatever their C++ namespace, as the level pod and the animation signal
// show, so the strings must not be derived from the type names.
void RegisterPowerGrindEventViewSceneComponents() {
    Engine::ComponentRegistry::Register<PowerGrindEventView>("PowerGrind.PowerGrindEventView");
    // Known by name, so the UI configuration's entry for the screen is read back.
    (void)Tezra::UI::TypeRef::Of<PowerGrindEventView>();
    Engine::ComponentRegistry::Register<PowerGrindCollectButtonView>("PowerGrind.PowerGrindCollectButtonView");
    Engine::ComponentRegistry::Register<PowerGrindBirdStateLabelView>("PowerGrind.PowerGrindBirdStateLabelView");
    Engine::ComponentRegistry::Register<PowerGrindTotalRewardItemView>("PowerGrind.PowerGrindTotalRewardItemView");
    Engine::ComponentRegistry::Register<GUIAnimatedAnchors>("PowerGrind.GUIAnimatedAnchors");
    Engine::ComponentRegistry::Register<PowerGrindTowerView>("PowerGrind.PowerGrindTowerView");
    Engine::ComponentRegistry::Register<::Brask::Tezra::PowerGrind::UI::PowerGrindLevelPod>(
        "PowerGrind.PowerGrindLevelPod");
    Engine::ComponentRegistry::Register<::Brask::Tezra::PowerGrind::Animation::AnimationEventSignal>(
        "PowerGrind.AnimationEventSignal");
}

}  // namespace Brask::Tezra::Events::PowerGrind::UI
