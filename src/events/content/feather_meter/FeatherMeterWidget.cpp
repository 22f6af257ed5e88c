/*
 * Shows a locked bird in its cage with a feather meter, counts the meter up and plays the bird's
 * release. The factory builds the presenter around a scene view; Initialize must come first, as it
 * picks the bird's settings and creates the bird and cage that the later calls animate. For a
 * count-up the presenter hands itself to the animator as a weak updater, and each tick comes back
 * through UpdateFeatherAmount to the view. Render queues are offsets from the container's queue,
 * and their order decides how the meter and the bird are layered.
 */
#include "events/content/feather_meter/FeatherMeterWidget.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "backend/config/PlatformHelpers.h"
#include "bootstrap/commons/animation/AnimatorComponentFactory.h"
#include "bootstrap/commons/tick/FrameAwaiter.h"
#include "bootstrap/commons/tick/TaskTimeWaiter.h"
#include "bootstrap/localization/ILocale.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Time.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Panel.h"
#include "engine/ui/widgets/Sprite.h"
#include "flock/birds/BirdVisuals.h"
#include "flock/cards/CardLevellingUp.h"
#include "game/deck/screens/DeckScreenCards.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Task.h"
#include "runtime/tasks/WhenAll.h"

namespace Brask::Tezra::Events::FeatherMeter {

namespace {

using Flock::CardTokenPopUpDestroyedEventArgs;
using Flock::CardTokenPopUpEvent;

// Names the bird's model template as the bird templates are named.
class FeatherMeterWidgetBirdTemplates final : public Flock::Birds::IBirdVisualPrefabProvider {
public:
    // The suffix is part of the template's name: the id "owl" gives "owl_DefaultVisuals".
    std::string Get(const std::string& birdId) override { return birdId + "_DefaultVisuals"; }
};

// The meter's count-up; holds what it needs itself, so that neither the animator nor the widget
// has to outlive it.
Runtime::Task<void> FeatherMeterWidgetCountUp(float changeTime, Engine::AnimationCurve curve,
                                              std::shared_ptr<GameStates::IEventManager> events,
                                              std::shared_ptr<Commons::Tick::ITickAwaiter> frames, int32_t start,
                                              int32_t end, int32_t required,
                                              std::weak_ptr<IFeatherMeterUpdater> updater) {
    // The opening event goes out before the first amount, and its counterparts follow after the
    // loop. Without an event manager the count runs the same, only silently.
    if (events) events->Send(CardTokenPopUpEvent(true, false, false, false, false, false));
    float elapsed = 0.0f;
    // The first pass uses the current frame's time, so the meter already moves before the first
    // wait. Unscaled time keeps the count going at the same pace when the game's time scale
    // changes.
    float frameTime = Engine::Time::UnscaledDeltaTime();
    while (elapsed < changeTime) {
        elapsed += frameTime;
        const float progress = std::clamp(curve.Evaluate(elapsed / changeTime), 0.0f, 1.0f);
        // Rounding up makes the number leave the start at the first bit of progress. From 10 to 20
        // over 1.5 s on a straight line, 0.1 s gives ceil(0.67) + 10 = 11 and 0.75 s gives 15. The
        // pass that reaches 1.5 s is still shown, which is how the count arrives at 20.
        const auto value = static_cast<int32_t>(std::ceil(static_cast<float>(end - start) * progress)) + start;
        // The updater is held only for the update and let go before the wait, so a running count
        // does not keep the widget's presenter alive. Once the presenter is gone the loop ends
        // early.
        std::shared_ptr<IFeatherMeterUpdater> alive = updater.lock();
        if (!alive) break;
        alive->UpdateFeatherAmount(value, required);
        alive.reset();
        frameTime = co_await frames->WaitUntilNextTick();
    }
    // Reached after a full count and after one cut short by a vanished updater, so listeners that
    // saw the opening event get the closing ones in both cases.
    if (events) {
        events->Send(CardTokenPopUpEvent(false, false, true, false, false, false));
        events->Send(CardTokenPopUpDestroyedEventArgs{});
    }
}

Runtime::Task<void> FeatherMeterWidgetBirdRelease(std::shared_ptr<Commons::Tick::ITimeAwaiter> waits, float delay,
                                                  std::shared_ptr<Flock::Birds::IBirdAnimator> bird) {
    // The delay is waited out even when there is no bird to animate.
    co_await waits->WaitForSecondsAsync(delay);
    if (bird) co_await bird->PlayUnlockAnimation();
}

// The cage is a plain pointer that this task does not own, so it must stay valid until its
// animation is done; the bird is shared and kept alive here.
Runtime::Task<void> FeatherMeterWidgetRelease(std::shared_ptr<Commons::Tick::ITimeAwaiter> waits, float before,
                                              float after, std::shared_ptr<Flock::Birds::IBirdAnimator> bird,
                                              Flock::Birds::IBirdCageVisuals* cage) {
    // The delay before belongs to the bird's branch alone and does not hold back the cage. A
    // missing cage counts as already finished, so the wait afterwards then depends on the bird
    // only.
    std::vector<Runtime::Task<>> both{FeatherMeterWidgetBirdRelease(waits, before, std::move(bird)),
                                      cage ? cage->PlayUnlockAnimationAsync(true) : Runtime::CompletedTask()};
    co_await Runtime::WhenAll(std::move(both));
    co_await waits->WaitForSecondsAsync(after);
}

}  // namespace

// ---- view ----

void FeatherMeterWidgetView::SetFeatherAmount(const std::string& text) {
    // A reference that resolves to nothing is skipped, here and in the other setters, so a scene
    // may leave parts of the view out.
    if (Engine::Widgets::Label* label = m_featherAmount.Get()) label->SetText(text);
}

void FeatherMeterWidgetView::SetMeterFillAmount(float fill) {
    if (Engine::Widgets::Sprite* sprite = m_meterSprite.Get()) sprite->SetFillAmount(fill);
}

void FeatherMeterWidgetView::SetColor(Engine::Color color) {
    if (Engine::Widgets::Sprite* sprite = m_meterSprite.Get()) sprite->SetColor(color);
    // The cage takes the same colour as the meter, so both follow the bird's settings together.
    for (const auto& cage : m_cageSprites)
        if (Engine::Widgets::Sprite* sprite = cage.Get()) sprite->SetColor(color);
}

void FeatherMeterWidgetView::SetLockedBirdVisual(Engine::Transform* bird) {
    Engine::Transform* container = m_birdContainer.Get();
    if (!container) return;
    // Goes from the last child to the first, so that a removed child cannot shift the ones still
    // to be visited. The given bird is spared if it is already in the container; a null bird just
    // empties it.
    for (int32_t i = container->ChildCount() - 1; i >= 0; --i) {
        Engine::Transform* child = container->GetChild(i);
        if (child != bird) Engine::Object::Destroy(child->GameObject());
    }
    if (bird) bird->SetParent(container, false);
}

void FeatherMeterWidgetView::SetMeterVisibility(bool visible) {
    if (Engine::GameObject* container = m_meterContainer.Get()) container->SetActive(visible);
}

void FeatherMeterWidgetView::SetPanelRenderQueue(int32_t queue) {
    if (Engine::Widgets::Panel* panel = m_panel.Get()) {
        // Queue and depth get the same number, so the panel's place is the same by either measure.
        panel->SetStartingRenderQueue(queue);
        panel->SetDepth(queue);
    }
}

// ---- animator ----

FeatherMeterAnimator::FeatherMeterAnimator(Engine::Ref<FeatherMeterAnimationSettings> settings,
                                           std::shared_ptr<GameStates::IEventManager> eventManager,
                                           std::shared_ptr<Commons::Tick::ITickAwaiter> frameAwaiter,
                                           std::shared_ptr<Commons::Tick::ITimeAwaiter> timeAwaiter)
    : m_settings(std::move(settings)),
      m_eventManager(std::move(eventManager)),
      m_frameAwaiter(std::move(frameAwaiter)),
      m_timeAwaiter(std::move(timeAwaiter)) {}

Runtime::Task<void> FeatherMeterAnimator::PlayMeterChangeAnimation(int32_t startAmount, int32_t endAmount,
                                                                   int32_t requiredAmount,
                                                                   std::weak_ptr<IFeatherMeterUpdater> meterUpdater) {
    // Without its settings component the count takes the defaults: 1.5 s along a straight line.
    const FeatherMeterAnimationSettings* settings = m_settings.Get();
    // Time and curve are passed by value when the animation is asked for, so later changes to the
    // settings do not touch a running count.
    return FeatherMeterWidgetCountUp(
        settings ? settings->AnimatedMeterChangeTime() : 1.5f,
        settings ? settings->MeterChangeAnimationCurve() : Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f),
        m_eventManager, m_frameAwaiter, startAmount, endAmount, requiredAmount, std::move(meterUpdater));
}

Runtime::Task<void> FeatherMeterAnimator::PlayUnlockAnimation(std::shared_ptr<Flock::Birds::IBirdAnimator> birdAnimator,
                                                              Flock::Birds::IBirdCageVisuals* birdCageVisuals) {
    const FeatherMeterAnimationSettings* settings = m_settings.Get();
    // Without settings the bird starts at once, and the task ends 2 s after the longer of the
    // bird's and the cage's animations.
    return FeatherMeterWidgetRelease(m_timeAwaiter, settings ? settings->WaitTimeBeforeBirdUnlockAnimation() : 0.0f,
                                     settings ? settings->WaitTimeAfterUnlockAnimation() : 2.0f,
                                     std::move(birdAnimator), birdCageVisuals);
}

// ---- presenter ----

FeatherMeterWidgetPresenter::FeatherMeterWidgetPresenter(
    Engine::Ref<FeatherMeterWidgetView> view, std::shared_ptr<Frameworks::Localization::ILocale> locale,
    std::shared_ptr<Flock::Birds::CagedBirdVisualFactory> cagedBirdVisualFactory,
    std::vector<FeatherMeterWidgetBirdSettings> birdSettings, std::shared_ptr<IFeatherMeterAnimator> animator)
    : m_view(std::move(view)),
      m_locale(std::move(locale)),
      m_cagedBirdVisualFactory(std::move(cagedBirdVisualFactory)),
      m_birdSettings(std::move(birdSettings)),
      m_animator(std::move(animator)) {}

void FeatherMeterWidgetPresenter::Initialize(const std::string& birdId, int32_t containerRenderQueue) {
    m_containerRenderQueue = containerRenderQueue;
    auto found = std::find_if(m_birdSettings.begin(), m_birdSettings.end(),
                              [&](const FeatherMeterWidgetBirdSettings& entry) { return entry.birdId == birdId; });
    // A bird without an entry is an error in the setup, not an empty widget. It throws before the
    // view or the current bird is touched.
    if (found == m_birdSettings.end())
        throw Runtime::ArgumentException("The feather meter widget has no settings for " + birdId + ".", "birdId");
    const FeatherMeterWidgetBirdSettings settings = *found;
    FeatherMeterWidgetView* view = m_view.Get();
    if (view) {
        view->SetColor(settings.color);
        // The panel sits 20 above the bird: for a container at 3000, the bird and cage get 3020
        // and the panel 3040. PlayUnlockAnimation relies on this gap to move the panel beneath the
        // bird.
        view->SetPanelRenderQueue(containerRenderQueue + 40);
    }
    const int32_t birdQueue = containerRenderQueue + 20;
    m_birdVisuals = m_cagedBirdVisualFactory->Create(birdId, settings.size, birdQueue);
    // Cleared before the early return below, so that a failed creation cannot leave the previous
    // bird's cage behind for PlayUnlockAnimation.
    m_birdCage = nullptr;
    if (!m_birdVisuals) return;
    Engine::Transform* container = m_birdVisuals->ContainerTransform();
    if (container) container->Translate(Engine::Vector3(settings.offset.x, settings.offset.y, 0.0f));
    if (auto animator = m_birdVisuals->Animator()) animator->PlayLockedAnimation();
    m_birdCage = m_cagedBirdVisualFactory->CreateCage(*m_birdVisuals, birdId, birdQueue);
    if (m_birdCage) m_birdCage->HidePadlock();
    // Handed over last, once the bird is offset and caged; this also removes the bird of an
    // earlier Initialize from the view.
    if (view) view->SetLockedBirdVisual(container);
}

void FeatherMeterWidgetPresenter::SetMeterVisibility(bool visible) {
    if (FeatherMeterWidgetView* view = m_view.Get()) view->SetMeterVisibility(visible);
}

Runtime::Task<void> FeatherMeterWidgetPresenter::UpdateFeatherAmountWithAnimation(int32_t startAmount,
                                                                                  int32_t endAmount,
                                                                                  int32_t requiredAmount) {
    // Needs the presenter to be owned by a shared_ptr, as the factory makes it. Otherwise the weak
    // pointer is empty and the count ends on its first pass without showing an amount.
    return m_animator->PlayMeterChangeAnimation(startAmount, endAmount, requiredAmount, weak_from_this());
}

Runtime::Task<void> FeatherMeterWidgetPresenter::PlayUnlockAnimation() {
    // Drops the panel to one below the bird, 3019 against 3020 for a container at 3000. It stays
    // there until Initialize sets it again, and it moves even when there is no bird to release.
    if (FeatherMeterWidgetView* view = m_view.Get()) view->SetPanelRenderQueue(m_containerRenderQueue + 19);
    if (!m_birdVisuals) return Runtime::CompletedTask();
    return m_animator->PlayUnlockAnimation(m_birdVisuals->Animator(), m_birdCage);
}

void FeatherMeterWidgetPresenter::SetLockedBirdAnimation() {
    // Does nothing before Initialize or when the bird has no animator, so a refresh may come at
    // any time.
    if (m_birdVisuals && m_birdVisuals->Animator()) m_birdVisuals->Animator()->PlayLockedAnimation();
}

// Called on each tick of the count-up and usable directly for a still amount. With 15 of 20 the
// text is "15/20" and the fill 0.75; the fill is not capped here, so 25 of 20 passes on 1.25.
// Without a locale the numbers are written as plain digits.
void FeatherMeterWidgetPresenter::UpdateFeatherAmount(int32_t ownedAmount, int32_t requiredAmount) {
    FeatherMeterWidgetView* view = m_view.Get();
    if (!view) return;
    const std::string owned = m_locale ? m_locale->ConvertNumberToString(ownedAmount) : std::to_string(ownedAmount);
    const std::string required =
        m_locale ? m_locale->ConvertNumberToString(requiredAmount) : std::to_string(requiredAmount);
    view->SetFeatherAmount(owned + "/" + required);
    // No requirement would divide by zero: an empty or a full bar instead.
    view->SetMeterFillAmount(requiredAmount == 0
                                 ? (ownedAmount > 0 ? 1.0f : 0.0f)
                                 : static_cast<float>(ownedAmount) / static_cast<float>(requiredAmount));
}

// ---- factory ----

std::shared_ptr<IFeatherMeterWidgetPresenter> FeatherMeterWidgetFactory::Create(Engine::GameObject* meterWidgetView) {
    FeatherMeterWidgetView* view = meterWidgetView ? meterWidgetView->GetComponent<FeatherMeterWidgetView>() : nullptr;
    // No presenter is made for a missing object or one without the view component, so the caller
    // has to check for null.
    if (!view) return nullptr;
    Engine::Ref<FeatherMeterAnimationSettings> settings = view->animationSettings;
    std::shared_ptr<GameStates::IEventManager> bus = ::ServiceLocator<GameStates::IEventManager>::Service();
    // A missing event bus stays null instead of being wrapped, which is what the count-up tests
    // before sending. The frame waits are tied to the settings component, or to the view when
    // there is none.
    auto animator = std::make_shared<FeatherMeterAnimator>(
        settings, bus ? std::make_shared<Commons::Vantor::EventManagerAdapter>(bus) : nullptr,
        std::make_shared<Commons::Tick::FrameAwaiter>(
            settings ? static_cast<Engine::Behaviour*>(settings.Get()) : static_cast<Engine::Behaviour*>(view), true),
        std::make_shared<Commons::Tick::TaskTimeWaiter>());
    auto birds = std::make_shared<Flock::Birds::CagedBirdVisualFactory>(
        std::make_shared<Flock::Birds::BirdVisualFactory>(
            std::make_shared<FeatherMeterWidgetBirdTemplates>(),
            std::make_shared<Commons::Animations::AnimatorComponentFactory>(),
            std::make_shared<Flock::Birds::BirdWidthRestrictedSizing>()),
        std::make_shared<GameCard::BirdCageFactory>());
    // The presenter gets its own copy of the bird settings, so changing the view's list afterwards
    // has no effect on it.
    return std::make_shared<FeatherMeterWidgetPresenter>(Engine::Ref<FeatherMeterWidgetView>(view),
                                                         ::ServiceLocator<Frameworks::Localization::ILocale>::Service(),
                                                         std::move(birds), view->m_birdSettings, std::move(animator));
}

// The strings are the keys the components are registered under, so renaming a class here does not
// call for a new string, while a new string would no longer match data that uses the old one.
void RegisterFeatherMeterSceneComponents() {
    Engine::ComponentRegistry::Register<FeatherMeterAnimationSettings>("FeatherMeterAnimationSettings");
    Engine::ComponentRegistry::Register<FeatherMeterWidgetView>("FeatherMeterWidgetView");
}

}  // namespace Brask::Tezra::Events::FeatherMeter
