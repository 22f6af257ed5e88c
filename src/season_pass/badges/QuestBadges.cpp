/*
 * Builds one badge resolver per quest of the current season and hands out subsets of them by quest
 * kind, beside the helpers that arrange the quest tab. Initialize publishes the resolvers as one
 * immutable shared list; Get and GetQuestsByKind need that list and throw without it. A selection
 * holds its list and a filter until ToList or ToResolvers walks them. Each resolver asks the quest
 * state controller anew whenever it is resolved.
 */
#include "season_pass/badges/QuestBadges.h"

#include <utility>

#include "engine/scene/GameObject.h"
#include "runtime/Exception.h"
#include "season_pass/quests/QuestState.h"
#include "season_pass/services/SeasonPassConfigurationProvider.h"

namespace Brask::Tezra::SeasonPass::Badges {

QuestNotificationBadgeStateResolver::QuestNotificationBadgeStateResolver(
    std::shared_ptr<Quests::QuestStateController> questStateController)
    : m_questStateController(std::move(questStateController)) {}

bool QuestNotificationBadgeStateResolver::Resolve() {
    bool active = false;
    for (const Blueprints::SeasonPassQuestBlueprint* quest : m_questStateController->GetActiveNonExpiredQuests()) {
        if (quest->Id() == QuestId) {
            active = true;
            break;
        }
    }
    // The state is asked only for a quest found in the active list, so a claimable quest that has
    // expired does not light the badge.
    return active && m_questStateController->GetState(QuestId) == Quests::QuestState::Claimable;
}

QuestBadgeList QuestBadgeSelection::ToList() const {
    QuestBadgeList selected;
    // Badges keep their list order. Only membership is decided here; whether a badge is lit is
    // left to its own Resolve.
    for (const QuestBadgePtr& badge : *m_badges) {
        if (m_filter(badge)) selected.push_back(badge);
    }
    return selected;
}

// A vector of derived pointers does not convert to a vector of base pointers, so the entries are
// copied one by one. The result is a fixed list that points to the same resolver objects.
BadgeResolvers QuestBadgeSelection::ToResolvers() const {
    BadgeResolvers resolvers;
    for (const QuestBadgePtr& badge : ToList()) resolvers.push_back(badge);
    return resolvers;
}

QuestNotificationBadgeProvider::QuestNotificationBadgeProvider(
    std::shared_ptr<Quests::QuestStateController> questStateController,
    std::shared_ptr<Blueprints::SeasonalBlueprintProvider> seasonalBlueprintProvider)
    : m_questStateController(std::move(questStateController)),
      m_seasonalBlueprintProvider(std::move(seasonalBlueprintProvider)) {}

// Swaps in a whole new list instead of editing the old one, so selections made earlier keep
// walking the list they hold.
void QuestNotificationBadgeProvider::Initialize() { m_badges = std::make_shared<const QuestBadgeList>(CreateAll()); }

QuestBadgeList QuestNotificationBadgeProvider::CreateAll() const {
    QuestBadgeList badges;
    for (const auto& quest : m_seasonalBlueprintProvider->GetCurrent()->Quests) {
        auto badge = std::make_shared<QuestNotificationBadgeStateResolver>(m_questStateController);
        // The id must be set before the badge is used, since both Resolve and the lookups here
        // compare against it.
        badge->Initialize(quest.Id());
        badges.push_back(std::move(badge));
    }
    return badges;
}

QuestBadgePtr QuestNotificationBadgeProvider::Get(const Runtime::Guid& questId) const {
    if (!m_badges) throw Runtime::InvalidOperationException("The quest badges are not initialized");
    for (const QuestBadgePtr& badge : *m_badges) {
        if (badge->QuestId == questId) return badge;
    }
    throw Runtime::InvalidOperationException("Sequence contains no matching element");
}

QuestBadgeSelection QuestNotificationBadgeProvider::GetQuestsByKind(Blueprints::SeasonPassQuestKind kind) const {
    if (!m_badges) throw Runtime::InvalidOperationException("The quest badges are not initialized");
    const Blueprints::SeasonPtr season = m_seasonalBlueprintProvider->GetCurrent();
    // The filter runs later, inside ToList, so it captures season and kind by value. A badge
    // passes when a quest of that season has both its id and the kind.
    return QuestBadgeSelection(m_badges, [season, kind](const QuestBadgePtr& badge) {
        for (const auto& quest : season->Quests) {
            if (quest.Kind == kind && quest.Id() == badge->QuestId) return true;
        }
        return false;
    });
}

DailyQuestLayoutHandler::DailyQuestLayoutHandler(
    std::shared_ptr<Configuration::ISeasonPassConfigurationProvider> configurationProvider)
    : m_configurationProvider(std::move(configurationProvider)) {}

bool DailyQuestLayoutHandler::IsOldQuestUIEnabled() { return m_configurationProvider->Get().EnableOldQuestUI; }

std::vector<Blueprints::SeasonPassQuestBlueprint> DailyQuestLayoutHandler::FilterQuestsByKind(
    const std::vector<Blueprints::SeasonPassQuestBlueprint>& quests, Blueprints::SeasonPassQuestKind kind) {
    // For a list of two Epic quests and one Daily quest, asking for Epic gives the two with the
    // old layout and all three otherwise.
    if (!IsOldQuestUIEnabled()) return quests;
    std::vector<Blueprints::SeasonPassQuestBlueprint> filtered;
    for (const auto& quest : quests) {
        if (quest.Kind == kind) filtered.push_back(quest);
    }
    return filtered;
}

std::vector<Blueprints::SeasonPassQuestBlueprint> DailyQuestLayoutHandler::FilterEpicQuest(
    const std::vector<Blueprints::SeasonPassQuestBlueprint>& quests) {
    return FilterQuestsByKind(quests, Blueprints::SeasonPassQuestKind::Epic);
}

std::vector<Blueprints::SeasonPassQuestBlueprint> DailyQuestLayoutHandler::FilterDailyQuest(
    const std::vector<Blueprints::SeasonPassQuestBlueprint>& quests) {
    return FilterQuestsByKind(quests, Blueprints::SeasonPassQuestKind::Daily);
}

void SceneObjectsDisabler::Initialize() {
    for (const auto& object : objectsToDisable) {
        // References that no longer lead to an object are passed over, so the rest of the list is
        // still switched off.
        if (Engine::GameObject* target = object.Get()) target->SetActive(false);
    }
}

}  // namespace Brask::Tezra::SeasonPass::Badges
