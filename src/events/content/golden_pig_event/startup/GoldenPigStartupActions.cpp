/*
 * Opens the golden pig popup from the start screen, either as an announcement or after a run. In
 * both actions ReadyToTrigger finds and stores the event, ConditionPassed judges the stored event,
 * and Execute starts a routine that makes the presenter, opens the popup and polls its task until
 * it ends. The announcement also writes to the event's data component, the same object the
 * presenter receives, and its own condition reads that record back. Failures to make, open or
 * finish the popup are logged and end the routine quietly.
 */
#include "events/content/golden_pig_event/startup/GoldenPigStartupActions.h"

#include <exception>
#include <optional>
#include <string>
#include <utility>

#include "bootstrap/commons/time/IServerTime.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "events/content/golden_pig_event/GoldenPigPresenterFactory.h"
#include "events/core/controller/EventController.h"
#include "events/core/controller/EventDataComponents.h"
#include "events/core/gameplay/GoldenPigChallengePresenter.h"
#include "game/ports/shell/StateServices.h"
#include "runtime/tasks/Task.h"

namespace Brask::Tezra::Events::GoldenPigEvent::StartupAction {

namespace {

namespace GoldenPigActionModels = ::Brask::Tezra::GameServer::Common::Models::Events;

// Both ShowEvent routines call this inside their try blocks, so a configuration that fails to
// convert is logged there and no popup opens.
GoldenPig::GoldenPigEventPtr GoldenPigActionsTyped(const GoldenPigActionModels::Event& event) {
    return std::make_shared<const GoldenPig::GoldenPigEvent>(
        event.ToEvent<GoldenPigActionModels::GameplayGoldenPigEventConfiguration>());
}

}  // namespace

// Runs in the actions' constructors, so the lookup happens once per action. Afterwards
// MakePresenter is set, but Events and Time may still be null, which is why the methods test them.
GoldenPigActionServices GoldenPigActionServices::Complete(GoldenPigActionServices services) {
    if (!services.Events) services.Events = ::ServiceLocator<EventController>::Service();
    if (!services.Time) services.Time = ::ServiceLocator<Commons::ServerTime::IServerTime>::Service();
    if (!services.MakePresenter) {
        services.MakePresenter = [](GoldenPig::GoldenPigEventPtr event, GoldenPig::GoldenPigDataPtr data) {
            return GoldenPigPresenterFactory(std::move(event), std::move(data)).Create();
        };
    }
    return services;
}

std::optional<Runtime::Task<void>> OpenGoldenPigPopup(
    const std::shared_ptr<GoldenPig::IGoldenPigChallengePresenter>& presenter, bool justCompletedEvent,
    bool openedByUser) {
    if (!presenter) {
        Engine::Debug::LogError("The golden pig popup could not be made.");
        return std::nullopt;
    }
    // Only a throw from the Show call itself is caught here; an error kept in the returned task
    // comes out later, in FinishGoldenPigPopup.
    try {
        return presenter->Show(justCompletedEvent, openedByUser);
    } catch (const std::exception& error) {
        Engine::Debug::LogError(std::string("The golden pig popup cannot open: ") + error.what());
        return std::nullopt;
    }
}

// Call it only when the task has completed, as both routines do: Wait is used to bring out the
// stored error, not to pass the time until the popup closes.
void FinishGoldenPigPopup(Runtime::Task<void>& shown) {
    try {
        shown.Wait();
    } catch (const std::exception& error) {
        Engine::Debug::LogError(std::string("The golden pig popup failed: ") + error.what());
    }
}

// ---- the announcement ----

ActionGoldenPigEvent::ActionGoldenPigEvent(GoldenPigActionServices services)
    : m_services(GoldenPigActionServices::Complete(std::move(services))) {}

bool ActionGoldenPigEvent::ReadyToTrigger(
    Commons::Persistence::IPersistentDataProvider<Player::StartupData>& playerData,
    Commons::ServerTime::IServerTime& time) {
    if (!m_services.Events) return false;
    std::optional<SourceEventPtr> event = m_services.Events->GetFirstOrDefaultRunningEventWithPopup(
        GoldenPigActionModels::EventType::GameplayGoldenPigEvent);
    // The lookup can give no value or a null pointer, and both mean there is nothing to announce.
    if (!event || !*event) return false;
    m_event = *event;
    return ::Brask::Tezra::StartScreen::StartupAction::ReadyToTrigger(playerData, time);
}

// The null test must come first because the event is dereferenced. The answer is worked out from
// the event data at each call, so it turns from true to false once ShowEvent has recorded an
// announcement inside the period.
bool ActionGoldenPigEvent::ConditionPassed() { return m_event != nullptr && !HasAlreadyShownAnnouncement(*m_event); }

bool ActionGoldenPigEvent::HasAlreadyShownAnnouncement(const GoldenPigActionModels::Event& event) {
    if (!m_services.Events) return false;
    auto data = m_services.Events->GetEventDataComponent<GoldenPigChallengeEventData>(event);
    if (!data) return false;
    // Both the id and the time must fit. With a period from 11:00 to 13:00, a record at 12:00
    // counts, while one at exactly 11:00 or 13:00 does not. If the same id comes back with a later
    // period, the old time lies before the new start and the event is announced again.
    return data->LastEventAnnounced == event.Id() && data->LastAnnouncementTimestamp > event.StartDate &&
           data->LastAnnouncementTimestamp < event.EndDate;
}

// The routine gets a shared pointer to the action, which keeps it alive between steps.
// shared_from_this throws if no shared_ptr owns the action.
Engine::Routine ActionGoldenPigEvent::Execute(std::shared_ptr<::Brask::Tezra::StartScreen::StartupActionContext>) {
    return ShowEvent(shared_from_this());
}

Engine::Routine ActionGoldenPigEvent::ShowEvent(std::shared_ptr<ActionGoldenPigEvent> action) {
    // A pointer of its own, so replacing m_event while the popup is open does not change the event
    // this routine works on.
    std::shared_ptr<const GoldenPigActionModels::Event> event = action ? action->m_event : nullptr;
    if (!event || !action->m_services.Events) co_return;
    const GoldenPigActionServices& services = action->m_services;
    GoldenPig::GoldenPigDataPtr data = services.Events->GetEventDataComponent<GoldenPigChallengeEventData>(*event);
    if (!data) {
        Engine::Debug::LogError("The golden pig event has no data; it is not announced.");
        co_return;
    }
    std::shared_ptr<GoldenPig::IGoldenPigChallengePresenter> presenter;
    try {
        // The presenter is made before the record is touched: if this fails, the event stays
        // unannounced and its entry counts keep their values.
        presenter = services.MakePresenter(GoldenPigActionsTyped(*event), data);
    } catch (const std::exception& error) {
        Engine::Debug::LogError(std::string("The golden pig popup cannot be made: ") + error.what());
        co_return;
    }
    // Counts left by another event, say 2 free and 3 paid entries, go back to 0 here; showing the
    // same event again keeps them.
    if (data->LastEventAnnounced != event->Id()) {
        data->EventDone = false;
        data->FreeEntryTicketsUsed = 0;
        data->PaidEntryTicketsUsed = 0;
    }
    // This must follow the comparison above, or the ids would always match and the old counts
    // would never be cleared.
    data->LastEventAnnounced = event->Id();
    if (services.Time) data->LastAnnouncementTimestamp = services.Time->Now();
    else Engine::Debug::LogError("There is no server clock; the golden pig announcement's time is not recorded.");
    const bool openedByUser = !action->ConditionPassed();
    std::optional<Runtime::Task<void>> shown = OpenGoldenPigPopup(presenter, false, openedByUser);
    // An empty result has already been logged. Otherwise each yield returns control to the caller,
    // and the task is looked at again on the next step.
    if (!shown) co_return;
    while (!shown->IsCompleted()) co_yield nullptr;
    FinishGoldenPigPopup(*shown);
}

// ---- the reopening after a run ----

ActionCompletedGoldenPigEvent::ActionCompletedGoldenPigEvent(GoldenPigActionServices services)
    : m_services(GoldenPigActionServices::Complete(std::move(services))) {}

// This tells only that an event run was left, not which kind of event it belonged to, so the
// callers check the kind separately.
bool ActionCompletedGoldenPigEvent::IsReturningFromRun() const {
    return StartupParams && StartupParams->StartScreenStateInfo &&
           StartupParams->StartScreenStateInfo->EntryAction ==
               ::Brask::Tezra::StartScreen::StartScreenEntryAction::ReturnFromEventRun;
}

bool ActionCompletedGoldenPigEvent::ReadyToTrigger(
    Commons::Persistence::IPersistentDataProvider<Player::StartupData>& playerData,
    Commons::ServerTime::IServerTime& time) {
    // Cleared first so that an event from an earlier call cannot pass ConditionPassed.
    m_event = nullptr;
    if (!m_services.Events) return false;
    if (IsReturningFromRun()) {
        const Runtime::Guid& id = StartupParams->StartScreenStateInfo->EventId;
        SourceEventPtr found;
        for (const SourceEventPtr& event : m_services.Events->GetEvents())
            if (event && event->Id() == id) {
                found = event;
                break;
            }
        // Disabled events are searched only when the first list does not have the id.
        if (!found)
            for (const SourceEventPtr& event : m_services.Events->GetDisabledEvents())
                if (event && event->Id() == id) {
                    found = event;
                    break;
                }
        if (found && found->Is<GoldenPigActionModels::GameplayGoldenPigEventConfiguration>()) {
            m_event = std::move(found);
            return true;
        }
        // Reached when the id belongs to another kind of event or is in neither list. An event
        // stored here still has to pass the kind test in ConditionPassed.
        for (const SourceEventPtr& event : m_services.Events->GetRunningEvents())
            if (event && event->Id() == id) m_event = event;
    }
    return ::Brask::Tezra::StartScreen::StartupAction::ReadyToTrigger(playerData, time);
}

bool ActionCompletedGoldenPigEvent::ConditionPassed() {
    return m_event != nullptr && IsReturningFromRun() &&
           m_event->Is<GoldenPigActionModels::GameplayGoldenPigEventConfiguration>();
}

Engine::Routine ActionCompletedGoldenPigEvent::Execute(
    std::shared_ptr<::Brask::Tezra::StartScreen::StartupActionContext>) {
    return ShowEvent(shared_from_this());
}

Engine::Routine ActionCompletedGoldenPigEvent::ShowEvent(std::shared_ptr<ActionCompletedGoldenPigEvent> action) {
    std::shared_ptr<const GoldenPigActionModels::Event> event = action ? action->m_event : nullptr;
    if (!event || !action->m_services.Events || !action->IsReturningFromRun()) co_return;
    // GoldenPigRunLeaveHandler fills this from the run's victory flag, so a lost run reopens the
    // popup as not completed.
    const bool justCompleted = action->StartupParams->StartScreenStateInfo->CompletedLevel;
    GoldenPig::GoldenPigDataPtr data =
        action->m_services.Events->GetEventDataComponent<GoldenPigChallengeEventData>(*event);
    if (!data) {
        Engine::Debug::LogError("The golden pig event has no data; its popup does not reopen.");
        co_return;
    }
    std::shared_ptr<GoldenPig::IGoldenPigChallengePresenter> presenter;
    try {
        // The data is only passed on: reopening changes neither the announcement record nor the
        // entry counts.
        presenter = action->m_services.MakePresenter(GoldenPigActionsTyped(*event), std::move(data));
    } catch (const std::exception& error) {
        Engine::Debug::LogError(std::string("The golden pig popup cannot be made: ") + error.what());
        co_return;
    }
    std::optional<Runtime::Task<void>> shown = OpenGoldenPigPopup(presenter, justCompleted, false);
    if (!shown) co_return;
    while (!shown->IsCompleted()) co_yield nullptr;
    FinishGoldenPigPopup(*shown);
}

}  // namespace Brask::Tezra::Events::GoldenPigEvent::StartupAction
