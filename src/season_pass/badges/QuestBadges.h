#pragma once
// The quest badges and the daily-quest layout switch the season-pass screens share.
//
// QuestNotificationBadgeProvider keeps one resolver per quest of the current season, in the
// blueprint's order, made at each Initialize; a resolver lights while its quest is active, not
// expired and claimable. GetQuestsByKind reads the season and the list once, at the call, and is
// evaluated anew each time it is walked, so a later Initialize does not change an earlier result.
//
// DailyQuestLayoutHandler reads the configuration's EnableOldQuestUI at every call: with the old
// layout, quest lists are filtered by kind; otherwise they pass unchanged.
//
// Main thread only.

#include <functional>
#include <memory>
#include <tuple>
#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/scene/Ref.h"
#include "runtime/Guid.h"
#include "season_pass/badges/BadgeStateResolver.h"
#include "season_pass/core/SeasonalBlueprints.h"

namespace Brask::Tezra::SeasonPass::Quests {
class QuestStateController;
}
namespace Brask::Tezra::SeasonPass::Configuration {
class ISeasonPassConfigurationProvider;
}

namespace Brask::Tezra::SeasonPass::Badges {

class QuestNotificationBadgeStateResolver final : public INotificationBadgeStateResolver {
public:
    explicit QuestNotificationBadgeStateResolver(std::shared_ptr<Quests::QuestStateController> questStateController);
    void Initialize(const Runtime::Guid& questId) { QuestId = questId; }
    bool Resolve() override;

    Runtime::Guid QuestId;

private:
    std::shared_ptr<Quests::QuestStateController> m_questStateController;
};

using QuestBadgePtr = std::shared_ptr<QuestNotificationBadgeStateResolver>;
using QuestBadgeList = std::vector<QuestBadgePtr>;

// A lazily filtered view of a resolver list; each walk filters anew.
class QuestBadgeSelection {
public:
    QuestBadgeSelection(std::shared_ptr<const QuestBadgeList> badges, std::function<bool(const QuestBadgePtr&)> filter)
        : m_badges(std::move(badges)), m_filter(std::move(filter)) {}
    // The selected resolvers now.
    QuestBadgeList ToList() const;
    // As badge resolvers, for a badge widget.
    BadgeResolvers ToResolvers() const;

private:
    std::shared_ptr<const QuestBadgeList> m_badges;
    std::function<bool(const QuestBadgePtr&)> m_filter;
};

class QuestNotificationBadgeProvider {
public:
    using Dependencies = std::tuple<std::shared_ptr<Quests::QuestStateController>,
                                    std::shared_ptr<Blueprints::SeasonalBlueprintProvider>>;
    QuestNotificationBadgeProvider(std::shared_ptr<Quests::QuestStateController> questStateController,
                                   std::shared_ptr<Blueprints::SeasonalBlueprintProvider> seasonalBlueprintProvider);
    virtual ~QuestNotificationBadgeProvider() = default;

    virtual void Initialize();
    QuestBadgeList CreateAll() const;
    // Null before the first Initialize.
    std::shared_ptr<const QuestBadgeList> GetAll() const { return m_badges; }
    // InvalidOperationException when no resolver has the id or before the first Initialize.
    QuestBadgePtr Get(const Runtime::Guid& questId) const;
    // InvalidOperationException before the first Initialize.
    virtual QuestBadgeSelection GetQuestsByKind(Blueprints::SeasonPassQuestKind kind) const;

private:
    std::shared_ptr<Quests::QuestStateController> m_questStateController;
    std::shared_ptr<Blueprints::SeasonalBlueprintProvider> m_seasonalBlueprintProvider;
    std::shared_ptr<const QuestBadgeList> m_badges;
};

class DailyQuestLayoutHandler {
public:
    using Dependencies = std::tuple<std::shared_ptr<Configuration::ISeasonPassConfigurationProvider>>;
    explicit DailyQuestLayoutHandler(
        std::shared_ptr<Configuration::ISeasonPassConfigurationProvider> configurationProvider);
    virtual ~DailyQuestLayoutHandler() = default;

    virtual bool IsOldQuestUIEnabled();
    std::vector<Blueprints::SeasonPassQuestBlueprint> FilterQuestsByKind(
        const std::vector<Blueprints::SeasonPassQuestBlueprint>& quests, Blueprints::SeasonPassQuestKind kind);
    std::vector<Blueprints::SeasonPassQuestBlueprint> FilterEpicQuest(
        const std::vector<Blueprints::SeasonPassQuestBlueprint>& quests);
    std::vector<Blueprints::SeasonPassQuestBlueprint> FilterDailyQuest(
        const std::vector<Blueprints::SeasonPassQuestBlueprint>& quests);

private:
    std::shared_ptr<Configuration::ISeasonPassConfigurationProvider> m_configurationProvider;
};

// Switches off the daily-quest part of the quest tab for the old layout.
class SceneObjectsDisabler : public KXBehaviour {
public:
    void Initialize();

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("objectsToDisable", s.objectsToDisable);
    }

    std::vector<Engine::Ref<Engine::GameObject>> objectsToDisable;
};

}  // namespace Brask::Tezra::SeasonPass::Badges
