#pragma once
// The screen side of the older daily-quests panel: GUISeasonPassDailyQuests, a component on the
// panel's popup object beside its popup frame, and GUISeasonPassDailyQuestItem, the component of one
// quest item (a copy of the item template under the item container; it carries no quest data).
//
// The presenter holds the view through DailyQuestsPanelViewAdapter: a view that is gone does
// nothing, and its routines end with it. The view keeps its presenter for the panel's life: the
// back button, the device back key and the finish-all button call it, and the panel's destruction
// tears it down (the countdown stops) and cancels the destroy token.
//
// DailyQuestsPanelFactory makes the view hidden on the full-screen popup stack (the
// "UI/SeasonPass/GUISeasonPassDailyQuests" template, mapped in the UI configuration), builds the
// presenter over it, runs its opening and shows the panel.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/math/Color.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/tween/PlayTween.h"
#include "engine/tween/WidgetTweens.h"
#include "engine/ui/widgets/Grid.h"
#include "engine/ui/widgets/Label.h"
#include "season_pass/badges/NotificationBadges.h"
#include "season_pass/screens/DailyQuestsPanel.h"
#include "ui/components/LayoutSwitcher.h"
#include "ui/components/TimeLabels.h"
#include "ui/core/Button.h"
#include "ui/core/PopupStackAdapter.h"

namespace Runtime::DI {
class IObjectResolver;
}
namespace Brask::Tezra::StartScreen {
class IAdvisoryBirdPresenter;
}

namespace Brask::Tezra::SeasonPass::Screens {

class GUISeasonPassDailyQuestItem final : public KXBehaviour {};

class GUISeasonPassDailyQuests final : public KXBehaviour, public UI::IPopupViewInitializable {
public:
    void Initialize(UI::IPopupView& popupView) override;

    // Keeps the presenter and binds the back button, the device back key and the finish-all button
    // to it.
    void Bind(std::shared_ptr<DailyQuestsPanelPresenter> presenter,
              std::shared_ptr<StartScreen::IAdvisoryBirdPresenter> advisor,
              std::shared_ptr<UI::Components::TimeLabelPresenterFactory> timeLabels);
    // Shows the panel; the showing is kept until it ends.
    void Show();

    void SetTutorialPointerVisible(bool visible);
    void SetFinishAllButton(bool visible, bool interactable);
    void SetBackButtonEnabled(bool enabled);
    void SetDeviceBackBlocked(bool blocked);
    void SetNoQuestsLabelVisible(bool visible);
    // A copy of the item template, active, under the item container.
    GUISeasonPassDailyQuestItem* AddQuestItem();
    void SetRewardLayout(const std::string& layout);
    // One untappable small reward container per slot; a reward without a slot is logged and skipped.
    void ShowFinishAllRewards(const Tezra::Rewards::RewardList& rewards);
    void SetCounterLabel(const std::string& text);
    void ArrangeGrid();
    void SetQuestsBadge(Badges::BadgeResolvers resolvers);
    void RefreshQuestsBadge();
    std::shared_ptr<UI::Components::ITimeLabelPresenter> QuestTimeLeftPresenter();
    Runtime::Task<void> WaitUntilOnTopAsync(Runtime::CancellationToken token);
    void HideAdvisor();
    void CloseWithTween();
    void StartTabSwitch(bool toQuests);
    void FinishTabSwitch(bool toQuests);

    const std::vector<Engine::Ref<GUISeasonPassDailyQuestItem>>& QuestItems() const noexcept { return m_items; }
    const std::vector<Engine::Ref<Engine::GameObject>>& RewardArt() const noexcept { return m_rewardArt; }
    DailyQuestsPanelPresenter* Presenter() const noexcept { return m_presenter.get(); }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_noDailyQuestsLabel", s.m_noDailyQuestsLabel);
        v("m_tutorialPointer", s.m_tutorialPointer);
        v("m_questItemTemplate", s.m_questItemTemplate);
        v("m_questItemContainer", s.m_questItemContainer);
        v("m_questGrid", s.m_questGrid);
        v("m_maxAmountOfQuests", s.m_maxAmountOfQuests);
        v("m_finishAllQuestaRewardContainer", s.m_finishAllQuestaRewardContainer);
        v("layoutSwitcher", s.layoutSwitcher);
        v("completeRewardTextColor", s.completeRewardTextColor);
        v("m_finishAllButton", s.m_finishAllButton);
        v("m_finishAllCounterLabel", s.m_finishAllCounterLabel);
        v("m_questTimeLeftLabel", s.m_questTimeLeftLabel);
        v("m_questsTab", s.m_questsTab);
        v("m_questsButtonPlayTween", s.m_questsButtonPlayTween);
        v("m_questsContentTween", s.m_questsContentTween);
        v("questsBadgeWidget", s.questsBadgeWidget);
    }

    Engine::Ref<Engine::Widgets::Label> m_noDailyQuestsLabel;
    Engine::Ref<Engine::GameObject> m_tutorialPointer;
    Engine::Ref<GUISeasonPassDailyQuestItem> m_questItemTemplate;
    Engine::Ref<Engine::Transform> m_questItemContainer;
    Engine::Ref<Engine::Widgets::Grid> m_questGrid;
    int32_t m_maxAmountOfQuests = DailyQuestsPanelPresenter::DEFAULT_MAX_AMOUNT_OF_QUESTS;
    std::vector<Engine::Ref<Engine::Transform>> m_finishAllQuestaRewardContainer;
    Engine::Ref<UI::Components::LayoutSwitcher> layoutSwitcher;
    Engine::Color completeRewardTextColor{1.0f, 1.0f, 1.0f, 1.0f};
    Engine::Ref<UI::GUI::Button> m_finishAllButton;
    Engine::Ref<Engine::Widgets::Label> m_finishAllCounterLabel;
    Engine::Ref<UI::Components::TimeLabelView> m_questTimeLeftLabel;
    Engine::Ref<Engine::GameObject> m_questsTab;
    Engine::Ref<Engine::PlayTween> m_questsButtonPlayTween;
    Engine::Ref<Engine::AlphaTween> m_questsContentTween;
    Engine::Ref<Badges::NotificationBadgeWidget> questsBadgeWidget;

protected:
    void OnDestroy() override;

private:
    UI::IPopupView* m_popupView = nullptr;
    std::shared_ptr<DailyQuestsPanelPresenter> m_presenter;
    std::shared_ptr<StartScreen::IAdvisoryBirdPresenter> m_advisor;
    std::shared_ptr<UI::Components::TimeLabelPresenterFactory> m_timeLabels;
    std::vector<Engine::Ref<GUISeasonPassDailyQuestItem>> m_items;
    std::vector<Engine::Ref<Engine::GameObject>> m_rewardArt;
    std::optional<Runtime::Task<bool>> m_showing;
    std::optional<Runtime::Task<void>> m_closing;
};

class DailyQuestsPanelViewAdapter final : public IDailyQuestsPanelView {
public:
    explicit DailyQuestsPanelViewAdapter(Engine::Ref<GUISeasonPassDailyQuests> view);

    void StartRoutine(Engine::Routine routine) override;
    Runtime::CancellationToken DestroyToken() override { return m_destroyToken; }
    void SetTutorialPointerVisible(bool visible) override;
    void SetFinishAllButton(bool visible, bool interactable) override;
    void SetBackButtonEnabled(bool enabled) override;
    void SetDeviceBackBlocked(bool blocked) override;
    void SetNoQuestsLabelVisible(bool visible) override;
    void AddQuestItem(const QuestElement& quest) override;
    void SetRewardLayout(const std::string& layout) override;
    void ShowFinishAllRewards(const Tezra::Rewards::RewardList& rewards) override;
    void SetCounterLabel(const std::string& text) override;
    void ArrangeGrid() override;
    void SetQuestsBadge(Badges::BadgeResolvers resolvers) override;
    void RefreshQuestsBadge() override;
    std::shared_ptr<UI::Components::ITimeLabelPresenter> QuestTimeLeftPresenter() override;
    Runtime::Task<void> WaitUntilOnTopAsync(Runtime::CancellationToken token) override;
    void HideAdvisor() override;
    void CloseWithTween() override;
    void StartTabSwitch(bool toQuests) override;
    void FinishTabSwitch(bool toQuests) override;

    GUISeasonPassDailyQuests* View() const { return m_view.Get(); }

private:
    Engine::Ref<GUISeasonPassDailyQuests> m_view;
    // Taken while the view lives, so that a gone view still reads as destroyed.
    Runtime::CancellationToken m_destroyToken;
};

// Makes, opens and shows one panel per call.
class DailyQuestsPanelFactory {
public:
    struct Opening {
        Blueprints::SeasonPtr Season;
        DailyQuestsPanelPresenter::Services Presenter;
    };
    struct Services {
        std::shared_ptr<UI::IPopupStack> PopupStack;
        // The current season and the presenter's services, built at each Create.
        std::function<Opening()> Presenter;
        // One over the located server time when empty.
        std::shared_ptr<UI::Components::TimeLabelPresenterFactory> TimeLabels;
        // May answer null: the advisor is then not hidden.
        std::function<std::shared_ptr<StartScreen::IAdvisoryBirdPresenter>()> Advisor;
    };

    // ArgumentNullException naming the first missing service.
    explicit DailyQuestsPanelFactory(Services services);
    // The popup stack of the UI core; the container's services, else the service locator's (read at
    // each Create), with a claim handler for the current season.
    static std::shared_ptr<DailyQuestsPanelFactory> FromContainer(Runtime::DI::IObjectResolver& resolver);

    // InvalidOperationException when there is no current season or the popup stack makes no view;
    // a view made before a failure is closed again.
    std::shared_ptr<DailyQuestsPanelPresenter> Create();

private:
    Services m_services;
};

}  // namespace Brask::Tezra::SeasonPass::Screens
