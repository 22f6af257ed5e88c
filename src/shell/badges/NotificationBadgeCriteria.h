#pragma once
// When a badge kind gets the fixed "hidden" resolver instead of its feature's: when configuration
// disables the kind, or when one of its saga-progression criteria fails for the player's progress
// of the moment. The criteria per kind are fixed when the controller is built.
//
// Main thread only.

#include <map>
#include <memory>
#include <vector>

#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "bootstrap/commons/persistence/IPersistentDataProvider.h"
#include "player/config/FeatureConfigurationRecords.h"
#include "ui/core/NotificationBadgeType.h"

namespace Brask::Tezra::Player {
class PlayerProgress;
}

namespace Brask::Tezra::UI::NotificationBadge {

using NotificationBadgeConfigurationProvider =
    Commons::Configuration::IConfigurationDataProvider<Player::NotificationBadgeConfiguration>;
using PlayerProgressProvider = Commons::Persistence::IPersistentDataProvider<Player::PlayerProgress>;

class INotificationBadgeCriteriaController {
public:
    virtual ~INotificationBadgeCriteriaController() = default;
    // True for a kind without criteria; else whether every criterion of the kind holds.
    virtual bool AreCriteriaSatisfied(NotificationBadgeType type) = 0;
};

class NotificationBadgeCriteriaController final : public INotificationBadgeCriteriaController {
public:
    NotificationBadgeCriteriaController(std::vector<Player::NotificationBadgeSagaProgressionCriteria> criteria,
                                        std::shared_ptr<PlayerProgressProvider> playerProgressProvider);
    // Without saved progress the criteria are tested against a fresh progress record.
    bool AreCriteriaSatisfied(NotificationBadgeType type) override;

private:
    std::map<NotificationBadgeType, std::vector<Player::NotificationBadgeSagaProgressionCriteria>>
        m_criteriaPerNotificationType;
    std::shared_ptr<PlayerProgressProvider> m_playerProgressProvider;
};

struct NotificationBadgeCriteriaControllerFactory {
    // Over the master configuration's criteria and the player's saved progress, both from the
    // service locator; InvalidOperationException when the game data or the player data is missing.
    static std::shared_ptr<INotificationBadgeCriteriaController> Create();
};

class IStaticStateResolverUsageEvaluator {
public:
    virtual ~IStaticStateResolverUsageEvaluator() = default;
    virtual bool ShouldUseStaticStateResolver(NotificationBadgeType type) = 0;
    virtual bool GetStaticState(NotificationBadgeType type) = 0;
};

class StaticStateResolverUsageEvaluator final : public IStaticStateResolverUsageEvaluator {
public:
    StaticStateResolverUsageEvaluator(std::shared_ptr<NotificationBadgeConfigurationProvider> configurationDataProvider,
                                      std::shared_ptr<INotificationBadgeCriteriaController> criteriaController);
    // A disabled kind, or one whose criteria fail.
    bool ShouldUseStaticStateResolver(NotificationBadgeType type) override;
    // Always false: the badge stays hidden.
    bool GetStaticState(NotificationBadgeType type) override;

private:
    std::shared_ptr<NotificationBadgeConfigurationProvider> m_configurationDataProvider;
    std::shared_ptr<INotificationBadgeCriteriaController> m_criteriaController;
};

}  // namespace Brask::Tezra::UI::NotificationBadge
