#pragma once
// The season pass's notification badges. A badge widget shows its badge object while any of its
// resolvers says so (asked in order, stopping at the first yes; an empty list never shows it).
// RewardNotificationBadgeStateResolver lights for claimable tier rewards, and
// FTUENotificationBadgeStateResolver until the season pass was first opened ("hasOpenedSeasonPass"
// of the Director).
//
// Main thread only.

#include <memory>
#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/scene/Ref.h"
#include "season_pass/badges/BadgeStateResolver.h"

namespace Brask::Tezra::GameStates {
class Director;
}
namespace Brask::Tezra::SeasonPass::Tiers {
class SeasonPassClaimableRewardsProvider;
}

namespace Brask::Tezra::SeasonPass::Badges {

class NotificationBadgeWidget : public KXBehaviour {
public:
    void Initialize(BadgeResolvers notificationBadges);
    void RefreshBadge();

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_badge", s.m_badge);
    }

    Engine::Ref<Engine::GameObject> m_badge;

private:
    BadgeResolvers m_notificationBadges;
};

class RewardNotificationBadgeStateResolver final : public INotificationBadgeStateResolver {
public:
    explicit RewardNotificationBadgeStateResolver(
        std::shared_ptr<Tiers::SeasonPassClaimableRewardsProvider> claimableRewardsProvider);
    bool Resolve() override;

private:
    std::shared_ptr<Tiers::SeasonPassClaimableRewardsProvider> m_claimableRewardsProvider;
};

class FTUENotificationBadgeStateResolver final : public INotificationBadgeStateResolver {
public:
    static constexpr const char* FTUE_KEY = "hasOpenedSeasonPass";
    explicit FTUENotificationBadgeStateResolver(std::shared_ptr<GameStates::Director> director);
    bool Resolve() override;

private:
    std::shared_ptr<GameStates::Director> m_director;
};

}  // namespace Brask::Tezra::SeasonPass::Badges
