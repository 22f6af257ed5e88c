/*
 * Decides whether a badge kind is held to its static state. The controller's factory joins the
 * configured saga criteria with a provider of the player's saved progress, and the usage evaluator
 * asks its list of disabled kinds first and that controller second. The criteria are grouped by
 * kind once, in the controller's constructor, while the disabled list and the progress are fetched
 * anew when a question needs them.
 */
#include "shell/badges/NotificationBadgeCriteria.h"

#include <algorithm>
#include <utility>

#include "commons/system/ServiceLocator.h"
#include "player/controller/ConfigurationDataProvider.h"
#include "player/controller/IGameDataProvider.h"
#include "player/controller/PersistentDataProviderUsingPlayerData.h"
#include "player/document/PlayerProgress.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::UI::NotificationBadge {

NotificationBadgeCriteriaController::NotificationBadgeCriteriaController(
    std::vector<Player::NotificationBadgeSagaProgressionCriteria> criteria,
    std::shared_ptr<PlayerProgressProvider> playerProgressProvider)
    : m_playerProgressProvider(std::move(playerProgressProvider)) {
    // std::move is only a cast here; the record is moved inside push_back, by which time the
    // subscript has already read its kind.
    for (Player::NotificationBadgeSagaProgressionCriteria& criterion : criteria) {
        m_criteriaPerNotificationType[criterion.NotificationBadgeType].push_back(std::move(criterion));
    }
}

bool NotificationBadgeCriteriaController::AreCriteriaSatisfied(NotificationBadgeType type) {
    auto found = m_criteriaPerNotificationType.find(type);
    // A group is created only together with its first criterion, so a kind that is found has at
    // least one to test.
    if (found == m_criteriaPerNotificationType.end()) return true;
    std::shared_ptr<Player::PlayerProgress> saved =
        m_playerProgressProvider ? m_playerProgressProvider->Value() : nullptr;
    // A null provider and a null value both end in a default record. The local copy also means
    // that the criteria of one question are tested against the same progress.
    const Player::PlayerProgress progress = saved ? *saved : Player::PlayerProgress();
    return std::all_of(found->second.begin(), found->second.end(),
                       [&](const auto& criterion) { return criterion.IsSatisfied(progress); });
}

std::shared_ptr<INotificationBadgeCriteriaController> NotificationBadgeCriteriaControllerFactory::Create() {
    auto gameData = ::ServiceLocator<Player::IGameMasterDataProvider>::Service();
    if (!gameData) throw Runtime::InvalidOperationException("The badge criteria need the game data");
    auto playerData = ::ServiceLocator<Player::IPlayerDataProvider>::Service();
    if (!playerData) throw Runtime::InvalidOperationException("The badge criteria need the player data");
    // This provider ends with the call. The controller takes the criteria by value, so later
    // configuration changes do not reach a controller already built, whereas progress is passed as
    // a provider and stays current.
    Player::ConfigurationDataProvider<Player::NotificationBadgeConfiguration> configuration(gameData);
    return std::make_shared<NotificationBadgeCriteriaController>(
        configuration.GetConfiguration().SagaProgressionCriteria,
        std::make_shared<Player::PersistentDataProviderUsingPlayerData<Player::PlayerProgress>>(playerData));
}

StaticStateResolverUsageEvaluator::StaticStateResolverUsageEvaluator(
    std::shared_ptr<NotificationBadgeConfigurationProvider> configurationDataProvider,
    std::shared_ptr<INotificationBadgeCriteriaController> criteriaController)
    : m_configurationDataProvider(std::move(configurationDataProvider)),
      m_criteriaController(std::move(criteriaController)) {
    if (!m_configurationDataProvider) throw Runtime::ArgumentNullException("configurationDataProvider");
    if (!m_criteriaController) throw Runtime::ArgumentNullException("criteriaController");
}

bool StaticStateResolverUsageEvaluator::ShouldUseStaticStateResolver(NotificationBadgeType type) {
    // The list is held in a local so that find and both end() calls refer to the same vector.
    const std::vector<NotificationBadgeType> disabled =
        m_configurationDataProvider->GetConfiguration().DisabledNotifications;
    // A disabled kind is settled here without reading progress. A kind that is neither listed nor
    // has criteria gets true from the controller, so the answer is false and its feature's
    // resolver is used.
    if (std::find(disabled.begin(), disabled.end(), type) != disabled.end()) return true;
    return !m_criteriaController->AreCriteriaSatisfied(type);
}

bool StaticStateResolverUsageEvaluator::GetStaticState(NotificationBadgeType) { return false; }

}  // namespace Brask::Tezra::UI::NotificationBadge
