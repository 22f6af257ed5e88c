/*
 * Declares the layers between the quest tab's scene objects and its presenter, with calls going
 * down and events coming up. Calls pass from the adapter to QuestTabView and on to its tier
 * headers; expiry and destruction return through std::function slots to the adapter's events. The
 * adapter has to be created before the view is initialized, because initialization copies the
 * expiry slot into the daily header. Scene references are public and listed by name in
 * SceneFields, while the state built at run time stays private.
 */
#pragma once
// The screen side of the quest tab: QuestTabView fills the quest list with rows from a pool,
// arranges the daily and the epic section under their tier headers, moves between the sections by
// an outer "kind" scroll view and an inner quest scroll view, keeps the selected section in step
// with the player's scrolling, blocks input during claim flows and hides its daily part in the old
// layout. QuestTierHeader shows a section's title, colour, optional countdown and cleared state.
//
// The presenter holds the view through QuestTabViewAdapter: a view that is gone ignores calls, and
// the adapter owns the notifications.
//
// The daily header's countdown fires DailyQuestsExpired every second past its end time until a
// refresh gives it a later one; once the list holds no daily quest its countdown stops.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/canvas/Button.h"
#include "engine/ui/canvas/EventSystem.h"
#include "engine/ui/canvas/Graphic.h"
#include "engine/ui/canvas/Layout.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/canvas/ScrollRect.h"
#include "runtime/Event.h"
#include "season_pass/badges/NotificationBadges.h"
#include "season_pass/badges/QuestBadges.h"
#include "season_pass/screens/QuestElementWidget.h"
#include "season_pass/screens/QuestTab.h"
#include "season_pass/ui/MilestoneWidgets.h"
#include "ui/ports/shell/StartScreenActions.h"
#include "ui/components/TimeLabels.h"

namespace Brask::Tezra::SeasonPass::Screens {

// Scene references and services may each be missing: every use tests them first, so a header
// without, say, a background still shows its title.
class QuestTierHeader final : public Engine::Behaviour {
public:
    static constexpr const char* EPIC_QUESTS_CLEARED = "SeasonPass-Quest-Screen-All-EpicQuest-Cleared-Title";
    static constexpr const char* EPIC_QUESTS_CLEARED_DESCRIPTION = "SeasonPass-Quest-Screen-Epic-Quest-Cleared-Message";
    static constexpr const char* DAILY_QUESTS_CLEARED = "SeasonPass-Quest-Screen-All-DailyQuest-Cleared-Title";
    static constexpr const char* DAILY_QUESTS_CLEARED_DESCRIPTION =
        "SeasonPass-Quest-Screen-Daily-Quest-Cleared-Message";
    static constexpr const char* TIMER_KEY = "SeasonPass-Quest-Screen-Daily-Refresh-Time";

    // The factory may be empty (no countdown), as may the callback.
    void Initialize(const std::shared_ptr<UI::Components::TimeLabelPresenterFactory>& timeLabelPresenterFactory,
                    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localization,
                    std::function<void()> onTimerExpired);
    // Puts the header into its ordinary state: title, colour and countdown are set and the cleared
    // description is hidden. An empty endTime means no countdown.
    void Set(const std::string& title, Engine::Color color, std::optional<Runtime::DateTime> endTime);
    void SetHeader(const std::string& title, Engine::Color color, std::optional<Runtime::DateTime> endTime) {
        Set(title, color, endTime);
    }
    // Replaces the title with the cleared text and ends any countdown. The description appears
    // only with isAllClaimed.
    void SetHeaderCompleted(Blueprints::SeasonPassQuestKind kind, Engine::Color color, bool isAllClaimed);
    // Ends the ticking but leaves the label as it is; hiding the label takes a Set with an empty
    // end time. Without a presenter it does nothing, so it can be called at any time.
    void StopTimer();

    // Gives the visitor each scene field with its name. Self is deduced, so the one list serves
    // const and mutable objects alike. A new scene field has to be added here as well as declared.
    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_background", s.m_background);
        v("m_title", s.m_title);
        v("m_descriptionObject", s.m_descriptionObject);
        v("m_description", s.m_description);
        v("m_timer", s.m_timer);
    }

    Engine::Ref<Engine::UI::Image> m_background;
    Engine::Ref<Engine::UI::Text> m_title;
    Engine::Ref<Engine::GameObject> m_descriptionObject;
    Engine::Ref<Engine::UI::Text> m_description;
    Engine::Ref<UI::Components::TimeTextLabelView> m_timer;

protected:
    // The presenter is held through a shared pointer, so the countdown is stopped explicitly
    // instead of relying on its release.
    void OnDestroy() override { StopTimer(); }

private:
    void SetTimer(std::optional<Runtime::DateTime> endTime);
    std::string Localized(const std::string& key) const;

    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> m_localization;
    // Stays empty when Initialize found no factory or no timer label; StopTimer and SetTimer test
    // for that.
    std::shared_ptr<UI::Components::ITimeLabelPresenter> m_timeLabelPresenter;
    // Copied into each countdown when it starts. Empty for the epic headers, which have no expiry
    // to report.
    std::function<void()> m_timerExpiredCallback;
};

class QuestTabView final : public Engine::Behaviour {
public:
    // In seconds, and shared by the kind tween and the row snap, so a section change moves both
    // scroll views over the same time.
    static constexpr float SCROLL_MOVE_DURATION = 0.3f;
    // Added to the target of the animated snap only; the immediate one uses the bare snap
    // position.
    static constexpr float SCROLL_QUEST_CONTAINER_OFFSET = 100.0f;
    // Negative, so the list has to move 50 units past a section's snap position before that
    // section is selected.
    static constexpr float SCROLL_SWITCH_OFFSET = -50.0f;
    // Height and y position given to the quest scroll view by HideDailyQuestUI, which keeps its
    // width and x.
    static constexpr float NO_HEADER_SCROLL_HEIGHT = 710.0f;
    static constexpr float NO_HEADER_SCROLL_POS_Y = -105.0f;
    static constexpr const char* DAILY_QUEST_HEADER_LOCA = "SeasonPass-Quest-Screen-Quest-Daily-Tab";
    static constexpr const char* EPIC_QUEST_HEADER_LOCA = "SeasonPass-Quest-Screen-Quest-Epic-Tab";
    static constexpr int32_t POOL_CAPACITY = 10;

    // Set by the adapter: how the view raises the presenter's notifications.
    std::function<void()> OnViewDestroyed;
    // Must be set before Initialize, which passes a copy to the daily header; a later assignment
    // would not reach that header.
    std::function<void()> OnDailyQuestsExpired;

    void Initialize(std::shared_ptr<UI::Components::TimeLabelPresenterFactory> timeLabelPresenterFactory,
                    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localization,
                    std::shared_ptr<Frameworks::Localization::ILocale> locale, std::vector<QuestElement> questElements,
                    bool isSeasonPassCompleted, ClaimAllCallback claimAll);
    // ArgumentOutOfRangeException for a kind other than daily or epic.
    void SetTierHeader(Blueprints::SeasonPassQuestKind selectedKind);
    void DisplayQuests(Blueprints::SeasonPassQuestKind kind, bool ignoreAnimation);
    // Needs an earlier Initialize. The element list is the complete new content, not a change to
    // the old one, and hasSeasonPassEnded decides whether cleared headers are shown.
    void Refresh(const std::vector<QuestElement>& questElements, std::vector<int32_t> tierThresholds,
                 int64_t seasonPoints, int32_t milestoneIndex, bool hasSeasonPassEnded);
    void SetQuestTabNotification(Badges::BadgeResolvers resolvers);
    void SetRewardsTabNotification(Badges::BadgeResolvers resolvers);
    void SetDailyQuestNotification(Badges::BadgeResolvers resolvers);
    void SetEpicQuestNotification(Badges::BadgeResolvers resolvers);
    void SetInteraction(bool isInteractable);
    void HideDailyQuestUI();

    void GoToEpicQuests() { GoToQuestsOfKind(Blueprints::SeasonPassQuestKind::Epic); }
    void GoToDailyQuests() { GoToQuestsOfKind(Blueprints::SeasonPassQuestKind::Daily); }
    // Does nothing for the kind already selected, so pressing the active tab again does not snap
    // the list back to its first row.
    void GoToQuestsOfKind(Blueprints::SeasonPassQuestKind kind);
    // Every kind other than Epic gets the daily colour.
    Engine::Color GetKindColor(Blueprints::SeasonPassQuestKind kind) const;
    // Refreshes the cleared header of a kind, but only once the pass is completed; before that the
    // call has no effect.
    void TrySetAllQuestCompleted(Blueprints::SeasonPassQuestKind kind);

    // Read by Update in every frame: while true, the event system is kept disabled. Setting it
    // back to false does not enable input by itself.
    bool IsClaimFlowActive = false;

    Blueprints::SeasonPassQuestKind SelectedKind() const noexcept { return m_seasonPassQuestKind; }
    // The pointers are borrowed from the pool and change with every refresh, so callers should not
    // keep them beyond it.
    const std::vector<QuestElementWidget*>& Widgets() const noexcept { return m_questElementWidgets; }
    bool IsOldDailyQuestUiEnabled() const noexcept { return m_isOldDailyQuestUiEnabled; }

    // A scene field missing from this list is not offered to the visitor, so each new reference or
    // colour needs an entry here. The names match the members, including the few without the m_
    // prefix.
    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_milestoneTierProgressBarWidget", s.m_milestoneTierProgressBarWidget);
        v("m_questKindScrollRect", s.m_questKindScrollRect);
        v("m_questElementWidgetTemplate", s.m_questElementWidgetTemplate);
        v("m_questContainer", s.m_questContainer);
        v("m_questsScrollRect", s.m_questsScrollRect);
        v("m_questVerticalLayoutGroup", s.m_questVerticalLayoutGroup);
        v("m_claimAllButton", s.m_claimAllButton);
        v("m_interactionBlocker", s.m_interactionBlocker);
        v("m_epicQuestColor", s.m_epicQuestColor);
        v("m_dailyQuestColor", s.m_dailyQuestColor);
        v("m_epicQuestTabButton", s.m_epicQuestTabButton);
        v("m_dailyQuestTabButton", s.m_dailyQuestTabButton);
        v("m_questsBadgeWidget", s.m_questsBadgeWidget);
        v("m_rewardsBadgeWidget", s.m_rewardsBadgeWidget);
        v("m_dailyQuestBadgeWidget", s.m_dailyQuestBadgeWidget);
        v("m_epicQuestBadgeWidget", s.m_epicQuestBadgeWidget);
        v("m_questTierDailyHeader", s.m_questTierDailyHeader);
        v("m_questTierHeaderEpicMasked", s.m_questTierHeaderEpicMasked);
        v("m_questTierHeaderEpicScrollable", s.m_questTierHeaderEpicScrollable);
        v("m_tweenPositionTierHeaderContainer", s.m_tweenPositionTierHeaderContainer);
        v("headerAnchorTop", s.headerAnchorTop);
        v("headerAnchorBottom", s.headerAnchorBottom);
        v("m_eventSystem", s.m_eventSystem);
        v("sceneObjectsDisabler", s.sceneObjectsDisabler);
    }

    Engine::Ref<Rewards::UI::Widgets::MilestoneRewards::MilestoneTierProgressBarWidget>
        m_milestoneTierProgressBarWidget;
    Engine::Ref<Engine::UI::ScrollRect> m_questKindScrollRect;
    Engine::Ref<QuestElementWidget> m_questElementWidgetTemplate;
    Engine::Ref<Engine::UI::RectTransform> m_questContainer;
    Engine::Ref<Engine::UI::ScrollRect> m_questsScrollRect;
    Engine::Ref<Engine::UI::VerticalLayoutGroup> m_questVerticalLayoutGroup;
    Engine::Ref<Engine::UI::Button> m_claimAllButton;
    Engine::Ref<Engine::GameObject> m_interactionBlocker;
    Engine::Color m_epicQuestColor = Engine::Color::White();
    Engine::Color m_dailyQuestColor = Engine::Color::White();
    Engine::Ref<Engine::UI::Button> m_epicQuestTabButton;
    Engine::Ref<Engine::UI::Button> m_dailyQuestTabButton;
    Engine::Ref<Badges::NotificationBadgeWidget> m_questsBadgeWidget;
    Engine::Ref<Badges::NotificationBadgeWidget> m_rewardsBadgeWidget;
    Engine::Ref<Badges::NotificationBadgeWidget> m_dailyQuestBadgeWidget;
    Engine::Ref<Badges::NotificationBadgeWidget> m_epicQuestBadgeWidget;
    Engine::Ref<QuestTierHeader> m_questTierDailyHeader;
    // The epic section has two headers with the same title and colour. This one is updated in both
    // layouts; the scrollable one sits among the rows, is hidden in the old layout, and its height
    // drives the header container's tween.
    Engine::Ref<QuestTierHeader> m_questTierHeaderEpicMasked;
    Engine::Ref<QuestTierHeader> m_questTierHeaderEpicScrollable;
    Engine::Ref<Engine::PositionTween> m_tweenPositionTierHeaderContainer;
    // Initialize reads the two anchors once, after the layout pass. Moving them later has no
    // effect on the tween range.
    Engine::Ref<Engine::Transform> headerAnchorTop;
    Engine::Ref<Engine::Transform> headerAnchorBottom;
    Engine::Ref<Engine::UI::EventSystem> m_eventSystem;
    Engine::Ref<Badges::SceneObjectsDisabler> sceneObjectsDisabler;

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void PopulateQuests(const std::vector<QuestElement>& questElements);
    void SetClaimAllButtonVisibility(const std::vector<QuestElement>& questElements);
    void SetScrollableEpicHeader();
    void QuestKindScrollTo(Blueprints::SeasonPassQuestKind kind, bool ignoreAnimation);
    // Gives the container offset for a row, independent of the current scroll position, so it
    // serves both as a snap target and as a section boundary.
    float SnapPosition(QuestElementWidget* target);
    void SnapTo(QuestElementWidget* target, bool ignoreAnimation);
    void OnKindScrollChanged();
    void OnQuestsScrollChanged();
    void SetTierHeaderCompleted(Blueprints::SeasonPassQuestKind selectedKind);
    void ForceLayoutUpdate();
    // While this holds, both scroll handlers ignore events and no new kind move starts.
    bool KindTweenPlaying() const { return m_tweener.IsActive(); }
    size_t CountOf(Blueprints::SeasonPassQuestKind kind) const;
    std::string Localized(const std::string& key) const;

    std::shared_ptr<UI::Components::TimeLabelPresenterFactory> m_timeLabelPresenterFactory;
    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> m_localization;
    std::shared_ptr<Frameworks::Localization::ILocale> m_locale;
    // Created by the first Initialize and kept after that. PopulateQuests depends on it.
    std::unique_ptr<QuestElementPool> m_pool;
    // Rows in list order, taken from the pool and returned to it before the next fill.
    std::vector<QuestElementWidget*> m_questElementWidgets;
    // The section that header, tabs and scrolling agree on. Handlers compare with it first, so a
    // change made by one does not start the others again.
    Blueprints::SeasonPassQuestKind m_seasonPassQuestKind = Blueprints::SeasonPassQuestKind::Daily;
    std::map<Blueprints::SeasonPassQuestKind, std::vector<QuestElement>> m_questElements;
    // The first row of each kind, in the order the kinds were first met.
    std::vector<std::pair<Blueprints::SeasonPassQuestKind, QuestElementWidget*>> m_initialElementWidgets;
    // Has three meaningful states: empty, playing, and finished but not yet cleared. The last
    // tells OnQuestsScrollChanged to skip one event, so code that ends the tween without animation
    // must also empty the handle.
    Engine::Tweening::Tween m_tweener;
    Engine::Tweening::Tween m_tweenerQuestsScroll;
    // Set by Initialize and overwritten by each Refresh with hasSeasonPassEnded. While true,
    // cleared headers are used and selecting a section does not snap to its first row.
    bool m_isSeasonPassCompleted = false;
    Engine::Vector3 m_anchorTopPosition;
    Engine::Vector3 m_anchorBottomPosition;
    // Turned on by HideDailyQuestUI and never turned off, so refreshes keep respecting the old
    // layout.
    bool m_isOldDailyQuestUiEnabled = false;
    // True once Initialize has run to its end; only then does OnDestroy return rows and raise
    // OnViewDestroyed.
    bool m_initialized = false;
    ClaimAllCallback m_claimAll;
    // The handlers behind these connections capture the view's raw pointer, so OnDestroy
    // disconnects each one. A new subscription needs the same treatment.
    Runtime::Connection m_kindScrollChanged;
    Runtime::Connection m_questsScrollChanged;
    Runtime::Connection m_epicTabClicked;
    Runtime::Connection m_dailyTabClicked;
    Runtime::Connection m_claimAllClicked;
};

// Every forwarded call tests the Ref first, so the presenter can go on calling after the view is
// destroyed: commands do nothing and IsClaimFlowActive gives false. Exceptions from a living view,
// such as the one for an unknown kind, pass through.
class QuestTabViewAdapter final : public IQuestTabView, public std::enable_shared_from_this<QuestTabViewAdapter> {
public:
    // Hooks the view's notifications to this adapter.
    static std::shared_ptr<QuestTabViewAdapter> Create(QuestTabView* view);

    Runtime::EventSource<>& ViewDestroyed() override { return m_viewDestroyed; }
    Runtime::EventSource<>& DailyQuestsExpired() override { return m_dailyQuestsExpired; }
    void StartRoutine(Engine::Routine routine) override;
    void Initialize(std::shared_ptr<UI::Components::TimeLabelPresenterFactory> timeLabelPresenterFactory,
                    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localization,
                    std::shared_ptr<Frameworks::Localization::ILocale> locale, std::vector<QuestElement> questElements,
                    bool isSeasonPassCompleted, ClaimAllCallback claimAll) override;
    void SetTierHeader(Blueprints::SeasonPassQuestKind selectedKind) override;
    void DisplayQuests(Blueprints::SeasonPassQuestKind kind, bool ignoreAnimation) override;
    void Refresh(const std::vector<QuestElement>& questElements, std::vector<int32_t> tierThresholds,
                 int64_t seasonPoints, int32_t milestoneIndex, bool hasSeasonPassEnded) override;
    void SetQuestTabNotification(Badges::BadgeResolvers resolvers) override;
    void SetRewardsTabNotification(Badges::BadgeResolvers resolvers) override;
    void SetDailyQuestNotification(Badges::BadgeResolvers resolvers) override;
    void SetEpicQuestNotification(Badges::BadgeResolvers resolvers) override;
    bool IsClaimFlowActive() const override;
    void SetIsClaimFlowActive(bool active) override;
    void SetInteraction(bool interactable) override;
    void SetEventSystemInput(bool enabled) override;
    void HideDailyQuestUI() override;

    // Null once the view is gone, so callers have to test the result.
    QuestTabView* View() const { return m_view.Get(); }

private:
    // Private so that creation goes through Create, which also hooks up the view's callbacks; an
    // adapter built without them would never raise its events.
    explicit QuestTabViewAdapter(QuestTabView* view) : m_view(view) {}

    // A reference that is tested on use, not ownership: the adapter may outlive the view.
    Engine::Ref<QuestTabView> m_view;
    Runtime::Event<> m_viewDestroyed;
    Runtime::Event<> m_dailyQuestsExpired;
};

// Makes the quest tab's presenter over a screen's quest tab view. The claim handler is made for the
// given season, the advisory bird per presenter.
class QuestTabPresenterFactory {
public:
    // Presenter is a template that each Create copies and completes, so whatever it holds for the
    // claim handler, the advisory bird or the rewards badge is overwritten.
    struct Services {
        // Every presenter service but the claim handler, the advisory bird and the rewards badge.
        QuestTabPresenter::Services Presenter;
        std::shared_ptr<ClaimHandlerFactory> ClaimHandlers;
        std::shared_ptr<::Brask::Tezra::StartScreen::IAdvisoryBirdPresenterFactory> AdvisoryBirds;
        std::shared_ptr<Tiers::SeasonPassClaimableRewardsProvider> ClaimableRewards;
    };

    // ArgumentNullException naming a missing factory or provider; the presenter checks the rest.
    explicit QuestTabPresenterFactory(Services services);

    // ArgumentNullException without a view.
    std::shared_ptr<QuestTabPresenter> Create(QuestTabView* view, Blueprints::SeasonPtr season) const;

private:
    // Never changed after construction, which lets the const Create be called repeatedly, each
    // time giving a separate presenter.
    Services m_services;
};

void RegisterQuestTabSceneComponents();

}  // namespace Brask::Tezra::SeasonPass::Screens
