/*
 * Shows the rewards of a boss floor in a popup, counts their amounts up to the multiplied values
 * and closes on a back press or after a delay, whichever comes first. The presenter fills the view
 * before showing it, then waits for the two events and runs the closing tween. The counting is
 * driven separately, by an animation signal that reads the containers, amounts and multiplier
 * stored in the view. The factory must initialise the popup before it builds the presenter, whose
 * constructor binds the back action to it.
 */
#include "events/tower_climb/views/popups/PowerGrindBossEncounterPopup.h"

#include <cmath>
#include <exception>
#include <limits>
#include <string>
#include <utility>

#include "bootstrap/localization/ILocale.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/Label.h"
#include "events/ports/shell/LabelCounting.h"
#include "events/tower_climb/progression/PowerGrindRewardMultiplier.h"
#include "events/tower_climb/views/AnimationEventSignal.h"
#include "rewards/mapping/RewardMapper.h"
#include "rewards/screens/RewardArt.h"
#include "rewards/ui/RewardArtFactories.h"
#include "rewards/ui/RewardGrid.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Cancellation.h"
#include "runtime/tasks/Delay.h"
#include "runtime/tasks/Task.h"
#include "runtime/tasks/WhenAll.h"
#include "runtime/time/TimeSpan.h"
#include "ui/core/IPopupView.h"
#include "ui/core/SerializableType.h"

namespace Brask::Tezra::PowerGrind::UI {

namespace Models = GameServer::Common::Models;

namespace {

// Drops the bool so that the press can stand in one list with the delay, which has no result. The
// task is taken by value and therefore lives as long as this coroutine.
Runtime::Task<void> Pressed(Runtime::Task<bool> pressed) { co_await pressed; }

// An unusable delay (below zero, not a number) closes at once instead of failing the showing.
Runtime::TimeSpan AutoCloseSpan(float seconds) {
    // Written as a negated comparison so that NaN is caught as well, since every ordered
    // comparison with NaN is false. So -1, 0 and NaN all give a zero span, while 2.5 gives two and
    // a half seconds.
    if (!(seconds > 0.0f)) return Runtime::TimeSpan::FromSeconds(0.0);
    return Runtime::TimeSpan::FromSeconds(static_cast<double>(seconds));
}

// Converting a double outside the int32 range is undefined behaviour, so the limits are tested
// before the cast. NaN would slip past both limit tests and needs its own. For example, 3e9
// becomes 2147483647, and 7.9 is cut to 7.
int32_t ClampToInt32(double value) {
    if (std::isnan(value)) return 0;
    if (value <= static_cast<double>(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
    if (value >= static_cast<double>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(value);
}

}  // namespace

PowerGrindBossEncounterPresenter::PowerGrindBossEncounterPresenter(
    std::shared_ptr<IPowerGrindBossEncounterView> view, std::shared_ptr<Rewards::Mapping::RewardMapper> rewardMapper,
    std::shared_ptr<Rewards::UI::IRewardContainerFactory> rewardContainerFactory,
    std::shared_ptr<PowerGrindRewardMultiplier> rewardMultiplier,
    std::shared_ptr<Frameworks::Localization::ILocale> locale)
    : m_view(std::move(view)),
      m_rewardMapper(std::move(rewardMapper)),
      m_rewardContainerFactory(std::move(rewardContainerFactory)),
      m_rewardMultiplier(std::move(rewardMultiplier)),
      m_locale(std::move(locale)) {
    if (!m_view) throw Runtime::ArgumentNullException("view");
    if (!m_rewardMapper) throw Runtime::ArgumentNullException("rewardMapper");
    if (!m_rewardContainerFactory) throw Runtime::ArgumentNullException("rewardContainerFactory");
    if (!m_rewardMultiplier) throw Runtime::ArgumentNullException("rewardMultiplier");
    if (!m_locale) throw Runtime::ArgumentNullException("locale");
    // No shared_ptr owns the presenter yet during construction, so shared_from_this cannot be used
    // here and a plain reference is passed. The view pairs it with the presenter's lifetime token.
    m_view->SetPresenter(*this);
}

PowerGrindBossEncounterPresenter::~PowerGrindBossEncounterPresenter() = default;

Runtime::Task<void> PowerGrindBossEncounterPresenter::ShowAsync(Models::Events::FloorRewards floorRewards) {
    // Alive until the popup has closed.
    std::shared_ptr<PowerGrindBossEncounterPresenter> self = shared_from_this();
    // Every showing gets a new source; one completed by an earlier showing would end this wait
    // immediately.
    m_continuePressedSource = Runtime::TaskCompletionSource<bool>();
    // Rewards and multiplier go in before the popup is shown, because the animation signal may
    // fire during the showing and its handler reads both.
    AddRewards(floorRewards);
    m_view->SetMultiplier(floorRewards.Multiplier);
    co_await m_view->ShowAsync();

    Runtime::CancellationTokenSource autoClose;
    std::vector<Runtime::Task<>> waits;
    waits.push_back(Pressed(self->m_continuePressedSource.Task()));
    // The delay is created only after ShowAsync has finished, so the time the popup takes to
    // appear does not count towards it.
    waits.push_back(Runtime::Delay(AutoCloseSpan(self->m_view->AutoCloseDelay()), autoClose.Token()));
    Runtime::Task<Runtime::Task<>> first = Runtime::WhenAny(waits);
    // Which of the two waits ended first is not examined, because a press and a timeout lead to
    // the same closing.
    co_await first;
    // The other wait is over too: a later press changes nothing, the delay no longer runs.
    self->m_continuePressedSource.TrySetResult(true);
    autoClose.Cancel();
    co_await self->m_view->BackAfterTweenAsync();
}

void PowerGrindBossEncounterPresenter::AddRewards(const Models::Events::FloorRewards& floorRewards) {
    // A floor without a reward list is still shown, just with no containers.
    if (!floorRewards.RewardQuantities) return;
    for (const Models::Rewards::RewardQuantity& quantity : *floorRewards.RewardQuantities) {
        // The multiplied amount is only a number for the later count-up; the container below is
        // made from the original quantity. If Multiply turns 10 into 25, the view receives a
        // container for 10 together with the values 25 and 10.
        const int32_t multiplied = m_rewardMultiplier->Multiply(quantity, floorRewards).Quantity;
        std::shared_ptr<Rewards::UI::IRewardContainer> container;
        try {
            Rewards::RewardPtr reward = m_rewardMapper->Map(quantity, Models::Rewards::RewardSource::PowerGrind);
            // A null reward leaves the container empty, so it is reported by the check after the
            // try, along with a factory that returns nothing.
            if (reward)
                container = m_rewardContainerFactory->Create(
                    reward, Rewards::Size::Medium, Rewards::RewardContainerType::WithArtAndSideNumberThick, false, 0,
                    *m_locale, Rewards::Screens::RewardArt::DefaultDisplayContext(), "");
        } catch (const std::exception& error) {
            Engine::Debug::LogError("[PowerGrindBossEncounterPresenter] A floor reward cannot be shown: " +
                                    std::string(error.what()));
            // Skips just this reward; the view is never told of it, so its lists gain no entry.
            continue;
        }
        if (!container) {
            Engine::Debug::LogError("[PowerGrindBossEncounterPresenter] No container was made for a floor reward.");
            continue;
        }
        m_view->AddReward(std::move(container), multiplied, quantity.Quantity);
    }
}

// Only releases the wait in ShowAsync, which then does the closing. The returned task is already
// complete and does not represent the closing tween, and repeated presses have no further effect.
Runtime::Task<void> PowerGrindBossEncounterPresenter::OnCloseClicked() {
    m_continuePressedSource.TrySetResult(true);
    return Runtime::CompletedTask();
}

PowerGrindBossEncounterView::PowerGrindBossEncounterView() = default;

PowerGrindBossEncounterView::~PowerGrindBossEncounterView() = default;

void PowerGrindBossEncounterView::Initialize(Tezra::UI::IPopupView& popupView) {
    KeepPopup(popupView);
    if (Animation::AnimationEventSignal* signal = multiplierAnimationEventSignal.Get()) {
        // The handler holds a Ref instead of this, so a signal that arrives after the view was
        // destroyed does nothing.
        Engine::Ref<PowerGrindBossEncounterView> self(this);
        signal->OnSignal = [self] {
            if (PowerGrindBossEncounterView* view = self.Get()) view->PlayRewardUpdateAnimation();
        };
    } else {
        // The popup remains usable without the signal, but nothing then starts the count-up or the
        // highlights.
        Engine::Debug::LogError("[PowerGrindBossEncounterView] The popup has no multiplier animation signal.");
    }
}

Runtime::Task<void> PowerGrindBossEncounterView::ShowAsync() { return ShowKeptPopupAsync(); }

void PowerGrindBossEncounterView::AddReward(std::shared_ptr<Rewards::UI::IRewardContainer> rewardContainer,
                                            int32_t modifiedValue, int32_t plainValue) {
    // The two amount lists and the container list are parallel: index i means the same reward in
    // each. All three grow on every call, even for a null container, and PlayRewardUpdateAnimation
    // relies on that.
    m_modifiedRewards.push_back(modifiedValue);
    m_plainRewards.push_back(plainValue);
    // The transform has to be read before the next statement moves the pointer away.
    Engine::Transform* transform = rewardContainer ? rewardContainer->Transform() : nullptr;
    m_rewardContainers.push_back(std::move(rewardContainer));
    if (transform != nullptr && rewardsParent) transform->SetParent(rewardsParent.Get(), false);
}

void PowerGrindBossEncounterView::SetMultiplier(float multiplier) {
    // The exact factor is kept for CountStart, and only the label gets the rounded one: 2.5 is
    // shown as x2, 2.6 as x3 and 3.5 as x4.
    m_multiplier = multiplier;
    // Ties to even under the default rounding mode.
    const int32_t shown = ClampToInt32(std::nearbyint(static_cast<double>(multiplier)));
    if (Engine::Widgets::Label* label = multiplierLabel.Get()) label->SetText("x" + std::to_string(shown));
}

void PowerGrindBossEncounterView::SetPresenter(PowerGrindBossEncounterPresenter& presenter) {
    Tezra::UI::IPopupView* popupView = PopupView();
    // The popup is known only once Initialize has kept it, so this must be called after
    // Initialize.
    if (popupView == nullptr) {
        Engine::Debug::LogError("[PowerGrindBossEncounterView] The back action needs the popup; none was given.");
        return;
    }
    std::weak_ptr<void> alive = presenter.LifetimeToken();
    PowerGrindBossEncounterPresenter* target = &presenter;
    popupView->SetBackClickAsyncDelegate([alive, target]() -> Runtime::Task<void> {
        // The popup can outlive the presenter. The token is checked on each press before the raw
        // pointer is used, and a late press returns a finished task.
        if (alive.expired()) return Runtime::CompletedTask();
        return target->OnCloseClicked();
    });
}

Runtime::Task<void> PowerGrindBossEncounterView::BackAfterTweenAsync() { return CloseTweenAsync(); }

int32_t PowerGrindBossEncounterView::CountStart(int32_t modifiedValue, int32_t plainValue, float multiplier) {
    // Zero, negative and NaN factors cannot be divided out, and an amount the multiplier left
    // alone has nothing to count; in these cases start and end are equal.
    if (!(multiplier > 0.0f) || modifiedValue == plainValue) return modifiedValue;
    return ClampToInt32(std::ceil(static_cast<float>(modifiedValue) / multiplier));
}

void PowerGrindBossEncounterView::PlayRewardUpdateAnimation() {
    for (size_t i = 0; i < m_rewardContainers.size(); ++i) {
        Engine::Transform* container = m_rewardContainers[i] ? m_rewardContainers[i]->Transform() : nullptr;
        // Entries without a transform are skipped but keep their index, so the amounts still match
        // their containers.
        if (container == nullptr) continue;
        if (Engine::GameObject* highlightTemplate = multipliedRewardBackgroundTemplate.Get()) {
            Engine::GameObject* highlight = Engine::Object::Instantiate(highlightTemplate, container, false);
            if (highlight != nullptr) highlight->Transform()->SetLocalScale(rewardBackgroundEffectScale);
        }
        Engine::Widgets::Label* label = container->GetComponentInChildren<Engine::Widgets::Label>();
        if (label == nullptr) continue;
        const int32_t modified = m_modifiedRewards[i];
        // One coroutine per reward, so the amounts count side by side. Each outlives this call,
        // which is why the label is passed as a Ref.
        StartCoroutine(CountUp(Engine::Ref<Engine::Widgets::Label>(label),
                               CountStart(modified, m_plainRewards[i], m_multiplier), modified));
    }
}

Engine::Routine PowerGrindBossEncounterView::CountUp(Engine::Ref<Engine::Widgets::Label> label, int32_t start,
                                                     int32_t end) {
    std::shared_ptr<Code::Helpers::ILabelCounting> counting =
        ::ServiceLocator<Code::Helpers::ILabelCounting>::Service();
    if (!counting) {
        Engine::Debug::LogError(
            "[PowerGrindBossEncounterView] No label count-up is installed; the amount is set at once.");
        if (Engine::Widgets::Label* shown = label.Get()) shown->SetText(std::to_string(end));
    } else if (Engine::Widgets::Label* shown = label.Get()) {
        // Yields the counting routine as a nested one, so the colour change below waits until the
        // count has ended.
        co_yield std::make_shared<Engine::Routine>(
            counting->CountOverDuration(shown, start, end, countUpDuration, 0.0f));
    }
    // The label is fetched again because it may have been destroyed while the count ran. The
    // colour is also set when the amount was written at once.
    if (Engine::Widgets::Label* shown = label.Get()) shown->SetColor(modifiedQuantityLabelColor);
}

void PowerGrindBossEncounterView::OnDestroy() {
    // The signal is a separate component, so its handler is removed explicitly.
    if (Animation::AnimationEventSignal* signal = multiplierAnimationEventSignal.Get()) signal->OnSignal = nullptr;
    ForgetPopup();
}

float PowerGrindBossEncounterViewAdapter::AutoCloseDelay() const {
    if (PowerGrindBossEncounterView* view = m_view.Get()) return view->AutoCloseDelay();
    // With no view left, zero makes the presenter's delay end at once, so ShowAsync finishes
    // instead of waiting for a press that cannot come.
    return 0.0f;
}

Runtime::Task<void> PowerGrindBossEncounterViewAdapter::ShowAsync() {
    if (PowerGrindBossEncounterView* view = m_view.Get()) return view->ShowAsync();
    return Runtime::CompletedTask();
}

void PowerGrindBossEncounterViewAdapter::AddReward(std::shared_ptr<Rewards::UI::IRewardContainer> rewardContainer,
                                                   int32_t modifiedValue, int32_t plainValue) {
    // Without a view the container pointer is simply released here.
    if (PowerGrindBossEncounterView* view = m_view.Get())
        view->AddReward(std::move(rewardContainer), modifiedValue, plainValue);
}

void PowerGrindBossEncounterViewAdapter::SetMultiplier(float multiplier) {
    if (PowerGrindBossEncounterView* view = m_view.Get()) view->SetMultiplier(multiplier);
}

void PowerGrindBossEncounterViewAdapter::SetPresenter(PowerGrindBossEncounterPresenter& presenter) {
    if (PowerGrindBossEncounterView* view = m_view.Get()) view->SetPresenter(presenter);
}

Runtime::Task<void> PowerGrindBossEncounterViewAdapter::BackAfterTweenAsync() {
    if (PowerGrindBossEncounterView* view = m_view.Get()) return view->BackAfterTweenAsync();
    return Runtime::CompletedTask();
}

std::shared_ptr<PowerGrindBossEncounterPresenter> PowerGrindBossEncounterFactory::Create() {
    if (!m_popupStack) throw Runtime::InvalidOperationException("The boss encounter needs a popup stack.");
    std::shared_ptr<Rewards::Mapping::RewardMapper> rewardMapper =
        ::ServiceLocator<Rewards::Mapping::RewardMapper>::Service();
    std::shared_ptr<PowerGrindRewardMultiplier> multiplier = ::ServiceLocator<PowerGrindRewardMultiplier>::Service();
    std::shared_ptr<Frameworks::Localization::ILocale> locale =
        ::ServiceLocator<Frameworks::Localization::ILocale>::Service();
    if (!rewardMapper || !multiplier || !locale)
        throw Runtime::InvalidOperationException(
            "The boss encounter needs the reward mapper, the tower climb's reward multiplier and the locale.");
    // Services first: a refused Create leaves no hidden popup behind.
    PowerGrindBossEncounterView* view = m_popupStack->CreateAndInit<PowerGrindBossEncounterView>();
    if (view == nullptr) throw Runtime::InvalidOperationException("The boss encounter popup cannot be created.");
    // The view is already initialised at this point, as the presenter's constructor requires. The
    // presenter is created through make_shared because ShowAsync calls shared_from_this.
    return std::make_shared<PowerGrindBossEncounterPresenter>(
        std::make_shared<PowerGrindBossEncounterViewAdapter>(Engine::Ref<PowerGrindBossEncounterView>(view)),
        std::move(rewardMapper), std::make_shared<Rewards::UI::RewardContainerFactory>(), std::move(multiplier),
        std::move(locale));
}

void RegisterPowerGrindBossEncounterSceneComponents() {
    Engine::ComponentRegistry::Register<PowerGrindBossEncounterView>("PowerGrind.PowerGrindBossEncounterView");
    (void)Tezra::UI::TypeRef::Of<PowerGrindBossEncounterView>();
}

}  // namespace Brask::Tezra::PowerGrind::UI
