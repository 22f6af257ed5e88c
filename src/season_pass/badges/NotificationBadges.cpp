/*
 * Drives the on/off state of badge objects from a list of yes/no resolvers. Initialize stores the
 * resolvers and refreshes at once. Nothing here watches the resolvers' sources, so a later change
 * shows only after another RefreshBadge call.
 */
#include "season_pass/badges/NotificationBadges.h"

#include <utility>

#include "engine/scene/GameObject.h"
#include "game/orchestration/directors/Director.h"
#include "season_pass/core/SeasonTiers.h"

namespace Brask::Tezra::SeasonPass::Badges {

void NotificationBadgeWidget::Initialize(BadgeResolvers notificationBadges) {
    m_notificationBadges = std::move(notificationBadges);
    RefreshBadge();
}

void NotificationBadgeWidget::RefreshBadge() {
    bool show = false;
    for (const auto& resolver : m_notificationBadges) {
        // A null entry in the list counts as a no.
        if (resolver && resolver->Resolve()) {
            show = true;
            break;
        }
    }
    // An unset or gone badge object is skipped, though the resolvers were still asked.
    if (Engine::GameObject* badge = m_badge.Get()) badge->SetActive(show);
}

RewardNotificationBadgeStateResolver::RewardNotificationBadgeStateResolver(
    std::shared_ptr<Tiers::SeasonPassClaimableRewardsProvider> claimableRewardsProvider)
    : m_claimableRewardsProvider(std::move(claimableRewardsProvider)) {}

bool RewardNotificationBadgeStateResolver::Resolve() { return !m_claimableRewardsProvider->Get().empty(); }

FTUENotificationBadgeStateResolver::FTUENotificationBadgeStateResolver(std::shared_ptr<GameStates::Director> director)
    : m_director(std::move(director)) {}

// Lit while the Director's value for FTUE_KEY is false, so setting it turns this badge off.
bool FTUENotificationBadgeStateResolver::Resolve() { return !m_director->GetValue(FTUE_KEY); }

}  // namespace Brask::Tezra::SeasonPass::Badges
