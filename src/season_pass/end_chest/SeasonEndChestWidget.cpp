/*
 * Shows the season end chest in its free or premium form and plays its locked, idle and unlock
 * animations. Initialize wires the click and the badges, then picks the track; that choice selects
 * the animator list and clips the later calls use. Unassigned scene references are skipped, so a
 * partly filled widget still works.
 */
#include "season_pass/end_chest/SeasonEndChestWidget.h"

#include <utility>

#include "bootstrap/ports/gamestates/EventManager.h"
#include "commons/system/ServiceLocator.h"
#include "engine/routines/YieldInstruction.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "season_pass/services/SeasonPassChestAudio.h"

namespace Brask::Tezra::SeasonPass::EndChest {

namespace {

void SeasonEndChestWidgetSetActive(const Engine::Ref<Engine::GameObject>& object, bool active) {
    if (Engine::GameObject* target = object.Get()) target->SetActive(active);
}

}  // namespace

void SeasonEndChestWidget::Awake() { m_eventManager = ::ServiceLocator<GameStates::IEventManager>::Service(); }

void SeasonEndChestWidget::Initialize(bool hasUnlocked, bool isPremium, std::function<void()> chestClicked,
                                      Badges::BadgeResolvers resolvers) {
    // Drops the earlier subscription first; otherwise a second Initialize would leave the old
    // callback firing beside the new one.
    m_chestClicked.Disconnect();
    if (Engine::UI::Button* button = chestButton.Get()) {
        m_chestClicked = button->OnClick().Subscribe([clicked = std::move(chestClicked)] {
            if (clicked) clicked();
        });
    }
    for (const auto& badge : notificationBadges) {
        if (Badges::NotificationBadgeWidget* widget = badge.Get()) widget->Initialize(resolvers);
    }
    m_isPremium = isPremium;
    // Has to precede PlayChestAnimation, which dereferences the animator list chosen here without
    // a null check.
    SetChestVisibility();
    PlayChestAnimation(hasUnlocked);
}

// Switches the track without playing anything; the animation state is left to the caller.
void SeasonEndChestWidget::SetChest(bool isPremium) {
    m_isPremium = isPremium;
    SetChestVisibility();
}

void SeasonEndChestWidget::SetChestVisibility() {
    // Points at the member list instead of copying it.
    m_animators = m_isPremium ? &premiumChestAnimator : &freeChestAnimator;
    SeasonEndChestWidgetSetActive(freeChest, !m_isPremium);
    SeasonEndChestWidgetSetActive(premiumChest, m_isPremium);
}

void SeasonEndChestWidget::PlayChestAnimation(bool hasUnlocked) {
    for (const auto& animator : *m_animators) {
        if (Engine::Animator* target = animator.Get()) target->Play(hasUnlocked ? IDLE_ANIMATION : DISABLED_ANIMATION);
    }
    // A locked chest leaves the tab animator untouched.
    if (!hasUnlocked) return;
    if (Engine::Animator* tab = tabAnimator.Get())
        tab->Play(m_isPremium ? PREMIUM_UNLOCKED_ANIMATION : FREE_UNLOCKED_ANIMATION);
}

// The wait comes from the configured length, not from the animator, so it lasts as long even when
// no tab animator is assigned. Keep each length in step with its clip.
Engine::Routine SeasonEndChestWidget::PlayUnlockAnimation() {
    const std::string& clip = m_isPremium ? premiumCheckUnlockClip : freeCheckUnlockClip;
    const float length = m_isPremium ? premiumCheckUnlockClipLength : freeCheckUnlockClipLength;
    if (Engine::Animator* tab = tabAnimator.Get()) tab->Play(clip);
    if (m_eventManager) m_eventManager->Send(Services::SeasonTreasureChestUnlockAudioEventArgs(true));
    co_yield Engine::WaitForSeconds(length);
}

// The two texts are switched as opposites, so one call always leaves a consistent pair.
void SeasonEndChestWidget::SetDescription(bool hasReachedMaxTier) {
    SeasonEndChestWidgetSetActive(reachedMaxTierDescription, hasReachedMaxTier);
    SeasonEndChestWidgetSetActive(notReachedMaxTierDescription, !hasReachedMaxTier);
}

// Relies on the resolvers handed to the badges in Initialize.
void SeasonEndChestWidget::RefreshBadge() {
    for (const auto& badge : notificationBadges) {
        if (Badges::NotificationBadgeWidget* widget = badge.Get()) widget->RefreshBadge();
    }
}

void SeasonEndChestWidget::SetAsLastSibling() {
    if (Engine::Transform* transform = chestTransform.Get()) transform->SetAsLastSibling();
}

}  // namespace Brask::Tezra::SeasonPass::EndChest
