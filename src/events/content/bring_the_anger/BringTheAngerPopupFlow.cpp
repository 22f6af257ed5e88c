/*
 * Runs the opening of the popup as one routine, from checking its services to the popup's end. It
 * builds the counter and the view model first and shows the popup only when both exist; a failure
 * on the way is logged and ends the routine early. After that the routine only waits, while a
 * local object keeps the counter's two routines running on the popup.
 */
#include "events/content/bring_the_anger/BringTheAngerPopupFlow.h"

#include <exception>
#include <stdexcept>
#include <string>
#include <utility>

#include "bootstrap/commons/engine/IRandom.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/scene/Ref.h"
#include "events/content/bring_the_anger/BringTheAngerEventController.h"
#include "events/content/bring_the_anger/GUIBringTheAngerViewModel.h"
#include "server/model/events/EventConfigurations.h"
#include "social/events/PigPopDataFaker.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/PopupStackAdapter.h"

namespace Brask::Tezra::Events::BringTheAnger {

namespace {

constexpr const char* kBringTheAngerFlowTag = "[BringTheAngerPopupFlow] ";

// Stops the counter's routines on the popup when the opening ends, however it ends.
class BringTheAngerFlowCounterRun {
public:
    BringTheAngerFlowCounterRun(GUIBringTheAngerEventPopup& popup, Social::Events::PigPopDataFaker& faker)
        : m_popup(&popup),
          m_update(popup.StartCoroutine(faker.DelayedFakeUpdate())),
          m_connection(popup.StartCoroutine(faker.CheckConnection())) {}
    ~BringTheAngerFlowCounterRun() {
        // The popup may have been destroyed first; the reference then gives null and there is
        // nothing left to stop.
        if (GUIBringTheAngerEventPopup* popup = m_popup.Get()) {
            popup->StopCoroutine(m_update);
            popup->StopCoroutine(m_connection);
        }
    }
    // A copy's destructor would stop the routines while the first object still needs them.
    BringTheAngerFlowCounterRun(const BringTheAngerFlowCounterRun&) = delete;
    BringTheAngerFlowCounterRun& operator=(const BringTheAngerFlowCounterRun&) = delete;

private:
    Engine::Ref<GUIBringTheAngerEventPopup> m_popup;
    Engine::Coroutine m_update;
    Engine::Coroutine m_connection;
};

}  // namespace

BringTheAngerPopupFlowServices BringTheAngerPopupFlowServices::FromServiceLocator() {
    BringTheAngerPopupFlowServices services;
    // Nothing is checked here: the routine below handles a missing clock or controller. ShowPopup
    // stays empty, which selects the UI core's stack.
    services.ServerTime = ::ServiceLocator<Commons::ServerTime::IServerTime>::Service();
    services.Random = ::ServiceLocator<Commons::Stagebind::IRandom>::Service();
    services.Counts = ::ServiceLocator<BringTheAngerEventController>::Service();
    return services;
}

Engine::Routine ShowBringTheAngerEventPopup(std::shared_ptr<const GameServer::Common::Models::Events::Event> event,
                                            BringTheAngerPopupFlowServices services) {
    using Configuration = GameServer::Common::Models::Events::BringTheAngerEventConfiguration;
    if (!event || !event->Is<Configuration>()) {
        Engine::Debug::LogError(std::string(kBringTheAngerFlowTag) + "No bring-the-anger event: no popup opens.");
        co_return;
    }
    // The random source is not checked because it may be null. When both others are missing, the
    // message names the count.
    if (!services.ServerTime || !services.Counts) {
        Engine::Debug::LogWarning(
            std::string(kBringTheAngerFlowTag) +
            (!services.Counts ? "There is no bring-the-anger count" : "There is no server clock") +
            ": the popup does not open.");
        co_return;
    }
    // Declared outside the try block because the counter has to last as long as the popup is
    // shown.
    std::shared_ptr<Social::Events::PigPopDataFaker> pigPops;
    std::shared_ptr<GUIBringTheAngerViewModel> model;
    try {
        auto typed = std::make_shared<const GameServer::Common::Models::Events::TypedEvent<Configuration>>(
            event->ToEvent<Configuration>());
        const std::shared_ptr<Configuration> configuration = typed->Configuration();
        // Thrown to the catch below, so a missing configuration is logged in the same way as a
        // failing constructor.
        if (!configuration) throw std::runtime_error("the event holds no configuration");
        pigPops = std::make_shared<Social::Events::PigPopDataFaker>(event->StartDate, configuration->GoalDate,
                                                                    event->EndDate, configuration->GlobalPigPopTarget,
                                                                    services.ServerTime, services.Random);
        // The player's own count is passed as a number read now, so a later change of the stored
        // count does not reach this view model.
        model = std::make_shared<GUIBringTheAngerViewModel>(pigPops, services.ServerTime, std::move(typed),
                                                            services.Counts->GetPigsPoppedForEvent(*event));
    } catch (const std::exception& error) {
        Engine::Debug::LogError(std::string(kBringTheAngerFlowTag) + "The popup cannot work: " + error.what());
        co_return;
    }
    auto context = std::make_shared<GUIBringTheAngerPopupInitContext>();
    context->ViewModel = model;
    GUIBringTheAngerEventPopup* shown = nullptr;
    std::string why;
    try {
        // A ShowPopup that is set takes precedence over the stack. With neither of them, shown
        // stays null and the error below is logged without a reason.
        if (services.ShowPopup) {
            shown = services.ShowPopup(context);
        } else if (UI::IFullScreenPopupStack* stack = UI::CurrentFullScreenPopupStack()) {
            shown = stack->Show<GUIBringTheAngerEventPopup>(context);
        }
    } catch (const std::exception& error) {
        // Kept rather than logged here, so that an exception and a plain null end in the same
        // message.
        why = std::string(": ") + error.what();
    }
    if (shown == nullptr) {
        Engine::Debug::LogError(std::string(kBringTheAngerFlowTag) + "The bring-the-anger popup cannot be made" + why);
        co_return;
    }
    // The popup can be destroyed between two steps of the routine, so the loop asks this reference
    // again each time instead of using the raw pointer.
    Engine::Ref<GUIBringTheAngerEventPopup> popup(shown);
    // Declared after pigPops and therefore destroyed before it: the routines are stopped while
    // their counter still exists. This also holds when the routine itself is dropped in the middle
    // of its wait.
    const BringTheAngerFlowCounterRun counting(*shown, *pigPops);
    while (popup.Get() != nullptr && popup->IsOpen()) co_yield nullptr;
}

}  // namespace Brask::Tezra::Events::BringTheAnger
