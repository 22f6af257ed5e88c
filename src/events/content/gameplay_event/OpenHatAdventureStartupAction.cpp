/*
 * Opens the popup of one running event as a start-up step and keeps that step open until the popup
 * has exited. ConditionPassed and Execute both go through CreateContext, which looks up the
 * state's event id among the running events, so Execute repeats the lookup and copes with an event
 * that ended in between. Execute then shows the popup and ties its two exit signals to shared
 * flags, which the returned routine polls. StartupParams must be set before either call, because
 * without it the condition fails and no context is made.
 */
#include "events/content/gameplay_event/OpenHatAdventureStartupAction.h"

#include <utility>

#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/scene/Ref.h"
#include "events/content/popups/EventPopupOpener.h"
#include "events/core/controller/EventController.h"
#include "game/ports/shell/StateServices.h"
#include "ui/core/GUIFullscreenPopup.h"
#include "ui/core/UIOperation.h"

namespace Brask::Tezra::Events::GameplayEvent::StartupActions {

namespace {

// Ends once the popup has exited, or at once when it is gone.
Engine::Routine OpenHatAdventureWaitUntilExited(Engine::Ref<UI::GUIFullscreenPopup> popup,
                                                std::shared_ptr<UI::AsyncOperation> operation,
                                                std::shared_ptr<bool> exited) {
    while (!operation->HasFinished() && popup) co_yield nullptr;
    while (!*exited && popup) co_yield nullptr;
}

// Execute is an ordinary function and not a coroutine, so its early exits still have to hand back
// a routine; this one ends without waiting.
Engine::Routine OpenHatAdventureNothing() { co_return; }

}  // namespace

OpenHatAdventureStartupAction::OpenHatAdventureStartupAction()
    : OpenHatAdventureStartupAction(Services{::ServiceLocator<Events::EventController>::Service(),
                                             ::ServiceLocator<IEventPopupOpener>::Service()}) {}

OpenHatAdventureStartupAction::OpenHatAdventureStartupAction(Services services) : m_services(std::move(services)) {}

bool OpenHatAdventureStartupAction::ConditionPassed() {
    if (!StartupParams || !StartupParams->StartScreenStateInfo) return false;
    if (StartupParams->StartScreenStateInfo->EntryAction != StartScreen::StartScreenEntryAction::OpenHatAdventure)
        return false;
    return CreateContext() != nullptr;
}

std::shared_ptr<GUIEventPopupInitContext> OpenHatAdventureStartupAction::CreateContext() const {
    if (!m_services.EventController || !StartupParams || !StartupParams->StartScreenStateInfo) return nullptr;
    const Runtime::Guid eventId = StartupParams->StartScreenStateInfo->EventId;
    SourceEventPtr event;
    for (const SourceEventPtr& running : m_services.EventController->GetRunningEvents()) {
        if (running && running->Id() == eventId) {
            event = running;
            break;
        }
    }
    if (!event) return nullptr;
    auto context = std::make_shared<GUIEventPopupInitContext>();
    context->Event = event;
    context->PopupOrigin = nullptr;
    context->GoToPopupOrigin = nullptr;
    // Held weakly so that the callback stored in the context does not keep the start-up parameters
    // alive. If they are gone when the callback runs, nothing is raised.
    std::weak_ptr<StartScreen::StartupParams> params = StartupParams;
    context->OnSwitchState = [params] {
        if (auto held = params.lock()) held->OnSwitchState.Raise();
    };
    context->ContentTemplate = m_services.EventController->GetEventPopupContent(*event);
    context->OverridePopupModules = false;
    return context;
}

// The lookup and ShowEventPopup run during the call itself; only the waiting is left to the
// returned routine.
Engine::Routine OpenHatAdventureStartupAction::Execute(std::shared_ptr<StartScreen::StartupActionContext>) {
    std::shared_ptr<GUIEventPopupInitContext> context = CreateContext();
    if (!context) {
        Engine::Debug::LogWarning("The hat adventure to open is no longer running; no popup is shown.");
        return OpenHatAdventureNothing();
    }
    if (!m_services.PopupOpener) {
        Engine::Debug::LogError("There is no event popup opener; the hat adventure's popup is not shown.");
        return OpenHatAdventureNothing();
    }
    UI::GUIFullscreenPopup* popup = m_services.PopupOpener->ShowEventPopup(context);
    if (popup == nullptr) return OpenHatAdventureNothing();
    // Both flags are shared with the handlers below because they must outlive this call. Exited
    // also finishes the operation, so the first wait loop ends even if ExitStarted was not raised
    // before it.
    auto operation = std::make_shared<UI::AsyncOperation>();
    auto exited = std::make_shared<bool>(false);
    popup->ExitStarted.Add([operation] { operation->MarkAsFinished(); });
    popup->Exited.Add([operation, exited] {
        operation->MarkAsFinished();
        *exited = true;
    });
    return OpenHatAdventureWaitUntilExited(Engine::Ref<UI::GUIFullscreenPopup>(popup), operation, exited);
}

}  // namespace Brask::Tezra::Events::GameplayEvent::StartupActions
