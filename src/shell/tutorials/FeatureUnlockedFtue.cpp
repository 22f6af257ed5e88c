/*
 * Plays the unlock tutorial on a start-screen button. The factory settles configuration and
 * localisation and builds a handler; the handler finds the button's view, picks the message and
 * gives one step to an executor that runs it with a toolkit. The step is a coroutine whose button
 * or overlay may vanish during a wait, so it holds both as Refs and checks them again after
 * waiting. Two scope guards undo its effects: one in the step for the interaction lock and render
 * queue, one around the executor for its disposal.
 */
#include "shell/tutorials/FeatureUnlockedFtue.h"

#include <utility>
#include <vector>

#include "backend/compliance/Mailbox.h"
#include "bootstrap/localization/ILocalizationAdapter.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "player/config/FeatureUnlockConfiguration.h"
#include "player/controller/ConfigurationDataProvider.h"
#include "player/controller/IGameDataProvider.h"
#include "runtime/text/Format.h"
#include "runtime/tasks/Delay.h"
#include "shell/start_screen/GUIButtonLock.h"
#include "ui/core/Button.h"
#include "ui/tutorial/TutorialToolkit.h"
#include "ui/widgets/SmallWidgetComponents.h"

namespace FeatureUnlocked::FTUE {

namespace Tezra = ::Brask::Tezra;
using Tezra::UI::Tutorial::TutorialToolkit;

// Replaces all six parts together: one left out of `parts` falls back to its default (a null
// reference, a scale of 1) instead of keeping what the view held before.
void FeatureUnlockedFtueView::Wire(const Parts& parts) {
    m_pointerRotation = parts.pointerRotation;
    m_pointerScale = parts.pointerScale;
    m_pointerLocation = Engine::Ref<Engine::Transform>(parts.pointerLocation);
    m_button = Engine::Ref<Tezra::UI::GUI::Button>(parts.button);
    m_buttonLock = Engine::Ref<Tezra::StartScreen::GUIButtonLock>(parts.buttonLock);
    m_setRenderQueue = Engine::Ref<Tezra::UI::SetRenderQueue>(parts.setRenderQueue);
}

FeatureUnlockedFtueViewProvider::FeatureUnlockedFtueViewProvider(
    std::shared_ptr<Tezra::StartScreen::IStartScreenButtonProvider> startScreenButtonProvider)
    : m_startScreenButtonProvider(std::move(startScreenButtonProvider)) {}

// Arena has a text in GetMessage but no case here, so it takes the default branch: the error is
// logged, null comes back and ShowFtue shows nothing.
Engine::GameObject* FeatureUnlockedFtueViewProvider::GetButton(Feature feature) const {
    if (!m_startScreenButtonProvider) return nullptr;
    switch (feature) {
        case Feature::DailyChallenge:
            return m_startScreenButtonProvider->DailyChallengeEventButton();
        case Feature::AquilorsBootcamp:
            return m_startScreenButtonProvider->DailyScoreEventButton();
        case Feature::Clans:
            return m_startScreenButtonProvider->ClansButton();
        default:
            Engine::Debug::LogError(
                Runtime::Format("This feature unlock type is not supported {0}", ToString(feature)));
            return nullptr;
    }
}

FeatureUnlockedFtueView* FeatureUnlockedFtueViewProvider::Get(Feature feature) const {
    Engine::GameObject* button = GetButton(feature);
    // Turned away here, before ShowFtue creates an executor, so a button that is not on show never
    // gets an overlay or an interaction lock.
    if (button == nullptr || !button->ActiveInHierarchy()) return nullptr;
    return button->GetComponent<FeatureUnlockedFtueView>();
}

FeatureUnlockedFtueStep::FeatureUnlockedFtueStep(std::string message, FeatureUnlockedFtueView* view,
                                                 bool forcedFtueEnabled)
    : m_message(std::move(message)), m_view(view), m_forcedFtueEnabled(forcedFtueEnabled) {}

namespace {

// Gives the interaction and the button's place in the drawing order back however the step ends.
struct StepRestore {
    // Refs instead of raw pointers, because the destructor may run after the overlay or the button
    // has gone.
    Engine::Ref<TutorialToolkit> toolkit;
    Engine::Ref<FeatureUnlockedFtueView> view;
    // Runs on each co_return after the guard was made and when an awaited call throws. The two
    // halves are checked separately, so a vanished overlay does not keep the button from getting
    // its queue back, nor the other way round.
    ~StepRestore() {
        if (TutorialToolkit* overlay = toolkit.Get()) overlay->UnlockInteraction();
        if (FeatureUnlockedFtueView* button = view.Get()) {
            if (Tezra::UI::SetRenderQueue* queue = button->SetRenderQueue()) queue->ChangeRenderQueue(0);
        }
    }
};

bool Alive(const Engine::Ref<TutorialToolkit>& toolkit, const Engine::Ref<FeatureUnlockedFtueView>& view) {
    return toolkit.Get() != nullptr && view.Get() != nullptr;
}

}  // namespace

Runtime::Task<void> FeatureUnlockedFtueStep::Execute(Engine::Ref<TutorialToolkit> toolkit) {
    // Copied before the first wait: the step may go while it waits.
    const std::string message = m_message;
    const Engine::Ref<FeatureUnlockedFtueView> view = m_view;
    const bool forced = m_forcedFtueEnabled;
    // Comes before the guard, so leaving here does not unlock an interaction this step never
    // locked.
    if (!Alive(toolkit, view)) co_return;

    // Made before the lock is taken, so that a failure in any later line still gives everything
    // back.
    StepRestore restore{toolkit, view};
    toolkit->LockInteraction();
    if (Tezra::UI::SetRenderQueue* queue = view->SetRenderQueue()) queue->ChangeRenderQueue(BUTTON_RENDER_QUEUE);

    // A view without a lock part skips both lock calls but not the waits: the forced part, or the
    // end, comes 460 + 4000 = 4460 ms after this point either way.
    if (Tezra::StartScreen::GUIButtonLock* lock = view->ButtonLock()) lock->ManualAnimationLock();
    co_await Runtime::Delay(ANIMATION_DELAY_LOCK);
    if (!Alive(toolkit, view)) co_return;
    // Fetched from the view again, since a pointer taken before the wait could refer to a lock
    // that has gone meanwhile.
    if (Tezra::StartScreen::GUIButtonLock* lock = view->ButtonLock()) lock->Unlock();
    co_await Runtime::Delay(ANIMATION_DELAY_UNLOCK);
    if (!Alive(toolkit, view)) co_return;

    if (forced) {
        co_await toolkit->FadeInDarkenatorAsync(DARKENATOR_ALPHA_VALUE);
        if (!Alive(toolkit, view)) co_return;
        // Comes before the message because the next line suspends the step; the hand is thus
        // already in place while the advisor speaks.
        toolkit->ShowPointer(view->PointerLocation(), view->PointerRotation(), view->PointerScale());
        co_await toolkit->ShowMessageAndWait(message, Tezra::UI::Tutorial::Side::Left);
        if (!Alive(toolkit, view)) co_return;
        std::vector<Tezra::UI::GUI::Button*> buttons;
        buttons.push_back(view->Button());
        // The result is not read: however the wait ends, the step goes on to hide the message.
        Runtime::Task<bool> pressed = toolkit->WaitForInputAsync(std::move(buttons));
        co_await pressed;
        if (!Alive(toolkit, view)) co_return;
        toolkit->HideMessage();
    }
}

FeatureUnlockFtueHandler::FeatureUnlockFtueHandler(
    std::shared_ptr<FeatureUnlockedFtueViewProvider> viewProvider,
    std::shared_ptr<Tezra::Frameworks::Localization::ILocalizationAdapter> localization, bool forcedFtueEnabled,
    ToolkitFactory createToolkit)
    : m_viewProvider(std::move(viewProvider)),
      m_localizationAdapter(std::move(localization)),
      m_forcedFtueEnabled(forcedFtueEnabled),
      m_createToolkit(std::move(createToolkit)) {}

// Picks a key by feature, then translates it. Without an adapter the key itself is the text, so
// DailyChallenge gives "Start-Screen-DC-Unlock-Tutorial-Bird".
std::string FeatureUnlockFtueHandler::GetMessage(Feature feature) const {
    const char* key = nullptr;
    switch (feature) {
        case Feature::DailyChallenge:
            key = "Start-Screen-DC-Unlock-Tutorial-Bird";
            break;
        case Feature::Arena:
            key = "Start-Screen-Arena-Unlock-Tutorial-Bird";
            break;
        case Feature::AquilorsBootcamp:
            key = "Start-Screen-AQB-Unlock-Tutorial-Bird";
            break;
        case Feature::Clans:
            key = "Start-Screen-Clans-Unlock-Tutorial-Bird";
            break;
        default:
            // Returns before the lookup, so the adapter is never asked for a null key.
            return {};
    }
    return m_localizationAdapter ? m_localizationAdapter->Get(key) : std::string(key);
}

namespace {

struct DisposeOnExit {
    std::shared_ptr<Tezra::Costumes::Ftue::FtueStepExecutor> executor;
    ~DisposeOnExit() { executor->Dispose(); }
};

// A free function with its owners passed by value: the coroutine keeps its own copies of executor
// and step, which is what lets the handler go while the tutorial still runs.
Runtime::Task<void> RunStep(std::shared_ptr<Tezra::Costumes::Ftue::FtueStepExecutor> executor,
                            std::shared_ptr<FeatureUnlockedFtueStep> step) {
    DisposeOnExit dispose{executor};
    co_await executor->Execute(step);
}

}  // namespace

// An ordinary function, not a coroutine: the view and message are looked up during the call
// itself, and the returned task needs no member of the handler.
Runtime::Task<void> FeatureUnlockFtueHandler::ShowFtue(Feature feature) {
    FeatureUnlockedFtueView* view = m_viewProvider ? m_viewProvider->Get(feature) : nullptr;
    if (view == nullptr) return Runtime::CompletedTask();
    auto executor = std::make_shared<Tezra::Costumes::Ftue::FtueStepExecutor>(m_createToolkit);
    auto step = std::make_shared<FeatureUnlockedFtueStep>(GetMessage(feature), view, m_forcedFtueEnabled);
    return RunStep(std::move(executor), std::move(step));
}

FeatureUnlockFtueHandlerFactory::FeatureUnlockFtueHandlerFactory(
    std::shared_ptr<Tezra::StartScreen::IStartScreenButtonProvider> startScreenButtonProvider,
    std::shared_ptr<ConfigurationProvider> configuration,
    std::shared_ptr<Tezra::Frameworks::Localization::ILocalizationAdapter> localization,
    FeatureUnlockFtueHandler::ToolkitFactory createToolkit)
    : m_startScreenButtonProvider(std::move(startScreenButtonProvider)),
      m_configuration(std::move(configuration)),
      m_localization(std::move(localization)),
      m_createToolkit(std::move(createToolkit)) {}

// The fallbacks go into locals and the members stay null, so each call asks the service locator
// afresh and picks up services registered since the last one.
std::shared_ptr<FeatureUnlockFtueHandler> FeatureUnlockFtueHandlerFactory::Create() {
    auto configuration = m_configuration;
    if (!configuration) {
        if (auto gameData = ::ServiceLocator<Tezra::Player::IGameDataProvider>::Service())
            configuration =
                std::make_shared<Tezra::Player::ConfigurationDataProvider<Tezra::Player::FeatureUnlockConfiguration>>(
                    gameData);
    }
    auto localization = m_localization
                            ? m_localization
                            : ::ServiceLocator<Tezra::Frameworks::Localization::ILocalizationAdapter>::Service();
    // Read once per handler: a later change of the configuration reaches only handlers created
    // after it.
    const bool forced = configuration && configuration->GetConfiguration().ForcedFtueEnabled;
    return std::make_shared<FeatureUnlockFtueHandler>(
        std::make_shared<FeatureUnlockedFtueViewProvider>(m_startScreenButtonProvider), std::move(localization), forced,
        m_createToolkit);
}

}  // namespace FeatureUnlocked::FTUE
