/*
 * Builds the list of quest elements from the season blueprint, the cached player records and the
 * quest states, hands it to the view, and runs the claims and feature openings its rows start.
 * Initialize must come first: it subscribes to the view and fills the list, and until then Refresh
 * and the update after a claim do nothing. A claim locks the tab, waits for the confirmed ids,
 * marks those elements claimed in place and refreshes without a rebuild. A feature opening is
 * polled frame by frame and ends in a rebuild. The presenter must be owned by a shared_ptr, since
 * callbacks hold it weakly and running flows hold it strongly.
 */
#include "season_pass/screens/QuestTab.h"

#include <algorithm>
#include <exception>
#include <tuple>
#include <utility>

#include "bootstrap/commons/logging/IDebugLogger.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Cancellation.h"
#include "season_pass/badges/QuestBadges.h"
#include "season_pass/core/PlayerSeasonPassCache.h"
#include "season_pass/core/SeasonTiers.h"
#include "season_pass/quests/QuestDescriptions.h"
#include "ui/ports/shell/StartScreenActions.h"

namespace Brask::Tezra::SeasonPass::Screens {

namespace {

using Blueprints::SeasonPassQuestKind;
using Quests::QuestState;

constexpr const char* COMPLETE_ALL_DAILY_QUESTS = "CompleteAllDailyQuests";

// Daily before epic; claimable first, expired or claimed last; the finish-all quest first among equals.
std::tuple<int32_t, int32_t, int32_t> OrderOf(const QuestElement& element) {
    // Rank 1 takes in every state not named below, Undefined included.
    int32_t stateRank = 1;
    if (element.State == QuestState::Claimable) stateRank = 0;
    if (element.State == QuestState::Expired || element.State == QuestState::Claimed) stateRank = 2;
    // Tuples compare left to right, and the kind counts by its enum value, so daily-first rests on
    // the enum's order. The finish-all quest leads only among quests of the same kind and rank:
    // within one kind, a claimable ordinary quest {kind, 0, 1} still sorts before a finish-all
    // quest that is not yet claimable {kind, 1, 0}.
    return {static_cast<int32_t>(element.Kind), stateRank, element.GameActionId == COMPLETE_ALL_DAILY_QUESTS ? 0 : 1};
}

// The result points into the list, so the caller must keep the list alive while using it. Null
// means no list or no record for the quest; empty entries are skipped and the first match wins.
const Blueprints::QuestRecord* QuestTabFindRecord(const Players::QuestListPtr& records, const Runtime::Guid& questId) {
    if (!records) return nullptr;
    for (const auto& record : *records) {
        if (record && record->QuestId == questId) return record.get();
    }
    return nullptr;
}

}  // namespace

// Holds the tab locked for a claim or a feature opening and gives it back however the flow ends.
class QuestTabPresenter::Lock {
public:
    // The view holds plain on/off flags and nothing is counted, so the first of two overlapping
    // locks to end unlocks the tab for both. Only claims mark the claim flow active.
    Lock(IQuestTabView& view, bool claimFlow) : m_view(view) {
        m_view.SetInteraction(false);
        m_view.SetEventSystemInput(false);
        if (claimFlow) m_view.SetIsClaimFlowActive(true);
    }
    ~Lock() {
        m_view.SetIsClaimFlowActive(false);
        m_view.SetInteraction(true);
        m_view.SetEventSystemInput(true);
    }
    // A copy would unlock the tab a second time when it is destroyed.
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;

private:
    // A plain reference: the flow that creates the lock must keep the presenter, and through it
    // the view, alive for longer.
    IQuestTabView& m_view;
};

QuestTabPresenter::QuestTabPresenter(std::shared_ptr<IQuestTabView> view, Blueprints::SeasonPtr season,
                                     Services services)
    : m_view(std::move(view)), m_seasonPassBlueprint(std::move(season)), m_services(std::move(services)) {
    // The checks read the members because the parameters have already been moved from. The other
    // methods rely on them and use these services without testing for null.
    if (!m_view) throw Runtime::ArgumentNullException("view");
    if (!m_seasonPassBlueprint) throw Runtime::ArgumentNullException("seasonPassBlueprint");
    if (!m_services.FeatureNavigator) throw Runtime::ArgumentNullException("featureNavigator");
    if (!m_services.CacheController) throw Runtime::ArgumentNullException("playerSeasonPassCacheController");
    if (!m_services.PlayerResources) throw Runtime::ArgumentNullException("playerResourcesRepository");
    if (!m_services.QuestDescriptionLocalizer) throw Runtime::ArgumentNullException("questDescriptionLocalizer");
    if (!m_services.ServerTime) throw Runtime::ArgumentNullException("serverTime");
    if (!m_services.AdvisoryBirdPresenter) throw Runtime::ArgumentNullException("advisoryBirdPresenter");
    if (!m_services.TierController) throw Runtime::ArgumentNullException("tierController");
    if (!m_services.QuestStateController) throw Runtime::ArgumentNullException("questStateController");
    if (!m_services.NotificationBadgeProvider) throw Runtime::ArgumentNullException("notificationBadgeProvider");
    if (!m_services.ElementFactory) throw Runtime::ArgumentNullException("questElementFactory");
    if (!m_services.Claims) throw Runtime::ArgumentNullException("claimHandler");
    if (!m_services.RewardNotificationBadgeStateResolver)
        throw Runtime::ArgumentNullException("rewardNotificationBadgeStateResolver");
    if (!m_services.DailyQuestLayoutHandler) throw Runtime::ArgumentNullException("dailyQuestLayoutHandler");
    if (!m_services.Logger) throw Runtime::ArgumentNullException("logger");
}

void QuestTabPresenter::InitNotificationBadges() {
    Badges::QuestNotificationBadgeProvider& badges = *m_services.NotificationBadgeProvider;
    // Comes before the badge queries below, which read from the provider.
    badges.Initialize();
    m_view->SetRewardsTabNotification({m_services.RewardNotificationBadgeStateResolver});
    // With the old layout the quest tab's badge follows the epic quests alone and the daily badge
    // gets an empty list, in line with the daily UI being hidden. Otherwise the tab's badge covers
    // every quest the provider holds.
    bool oldLayout = m_services.DailyQuestLayoutHandler->IsOldQuestUIEnabled();
    if (oldLayout) {
        m_view->SetQuestTabNotification(badges.GetQuestsByKind(SeasonPassQuestKind::Epic).ToResolvers());
    } else {
        Badges::BadgeResolvers all;
        if (auto list = badges.GetAll())
            for (const auto& badge : *list) all.push_back(badge);
        m_view->SetQuestTabNotification(std::move(all));
    }
    m_view->SetEpicQuestNotification(badges.GetQuestsByKind(SeasonPassQuestKind::Epic).ToResolvers());
    m_view->SetDailyQuestNotification(oldLayout ? Badges::BadgeResolvers{}
                                                : badges.GetQuestsByKind(SeasonPassQuestKind::Daily).ToResolvers());
}

void QuestTabPresenter::Initialize() {
    // The presenter owns the view, so a callback holding the presenter strongly could keep both
    // alive for good. Called before a shared_ptr owns the presenter, this would give an empty
    // pointer and callbacks that do nothing.
    std::weak_ptr<QuestTabPresenter> weak = weak_from_this();
    m_dailyQuestsExpired = m_view->DailyQuestsExpired().Subscribe([weak] {
        if (auto presenter = weak.lock()) presenter->OnDailyQuestsExpired();
    });
    m_viewDestroyed = m_view->ViewDestroyed().Subscribe([weak] {
        if (auto presenter = weak.lock()) presenter->OnViewDestroyed();
    });

    bool hasSeasonEnded = m_services.TierController->HasSeasonPassEnded();
    // Must be filled before the view is initialized below, which dereferences it. The view takes
    // its own copy, so later changes reach it only through Refresh.
    m_questElements = CreateQuestElements(hasSeasonEnded);
    ClaimAllCallback claimAll = [weak](Runtime::CancellationToken token) -> Runtime::Task<void> {
        auto presenter = weak.lock();
        // The caller still gets a valid, finished task when the presenter is gone.
        return presenter ? presenter->OnClaimAllQuestsClicked(token) : Runtime::CompletedTask();
    };
    m_view->Initialize(m_services.TimeLabelPresenterFactory,
                       m_services.QuestDescriptionLocalizer->LocalizationAdapter(), m_services.Locale, *m_questElements,
                       hasSeasonEnded, std::move(claimAll));
    bool oldLayout = m_services.DailyQuestLayoutHandler->IsOldQuestUIEnabled();
    m_view->DisplayQuests(oldLayout ? SeasonPassQuestKind::Epic : SeasonPassQuestKind::Daily, true);
    if (oldLayout) m_view->HideDailyQuestUI();
}

std::vector<QuestElement> QuestTabPresenter::CreateQuestElements(bool hasSeasonEnded) {
    Players::QuestListPtr records;
    // The result is not checked: if the records stay null, no record is found for any quest, and
    // after the season's end the list is empty.
    m_services.CacheController->TryGetQuests(records);

    std::vector<Blueprints::SeasonPassQuestBlueprint> quests;
    if (hasSeasonEnded) {
        // After the season's end only epic quests with a player record in the Claimable state
        // remain, so the player can still collect them but sees no unfinished ones.
        for (const auto* quest : Blueprints::SeasonPassBlueprintExtensions::GetActiveQuests(
                 *m_seasonPassBlueprint, m_services.ServerTime->Now())) {
            if (quest->Kind != SeasonPassQuestKind::Epic) continue;
            const Blueprints::QuestRecord* record = QuestTabFindRecord(records, quest->Id());
            if (record && m_services.QuestStateController->GetState(*quest, record) == QuestState::Claimable)
                quests.push_back(*quest);
        }
    } else {
        for (const auto* quest : m_services.QuestStateController->GetActiveNonExpiredQuests()) quests.push_back(*quest);
    }
    // Blueprints are filtered before elements are made, so no element is created for a quest that
    // is left out.
    quests = m_services.DailyQuestLayoutHandler->FilterEpicQuest(quests);

    std::vector<QuestElement> elements;
    for (const auto& quest : quests) {
        if (quest.Kind == SeasonPassQuestKind::DailyReplacement) continue;
        elements.push_back(CreateElement(quest));
    }
    // Stable, so quests of equal rank keep the order they were gathered in instead of swapping
    // places between rebuilds.
    std::stable_sort(elements.begin(), elements.end(),
                     [](const QuestElement& a, const QuestElement& b) { return OrderOf(a) < OrderOf(b); });
    return elements;
}

QuestElement QuestTabPresenter::CreateElement(const Blueprints::SeasonPassQuestBlueprint& quest) {
    Players::QuestListPtr records;
    m_services.CacheController->TryGetQuests(records);
    // The actions are stored in elements that the presenter itself owns; a strong pointer here
    // would be a cycle and the presenter would never be freed.
    std::weak_ptr<QuestTabPresenter> weak = weak_from_this();
    std::string actionId = quest.GameActionId;
    auto openFeature = [weak, actionId] {
        if (auto presenter = weak.lock()) presenter->m_view->StartRoutine(presenter->OpenFeatureAsync(actionId));
    };
    // Captures the blueprint by value, because the caller's list of quests is gone by the time the
    // player claims.
    auto claim = [weak, quest](Runtime::CancellationToken token) {
        if (auto presenter = weak.lock()) {
            // Nobody awaits this task, so the coroutine has to log a failed claim itself.
            Runtime::Task<void> claiming = presenter->OnClaimQuestCallBack(quest, token);
            (void)claiming;
        }
    };
    // The record is a raw pointer into the local list, which stays alive for the length of this
    // call.
    return m_services.ElementFactory->CreateQuestElement(quest, QuestTabFindRecord(records, quest.Id()),
                                                         *m_seasonPassBlueprint, std::move(openFeature),
                                                         std::move(claim));
}

// With forceUpdate the elements are rebuilt, re-sorted and given fresh states; without it the
// present list is sent again with a new score, milestone and thresholds. An exception on the way
// leaves UpdateEndChestPoints unfired.
void QuestTabPresenter::Refresh(bool forceUpdate) {
    if (!m_questElements) return;
    int64_t score =
        m_services.TierController->GetCurrentSeasonScore(*m_services.PlayerResources, *m_services.CacheController);
    bool hasSeasonEnded = m_services.TierController->HasSeasonPassEnded();
    if (forceUpdate) m_questElements = CreateQuestElements(hasSeasonEnded);
    std::vector<int32_t> thresholds;
    for (const auto& [index, threshold] :
         Blueprints::SeasonPassBlueprintExtensions::GetAllTiers(*m_seasonPassBlueprint))
        thresholds.push_back(threshold);
    int32_t milestone = m_services.TierController->GetCurrentMilestoneIndex(score, m_seasonPassBlueprint->Tiers);
    m_view->Refresh(*m_questElements, std::move(thresholds), score, milestone, hasSeasonEnded);
    FireUpdateEndChestPoints();
}

void QuestTabPresenter::FireUpdateEndChestPoints() {
    // Calling an empty std::function would throw.
    if (UpdateEndChestPoints) UpdateEndChestPoints();
}

void QuestTabPresenter::OnDailyQuestsExpired() {
    // Forced, because only a rebuild drops the expired quests from the list.
    Refresh(true);
    m_view->SetTierHeader(SeasonPassQuestKind::Daily);
}

void QuestTabPresenter::OnViewDestroyed() {
    m_dailyQuestsExpired.Disconnect();
    m_viewDestroyed.Disconnect();
}

Runtime::Task<void> QuestTabPresenter::OnClaimQuestCallBack(Blueprints::SeasonPassQuestBlueprint quest,
                                                            Runtime::CancellationToken token) {
    // Keeps the presenter alive across the await. Declared before the lock, so it is released
    // after the lock has used the view for the last time.
    auto self = shared_from_this();
    Lock lock(*m_view, true);
    std::exception_ptr failure;
    std::vector<Runtime::Guid> confirmed;
    bool canceled = false;
    try {
        confirmed = co_await m_services.Claims->ClaimQuestAsync(quest.Id(), token);
    } catch (const Runtime::OperationCanceledException&) {
        canceled = true;
    } catch (...) {
        failure = std::current_exception();
    }
    // Canceled: the screen is going, and nothing of it is to be rebuilt.
    if (canceled) co_return;
    // After a failure the confirmed list is empty, so the reload marks nothing as claimed but
    // still refreshes the tab.
    if (failure) m_services.Logger->LogException(failure);
    ReloadTab(confirmed);
    // Refresh fires this too, but not when it throws or returns early, so the call here makes sure
    // the listener hears of the claim.
    FireUpdateEndChestPoints();
}

Runtime::Task<void> QuestTabPresenter::OnClaimAllQuestsClicked(Runtime::CancellationToken token) {
    auto self = shared_from_this();
    Lock lock(*m_view, true);
    std::vector<Runtime::Guid> ids;
    // The ids are collected before the await, from the states in the list at that moment. If three
    // quests are claimable and the server confirms two, those two become Claimed and the third
    // stays Claimable for another try.
    if (m_questElements)
        for (const auto& element : *m_questElements)
            if (element.State == QuestState::Claimable) ids.push_back(element.Id);
    std::exception_ptr failure;
    std::vector<Runtime::Guid> confirmed;
    bool canceled = false;
    try {
        confirmed = co_await m_services.Claims->ClaimQuestsAsync(std::move(ids), token);
    } catch (const Runtime::OperationCanceledException&) {
        canceled = true;
    } catch (...) {
        failure = std::current_exception();
    }
    // Leaving here still unlocks the tab through the guard's destructor.
    if (canceled) co_return;
    if (failure) m_services.Logger->LogException(failure);
    ReloadTab(confirmed);
}

void QuestTabPresenter::ReloadTab(const std::vector<Runtime::Guid>& ids) {
    try {
        // Has its own try block so that an error here does not stop the refresh; elements updated
        // before the error keep their new state.
        UpdateQuestState(ids);
    } catch (...) {
        m_services.Logger->LogException(std::current_exception());
    }
    // Not forced: a rebuild would replace the elements just marked. It also means a claimed quest
    // keeps its place in the list until the next rebuild.
    RefreshLogged(false);
}

void QuestTabPresenter::RefreshLogged(bool forceUpdate) {
    try {
        Refresh(forceUpdate);
    } catch (...) {
        m_services.Logger->LogException(std::current_exception());
    }
}

void QuestTabPresenter::UpdateQuestState(const std::vector<Runtime::Guid>& ids) {
    if (!m_questElements) return;
    for (const Runtime::Guid& id : ids) {
        auto blueprint = std::find_if(m_seasonPassBlueprint->Quests.begin(), m_seasonPassBlueprint->Quests.end(),
                                      [&id](const auto& quest) { return quest.Id() == id; });
        // An id missing from the season or from the shown list is skipped, and the remaining ids
        // are still handled.
        if (blueprint == m_seasonPassBlueprint->Quests.end()) continue;
        auto shown = std::find_if(m_questElements->begin(), m_questElements->end(),
                                  [&id](const QuestElement& element) { return element.Id == id; });
        if (shown == m_questElements->end()) continue;
        QuestElement fresh = CreateElement(*blueprint);
        // The server has confirmed the claim, so this overrides whatever state the factory worked
        // out from the cached records.
        fresh.State = QuestState::Claimed;
        *shown = std::move(fresh);
    }
}

// Runs as a routine on the view and takes actionId by value, since the text must outlive the click
// that started it.
Engine::Routine QuestTabPresenter::OpenFeatureAsync(std::string actionId) {
    auto self = shared_from_this();
    bool canOpen = false;
    try {
        canOpen = m_services.FeatureNavigator->CanOpenFeature(actionId);
    } catch (...) {
        m_services.Logger->LogException(std::current_exception());
        // If the check itself fails, nothing opens and no advisory is shown; the tab has not been
        // locked yet.
        co_return;
    }
    if (!canOpen) {
        m_services.AdvisoryBirdPresenter->Show(ADVISORY_BIRD_LOCA_KEY, ADVISORY_BIRD_SECONDS,
                                               StartScreen::AdvisorSide::Right, ADVISORY_BIRD_CHARACTER, std::nullopt);
        co_return;
    }
    {
        // The inner scope ends the lock before the refreshes below, so the tab is usable again by
        // then.
        Lock lock(*m_view, false);
        // Stays invalid if the navigator throws instead of returning a task; the wait is then
        // skipped and the tab is still refreshed.
        Runtime::Task<void> opening;
        try {
            opening = m_services.FeatureNavigator->OpenFeatureAsync(actionId);
        } catch (...) {
            m_services.Logger->LogException(std::current_exception());
        }
        while (opening.IsValid() && !opening.IsCompleted()) co_yield nullptr;
        // The task is polled, not awaited, so its error is not rethrown and has to be read out
        // here.
        if (opening.IsValid() && opening.IsFaulted()) m_services.Logger->LogException(opening.Exception());
    }
    // Forced, because quest progress may have changed while the feature was open.
    RefreshLogged(true);
    if (actionId == WATCH_AD_ACTION) {
        // Waits one frame and rebuilds again, so a change that arrives just after the first
        // refresh is shown as well.
        co_yield nullptr;
        RefreshLogged(true);
    }
}

}  // namespace Brask::Tezra::SeasonPass::Screens
