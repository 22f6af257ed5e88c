#pragma once
// The pig fight's event info popup, opened from the info button of the event's progress bar: the
// countdown to the event's end, the active quest (icon, description, number and progress), the
// grand prize (the last quest's reward) and the strip of every quest's reward with the event's
// progress bar, scrolled to the current goal once shown; and the embedded start-level button.
//
// Without an active quest the quest block stays as it is; without the template the strip is
// empty and there is no grand prize; with every quest done there is no goal, so nothing scrolls.
//
// A presenter and a view are made for one showing. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/math/Vector.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Collider.h"
#include "engine/ui/widgets/Panel.h"
#include "engine/ui/widgets/ScrollView.h"
#include "engine/ui/widgets/Widget.h"
#include "ui/components/TimeLabels.h"
#include "saga/map_events/pig_fight/PigFightControllerServices.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/ProgressBar.h"
#include "engine/ui/widgets/Sprite.h"
#include "player/sections/saga/config/PigFightEventConfiguration.h"
#include "rewards/core/RewardContainerType.h"
#include "rewards/core/RewardRecords.h"
#include "runtime/tasks/Task.h"
#include "saga/events/SagaMapEventServices.h"
#include "ui/core/Button.h"
#include "ui/core/PopupStackAdapter.h"

namespace Engine {
class BoxCollider;
class GameObject;
class Transform;
}  // namespace Engine
namespace Engine::Widgets {
class Panel;
class ScrollView;
class Widget;
}  // namespace Engine::Widgets
namespace Brask::Tezra::Commons::Configuration {
template <class T>
class IConfigurationDataProvider;
}
namespace Brask::Tezra::Commons::Persistence {
template <class T>
class IPersistentDataProvider;
}
namespace Brask::Tezra::Commons::ServerTime {
class IServerTime;
}
namespace Brask::Tezra::Frameworks::Localization {
class ILocalizationAdapter;
}
namespace Brask::Tezra::Rewards {
class IRewardFactoryProvider;
}
namespace Brask::Tezra::Rewards::Screens {
class IRewardArt;
}
namespace Brask::Tezra::UI::Components {
class TimeLabelPresenter;
class TimeLabelView;
}  // namespace Brask::Tezra::UI::Components
namespace Brask::Tezra::UI {
class IPopupView;
class ITimeLabelView;
class UIInteractionLayer;
class UIOperation;
}  // namespace Brask::Tezra::UI
namespace Brask::Tezra::Saga {
class PigFightData;
class IPigFightEventTimer;
}  // namespace Brask::Tezra::Saga

namespace Brask::Tezra::Saga::PigFight {

class EventPopupRewardItem;
class IPigFightAnalytics;
class IPigFightQuestAssets;
class IQuestController;

// The map's action that starts a level from the popup: it calls `onActionComplete` once the level
// is being started, not when another screen (a quest popup, a low flock power warning) stands in
// the way; its operation ends when the press has been handled.
using StartLevelAction =
    std::function<std::shared_ptr<UI::UIOperation>(const LevelPointInfo&, std::function<void()> onActionComplete)>;

// The reward strip's layout numbers (set on the view's template).
struct RewardStripMetrics {
    float DistanceBetweenEachReward = 170.0f;
    float StartOffset = 120.0f;
    float EndOffset = 70.0f;
    float ProgressBarColliderHeight = 300.0f;
    float ProgressBarColliderCentreY = 100.0f;
    float ProgressBarEndOffset = 0.0f;
    float RewardElementYPosInBar = 75.0f;
};

struct RewardStripLayout {
    float Length = 0.0f;
    int32_t BarWidth = 0;
    Engine::Vector3 ColliderSize;
    Engine::Vector3 ColliderCentre;
    int32_t ScrollViewWidth = 0;
    // Each reward item's local position under the bar's foreground.
    std::vector<Engine::Vector3> ItemPositions;
    // The first item not completed; none when every quest is done.
    std::optional<int32_t> GoalIndex;
    float BarValue = 0.0f;
};

RewardStripLayout LayOutRewardStrip(const RewardStripMetrics& metrics, int32_t rewardCount, int32_t questsCompleted);

class IEventPopupView {
public:
    virtual ~IEventPopupView() = default;
    virtual RewardStripMetrics StripMetrics() const = 0;
    virtual float AutoScrollStrength() const = 0;
    virtual UI::ITimeLabelView* TimeLabelView() = 0;
    virtual void SetQuest(const std::string& progressText, float progress, const std::optional<std::string>& icon,
                          const std::string& description, const std::string& number) = 0;
    // Replaces an earlier grand prize.
    virtual void SetGrandReward(const Rewards::RewardPtr& reward) = 0;
    virtual void SetEventProgress(const RewardStripLayout& layout, const Rewards::RewardList& rewards,
                                  int32_t questsCompleted) = 0;
    virtual void FocusOnItem(int32_t itemIndex, float strength) = 0;
    virtual void SetCloseButtonCallback(std::function<Runtime::Task<void>()> onClose) = 0;
    // `onSuccess` is the action's completion: it runs once the level is being started.
    virtual void SetupPlayButton(StartLevelAction startLevel, std::function<void()> onSuccess) = 0;
    virtual void SetPlayButtonLevel(const LevelPointInfo& levelPointInfo) = 0;
    virtual Runtime::Task<bool> ShowAsync() = 0;
    virtual Runtime::Task<void> BackAfterTweenAsync() = 0;
};

// What the popup's presenter uses; a member left empty is a service that is not there.
struct EventPopupServices {
    std::shared_ptr<IPigFightEventTimer> PigFightController;
    std::shared_ptr<IQuestController> QuestController;
    std::shared_ptr<Commons::Configuration::IConfigurationDataProvider<PigFightEventConfiguration>> Configuration;
    std::shared_ptr<Commons::Persistence::IPersistentDataProvider<PigFightData>> Data;
    std::shared_ptr<IPigFightQuestAssets> QuestAssets;
    std::shared_ptr<Commons::ServerTime::IServerTime> ServerTime;
    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> Localization;
    std::shared_ptr<Rewards::Screens::IRewardArt> RewardArt;
    std::shared_ptr<Rewards::IRewardFactoryProvider> RewardFactoryProvider;
    std::shared_ptr<IPigFightAnalytics> Analytics;
    // Waits for the next frame (the play button gets its level one frame after it is set up).
    std::function<Runtime::Task<void>()> NextFrame;
};

class IEventPopupPresenter {
public:
    virtual ~IEventPopupPresenter() = default;
    virtual Runtime::Task<void> ShowAsync(LevelPointInfo levelPointInfo, StartLevelAction startLevelAction) = 0;
};

class EventPopupPresenter final : public IEventPopupPresenter,
                                  public std::enable_shared_from_this<EventPopupPresenter> {
public:
    static constexpr const char* QuestNumberKey = "PigFight-Quest-Number";

    // Reads PigFightData once and looks up the template of its TemplateId. The view must outlive
    // the showing or be destroyed first.
    EventPopupPresenter(IEventPopupView& view, EventPopupServices services);
    ~EventPopupPresenter() override;

    // Ends once the popup is shown and the strip scrolled; the close is logged by the buttons.
    Runtime::Task<void> ShowAsync(LevelPointInfo levelPointInfo, StartLevelAction startLevelAction) override;

private:
    void SetCurrentQuest();
    void SetGrandPrizeReward();
    std::optional<int32_t> SetRewardsAndEventProgress();
    Rewards::RewardPtr RewardOf(const PigFightQuestConfigModel& model) const;

    IEventPopupView* m_view;
    EventPopupServices m_services;
    std::shared_ptr<PigFightData> m_data;
    std::optional<PigFightQuestsTemplate> m_template;
    std::shared_ptr<UI::Components::TimeLabelPresenter> m_timeLabel;
};

class IEventPopupPresenterFactory {
public:
    virtual ~IEventPopupPresenterFactory() = default;
    virtual std::shared_ptr<IEventPopupPresenter> Create() = 0;
};

class EventPopupView;

class EventPopupPresenterFactory final : public IEventPopupPresenterFactory {
public:
    using Interfaces = std::tuple<IEventPopupPresenterFactory>;

    EventPopupPresenterFactory(std::shared_ptr<UI::IPopupStack> popupStack, EventPopupServices services);

    // Creates and initialises the view on the popup stack; null (logged) when it cannot.
    std::shared_ptr<IEventPopupPresenter> Create() override;

private:
    std::shared_ptr<UI::IPopupStack> m_popupStack;
    EventPopupServices m_services;
};

class EventPopupView : public KXBehaviour, public IEventPopupView, public UI::IPopupViewInitializableOf<> {
public:
    void Initialize(UI::IPopupView& popupView) override { m_popupView = &popupView; }

    RewardStripMetrics StripMetrics() const override;
    float AutoScrollStrength() const override { return m_autoScrollStrength; }
    UI::ITimeLabelView* TimeLabelView() override;
    void SetQuest(const std::string& progressText, float progress, const std::optional<std::string>& icon,
                  const std::string& description, const std::string& number) override;
    void SetGrandReward(const Rewards::RewardPtr& reward) override;
    void SetEventProgress(const RewardStripLayout& layout, const Rewards::RewardList& rewards,
                          int32_t questsCompleted) override;
    // Springs the strip's panel so the item shows, only when the panel clips.
    void FocusOnItem(int32_t itemIndex, float strength) override;
    void SetCloseButtonCallback(std::function<Runtime::Task<void>()> onClose) override;
    void SetupPlayButton(StartLevelAction startLevel, std::function<void()> onSuccess) override;
    void SetPlayButtonLevel(const LevelPointInfo& levelPointInfo) override { m_levelPointInfo = levelPointInfo; }
    Runtime::Task<bool> ShowAsync() override;
    Runtime::Task<void> BackAfterTweenAsync() override;

    void SetRewardArt(std::shared_ptr<Rewards::Screens::IRewardArt> art) { m_rewardArt = std::move(art); }
    const std::vector<Engine::Ref<EventPopupRewardItem>>& Items() const noexcept { return m_items; }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_questIcon", s.m_questIcon);
        v("m_questLocale", s.m_questLocale);
        v("m_currentQuestProgressLabel", s.m_currentQuestProgressLabel);
        v("m_currentQuestprogressBar", s.m_currentQuestprogressBar);
        v("m_currentQuestCount", s.m_currentQuestCount);
        v("m_grandPrizeRewardContainer", s.m_grandPrizeRewardContainer);
        v("m_closeButton", s.m_closeButton);
        v("m_timeLabelView", s.m_timeLabelView);
        v("m_startLevelButton", s.m_startLevelButton);
        v("m_rewardItemTemplate", s.m_rewardItemTemplate);
        v("m_eventprogressBar", s.m_eventprogressBar);
        v("m_eventprogressBarForeground", s.m_eventprogressBarForeground);
        v("m_eventprogressBarBackground", s.m_eventprogressBarBackground);
        v("m_progressBarCollider", s.m_progressBarCollider);
        v("m_scrollView", s.m_scrollView);
        v("m_scrollViewSize", s.m_scrollViewSize);
        v("m_scrollViewPanel", s.m_scrollViewPanel);
        v("m_distanceBetweenEachReward", s.m_distanceBetweenEachReward);
        v("m_startOffset", s.m_startOffset);
        v("m_endOffset", s.m_endOffset);
        v("m_progressBarColliderHeight", s.m_progressBarColliderHeight);
        v("m_progressBarColliderCentreY", s.m_progressBarColliderCentreY);
        v("m_progressBarEndOffset", s.m_progressBarEndOffset);
        v("m_rewardElementYPosInBar", s.m_rewardElementYPosInBar);
        v("m_grand_reward_render_queue", s.m_grand_reward_render_queue);
        v("m_autoScrollStrength", s.m_autoScrollStrength);
    }

    Engine::Ref<Engine::Widgets::Sprite> m_questIcon;
    Engine::Ref<Engine::Widgets::Label> m_questLocale;
    Engine::Ref<Engine::Widgets::Label> m_currentQuestProgressLabel;
    Engine::Ref<Engine::Widgets::ProgressBar> m_currentQuestprogressBar;
    Engine::Ref<Engine::Widgets::Label> m_currentQuestCount;
    Engine::Ref<Engine::Transform> m_grandPrizeRewardContainer;
    Engine::Ref<UI::GUI::Button> m_closeButton;
    Engine::Ref<UI::Components::TimeLabelView> m_timeLabelView;
    Engine::Ref<UI::GUI::Button> m_startLevelButton;
    Engine::Ref<EventPopupRewardItem> m_rewardItemTemplate;
    Engine::Ref<Engine::Widgets::ProgressBar> m_eventprogressBar;
    Engine::Ref<Engine::Widgets::Widget> m_eventprogressBarForeground;
    Engine::Ref<Engine::Widgets::Widget> m_eventprogressBarBackground;
    Engine::Ref<Engine::BoxCollider> m_progressBarCollider;
    Engine::Ref<Engine::Widgets::ScrollView> m_scrollView;
    Engine::Ref<Engine::Widgets::Widget> m_scrollViewSize;
    Engine::Ref<Engine::Widgets::Panel> m_scrollViewPanel;
    float m_distanceBetweenEachReward = 170.0f;
    float m_startOffset = 120.0f;
    float m_endOffset = 70.0f;
    float m_progressBarColliderHeight = 300.0f;
    float m_progressBarColliderCentreY = 100.0f;
    float m_progressBarEndOffset = 0.0f;
    float m_rewardElementYPosInBar = 75.0f;
    int32_t m_grand_reward_render_queue = 102;
    float m_autoScrollStrength = 80.0f;

private:
    Engine::GameObject* MakeRewardContainer(const Rewards::RewardPtr& reward, Rewards::RewardContainerType type,
                                            int32_t renderQueue);

    UI::IPopupView* m_popupView = nullptr;
    std::shared_ptr<Rewards::Screens::IRewardArt> m_rewardArt;
    Engine::Ref<Engine::GameObject> m_grandPrize;
    std::vector<Engine::Ref<EventPopupRewardItem>> m_items;
    LevelPointInfo m_levelPointInfo;
};

}  // namespace Brask::Tezra::Saga::PigFight
