/*
 * Drives the daily quests panel from its first fill to its closing, and sets up the separate
 * notification badge. Init starts Populate, which stores the finish-all quest and the shown items;
 * the counter, the button and the claim all work from these two. A claim marks the stored
 * finish-all quest as claimed before the button is worked out again. The countdown started by
 * Populate closes the panel when it expires. Routines and tasks hold a shared pointer to the
 * presenter, so it must be owned by a shared_ptr before Init.
 */
#include "season_pass/screens/DailyQuestsPanel.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "analytics/core/FeatureType.h"
#include "bootstrap/commons/logging/IDebugLogger.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "runtime/Exception.h"
#include "runtime/text/Format.h"
#include "season_pass/badges/NotificationBadges.h"
#include "season_pass/badges/QuestBadges.h"
#include "season_pass/core/PlayerSeasonPassCache.h"
#include "season_pass/core/SeasonTiers.h"
#include "season_pass/quests/QuestRewards.h"
#include "social/progress/FeatureTracking.h"
#include "ui/components/TimeLabels.h"

namespace Brask::Tezra::SeasonPass::Screens {

namespace {

using Blueprints::SeasonPassQuestKind;
using Quests::QuestState;

// Gives null for a missing list as well as for a quest without a record; null entries are skipped.
// The pointer belongs to the list, so the caller must keep that list alive while using it.
const Blueprints::QuestRecord* FindRecord(const Players::QuestListPtr& records, const Runtime::Guid& questId) {
    if (!records) return nullptr;
    for (const auto& record : *records) {
        if (record && record->QuestId == questId) return record.get();
    }
    return nullptr;
}

bool IsFinishAll(const QuestElement& element) {
    return element.GameActionId == DailyQuestsPanelPresenter::COMPLETE_ALL_DAILY_QUESTS;
}

}  // namespace

// FeatureTracking isn't checked here and may be null; SwitchTab tests it before use.
DailyQuestsPanelPresenter::DailyQuestsPanelPresenter(std::shared_ptr<IDailyQuestsPanelView> view,
                                                     Blueprints::SeasonPtr season, Services services)
    : m_view(std::move(view)), m_season(std::move(season)), m_services(std::move(services)) {
    if (!m_view) throw Runtime::ArgumentNullException("view");
    if (!m_season) throw Runtime::ArgumentNullException("seasonPassBlueprint");
    if (!m_services.CacheController) throw Runtime::ArgumentNullException("cacheController");
    if (!m_services.QuestStateController) throw Runtime::ArgumentNullException("questStateController");
    if (!m_services.DailyQuestLayoutHandler) throw Runtime::ArgumentNullException("dailyQuestLayoutHandler");
    if (!m_services.TierController) throw Runtime::ArgumentNullException("tierController");
    if (!m_services.ElementFactory) throw Runtime::ArgumentNullException("questElementFactory");
    if (!m_services.QuestRewardsProvider) throw Runtime::ArgumentNullException("questRewardsProvider");
    if (!m_services.Claims) throw Runtime::ArgumentNullException("claimHandler");
    if (!m_services.BadgeProvider) throw Runtime::ArgumentNullException("questNotificationBadgeProvider");
    if (!m_services.Logger) throw Runtime::ArgumentNullException("logger");
}

void DailyQuestsPanelPresenter::Init() {
    m_view->SetTutorialPointerVisible(false);
    // The second argument is the enabled flag. The button stays off until Populate reaches
    // UpdateCounterAndButton, so it can't be used while no finish-all quest is stored.
    m_view->SetFinishAllButton(true, false);
    m_view->StartRoutine(Populate());
    // Applies a tutorial mode that was set before Init, which the hiding above would otherwise
    // lose.
    m_view->SetTutorialPointerVisible(m_tutorialActive);
    if (!m_services.BadgeProvider->GetAll()) m_services.BadgeProvider->Initialize();
    m_view->SetQuestsBadge(m_services.BadgeProvider->GetQuestsByKind(SeasonPassQuestKind::Daily).ToResolvers());
    m_view->RefreshQuestsBadge();
    m_view->StartRoutine(SwitchTab(true));
}

// An ended season gives the layout handler an empty list. The cache's answer isn't tested: if the
// records stay null, FindRecord returns null and the elements are built without a record.
std::vector<QuestElement> DailyQuestsPanelPresenter::GetDailyQuests() {
    std::vector<Blueprints::SeasonPassQuestBlueprint> quests;
    if (!m_services.TierController->HasSeasonPassEnded()) {
        for (const auto* quest : m_services.QuestStateController->GetActiveNonExpiredQuests()) quests.push_back(*quest);
    }
    quests = m_services.DailyQuestLayoutHandler->FilterDailyQuest(quests);

    Players::QuestListPtr records;
    m_services.CacheController->TryGetQuests(records);
    std::vector<QuestElement> elements;
    elements.reserve(quests.size());
    for (const auto& quest : quests)
        elements.push_back(m_services.ElementFactory->CreateQuestElement(quest, FindRecord(records, quest.Id()),
                                                                         *m_season, nullptr, nullptr));
    // Moves finish-all quests to the end and, being stable, keeps the order of the others: A, F, B
    // with F as finish-all becomes A, B, F. Populate's item limit relies on this order.
    std::stable_sort(elements.begin(), elements.end(),
                     [](const QuestElement& a, const QuestElement& b) { return !IsFinishAll(a) && IsFinishAll(b); });
    return elements;
}

Engine::Routine DailyQuestsPanelPresenter::Populate() {
    auto self = shared_from_this();
    co_yield nullptr;
    std::vector<QuestElement> elements;
    try {
        elements = GetDailyQuests();
    } catch (...) {
        // The panel stays empty with its no-quests text rather than half built.
        m_services.Logger->LogException(std::current_exception());
        co_return;
    }
    // Without a finish-all quest the routine ends before anything is added, so the button stays
    // disabled and no countdown starts.
    auto finishAll = std::find_if(elements.begin(), elements.end(), IsFinishAll);
    if (finishAll == elements.end()) co_return;
    m_finishAllQuest = *finishAll;

    // The limit counts places in the sorted list, before the finish-all quest is skipped. With a
    // limit of 3, A, B, C, D, F shows A, B, C, while A, B, F shows A and B. A negative limit is
    // raised to 0 first, since the cast to size_t would make it huge.
    size_t looked = std::min(elements.size(), static_cast<size_t>(std::max(MaxAmountOfQuests, 0)));
    for (size_t i = 0; i < looked; ++i) {
        if (IsFinishAll(elements[i]) && elements[i].Id == m_finishAllQuest->Id) continue;
        m_view->AddQuestItem(elements[i]);
        m_activeQuestItems.push_back(elements[i]);
    }

    m_finishAllQuestRewards = m_services.QuestRewardsProvider->GetRewards(*m_season, m_finishAllQuest->Id);
    m_view->SetRewardLayout(m_finishAllQuestRewards.size() > 1 ? TWO_REWARDS_LAYOUT : ONE_REWARD_LAYOUT);
    m_view->ShowFinishAllRewards(m_finishAllQuestRewards);

    m_questTimeLeftPresenter = m_view->QuestTimeLeftPresenter();
    if (m_questTimeLeftPresenter && m_finishAllQuest->EndTime) {
        m_questTimeLeftPresenter->SetTimerLocalizationKey(TIME_REMAINING_LOCA_KEY);
        // The callback holds a weak pointer because the presenter owns the timer; a strong one
        // would form a cycle for as long as the timer kept its callback.
        std::weak_ptr<DailyQuestsPanelPresenter> weak = weak_from_this();
        m_questTimeLeftPresenter->StartUpdate(*m_finishAllQuest->EndTime, [weak] {
            if (auto presenter = weak.lock()) presenter->OnCountdownExpired();
        });
    } else if (!m_finishAllQuest->EndTime) {
        m_services.Logger->LogWarning("The daily finish-all quest has no end time; no countdown runs.", {});
    }

    m_view->SetNoQuestsLabelVisible(false);
    // Needs the stored items and the finish-all quest, so it follows the loop above.
    UpdateCounterAndButton();
    co_yield nullptr;
    m_view->ArrangeGrid();
}

Engine::Routine DailyQuestsPanelPresenter::SwitchTab(bool toQuests) {
    auto self = shared_from_this();
    m_view->StartTabSwitch(toQuests);
    co_yield nullptr;
    m_view->FinishTabSwitch(toQuests);
    if (m_services.FeatureTracking)
        m_services.FeatureTracking->SubFeatureAccessed(toQuests ? Analytics::FeatureType::DailyQuests
                                                                : Analytics::FeatureType::DailyQuestsFeats);
}

// m_closing lets the first expiry start the closing routine and ignores repeats.
void DailyQuestsPanelPresenter::OnCountdownExpired() {
    if (m_closing) return;
    m_closing = true;
    m_view->StartRoutine(CloseWhenOnTop());
}

// Polls the wait once per resume. A wait that is cancelled or fails ends the routine without
// closing the panel, while an invalid task counts as already on top.
Engine::Routine DailyQuestsPanelPresenter::CloseWhenOnTop() {
    auto self = shared_from_this();
    Runtime::Task<void> onTop = m_view->WaitUntilOnTopAsync(m_view->DestroyToken());
    while (onTop.IsValid() && !onTop.IsCompleted()) co_yield nullptr;
    if (onTop.IsValid() && !onTop.IsCompletedSuccessfully()) co_return;
    m_view->HideAdvisor();
    m_view->CloseWithTween();
}

// Asks the state controller afresh on each call, since the State inside the stored items is a copy
// from when the panel was filled.
int32_t DailyQuestsPanelPresenter::FinishedItems() const {
    return static_cast<int32_t>(
        std::count_if(m_activeQuestItems.begin(), m_activeQuestItems.end(), [this](const QuestElement& item) {
            QuestState state = m_services.QuestStateController->GetState(item.Id);
            return state == QuestState::Claimable || state == QuestState::Claimed;
        }));
}

void DailyQuestsPanelPresenter::UpdateCounterAndButton() {
    int32_t finished = FinishedItems();
    auto items = static_cast<int32_t>(m_activeQuestItems.size());
    m_view->SetCounterLabel(std::to_string(finished) + "/" + std::to_string(items));
    // Unlike the items, the finish-all quest is judged by its stored State. With three items, 2/3
    // keeps the button off, 3/3 turns it on while that State is Claimable, and 3/3 after
    // SetClaimedState turns it off again.
    bool enabled = m_finishAllQuest && finished == items && m_finishAllQuest->State == QuestState::Claimable;
    m_view->SetFinishAllButton(true, enabled);
}

// Disables the button before the await, so it stays off while the claim runs. Failures are logged
// here and don't reach the caller.
Runtime::Task<void> DailyQuestsPanelPresenter::ClaimFinishAllAsync() {
    auto self = shared_from_this();
    m_view->SetFinishAllButton(true, false);
    if (!m_finishAllQuest) co_return;
    std::exception_ptr failure;
    try {
        co_await FinishDailyQuestAndClaimRewardAsync(*m_finishAllQuest);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) m_services.Logger->LogException(failure);
}

Runtime::Task<void> DailyQuestsPanelPresenter::FinishDailyQuestAndClaimRewardAsync(QuestElement quest) {
    auto self = shared_from_this();
    std::vector<Runtime::Guid> confirmed =
        co_await m_services.Claims->ClaimQuestAsync(quest.Id, m_view->DestroyToken());
    // Must come before UpdateCounterAndButton, which would otherwise still read Claimable and
    // enable the button for a quest already claimed. An id that isn't among the confirmed ones
    // leaves the State as it was.
    if (m_finishAllQuest && std::find(confirmed.begin(), confirmed.end(), quest.Id) != confirmed.end())
        SetClaimedState(quest);
    UpdateCounterAndButton();
    if (m_tutorialActive) {
        SetInTutorialMode(false);
        m_view->HideAdvisor();
    }
    UpdateNotificationBadgeQuestsTab();
    // Raised last, so listeners find the button, tutorial mode and badge already updated.
    m_questClaimed.Raise();
}

// Changes the presenter's stored copy, not the element passed in; the id test leaves it alone for
// another quest.
void DailyQuestsPanelPresenter::SetClaimedState(const QuestElement& quest) {
    if (m_finishAllQuest && m_finishAllQuest->Id == quest.Id) m_finishAllQuest->State = QuestState::Claimed;
}

// While the tutorial is active both the back button and the device's back action are blocked, so
// it must be called with false to release them.
void DailyQuestsPanelPresenter::SetInTutorialMode(bool tutorialActive) {
    m_tutorialActive = tutorialActive;
    m_view->SetTutorialPointerVisible(tutorialActive);
    m_view->SetBackButtonEnabled(!tutorialActive);
    m_view->SetDeviceBackBlocked(tutorialActive);
}

void DailyQuestsPanelPresenter::GoToQuest() { BackAfterTween(); }

void DailyQuestsPanelPresenter::UpdateNotificationBadgeQuestsTab() { m_view->RefreshQuestsBadge(); }

void DailyQuestsPanelPresenter::BackAfterTween() {
    m_view->HideAdvisor();
    m_view->CloseWithTween();
}

// Stops the countdown if Populate got far enough to store a timer.
void DailyQuestsPanelPresenter::TearDown() {
    if (m_questTimeLeftPresenter) m_questTimeLeftPresenter->StopUpdate();
}

// A provider that is already set is kept; otherwise the service locator is asked. If the provider
// or the widget is missing, it warns and leaves the badge unset, naming the provider when both are
// missing.
void GUISeasonPassNotification::Start() {
    if (!m_badgeProvider) m_badgeProvider = ::ServiceLocator<Badges::QuestNotificationBadgeProvider>::Service();
    Badges::NotificationBadgeWidget* widget = notificationBadgeWidget.Get();
    if (!m_badgeProvider || widget == nullptr) {
        Engine::Debug::LogWarning(!m_badgeProvider ? "GUISeasonPassNotification: no quest badge provider"
                                                   : "GUISeasonPassNotification: no badge widget");
        return;
    }
    m_badgeProvider->Initialize();
    widget->Initialize(m_badgeProvider->GetQuestsByKind(Blueprints::SeasonPassQuestKind::Daily).ToResolvers());
}

// Does nothing when no widget is assigned.
void GUISeasonPassNotification::UpdateSeasonPassNotificationBadge() {
    if (Badges::NotificationBadgeWidget* widget = notificationBadgeWidget.Get()) widget->RefreshBadge();
}

}  // namespace Brask::Tezra::SeasonPass::Screens
