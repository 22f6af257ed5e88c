#pragma once
// The pick-your-flock analytics handler the flock picker popup is handed, which belongs to the
// competitive modes. Declared here in the owner's namespace, beside the flock picker that sends
// through it; its messages are the competitive modes' own (FlockPickedEventArgs) and the UI
// core's popup-shown record, both sent on the event manager it is made with.
//
// Main thread only.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Ref.h"
#include "player/sections/game/run/EventRunType.h"

namespace Brask::Tezra::Cards {
class Card;
}
namespace Brask::Tezra::Flock {
class SelectableBirdCard;
}
namespace Brask::Tezra::GameStates {
class IEventManager;
}

namespace Brask::Tezra::Competitive {

class PickYourFlockAnalyticsHandler {
public:
    static constexpr const char* PICK_YOUR_FLOCK_POPUP_SHOWN_EVENT_NAME = "pick_your_flock";

    PickYourFlockAnalyticsHandler(std::shared_ptr<GameStates::IEventManager> eventManager,
                                  Run::EventRunType eventRunType)
        : EventManager(std::move(eventManager)), EventRunType(eventRunType) {}

    // The picked birds by card template id, in order, and the bird of every selectable card of
    // the picker, in order, with the run type's analytics name.
    void SendFlockPickedAnalytics(const std::vector<std::shared_ptr<Cards::Card>>& pickedCards,
                                  const std::vector<Engine::Ref<Flock::SelectableBirdCard>>& selectableCards) const;
    // The popup-shown record "pick_your_flock", entered from the run type.
    void SendPopupShownAnalytics() const;
    // "" (with an error line) for a run type without an analytics name.
    std::string GetEventRunTypeAnalyticsName() const;

    std::shared_ptr<GameStates::IEventManager> EventManager;
    Run::EventRunType EventRunType;
};

}  // namespace Brask::Tezra::Competitive
