/*
 * Fills and drives the quest tab: a flat list of quest elements becomes pooled rows in one
 * container, and the first row of each kind is remembered as the place to scroll to for that
 * section. The selected kind is shared state that tab clicks, the outer kind scroll and the inner
 * quest scroll all read and write, so each handler compares against it before acting and ignores
 * movement that a running tween causes. Initialize has to come before Refresh or DisplayQuests,
 * because it creates the pool and hands the headers their localization and countdown. Expiry and
 * destruction travel the other way, from header or view through plain callbacks into the adapter's
 * events. The factory at the end ties a view, its adapter and a season's services into one
 * presenter.
 */
#include "season_pass/screens/QuestTabView.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "bootstrap/localization/ILocalizationAdapter.h"
#include "engine/Debug.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "runtime/Exception.h"
#include "runtime/tasks/FireAndForget.h"

namespace Brask::Tezra::SeasonPass::Screens {

using Blueprints::SeasonPassQuestKind;

namespace {

// Fills one row and keeps its failure to itself: an exception from SetQuest is logged here, so it
// never reaches the loop in PopulateQuests that starts the rows. The element is taken by value
// because the coroutine can suspend and outlive the caller's loop variable, while a by-value
// parameter lives in the coroutine frame.
Runtime::Task<void> SetQuestLogged(QuestElementWidget* widget, QuestElement element) {
    try {
        co_await widget->SetQuest(std::move(element));
    } catch (const std::exception& error) {
        Engine::Debug::LogException(error);
    }
}

}  // namespace

// --- QuestTierHeader ---

void QuestTierHeader::Initialize(
    const std::shared_ptr<UI::Components::TimeLabelPresenterFactory>& timeLabelPresenterFactory,
    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localization,
    std::function<void()> onTimerExpired) {
    m_localization = std::move(localization);
    // The presenter is made only when there is both a factory and a timer label. Without it
    // SetTimer can still show or hide the label, but no countdown starts.
    if (timeLabelPresenterFactory && m_timer.Get()) {
        m_timeLabelPresenter = timeLabelPresenterFactory->Create(*m_timer.Get());
        m_timeLabelPresenter->SetTimerLocalizationKey(TIMER_KEY);
    }
    m_timerExpiredCallback = std::move(onTimerExpired);
}

std::string QuestTierHeader::Localized(const std::string& key) const {
    // Without an adapter the key itself becomes the visible text, so a header can be set before or
    // without localization.
    return m_localization ? m_localization->Get(key) : key;
}

void QuestTierHeader::Set(const std::string& title, Engine::Color color, std::optional<Runtime::DateTime> endTime) {
    if (Engine::UI::Text* text = m_title.Get()) text->SetText(title);
    SetTimer(endTime);
    // The description belongs to the cleared state alone, so each ordinary Set hides it.
    // SetHeaderCompleted relies on this and turns it on again afterwards.
    if (Engine::GameObject* description = m_descriptionObject.Get()) description->SetActive(false);
    if (Engine::UI::Image* background = m_background.Get()) background->SetColor(color);
}

void QuestTierHeader::StopTimer() {
    if (m_timeLabelPresenter) m_timeLabelPresenter->StopUpdate();
}

// An empty end time disables the label and leaves the countdown stopped, which is how epic and
// cleared headers lose their timer. StopTimer runs before the early return, so a countdown from an
// earlier call ends even when no new one follows.
void QuestTierHeader::SetTimer(std::optional<Runtime::DateTime> endTime) {
    if (UI::Components::TimeTextLabelView* timer = m_timer.Get()) timer->SetEnabled(endTime.has_value());
    StopTimer();
    if (!endTime || !m_timeLabelPresenter) return;
    // Past the end the countdown keeps ticking and reports the expiry each second, until it is
    // stopped or given a later end.
    m_timeLabelPresenter->StartUpdateUntil(*endTime, [callback = m_timerExpiredCallback] {
        if (callback) callback();
        return false;
    });
}

// The cleared title appears in both cases; only the description depends on isAllClaimed. Any kind
// other than Epic gets the daily texts.
void QuestTierHeader::SetHeaderCompleted(SeasonPassQuestKind kind, Engine::Color color, bool isAllClaimed) {
    const bool epic = kind == SeasonPassQuestKind::Epic;
    // Set must come first, because it switches the description off; called after the next line, it
    // would hide the message again.
    Set(Localized(epic ? EPIC_QUESTS_CLEARED : DAILY_QUESTS_CLEARED), color, std::nullopt);
    if (Engine::GameObject* description = m_descriptionObject.Get()) description->SetActive(isAllClaimed);
    if (!isAllClaimed) return;
    if (Engine::UI::Text* text = m_description.Get()) {
        text->SetText(Localized(epic ? EPIC_QUESTS_CLEARED_DESCRIPTION : DAILY_QUESTS_CLEARED_DESCRIPTION));
    }
}

// --- QuestTabView ---

std::string QuestTabView::Localized(const std::string& key) const {
    return m_localization ? m_localization->Get(key) : key;
}

// Looks the kind up with find instead of operator[], so counting never inserts an entry, and a
// kind without an entry counts as 0.
size_t QuestTabView::CountOf(SeasonPassQuestKind kind) const {
    auto found = m_questElements.find(kind);
    return found == m_questElements.end() ? 0 : found->second.size();
}

Engine::Color QuestTabView::GetKindColor(SeasonPassQuestKind kind) const {
    return kind == SeasonPassQuestKind::Epic ? m_epicQuestColor : m_dailyQuestColor;
}

// Order matters throughout: the headers get localization before their first Set, the pool exists
// before PopulateQuests, and the layout is rebuilt before the anchor positions are read.
// OnDailyQuestsExpired has to be assigned before this call, since the daily header stores a copy
// of it.
void QuestTabView::Initialize(std::shared_ptr<UI::Components::TimeLabelPresenterFactory> timeLabelPresenterFactory,
                              std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localization,
                              std::shared_ptr<Frameworks::Localization::ILocale> locale,
                              std::vector<QuestElement> questElements, bool isSeasonPassCompleted,
                              ClaimAllCallback claimAll) {
    m_timeLabelPresenterFactory = std::move(timeLabelPresenterFactory);
    m_localization = std::move(localization);
    m_locale = std::move(locale);

    if (QuestTierHeader* daily = m_questTierDailyHeader.Get()) {
        daily->Initialize(m_timeLabelPresenterFactory, m_localization, OnDailyQuestsExpired);
    }
    // Both epic headers get no expiry callback and no end time, so they never count down. They
    // take their title here because SetTierHeader leaves them alone while there is no daily quest.
    for (QuestTierHeader* epic : {m_questTierHeaderEpicMasked.Get(), m_questTierHeaderEpicScrollable.Get()}) {
        if (!epic) continue;
        epic->Initialize(m_timeLabelPresenterFactory, m_localization, nullptr);
        epic->Set(Localized(EPIC_QUEST_HEADER_LOCA), m_epicQuestColor, std::nullopt);
    }

    // The pool is created once and survives a repeated Initialize; the template and container of
    // the first call stay in use.
    if (!m_pool) {
        m_pool = std::make_unique<QuestElementPool>(m_questElementWidgetTemplate.Get(),
                                                    m_questContainer.Get() ? m_questContainer->Transform() : nullptr,
                                                    POOL_CAPACITY);
    }
    m_questElementWidgets.clear();
    if (Engine::UI::ScrollRect* kinds = m_questKindScrollRect.Get()) {
        m_kindScrollChanged = kinds->OnValueChanged().Subscribe([this](Engine::Vector2) { OnKindScrollChanged(); });
    }

    m_isSeasonPassCompleted = isSeasonPassCompleted;
    PopulateQuests(questElements);
    SetClaimAllButtonVisibility(questElements);

    if (Engine::UI::ScrollRect* quests = m_questsScrollRect.Get()) {
        m_questsScrollChanged =
            quests->OnValueChanged().Subscribe([this](Engine::Vector2) { OnQuestsScrollChanged(); });
    }
    if (Engine::UI::Button* epicTab = m_epicQuestTabButton.Get()) {
        m_epicTabClicked = epicTab->OnClick().Subscribe([this] { GoToEpicQuests(); });
        if (Engine::UI::Graphic* graphic = epicTab->TargetGraphic()) graphic->SetColor(m_epicQuestColor);
    }
    if (Engine::UI::Button* dailyTab = m_dailyQuestTabButton.Get()) {
        m_dailyTabClicked = dailyTab->OnClick().Subscribe([this] { GoToDailyQuests(); });
        if (Engine::UI::Graphic* graphic = dailyTab->TargetGraphic()) graphic->SetColor(m_dailyQuestColor);
    }
    m_claimAll = std::move(claimAll);
    if (Engine::UI::Button* claimAllButton = m_claimAllButton.Get()) {
        m_claimAllClicked = claimAllButton->OnClick().Subscribe([this] {
            // m_claimAll is read at click time, not captured, so the button uses whichever
            // callback was stored last. The callback receives the view's destroy token, which ties
            // the claim to the life of the view.
            if (m_claimAll) Runtime::Forget(m_claimAll(DestroyCancellationToken()));
        });
    }

    // Needs the counts that PopulateQuests has just built, since they decide whether the cleared
    // description is shown.
    if (m_isSeasonPassCompleted) SetTierHeaderCompleted(m_seasonPassQuestKind);

    // The anchors are sampled once, after the layout pass, and Update measures against these
    // stored positions from then on. Sampling before the rebuild could record places that the
    // layout then changes.
    ForceLayoutUpdate();
    if (Engine::Transform* top = headerAnchorTop.Get()) m_anchorTopPosition = top->Position();
    if (Engine::Transform* bottom = headerAnchorBottom.Get()) m_anchorBottomPosition = bottom->Position();
    SetInteraction(true);
    // Set last, so OnDestroy reports the view's end only for a view whose setup ran through.
    m_initialized = true;
}

// Rebuilds the per-kind lists, the first-row index and the rows from scratch; nothing is matched
// against the previous content. It uses m_pool unchecked, so Initialize must have created it. An
// empty list leaves both kinds at zero and no rows.
void QuestTabView::PopulateQuests(const std::vector<QuestElement>& questElements) {
    m_questElements.clear();
    // These two statements are not idle: operator[] inserts an empty list for each kind, so both
    // keys exist even when the new elements contain neither.
    m_questElements[SeasonPassQuestKind::Daily];
    m_questElements[SeasonPassQuestKind::Epic];
    m_initialElementWidgets.clear();
    // Old rows go back before new ones are taken, so the pool can hand the same widgets out again.
    // The first-row index was cleared just above because its pointers refer to these rows.
    for (QuestElementWidget* widget : m_questElementWidgets) m_pool->Release(widget);
    m_questElementWidgets.clear();

    for (const QuestElement& element : questElements) {
        m_questElements[element.Kind].push_back(element);
        QuestElementWidget* widget = m_pool->Get();
        widget->Initialize(m_timeLabelPresenterFactory, m_locale);
        // Only the first row of a kind is recorded. For the kinds daily, daily, epic the index
        // ends up with rows 0 and 2, and those are the snap targets of the two sections.
        const bool firstOfKind = std::none_of(m_initialElementWidgets.begin(), m_initialElementWidgets.end(),
                                              [&](const auto& entry) { return entry.first == element.Kind; });
        if (firstOfKind) m_initialElementWidgets.emplace_back(element.Kind, widget);
        m_questElementWidgets.push_back(widget);
        // A reused row keeps its old place among its siblings, so each is moved to the end in
        // turn; the visible order then equals the order of the elements.
        widget->Transform()->SetAsLastSibling();
        Runtime::Forget(SetQuestLogged(widget, element));
    }
}

// One claimable quest of either kind is enough to show the button; an empty list hides it.
void QuestTabView::SetClaimAllButtonVisibility(const std::vector<QuestElement>& questElements) {
    Engine::UI::Button* button = m_claimAllButton.Get();
    if (!button) return;
    const bool any = std::any_of(questElements.begin(), questElements.end(),
                                 [](const QuestElement& e) { return e.State == Quests::QuestState::Claimable; });
    button->GameObject()->SetActive(any);
}

// Replaces the content but leaves the scroll positions and the selected kind alone. It does not
// restart the daily countdown either: a new end time reaches the header through SetTierHeader.
void QuestTabView::Refresh(const std::vector<QuestElement>& questElements, std::vector<int32_t> tierThresholds,
                           int64_t seasonPoints, int32_t milestoneIndex, bool hasSeasonPassEnded) {
    m_isSeasonPassCompleted = hasSeasonPassEnded;
    // Comes before the header, countdown and epic header steps below, which all read the counts it
    // produces.
    PopulateQuests(questElements);
    SetClaimAllButtonVisibility(questElements);
    if (auto* bar = m_milestoneTierProgressBarWidget.Get()) {
        bar->Refresh(std::move(tierThresholds), static_cast<int32_t>(seasonPoints), milestoneIndex);
    }
    if (m_isSeasonPassCompleted) SetTierHeaderCompleted(m_seasonPassQuestKind);
    for (Badges::NotificationBadgeWidget* badge : {m_questsBadgeWidget.Get(), m_dailyQuestBadgeWidget.Get(),
                                                   m_epicQuestBadgeWidget.Get(), m_rewardsBadgeWidget.Get()}) {
        if (badge) badge->RefreshBadge();
    }
    // With no daily quest left the daily countdown has nothing to expire any more.
    if (CountOf(SeasonPassQuestKind::Daily) == 0) {
        if (QuestTierHeader* daily = m_questTierDailyHeader.Get()) daily->StopTimer();
    }
    SetScrollableEpicHeader();
    // Snapping reads the rows' places, so they are laid out at once.
    ForceLayoutUpdate();
}

// Places the epic header that scrolls with the rows between the two sections. Without epic quests
// there is nothing to head, so it changes nothing.
void QuestTabView::SetScrollableEpicHeader() {
    const size_t epicCount = CountOf(SeasonPassQuestKind::Epic);
    if (epicCount == 0) return;
    const size_t dailyCount = CountOf(SeasonPassQuestKind::Daily);
    if (dailyCount == 0) {
        if (QuestTierHeader* daily = m_questTierDailyHeader.Get()) daily->GameObject()->SetActive(false);
    }
    if (m_isOldDailyQuestUiEnabled) return;
    if (QuestTierHeader* scrollable = m_questTierHeaderEpicScrollable.Get()) {
        scrollable->GameObject()->SetActive(true);
        // The daily count serves as the sibling index: with 3 daily rows at indexes 0 to 2, index
        // 3 puts the header right before the first epic row. This depends on the daily elements
        // preceding the epic ones in the list, because rows keep the list's order.
        scrollable->Transform()->SetSiblingIndex(static_cast<int32_t>(dailyCount));
    }
}

// Selects a section: outer scroll, header and, while the pass is running, a snap to its first row.
// Unlike GoToQuestsOfKind it also acts when the kind is already selected, so it can be used to set
// up the first display.
void QuestTabView::DisplayQuests(SeasonPassQuestKind kind, bool ignoreAnimation) {
    // A finished pass can have sections without rows. Selecting the kind here, before the row
    // lookup, lets such a section still be opened and show its cleared header.
    if (m_isSeasonPassCompleted) {
        SetTierHeaderCompleted(kind);
        QuestKindScrollTo(kind, ignoreAnimation);
        m_seasonPassQuestKind = kind;
    }
    auto first = std::find_if(m_initialElementWidgets.begin(), m_initialElementWidgets.end(),
                              [kind](const auto& entry) { return entry.first == kind; });
    // A running pass with no row of this kind stops here, so the current section, its header and
    // the selected kind all stay as they were.
    if (first == m_initialElementWidgets.end()) return;
    QuestKindScrollTo(kind, ignoreAnimation);
    SetTierHeader(kind);
    if (!m_isSeasonPassCompleted) SnapTo(first->second, ignoreAnimation);
    m_seasonPassQuestKind = kind;
}

void QuestTabView::GoToQuestsOfKind(SeasonPassQuestKind kind) {
    if (kind != m_seasonPassQuestKind) DisplayQuests(kind, false);
}

// Moves the outer scroll view, where 1 is the daily end and 0 the epic end. A running kind tween
// is never interrupted: the request is dropped, even with ignoreAnimation.
void QuestTabView::QuestKindScrollTo(SeasonPassQuestKind kind, bool ignoreAnimation) {
    if (KindTweenPlaying()) return;
    Engine::UI::ScrollRect* kinds = m_questKindScrollRect.Get();
    if (!kinds) return;
    const float target = kind == SeasonPassQuestKind::Epic ? 0.0f : 1.0f;
    if (ignoreAnimation) {
        m_tweener.Kill();
        // The handle is emptied as well as killed, because OnQuestsScrollChanged takes a
        // non-empty, inactive handle as the sign of a tween that has just finished and would skip
        // the next scroll event.
        m_tweener = {};
        kinds->SetVerticalNormalizedPosition(target);
        return;
    }
    // The tween functions capture a Ref, not the raw pointer, and test it on each call, so a step
    // that runs after the scroll view is gone does nothing.
    Engine::Ref<Engine::UI::ScrollRect> ref(kinds);
    m_tweener = Engine::Tweening::Tweens::To([ref]() { return ref.Get() ? ref->VerticalNormalizedPosition() : 0.0f; },
                                             [ref](float value) {
                                                 if (ref.Get()) ref->SetVerticalNormalizedPosition(value);
                                             },
                                             target, SCROLL_MOVE_DURATION);
    m_tweener.SetLink(kinds);
}

// Returns the container offset that belongs to a row, measured in the scroll view's own space.
// Container and row move together, so the result does not change while the list scrolls. With the
// container at y 200, the row at -100, height 80 and spacing 10 it gives 200 + 100 + 80 + 10 =
// 390. A missing scroll view, container or target gives 0.
float QuestTabView::SnapPosition(QuestElementWidget* target) {
    Engine::UI::ScrollRect* quests = m_questsScrollRect.Get();
    Engine::UI::RectTransform* container = m_questContainer.Get();
    if (!quests || !container || !target) return 0.0f;
    Engine::Transform* space = quests->Transform();
    const float containerY = space->InverseTransformPoint(container->Transform()->Position()).y;
    const float targetY = space->InverseTransformPoint(target->Transform()->Position()).y;
    Engine::UI::RectTransform* rect = target->Rectangle();
    // Falls back to a component lookup when the row has no rectangle set; if that fails too, the
    // height counts as 0.
    if (!rect) rect = target->GetComponent<Engine::UI::RectTransform>();
    const float height = rect ? rect->GetRect().height : 0.0f;
    const float spacing = m_questVerticalLayoutGroup.Get() ? m_questVerticalLayoutGroup->Spacing() : 0.0f;
    return containerY - targetY + height + spacing;
}

void QuestTabView::SnapTo(QuestElementWidget* target, bool ignoreAnimation) {
    Engine::UI::RectTransform* container = m_questContainer.Get();
    if (!container) return;
    const float snap = SnapPosition(target);
    // Killed in both modes, so an earlier animated snap cannot keep pulling the container away
    // from the new position.
    m_tweenerQuestsScroll.Kill();
    if (ignoreAnimation) {
        container->SetAnchoredPosition({0.0f, snap});
        return;
    }
    Engine::Ref<Engine::UI::ScrollRect> quests(m_questsScrollRect.Get());
    // Inertia is off while the tween runs, since the scroll view's leftover velocity would
    // otherwise move the same container. The completion callback turns it on again.
    if (quests.Get()) quests->SetInertia(false);
    Engine::Ref<Engine::UI::RectTransform> ref(container);
    m_tweenerQuestsScroll =
        Engine::Tweening::Tweens::To([ref]() { return ref.Get() ? ref->AnchoredPosition().y : 0.0f; },
                                     [ref](float y) {
                                         if (ref.Get()) ref->SetAnchoredPosition({ref->AnchoredPosition().x, y});
                                     },
                                     snap + SCROLL_QUEST_CONTAINER_OFFSET, SCROLL_MOVE_DURATION);
    m_tweenerQuestsScroll.SetLink(container);
    m_tweenerQuestsScroll.OnComplete([quests] {
        if (quests.Get()) quests->SetInertia(true);
    });
}

void QuestTabView::OnKindScrollChanged() {
    // The kind tween itself changes this scroll position and so raises this event; reacting to it
    // would select sections halfway through the move.
    if (KindTweenPlaying()) return;
    Engine::UI::ScrollRect* kinds = m_questKindScrollRect.Get();
    if (!kinds) return;
    // The midpoint divides the sections, matching the targets in QuestKindScrollTo: 0.3 selects
    // epic, while 0.5 and above select daily.
    const SeasonPassQuestKind kind =
        kinds->VerticalNormalizedPosition() < 0.5f ? SeasonPassQuestKind::Epic : SeasonPassQuestKind::Daily;
    if (kind != m_seasonPassQuestKind) DisplayQuests(kind, false);
}

// Follows the player's scrolling through the rows. It changes the outer scroll, the header and the
// selected kind but does not snap, so the list stays where the player has moved it.
void QuestTabView::OnQuestsScrollChanged() {
    if (KindTweenPlaying()) return;
    if (m_tweener) {
        // The move that the finished kind tween caused.
        m_tweener = {};
        return;
    }
    Engine::UI::RectTransform* container = m_questContainer.Get();
    if (!container) return;
    // The last kind whose first row lies below the limit wins. With daily at 90 and epic at 430, a
    // container y of 500 gives a limit of 450 and selects epic; at 470 the limit is 420, so only
    // daily passes. If none passes, the current kind stays.
    const float limit = container->AnchoredPosition().y + SCROLL_SWITCH_OFFSET;
    SeasonPassQuestKind candidate = m_seasonPassQuestKind;
    for (const auto& [kind, widget] : m_initialElementWidgets) {
        if (SnapPosition(widget) < limit) candidate = kind;
    }
    if (candidate == m_seasonPassQuestKind) return;
    QuestKindScrollTo(candidate, false);
    SetTierHeader(candidate);
    m_seasonPassQuestKind = candidate;
}

void QuestTabView::SetTierHeader(SeasonPassQuestKind selectedKind) {
    // Besides leaving the headers untouched when no daily quest exists, this guard is what makes
    // back() in the daily case valid, as that needs a non-empty list.
    if (CountOf(SeasonPassQuestKind::Daily) == 0) return;
    switch (selectedKind) {
        case SeasonPassQuestKind::Epic: {
            const std::string title = Localized(EPIC_QUEST_HEADER_LOCA);
            if (QuestTierHeader* masked = m_questTierHeaderEpicMasked.Get()) {
                masked->SetHeader(title, m_epicQuestColor, std::nullopt);
            }
            // In the old layout HideDailyQuestUI has switched the scrollable header off, so only
            // the masked one is updated.
            if (!m_isOldDailyQuestUiEnabled) {
                if (QuestTierHeader* scrollable = m_questTierHeaderEpicScrollable.Get()) {
                    scrollable->SetHeader(title, m_epicQuestColor, std::nullopt);
                }
            }
            return;
        }
        case SeasonPassQuestKind::Daily: {
            if (QuestTierHeader* daily = m_questTierDailyHeader.Get()) {
                daily->SetHeader(Localized(DAILY_QUEST_HEADER_LOCA), m_dailyQuestColor,
                                 m_questElements[SeasonPassQuestKind::Daily].back().EndTime);
            }
            return;
        }
        default:
            throw Runtime::ArgumentOutOfRangeException("selectedKind",
                                                       "No set header implementation exists for this quest kind.");
    }
}

// A section counts as fully claimed when the current list holds no element of its kind. Both epic
// headers are kept alike, and a kind other than epic or daily changes nothing.
void QuestTabView::SetTierHeaderCompleted(SeasonPassQuestKind selectedKind) {
    if (selectedKind == SeasonPassQuestKind::Epic) {
        const bool allClaimed = CountOf(SeasonPassQuestKind::Epic) == 0;
        for (QuestTierHeader* epic : {m_questTierHeaderEpicMasked.Get(), m_questTierHeaderEpicScrollable.Get()}) {
            if (epic) epic->SetHeaderCompleted(selectedKind, m_epicQuestColor, allClaimed);
        }
    } else if (selectedKind == SeasonPassQuestKind::Daily) {
        if (QuestTierHeader* daily = m_questTierDailyHeader.Get()) {
            daily->SetHeaderCompleted(selectedKind, m_dailyQuestColor, CountOf(SeasonPassQuestKind::Daily) == 0);
        }
    }
}

void QuestTabView::TrySetAllQuestCompleted(SeasonPassQuestKind kind) {
    if (m_isSeasonPassCompleted) SetTierHeaderCompleted(kind);
}

void QuestTabView::SetQuestTabNotification(Badges::BadgeResolvers resolvers) {
    if (auto* badge = m_questsBadgeWidget.Get()) badge->Initialize(std::move(resolvers));
}
void QuestTabView::SetRewardsTabNotification(Badges::BadgeResolvers resolvers) {
    if (auto* badge = m_rewardsBadgeWidget.Get()) badge->Initialize(std::move(resolvers));
}
void QuestTabView::SetDailyQuestNotification(Badges::BadgeResolvers resolvers) {
    if (auto* badge = m_dailyQuestBadgeWidget.Get()) badge->Initialize(std::move(resolvers));
}
void QuestTabView::SetEpicQuestNotification(Badges::BadgeResolvers resolvers) {
    if (auto* badge = m_epicQuestBadgeWidget.Get()) badge->Initialize(std::move(resolvers));
}

// The blocker is the inverse of the flag: it is active exactly while interaction is off.
void QuestTabView::SetInteraction(bool isInteractable) {
    if (Engine::GameObject* blocker = m_interactionBlocker.Get()) blocker->SetActive(!isInteractable);
}

// Switches to the old layout for the rest of the view's life, as the flag is never cleared.
// SetScrollableEpicHeader and SetTierHeader read it so that a later refresh does not bring the
// scrollable header back.
void QuestTabView::HideDailyQuestUI() {
    m_isOldDailyQuestUiEnabled = true;
    if (Badges::SceneObjectsDisabler* disabler = sceneObjectsDisabler.Get()) disabler->Initialize();
    if (QuestTierHeader* scrollable = m_questTierHeaderEpicScrollable.Get()) scrollable->GameObject()->SetActive(false);
    if (Engine::UI::ScrollRect* quests = m_questsScrollRect.Get()) {
        if (auto* rect = quests->GetComponent<Engine::UI::RectTransform>()) {
            // Only height and vertical position are replaced; the current width and x are read
            // back and kept.
            rect->SetSizeDelta({rect->SizeDelta().x, NO_HEADER_SCROLL_HEIGHT});
            rect->SetAnchoredPosition({rect->AnchoredPosition().x, NO_HEADER_SCROLL_POS_Y});
        }
        if (auto* mask = quests->GetComponent<Engine::UI::RectMask2D>()) {
            Engine::Vector4 padding = mask->Padding();
            padding.w = 0.0f;  // x left, y bottom, z right, w top
            mask->SetPadding(padding);
        }
    }
    ForceLayoutUpdate();
}

void QuestTabView::ForceLayoutUpdate() {
    if (Engine::UI::RectTransform* container = m_questContainer.Get()) {
        Engine::UI::LayoutRebuilder::ForceRebuildLayoutImmediate(container);
    }
}

void QuestTabView::Update() {
    // Applied every frame while the flag is set, so an event system enabled in between is disabled
    // again on the next Update. Clearing the flag does not enable it; SetEventSystemInput does
    // that.
    if (IsClaimFlowActive) {
        if (Engine::UI::EventSystem* events = m_eventSystem.Get()) events->SetEnabled(false);
    }
    Engine::PositionTween* tween = m_tweenPositionTierHeaderContainer.Get();
    QuestTierHeader* scrollable = m_questTierHeaderEpicScrollable.Get();
    if (!tween || !scrollable) return;
    const float range = m_anchorTopPosition.y - m_anchorBottomPosition.y;
    // Equal anchor heights leave no distance to measure and would divide by zero below.
    if (range == 0.0f) return;
    // Turns the scrollable header's height into tween progress between the anchors. With the top
    // at 500, the bottom at 300 and the header at 350, the factor is 50 / 200 = 0.25; heights
    // outside the anchors are clamped to 0 or 1.
    const float factor = (scrollable->Transform()->Position().y - m_anchorBottomPosition.y) / range;
    tween->Sample(std::clamp(factor, 0.0f, 1.0f), false);
}

// Tweens and subscriptions end first, because the subscribed lambdas hold a raw pointer to this
// view. The cleanup up to the check runs for an uninitialized view too, but such a view raises no
// OnViewDestroyed.
void QuestTabView::OnDestroy() {
    m_tweener.Kill();
    m_tweenerQuestsScroll.Kill();
    m_kindScrollChanged.Disconnect();
    m_questsScrollChanged.Disconnect();
    m_epicTabClicked.Disconnect();
    m_dailyTabClicked.Disconnect();
    m_claimAllClicked.Disconnect();
    if (!m_initialized) return;
    for (QuestElementWidget* widget : m_questElementWidgets) {
        // Rows below the view go with it; only rows kept elsewhere return to the pool.
        if (widget->Transform()->IsChildOf(Transform())) continue;
        // Each release is guarded on its own, so one that throws is logged and neither the
        // remaining rows nor the notification below are skipped.
        try {
            m_pool->Release(widget);
        } catch (const std::exception& error) {
            Engine::Debug::LogException(error);
        }
    }
    m_questElementWidgets.clear();
    if (OnViewDestroyed) OnViewDestroyed();
}

// --- QuestTabViewAdapter ---

std::shared_ptr<QuestTabViewAdapter> QuestTabViewAdapter::Create(QuestTabView* view) {
    if (!view) throw Runtime::ArgumentNullException("view");
    // The constructor is private, so std::make_shared cannot reach it and the object is created
    // with new.
    std::shared_ptr<QuestTabViewAdapter> adapter(new QuestTabViewAdapter(view));
    // The view's callbacks hold the adapter weakly: they do not keep it alive, and once it is gone
    // they do nothing. The view has one slot per callback, so a second adapter over the same view
    // takes over its notifications.
    std::weak_ptr<QuestTabViewAdapter> weak = adapter;
    view->OnViewDestroyed = [weak] {
        if (auto self = weak.lock()) self->m_viewDestroyed.Raise();
    };
    view->OnDailyQuestsExpired = [weak] {
        if (auto self = weak.lock()) self->m_dailyQuestsExpired.Raise();
    };
    return adapter;
}

void QuestTabViewAdapter::StartRoutine(Engine::Routine routine) {
    // When the view is gone the routine is dropped without being started.
    if (QuestTabView* view = m_view.Get()) view->StartCoroutine(std::move(routine));
}

void QuestTabViewAdapter::Initialize(
    std::shared_ptr<UI::Components::TimeLabelPresenterFactory> timeLabelPresenterFactory,
    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localization,
    std::shared_ptr<Frameworks::Localization::ILocale> locale, std::vector<QuestElement> questElements,
    bool isSeasonPassCompleted, ClaimAllCallback claimAll) {
    if (QuestTabView* view = m_view.Get()) {
        view->Initialize(std::move(timeLabelPresenterFactory), std::move(localization), std::move(locale),
                         std::move(questElements), isSeasonPassCompleted, std::move(claimAll));
    }
}

void QuestTabViewAdapter::SetTierHeader(SeasonPassQuestKind selectedKind) {
    if (QuestTabView* view = m_view.Get()) view->SetTierHeader(selectedKind);
}
void QuestTabViewAdapter::DisplayQuests(SeasonPassQuestKind kind, bool ignoreAnimation) {
    if (QuestTabView* view = m_view.Get()) view->DisplayQuests(kind, ignoreAnimation);
}
void QuestTabViewAdapter::Refresh(const std::vector<QuestElement>& questElements, std::vector<int32_t> tierThresholds,
                                  int64_t seasonPoints, int32_t milestoneIndex, bool hasSeasonPassEnded) {
    if (QuestTabView* view = m_view.Get()) {
        view->Refresh(questElements, std::move(tierThresholds), seasonPoints, milestoneIndex, hasSeasonPassEnded);
    }
}
void QuestTabViewAdapter::SetQuestTabNotification(Badges::BadgeResolvers resolvers) {
    if (QuestTabView* view = m_view.Get()) view->SetQuestTabNotification(std::move(resolvers));
}
void QuestTabViewAdapter::SetRewardsTabNotification(Badges::BadgeResolvers resolvers) {
    if (QuestTabView* view = m_view.Get()) view->SetRewardsTabNotification(std::move(resolvers));
}
void QuestTabViewAdapter::SetDailyQuestNotification(Badges::BadgeResolvers resolvers) {
    if (QuestTabView* view = m_view.Get()) view->SetDailyQuestNotification(std::move(resolvers));
}
void QuestTabViewAdapter::SetEpicQuestNotification(Badges::BadgeResolvers resolvers) {
    if (QuestTabView* view = m_view.Get()) view->SetEpicQuestNotification(std::move(resolvers));
}
// A view that is gone reports false, so a caller does not see a claim flow running on it.
bool QuestTabViewAdapter::IsClaimFlowActive() const {
    QuestTabView* view = m_view.Get();
    return view && view->IsClaimFlowActive;
}
void QuestTabViewAdapter::SetIsClaimFlowActive(bool active) {
    if (QuestTabView* view = m_view.Get()) view->IsClaimFlowActive = active;
}
void QuestTabViewAdapter::SetInteraction(bool interactable) {
    if (QuestTabView* view = m_view.Get()) view->SetInteraction(interactable);
}
// Acts on the event system directly. Enabling it lasts only if the claim flow flag is cleared,
// since the view's Update disables it again while the flag is set.
void QuestTabViewAdapter::SetEventSystemInput(bool enabled) {
    QuestTabView* view = m_view.Get();
    if (!view) return;
    if (Engine::UI::EventSystem* events = view->m_eventSystem.Get()) events->SetEnabled(enabled);
}
void QuestTabViewAdapter::HideDailyQuestUI() {
    if (QuestTabView* view = m_view.Get()) view->HideDailyQuestUI();
}

// --- QuestTabPresenterFactory ---

QuestTabPresenterFactory::QuestTabPresenterFactory(Services services) : m_services(std::move(services)) {
    // The checks read m_services because the parameter has already been moved from.
    if (!m_services.ClaimHandlers) throw Runtime::ArgumentNullException("claimHandlerFactory");
    if (!m_services.AdvisoryBirds) throw Runtime::ArgumentNullException("advisoryBirdPresenterFactory");
    if (!m_services.ClaimableRewards) throw Runtime::ArgumentNullException("claimableRewardsProvider");
}

std::shared_ptr<QuestTabPresenter> QuestTabPresenterFactory::Create(QuestTabView* view,
                                                                    Blueprints::SeasonPtr season) const {
    if (!view) throw Runtime::ArgumentNullException("view");
    // Works on a copy of the shared presenter services, so the three members filled in per
    // presenter never leak into the factory's own set or into the next presenter.
    QuestTabPresenter::Services services = m_services.Presenter;
    // The season is needed here first and is moved into the presenter only in the return
    // statement; moving it earlier would hand the claim handler an empty pointer.
    services.Claims = m_services.ClaimHandlers->Create(season);
    services.AdvisoryBirdPresenter = m_services.AdvisoryBirds->Create();
    services.RewardNotificationBadgeStateResolver =
        std::make_shared<Badges::RewardNotificationBadgeStateResolver>(m_services.ClaimableRewards);
    return std::make_shared<QuestTabPresenter>(QuestTabViewAdapter::Create(view), std::move(season),
                                               std::move(services));
}

// Links each component type to the string name it is registered under. A new scene component of
// this tab needs its own entry here.
void RegisterQuestTabSceneComponents() {
    Engine::ComponentRegistry::Register<QuestTierHeader>("SeasonPass.QuestTierHeader");
    Engine::ComponentRegistry::Register<QuestTabView>("SeasonPass.QuestTabView");
    Engine::ComponentRegistry::Register<Badges::SceneObjectsDisabler>("SeasonPass.SceneObjectsDisabler");
}

}  // namespace Brask::Tezra::SeasonPass::Screens
