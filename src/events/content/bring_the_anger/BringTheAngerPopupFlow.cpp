#include "events/content/bring_the_anger/BringTheAngerPopupFlow.h"

#include <exception>
#include <string>
#include <utility>

#include "bootstrap/commons/time/IServerTime.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/scene/Ref.h"
#include "events/content/bring_the_anger/BringTheAngerEventController.h"
#include "events/content/bring_the_anger/GUIBringTheAngerViewModel.h"
#include "server/model/events/EventConfigurations.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/PopupStackAdapter.h"

namespace Brask::Tezra::Events::BringTheAnger {

namespace {

constexpr const char* kBringTheAngerFlowTag = "[BringTheAngerPopupFlow] ";

}  // namespace

BringTheAngerPopupFlowServices BringTheAngerPopupFlowServices::FromServiceLocator() {
    BringTheAngerPopupFlowServices services;
    services.PigPops = ::ServiceLocator<Social::IRealTimeDataTracker<int64_t>>::Service();
    services.ServerTime = ::ServiceLocator<Commons::ServerTime::IServerTime>::Service();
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
    if (!services.PigPops || !services.ServerTime || !services.Counts) {
        Engine::Debug::LogWarning(std::string(kBringTheAngerFlowTag) +
                                  (!services.PigPops  ? "There is no global pig-pop tracker"
                                   : !services.Counts ? "There is no bring-the-anger count"
                                                      : "There is no server clock") +
                                  ": the popup does not open.");
        co_return;
    }
    std::shared_ptr<GUIBringTheAngerViewModel> model;
    try {
        model = std::make_shared<GUIBringTheAngerViewModel>(
            services.PigPops, services.ServerTime,
            std::make_shared<const GameServer::Common::Models::Events::TypedEvent<Configuration>>(
                event->ToEvent<Configuration>()),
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
        if (services.ShowPopup) {
            shown = services.ShowPopup(context);
        } else if (UI::IFullScreenPopupStack* stack = UI::CurrentFullScreenPopupStack()) {
            shown = stack->Show<GUIBringTheAngerEventPopup>(context);
        }
    } catch (const std::exception& error) {
        why = std::string(": ") + error.what();
    }
    if (shown == nullptr) {
        Engine::Debug::LogError(std::string(kBringTheAngerFlowTag) + "The bring-the-anger popup cannot be made" + why);
        co_return;
    }
    Engine::Ref<GUIBringTheAngerEventPopup> popup(shown);
    while (popup.Get() != nullptr && popup->IsOpen()) co_yield nullptr;
}

}  // namespace Brask::Tezra::Events::BringTheAnger
