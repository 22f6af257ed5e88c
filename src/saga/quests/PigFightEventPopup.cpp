/*
 * Fills and runs the pig fight info popup: a factory makes the view on the popup stack, a
 * presenter turns saved progress, configuration and services into plain values, and the view puts
 * those into its widgets. The presenter reads the player's data once, in its constructor, so the
 * quest number, the strip and the goal agree for the whole showing. ShowAsync fills the view,
 * wires the two buttons, shows the popup and only then scrolls to the goal. The strip's geometry
 * is worked out by a free function without scene objects. Absent services, widgets or rewards
 * mostly drop their own part of the popup and leave the rest working.
 */
#include "saga/quests/PigFightEventPopup.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "bootstrap/commons/persistence/IPersistentDataProvider.h"
#include "bootstrap/localization/ILocalizationAdapter.h"
#include "engine/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Collider.h"
#include "engine/ui/widgets/Panel.h"
#include "engine/ui/widgets/ScrollView.h"
#include "engine/ui/widgets/SpringPanel.h"
#include "engine/ui/widgets/Widget.h"
#include "engine/ui/widgets/WidgetMath.h"
#include "player/sections/saga/SagaPersistentData.h"
#include "rewards/screens/HandoutServices.h"
#include "runtime/Exception.h"
#include "server/model/rewards/RewardSource.h"
#include "runtime/tasks/FireAndForget.h"
#include "runtime/text/Format.h"
#include "saga/map_events/pig_fight/PigFightControllerServices.h"
#include "saga/map_events/pig_fight/PigFightQuests.h"
#include "saga/quests/PigFightQuestAssets.h"
#include "ui/components/TimeLabels.h"
#include "ui/core/IPopupView.h"
#include "ui/core/UIOperation.h"

namespace Brask::Tezra::Saga::PigFight {

// Turns the metrics and two counts into sizes and positions. With the default metrics, 5 rewards
// and 2 quests completed, the length is 120 + 5 * 170 + 70 = 1040 and the items sit at x = 205,
// 375, 545, 715 and 885. The goal is index 2.
RewardStripLayout LayOutRewardStrip(const RewardStripMetrics& metrics, int32_t rewardCount, int32_t questsCompleted) {
    const float each = metrics.DistanceBetweenEachReward;
    const float start = metrics.StartOffset;
    RewardStripLayout layout;
    layout.Length = start + each * static_cast<float>(rewardCount) + metrics.EndOffset;
    layout.BarWidth = static_cast<int32_t>(layout.Length - metrics.ProgressBarEndOffset);
    layout.ColliderSize = Engine::Vector3(layout.Length, metrics.ProgressBarColliderHeight, 1.0f);
    layout.ColliderCentre = Engine::Vector3(layout.Length * 0.5f, metrics.ProgressBarColliderCentreY, 0.0f);
    layout.ScrollViewWidth = static_cast<int32_t>(layout.Length);
    for (int32_t i = 0; i < rewardCount; ++i) {
        // Each reward owns a slot of width `each`, and the added half slot puts the item at the
        // slot's centre.
        layout.ItemPositions.emplace_back(start + each * static_cast<float>(i) + each * 0.5f,
                                          metrics.RewardElementYPosInBar, 0.0f);
        // Only the first index that reaches questsCompleted is kept, so the goal equals
        // questsCompleted while that is below rewardCount and stays unset otherwise.
        if (!layout.GoalIndex && i >= questsCompleted) layout.GoalIndex = i;
    }
    // The fill ends at the centre of the goal's item, not at the edge of its slot: with the
    // numbers above, (340 + 85 + 120) / 1040 = 545 / 1040, about 0.52. The zero check covers
    // metrics that add up to no length.
    layout.BarValue = layout.Length != 0.0f
                          ? (each * static_cast<float>(questsCompleted) + each * 0.5f + start) / layout.Length
                          : 0.0f;
    return layout;
}

// --- presenter ---

EventPopupPresenter::EventPopupPresenter(IEventPopupView& view, EventPopupServices services)
    : m_view(&view), m_services(std::move(services)) {
    // Both m_data and m_template may stay empty. The methods below then count zero quests
    // completed, or leave out the rewards.
    m_data = m_services.Data ? m_services.Data->Value() : nullptr;
    if (m_data && m_services.Configuration) {
        // The configuration is a local and the lookup gives a pointer, so the template is copied
        // into the member rather than kept by address.
        const PigFightEventConfiguration configuration = m_services.Configuration->GetConfiguration();
        if (const PigFightQuestsTemplate* found = configuration.GetQuestsTemplateForId(m_data->TemplateId))
            m_template = *found;
    }
}

EventPopupPresenter::~EventPopupPresenter() = default;

// Gives null when there is no factory provider or the reward cannot be made, so one bad
// configuration entry costs its own picture and not the popup. Callers must accept null; the view
// makes no container for it.
Rewards::RewardPtr EventPopupPresenter::RewardOf(const PigFightQuestConfigModel& model) const {
    if (!m_services.RewardFactoryProvider) return nullptr;
    try {
        return GetReward(model, *m_services.RewardFactoryProvider);
    } catch (const Runtime::Exception& error) {
        Engine::Debug::LogError("[PigFight] A quest reward cannot be made: " + error.Message());
        return nullptr;
    }
}

void EventPopupPresenter::SetCurrentQuest() {
    if (!m_services.QuestController) return;
    std::optional<Quest> quest = m_services.QuestController->GetActiveQuest();
    if (!quest) return;
    std::string localeKey;
    std::optional<std::string> icon;
    if (m_services.QuestAssets) {
        localeKey = m_services.QuestAssets->GetLocale(quest->ConfigModel());
        icon = m_services.QuestAssets->GetIcon(quest->ConfigModel());
    }
    // The active quest comes after the completed ones, so with 2 completed it is shown as number
    // 3.
    const int32_t number = (m_data ? m_data->QuestsCompleted : 0) + 1;
    // Without localization the raw keys are shown, and the number's key then carries no number.
    std::string description = localeKey;
    std::string numberText = QuestNumberKey;
    if (auto localization = m_services.Localization) {
        description = localization->Get(localeKey);
        numberText = localization->Format(QuestNumberKey, {Runtime::FormatArg(number)});
    }
    // The cast comes before the division, as whole numbers would give 0 until the target is
    // reached. A quest at 3 of 12 shows "3/12" and 0.25; a target of 0 gives an empty bar instead
    // of a division by zero.
    const int32_t target = quest->TargetValue();
    const float progress = target != 0 ? static_cast<float>(quest->CurrentValue()) / static_cast<float>(target) : 0.0f;
    m_view->SetQuest(Runtime::Format("{0}/{1}", quest->CurrentValue(), target), progress, icon, description,
                     numberText);
}

// The grand prize is the reward of the template's last quest. That quest also keeps its place in
// the strip, where its reward is made a second time.
void EventPopupPresenter::SetGrandPrizeReward() {
    if (!m_template || m_template->Quests.empty()) return;
    m_view->SetGrandReward(RewardOf(m_template->Quests.back()));
}

// Builds the rewards in the template's quest order and passes the goal back for ShowAsync to
// scroll to. A reward that could not be made is still pushed as null: dropping it would shift the
// later rewards against questsCompleted and shorten the strip.
std::optional<int32_t> EventPopupPresenter::SetRewardsAndEventProgress() {
    Rewards::RewardList rewards;
    if (m_template) {
        for (const PigFightQuestConfigModel& model : m_template->Quests) rewards.push_back(RewardOf(model));
    }
    const int32_t completed = m_data ? m_data->QuestsCompleted : 0;
    RewardStripLayout layout =
        LayOutRewardStrip(m_view->StripMetrics(), static_cast<int32_t>(rewards.size()), completed);
    m_view->SetEventProgress(layout, rewards, completed);
    return layout.GoalIndex;
}

// The arguments are taken by value because the coroutine still needs them after it suspends. The
// presenter must be owned by a shared_ptr, since shared_from_this throws otherwise; `self` then
// keeps it alive across the waits.
Runtime::Task<void> EventPopupPresenter::ShowAsync(LevelPointInfo levelPointInfo, StartLevelAction startLevelAction) {
    auto self = shared_from_this();
    if (m_services.PigFightController && m_services.ServerTime && m_services.Localization) {
        if (UI::ITimeLabelView* label = m_view->TimeLabelView()) {
            // Held in a member so that the countdown's presenter outlives this coroutine, which
            // ends while the popup is still open.
            m_timeLabel = std::make_shared<UI::Components::TimeLabelPresenter>(m_services.Localization,
                                                                               m_services.ServerTime, *label);
            m_timeLabel->StartUpdate(m_services.PigFightController->EventEndTime());
        }
    }
    SetCurrentQuest();
    SetGrandPrizeReward();
    const std::optional<int32_t> goal = SetRewardsAndEventProgress();

    // The view stores both callbacks, so a strong pointer in them would tie the presenter's life
    // to the view's. With the weak one, a press after the presenter is gone does nothing here.
    std::weak_ptr<EventPopupPresenter> weak = self;
    m_view->SetCloseButtonCallback([weak]() -> Runtime::Task<void> {
        auto presenter = weak.lock();
        if (!presenter) co_return;
        // The close is logged only after the closing tween has been awaited. The locked
        // `presenter` lives in the coroutine's frame and keeps the presenter alive until then.
        std::shared_ptr<IPigFightAnalytics> analytics = presenter->m_services.Analytics;
        co_await presenter->m_view->BackAfterTweenAsync();
        if (analytics) analytics->LogInfoPopupClosed("Closed");
    });
    m_view->SetupPlayButton(std::move(startLevelAction), [weak] {
        auto presenter = weak.lock();
        if (!presenter) return;
        // This callback is a plain function and cannot wait, so the closing runs on its own and
        // "Success" is logged without waiting for the tween.
        Runtime::Forget(presenter->m_view->BackAfterTweenAsync());
        if (presenter->m_services.Analytics) presenter->m_services.Analytics->LogInfoPopupClosed("Success");
    });
    if (m_services.NextFrame) {
        Runtime::Task<void> nextFrame = m_services.NextFrame();
        co_await nextFrame;
    }
    // The button was set up before this, which works because its click handler reads the stored
    // level at the moment of the press.
    m_view->SetPlayButtonLevel(levelPointInfo);

    // The strip's items were already made by SetRewardsAndEventProgress, which FocusOnItem relies
    // on to find the goal's item.
    co_await m_view->ShowAsync();
    // Every quest done leaves no goal to scroll to.
    if (goal) m_view->FocusOnItem(*goal, m_view->AutoScrollStrength());
    if (m_services.Analytics) m_services.Analytics->LogInfoPopupShown();
}

// --- factory ---

EventPopupPresenterFactory::EventPopupPresenterFactory(std::shared_ptr<UI::IPopupStack> popupStack,
                                                       EventPopupServices services)
    : m_popupStack(std::move(popupStack)), m_services(std::move(services)) {}

// A missing stack and a failed creation are both logged and end in the same null return, so
// callers must check the result. The presenter holds the view by plain reference and does not own
// it.
std::shared_ptr<IEventPopupPresenter> EventPopupPresenterFactory::Create() {
    EventPopupView* view = nullptr;
    if (!m_popupStack) Engine::Debug::LogError("[PigFight] The event popup has no popup stack to open on.");
    try {
        if (m_popupStack) view = m_popupStack->CreateAndInit<EventPopupView>();
    } catch (const Runtime::Exception& error) {
        Engine::Debug::LogError("[PigFight] The event popup cannot be made: " + error.Message());
    }
    if (view == nullptr) return nullptr;
    // Has to be set before the presenter's ShowAsync, as the view makes no reward containers
    // without the art.
    view->SetRewardArt(m_services.RewardArt);
    return std::make_shared<EventPopupPresenter>(*view, m_services);
}

// --- view ---

RewardStripMetrics EventPopupView::StripMetrics() const {
    // Copies the values set on the view's template, so LayOutRewardStrip can work without knowing
    // the view.
    RewardStripMetrics metrics;
    metrics.DistanceBetweenEachReward = m_distanceBetweenEachReward;
    metrics.StartOffset = m_startOffset;
    metrics.EndOffset = m_endOffset;
    metrics.ProgressBarColliderHeight = m_progressBarColliderHeight;
    metrics.ProgressBarColliderCentreY = m_progressBarColliderCentreY;
    metrics.ProgressBarEndOffset = m_progressBarEndOffset;
    metrics.RewardElementYPosInBar = m_rewardElementYPosInBar;
    return metrics;
}

UI::ITimeLabelView* EventPopupView::TimeLabelView() { return m_timeLabelView.Get(); }

// Widgets that are not set are skipped one by one. An absent icon sets an empty sprite name, so
// the previous quest's icon name is not kept.
void EventPopupView::SetQuest(const std::string& progressText, float progress, const std::optional<std::string>& icon,
                              const std::string& description, const std::string& number) {
    if (Engine::Widgets::Label* label = m_currentQuestProgressLabel.Get()) label->SetText(progressText);
    if (Engine::Widgets::ProgressBar* bar = m_currentQuestprogressBar.Get()) bar->SetValue(progress);
    if (Engine::Widgets::Sprite* sprite = m_questIcon.Get()) sprite->SetSpriteName(icon.value_or(std::string()));
    if (Engine::Widgets::Label* label = m_questLocale.Get()) label->SetText(description);
    if (Engine::Widgets::Label* label = m_currentQuestCount.Get()) label->SetText(number);
}

// Shared by the grand prize and the strip, which differ in container type and render queue. Null
// without art or without a reward.
Engine::GameObject* EventPopupView::MakeRewardContainer(const Rewards::RewardPtr& reward,
                                                        Rewards::RewardContainerType type, int32_t renderQueue) {
    if (!m_rewardArt || !reward) return nullptr;
    Rewards::RewardDisplayContext display(std::nullopt, false, false, "",
                                          Rewards::RewardModels::RewardSource::PigFight);
    return m_rewardArt->CreateContainerWithAmountLabel(reward, Rewards::Size::Medium, type, false, renderQueue, "",
                                                       display, "", std::nullopt, "");
}

namespace {

// Sets the whole local transform after the new parent is in place, so whatever position, rotation
// or scale the object was made with has no effect.
void PlaceUnder(Engine::GameObject* object, Engine::Transform* parent, Engine::Vector3 position) {
    object->Transform()->SetParent(parent, false);
    object->Transform()->SetLocalPosition(position);
    object->Transform()->SetLocalRotation(Engine::Quaternion::Identity());
    object->Transform()->SetLocalScale(Engine::Vector3(1.0f, 1.0f, 1.0f));
}

}  // namespace

void EventPopupView::SetGrandReward(const Rewards::RewardPtr& reward) {
    if (Engine::GameObject* old = m_grandPrize.Get()) Engine::Object::Destroy(old);
    // Cleared before the new container is made, so the early return below cannot leave a reference
    // to the destroyed prize.
    m_grandPrize = nullptr;
    Engine::GameObject* container = MakeRewardContainer(
        reward, Rewards::RewardContainerType::WithArtAndLowerHeaderNumberGreenColor, m_grand_reward_render_queue);
    if (container == nullptr) return;
    PlaceUnder(container, m_grandPrizeRewardContainer.Get(), Engine::Vector3(0.0f, 0.0f, 0.0f));
    m_grandPrize = container;
}

void EventPopupView::SetEventProgress(const RewardStripLayout& layout, const Rewards::RewardList& rewards,
                                      int32_t questsCompleted) {
    if (Engine::Widgets::Widget* foreground = m_eventprogressBarForeground.Get()) foreground->SetWidth(layout.BarWidth);
    if (Engine::Widgets::Widget* background = m_eventprogressBarBackground.Get()) background->SetWidth(layout.BarWidth);
    if (Engine::BoxCollider* collider = m_progressBarCollider.Get()) {
        collider->SetSize(layout.ColliderSize);
        collider->SetCenter(layout.ColliderCentre);
    }
    if (Engine::Widgets::Widget* size = m_scrollViewSize.Get()) size->SetWidth(layout.ScrollViewWidth);
    m_items.clear();
    EventPopupRewardItem* itemTemplate = m_rewardItemTemplate.Get();
    Engine::Widgets::Widget* foreground = m_eventprogressBarForeground.Get();
    // Stops at the shorter of the two lists, so a layout made for another reward count is not read
    // past its end.
    for (size_t i = 0; i < rewards.size() && i < layout.ItemPositions.size(); ++i) {
        if (itemTemplate == nullptr || foreground == nullptr) break;
        Engine::GameObject* made = Engine::Object::Instantiate(itemTemplate->GameObject(), foreground->Transform());
        auto* item = made != nullptr ? made->GetComponent<EventPopupRewardItem>() : nullptr;
        if (item == nullptr) continue;
        // A copy takes over the template's active state, so a template kept switched off in the
        // scene still gives visible items.
        made->SetActive(true);
        PlaceUnder(made, foreground->Transform(), layout.ItemPositions[i]);
        Engine::GameObject* container =
            MakeRewardContainer(rewards[i], Rewards::RewardContainerType::WithArtAndLowerHeaderNumber, 0);
        // Labels count from 1 while indices count from 0: with 2 quests completed, items "1" and
        // "2" are marked completed and "3" is the goal. The container may be null here.
        item->Initialize(container, std::to_string(i + 1), static_cast<int32_t>(i) < questsCompleted);
        m_items.emplace_back(item);
    }
    if (Engine::Widgets::ProgressBar* bar = m_eventprogressBar.Get()) bar->SetValue(layout.BarValue);
}

// Works out where the panel must stand for the item to show and lets a spring move it there. Does
// nothing without a clipping panel or when the index has no item, as when the strip had no item
// template.
void EventPopupView::FocusOnItem(int32_t itemIndex, float strength) {
    Engine::Widgets::Panel* panel = m_scrollViewPanel.Get();
    Engine::Widgets::ScrollView* scrollView = m_scrollView.Get();
    if (panel == nullptr || !panel->HasClipping()) return;
    if (itemIndex < 0 || static_cast<size_t>(itemIndex) >= m_items.size()) return;
    EventPopupRewardItem* item = m_items[static_cast<size_t>(itemIndex)].Get();
    if (item == nullptr) return;
    Engine::Transform* panelTransform = panel->Transform();
    const Engine::Vector3 itemPosition = panelTransform->InverseTransformPoint(item->Transform()->Position());
    const Engine::Vector3 panelPosition = panelTransform->LocalPosition();
    const bool horizontal = scrollView != nullptr && scrollView->CanMoveHorizontally();
    const bool vertical = scrollView != nullptr && scrollView->CanMoveVertically();
    // Moving the panel by the negated item position would bring the item to the origin. An axis
    // that cannot scroll starts from the panel's present position instead.
    const float horizontalTarget = horizontal ? -itemPosition.x : panelPosition.x;
    const float verticalTarget = vertical ? -itemPosition.y : panelPosition.y;
    const Engine::Bounds itemBounds =
        Engine::Widgets::WidgetMath::CalculateRelativeWidgetBounds(item->Transform(), item->Transform());
    const Engine::Vector2 view = panel->GetViewSize();
    // Shifts the target from the view's middle to m_startOffset from its left edge. With a view
    // 600 wide, an item at 545 with half width 75 and an offset of 120, x = 120 - 545 - (300 - 75)
    // = -650, which puts the item's left edge at -180, 120 in from the view's edge at -300.
    float x = m_startOffset + horizontalTarget - (view.x * 0.5f - itemBounds.Extents().x);
    if (scrollView != nullptr) {
        const float contentWidth = scrollView->GetBounds().Size().x;
        // Keeps the strip from scrolling past its end. For content 1040 wide in a view of 600 the
        // limit is -300 - 440 = -740, so an item at 885, which would ask for -990, stops at -740.
        // Content that fits the view has no limit.
        if (contentWidth > view.x) x = std::max(x, -(view.x * 0.5f) - (contentWidth - view.x));
    }
    Engine::Widgets::SpringPanel::Begin(panel->GameObject(), Engine::Vector3(x, verticalTarget, -itemPosition.z),
                                        strength);
}

void EventPopupView::SetCloseButtonCallback(std::function<Runtime::Task<void>()> onClose) {
    UI::GUI::Button* button = m_closeButton.Get();
    if (button == nullptr) return;
    // The interaction layer and the coordinator are read now and not at the press, so Initialize
    // must have run before the callback is set.
    button->SetClickAsyncDelegate(m_popupView != nullptr ? m_popupView->GetInteractionLayer() : nullptr,
                                  std::move(onClose),
                                  m_popupView != nullptr ? m_popupView->GetUICoordinator() : nullptr);
}

void EventPopupView::SetupPlayButton(StartLevelAction startLevel, std::function<void()> onSuccess) {
    UI::GUI::Button* button = m_startLevelButton.Get();
    if (button == nullptr) return;
    // The handler holds a Ref rather than `this`, so a press that arrives after the view is
    // destroyed sees null and ends at once.
    Engine::Ref<EventPopupView> self(this);
    button->SetClickDelegate(
        m_popupView != nullptr ? m_popupView->GetInteractionLayer() : nullptr,
        [self, startLevel, onSuccess]() -> std::shared_ptr<UI::UIOperation> {
            EventPopupView* view = self.Get();
            if (view == nullptr || !startLevel) return std::make_shared<UI::FinishedOperation>();
            // The level is read from the view at the press, so SetPlayButtonLevel may come after
            // this setup. A null operation is replaced by a finished one, so the button has an
            // operation to wait for in every case.
            std::shared_ptr<UI::UIOperation> operation = startLevel(view->m_levelPointInfo, onSuccess);
            return operation ? operation : std::make_shared<UI::FinishedOperation>();
        },
        m_popupView != nullptr ? m_popupView->GetUICoordinator() : nullptr);
    button->GameObject()->SetActive(true);
}

// Before Initialize there is nothing to show, and the task is already finished with false.
Runtime::Task<bool> EventPopupView::ShowAsync() {
    if (m_popupView == nullptr) return Runtime::FromResult(false);
    return m_popupView->ShowAsync();
}

// Likewise finished at once without a popup view, so the button callbacks can wait on it either
// way.
Runtime::Task<void> EventPopupView::BackAfterTweenAsync() {
    if (m_popupView == nullptr) return Runtime::CompletedTask();
    return m_popupView->BackAfterTweenAsync();
}

}  // namespace Brask::Tezra::Saga::PigFight
