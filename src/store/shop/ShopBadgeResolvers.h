#pragma once
// The gem shop's badges. The Bonus tab shows one while the loyalty program has a reward to claim
// and at most one full-screen popup is open (the gem shop itself); the gem shop button shows one
// while no full-screen popup is open, the game is online and its inner resolver (any of the
// Bonus tab's) says so. The factories take what they need from the service locator; a missing
// service answers no badge.
//
// Main thread only.

#include <functional>
#include <memory>

#include "runtime/tasks/Task.h"
#include "ui/core/NotificationBadges.h"

namespace Brask::Tezra::Shop::NotificationBadge {

class BonusShopTabBadgeResolver final : public UI::INotificationBadgeResolver {
public:
    // Empty functions answer no popups and no reward.
    BonusShopTabBadgeResolver(std::function<int32_t()> openPopups, std::function<bool()> anyRewardAvailable)
        : m_openPopups(std::move(openPopups)), m_anyRewardAvailable(std::move(anyRewardAvailable)) {}
    Runtime::Task<bool> GetNotificationState() override;

private:
    std::function<int32_t()> m_openPopups;
    std::function<bool()> m_anyRewardAvailable;
};

class GemShopButtonBadgeResolver final : public UI::INotificationBadgeResolver {
public:
    // A null inner resolver answers no badge; an empty offline check counts as online.
    GemShopButtonBadgeResolver(std::function<int32_t()> openPopups,
                               std::shared_ptr<UI::INotificationBadgeResolver> inner,
                               std::function<bool()> isOfflineMode)
        : m_openPopups(std::move(openPopups)), m_inner(std::move(inner)), m_isOfflineMode(std::move(isOfflineMode)) {}
    Runtime::Task<bool> GetNotificationState() override;

private:
    std::function<int32_t()> m_openPopups;
    std::shared_ptr<UI::INotificationBadgeResolver> m_inner;
    std::function<bool()> m_isOfflineMode;
};

class BonusTabBadgeResolverFactory final : public UI::IBadgeResolverFactory {
public:
    std::shared_ptr<UI::INotificationBadgeResolver> Create(UI::IBadgeResolverFactoryProvider& provider) override;
};

class GemShopBadgeResolverFactory final : public UI::IBadgeResolverFactory {
public:
    // The inner resolver: any of the Bonus tab's resolver from the provider.
    std::shared_ptr<UI::INotificationBadgeResolver> Create(UI::IBadgeResolverFactoryProvider& provider) override;
};

}  // namespace Brask::Tezra::Shop::NotificationBadge
