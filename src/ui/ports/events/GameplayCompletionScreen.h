#pragma once
// The screen that celebrates the end of a gameplay event's board: the flock of the event, a
// message, and an exit tween after a wait. The live event content implements it; the season
// pass and its rewards tab reuse it for their own ends. The owner instantiates the screen, sets
// the exit callback, then calls Init once; the screen deactivates its own object when it has gone.
//
// Main thread only.

#include <functional>
#include <memory>

namespace Brask::Tezra::UI {
class UIInteractionLayer;
}
namespace Brask::Tezra::GameServer::Common::Models::Events {
class Event;
}

namespace Brask::Tezra::Events {

class IGUIGameplayCompletionScreen {
public:
    virtual ~IGUIGameplayCompletionScreen() = default;
    // Runs once the exit tween has ended, just before the screen's object is deactivated; may be
    // empty.
    virtual void SetExited(std::function<void()> exited) = 0;
    // Shows the screen for the event; the layer is not used.
    virtual void Init(std::shared_ptr<UI::UIInteractionLayer> layer,
                      std::shared_ptr<const GameServer::Common::Models::Events::Event> event) = 0;
};

}  // namespace Brask::Tezra::Events
