/*
 * Runs the start screen's tutorials as nested routines, where an action yields a step and resumes
 * when that step has ended. The feature tutorials are pulled from the queue one by one and sent to
 * a handler by feature, while the return from a bird level picks one world-map tutorial by the
 * number of owned cards. Services come from the service locator or from the caller, and the
 * constructors fill in functions left empty. Tasks are polled once per resume, and a failed one is
 * logged, not rethrown, so the start-up queue keeps going.
 */
#include "shell/startup/TutorialStartupActions.h"

#include <exception>
#include <utility>
#include <vector>

#include "backend/compliance/Mailbox.h"
#include "backend/ports/social/FtueFunnel.h"
#include "bootstrap/localization/ILocalizationAdapter.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/ports/shell/StateServices.h"
#include "player/config/TuningRecords.h"
#include "player/config/TweakDataConfiguration.h"
#include "player/controller/IGameDataProvider.h"
#include "player/controller/PlayerDataController.h"
#include "player/ports/saga/FeatureGates.h"
#include "player/sections/game/deck/CardSpecificationCollection.h"
#include "runtime/Exception.h"
#include "runtime/text/Format.h"
#include "saga/catalogue/FeatureUnlocks.h"
#include "shell/startup/StartupActionTasks.h"
#include "shell/tutorials/FeatureUnlockedFtue.h"
#include "tower_of_fortune/model/RezidEdUrereruController.h"
#include "tower_of_fortune/widgets/TowerButtonComponents.h"
#include "ui/core/Button.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/IUICore.h"
#include "ui/core/UIOperation.h"
#include "ui/tutorial/TutorialToolkit.h"

namespace Brask::Tezra::StartScreen {

namespace {

using Feature = FeatureUnlock::FeatureUnlock;
using UI::Tutorial::TutorialToolkit;

// Callers test for failure first; `what` is a complete prefix with its own colon and space, since
// the fault text is appended directly.
void LogTaskFault(const Runtime::Task<void>& task, const char* what) {
    Engine::Debug::LogError(std::string(what) + StartupTasks::FaultOf(task));
}

}  // namespace

// The tutorial controller and the gates are looked up once, here; the tower is looked up again at
// each call, so one registered later is still found. A missing tower counts as not playable.
ActionSpawnTutorial::Services ActionSpawnTutorial::FromServiceLocator() {
    Services services;
    services.Tutorials = ::ServiceLocator<Saga::IFeatureUnlockTutorialController>::Service();
    services.FeatureGates = ::ServiceLocator<Saga::IFeatureGateLocator>::Service();
    services.IsTowerFeatureAvailable = [] {
        std::shared_ptr<RezidEdUrereru::IRezidEdUrereruController> tower =
            ::ServiceLocator<RezidEdUrereru::IRezidEdUrereruController>::Service();
        return tower && tower->IsFeaturePlayable();
    };
    return services;
}

ActionSpawnTutorial::ActionSpawnTutorial() : ActionSpawnTutorial(FromServiceLocator()) {}

// Only the two functions below get a default, and only when empty, so a caller can replace either
// one. The other services stay as given and are checked where they are used.
ActionSpawnTutorial::ActionSpawnTutorial(Services services) : m_services(std::move(services)) {
    if (!m_services.CreateFtueHandler) {
        m_services.CreateFtueHandler = [](std::shared_ptr<IStartScreenButtonProvider> buttons) {
            return FeatureUnlocked::FTUE::FeatureUnlockFtueHandlerFactory(std::move(buttons)).Create();
        };
    }
    if (!m_services.ShowTowerTutorial) {
        // The tower's overlay on the full-screen stack of the UI at the time of the tutorial.
        m_services.ShowTowerTutorial = [](UI::ITutorialButton* button) -> Runtime::Task<void> {
            std::shared_ptr<UI::IUICore> core = ::ServiceLocator<UI::IUICore>::Service();
            // A missing UI core and a stack of another type both end as null here, so one check
            // covers both. Returning then completes the task normally, and the waiting routine
            // sees an empty tutorial, not a failure.
            auto* stack = dynamic_cast<UI::FullScreenPopupStack*>(core ? core->GetFullScreenPopupStack() : nullptr);
            if (!stack) {
                Engine::Debug::LogError("[ActionSpawnTutorial]: The tower tutorial has no full-screen popup stack.");
                co_return;
            }
            auto context = std::make_shared<RezidEdUrereru::UI::GUIRezidEdUrereruTutorial::InitContext>();
            context->RezidEdUrereruButton = button;
            Runtime::Task<void> closed = RezidEdUrereru::UI::ShowTowerTutorialOverlay(*stack, std::move(context));
            co_await closed;
        };
    }
}

// Read at each call and not kept in the constructor, because the parameters are assigned to the
// action after it is built.
std::shared_ptr<IStartScreenButtonProvider> ActionSpawnTutorial::ButtonProvider() const {
    return StartupParams ? StartupParams->StartScreenButtonProvider : nullptr;
}

// Only asks whether something is queued; marking it seen is left to ShowFeatureUnlocks, which asks
// again when it runs.
bool ActionSpawnTutorial::ConditionPassed() {
    return m_services.Tutorials && m_services.Tutorials->TryGetQueuedTutorial().has_value();
}

// The context is not used, so this action does not ask the queue to exit the flow.
Engine::Routine ActionSpawnTutorial::Execute(std::shared_ptr<StartupActionContext>) { return ShowFeatureUnlocks(); }

Engine::Routine ActionSpawnTutorial::ShowFeatureUnlocks() {
    if (!m_services.Tutorials) co_return;
    while (true) {
        // Asked again on every round, so a tutorial queued while another was showing is played in
        // the same run.
        const std::optional<Feature> queued = m_services.Tutorials->TryGetQueuedTutorial();
        if (!queued) co_return;
        const Feature feature = *queued;
        // Must come before the display: the loop moves on only because a seen tutorial is no
        // longer returned as queued. It also means that a feature which then shows nothing is not
        // tried again.
        m_services.Tutorials->SetTutorialSeen(feature);
        Engine::Routine shown = DisplayTutorial(feature);
        co_yield std::move(shown);
    }
}

// Picks the step for one feature and waits for it. An unsupported feature leaves an error line and
// yields nothing, after which ShowFeatureUnlocks takes the next one.
Engine::Routine ActionSpawnTutorial::DisplayTutorial(Feature feature) {
    Engine::Routine step;
    switch (feature) {
        case Feature::RezidEdUrereru:
            step = HandleTowerFtue();
            break;
        case Feature::DailyChallenge:
        case Feature::Arena:
        case Feature::AquilorsBootcamp:
        case Feature::Clans:
            step = HandleFtue(feature);
            break;
        case Feature::Hatchling:
            step = HandleHatchlingFtue();
            break;
        default:
            Engine::Debug::LogError(Runtime::Format("Feature unlock type not supported: {0}", ToString(feature)));
            co_return;
    }
    co_yield std::move(step);
}

Engine::Routine ActionSpawnTutorial::HandleFtue(Feature feature) {
    // The handler stays in the coroutine frame until the task has completed, so it outlives the
    // tutorial it started.
    std::shared_ptr<FeatureUnlocked::FTUE::FeatureUnlockFtueHandler> handler =
        m_services.CreateFtueHandler(ButtonProvider());
    if (!handler) co_return;
    Runtime::Task<void> shown;
    try {
        // The catch covers only an exception thrown by the call itself, before there is a task to
        // wait for. A failure inside the task is found by the check after the wait.
        shown = handler->ShowFtue(feature);
    } catch (const Runtime::Exception& e) {
        Engine::Debug::LogError("[ActionSpawnTutorial]: The feature tutorial could not start: " + e.Message());
        co_return;
    }
    while (!shown.IsCompleted()) co_yield nullptr;
    if (!shown.IsCompletedSuccessfully()) LogTaskFault(shown, "[ActionSpawnTutorial]: The feature tutorial failed: ");
}

Engine::Routine ActionSpawnTutorial::HandleTowerFtue() {
    std::shared_ptr<IStartScreenButtonProvider> buttons = ButtonProvider();
    // The function is tested before it is called, because calling an empty std::function throws. A
    // tower that cannot be played is a normal case and ends without a log line.
    if (!buttons || !m_services.IsTowerFeatureAvailable || !m_services.IsTowerFeatureAvailable()) co_return;
    if (!m_services.ShowTowerTutorial) {
        Engine::Debug::LogError("[ActionSpawnTutorial]: The Tower of Fortune tutorial is not available.");
        co_return;
    }
    // The local `buttons` keeps the provider alive during the wait, as the tutorial itself is
    // given only a raw button pointer.
    Runtime::Task<void> closed = m_services.ShowTowerTutorial(buttons->RezidEdUrereruButton());
    while (!closed.IsCompleted()) co_yield nullptr;
    if (!closed.IsCompletedSuccessfully()) LogTaskFault(closed, "[ActionSpawnTutorial]: The tower tutorial failed: ");
}

Engine::Routine ActionSpawnTutorial::HandleHatchlingFtue() {
    std::shared_ptr<Saga::IFeatureGate> gate =
        m_services.FeatureGates ? m_services.FeatureGates->GetGate(Feature::Hatchling) : nullptr;
    // The gate is asked at display time, so being queued is not enough. A missing or locked gate
    // ends the step silently, whereas a missing announcement is logged.
    if (!gate || !gate->RequestAccess().IsUnlocked) co_return;
    if (!m_services.ShowHatchlingAnnouncement) {
        Engine::Debug::LogError("[ActionSpawnTutorial]: The hatchling announcement is not available.");
        co_return;
    }
    Runtime::Task<void> closed = m_services.ShowHatchlingAnnouncement();
    while (!closed.IsCompleted()) co_yield nullptr;
    if (!closed.IsCompletedSuccessfully())
        LogTaskFault(closed, "[ActionSpawnTutorial]: The hatchling announcement failed: ");
}

namespace {

// The funnel is looked up once, the rest at each call. Fallbacks are chosen per value: 0 cards
// leads Execute to no tutorial, false keeps the world-map tutorials on, and a text without
// localization is its own key.
ActionReturnedFromBirdTutorial::Services ReturnServicesFromLocator() {
    ActionReturnedFromBirdTutorial::Services services;
    services.OwnedCardCount = [] {
        auto controller = ::ServiceLocator<Player::PlayerDataController>::Service();
        auto collection = controller ? controller->GetCardSpecCollection() : nullptr;
        return collection ? static_cast<int32_t>(collection->CardSpecifications().size()) : 0;
    };
    services.ShouldPlaySagaLevelsFromStartScreen = [] {
        auto gameData = ::ServiceLocator<Player::IGameDataProvider>::Service();
        auto tweak = gameData ? gameData->TweakData() : nullptr;
        return tweak ? tweak->ShouldPlaySagaLevelsFromStartScreen : false;
    };
    services.Funnel = ::ServiceLocator<Social::IFtueFunnelManager>::Service();
    services.Localize = [](const std::string& key) {
        auto localization = ::ServiceLocator<Frameworks::Localization::ILocalizationAdapter>::Service();
        return localization ? localization->Get(key) : key;
    };
    return services;
}

// Takes the overlay down when the tutorial is left before its end.
struct ToolkitRelease {
    Engine::Ref<TutorialToolkit> toolkit;
    // Set once the normal ending has unlocked the input and the fade-out takes over the disposal,
    // so the destructor does not do either a second time.
    bool done = false;
    // Also runs when the routine is dropped at a yield, because destroying the coroutine frame
    // destroys its locals. Without it the overlay could stay up with the input locked.
    ~ToolkitRelease() {
        if (TutorialToolkit* overlay = toolkit.Get(); overlay != nullptr && !done) {
            overlay->UnlockInteraction();
            overlay->Dispose();
        }
    }
};

}  // namespace

ActionReturnedFromBirdTutorial::ActionReturnedFromBirdTutorial()
    : ActionReturnedFromBirdTutorial(ReturnServicesFromLocator()) {}

// After this the four functions can be called without a check; only the funnel may still be null.
ActionReturnedFromBirdTutorial::ActionReturnedFromBirdTutorial(Services services) : m_services(std::move(services)) {
    if (!m_services.OwnedCardCount) m_services.OwnedCardCount = [] { return 0; };
    if (!m_services.ShouldPlaySagaLevelsFromStartScreen)
        m_services.ShouldPlaySagaLevelsFromStartScreen = [] { return false; };
    if (!m_services.Localize) m_services.Localize = [](const std::string& key) { return key; };
    if (!m_services.CreateToolkit) m_services.CreateToolkit = [] { return TutorialToolkit::Create(); };
}

bool ActionReturnedFromBirdTutorial::ConditionPassed() {
    return StartupParams && StartupParams->StartScreenButtonProvider && StartupParams->StartScreenStateInfo &&
           StartupParams->StartScreenStateInfo->EntryAction == StartScreenEntryAction::ReturnFromBirdTutorial;
}

// The card count selects the text and whether the screen is blocked. With 2 cards and levels
// played from the start screen, the funnel step is recorded but no tutorial is assigned, so the
// routine ends without yielding. With 3 cards and the setting off, the second text is shown
// unblocked.
Engine::Routine ActionReturnedFromBirdTutorial::Execute(std::shared_ptr<StartupActionContext>) {
    const int32_t ownedCards = m_services.OwnedCardCount();
    const bool playFromStartScreen = m_services.ShouldPlaySagaLevelsFromStartScreen();
    Engine::Routine tutorial;
    switch (ownedCards) {
        case 1:
            tutorial = WorldMapTutorial("Advisory-Bird-Next-Level", !playFromStartScreen);
            break;
        case 2:
            if (m_services.Funnel)
                m_services.Funnel->TrackFunnelStepIfValid(Social::FtueFunnelStep::ReturnToStartScreenFromBirdTutorial);
            if (!playFromStartScreen) tutorial = WorldMapTutorial("Start-Screen-Advisor-Tutorial2", true);
            break;
        case 3:
            if (!playFromStartScreen) tutorial = WorldMapTutorial("Start-Screen-Advisor-Tutorial2", false);
            break;
        default:
            break;
    }
    if (!tutorial.IsDone()) co_yield std::move(tutorial);
}

// The key is taken by value because the coroutine reads it after the caller's temporary string may
// be gone.
Engine::Routine ActionReturnedFromBirdTutorial::WorldMapTutorial(std::string localizationKey, bool blockScreen) {
    // Done before any early return, so the operation is marked finished even when the button or
    // the overlay is missing.
    if (StartupParams && StartupParams->StartupOperation) StartupParams->StartupOperation->MarkAsFinished();
    std::shared_ptr<IStartScreenButtonProvider> buttons =
        StartupParams ? StartupParams->StartScreenButtonProvider : nullptr;
    Engine::GameObject* worldMap = buttons ? buttons->WorldMapButton() : nullptr;
    UI::GUI::Button* found = worldMap ? worldMap->GetComponent<UI::GUI::Button>() : nullptr;
    if (found == nullptr) {
        Engine::Debug::LogError("Failed to locate world map button. Aborting WorldMapTutorial.");
        co_return;
    }
    // Held as a reference that can be asked again, since the button may be destroyed while the
    // routine is suspended.
    const Engine::Ref<UI::GUI::Button> button(found);
    // Created before the first yield, so every later exit takes the overlay down. If no toolkit
    // was made, the destructor finds null and does nothing.
    ToolkitRelease release{Engine::Ref<TutorialToolkit>(m_services.CreateToolkit())};
    const Engine::Ref<TutorialToolkit>& toolkit = release.toolkit;
    if (!toolkit.Get()) co_return;
    const std::string message = m_services.Localize(localizationKey);

    if (blockScreen) {
        Engine::Routine focus = toolkit->FocusOnTransform(button->Transform(), 0.8f);
        co_yield std::move(focus);
        // Frames have passed during the focus, so both objects are checked again. If only the
        // button is gone, `release` still removes the overlay.
        if (!toolkit.Get() || !button.Get()) co_return;
        toolkit->ShowMessage(message, UI::Tutorial::Side::Right, UI::Tutorial::ITutorialToolkit::INFINITE_PERIOD);
        toolkit->ShowPointer(button->Transform(), 0.0f);
        // The world-map button is the only one passed as allowed input; the task's result is not
        // read, just its completion.
        std::vector<UI::GUI::Button*> allowed;
        allowed.push_back(button.Get());
        Runtime::Task<bool> pressed = toolkit->WaitForInputAsync(std::move(allowed));
        while (!pressed.IsCompleted()) co_yield nullptr;
    } else {
        // No yield lies between the toolkit check and this line, so no second check is needed.
        // This branch neither focuses on the button nor restricts input to it.
        toolkit->ShowMessage(message, UI::Tutorial::Side::Right, UI::Tutorial::ITutorialToolkit::INFINITE_PERIOD);
        toolkit->ShowPointer(button->Transform(), 0.0f);
        Engine::Routine input = toolkit->WaitForInputRoutine(0.0f);
        co_yield std::move(input);
    }
    // The wait may have outlasted the overlay; then nothing is left to hide or unlock.
    if (!toolkit.Get()) co_return;
    toolkit->HidePointer();
    toolkit->HideMessage();
    toolkit->UnlockInteraction();
    release.done = true;
    Engine::Routine fadeOut = toolkit->DisposeAfterTween();
    co_yield std::move(fadeOut);
}

}  // namespace Brask::Tezra::StartScreen
