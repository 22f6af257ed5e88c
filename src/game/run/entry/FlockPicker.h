#pragma once
// The flock picker before an event run: the flock's picker popup for the amount of birds, with the
// pick-your-flock analytics of the run's type. The pick ends when the player confirms (the closing
// animation is awaited, then the chosen cards are the run's) or when the popup has exited or is
// gone without a choice, and a popup that cannot be shown counts as closed, with an error log.
//
// Main thread only.

#include <memory>

#include "game/run/entry/RunBirdLists.h"

namespace Brask::Tezra::Flock {
class IFlockPickerPopups;
}

namespace Brask::Tezra::GameStates {

class IEventManager;

class FlockPicker final : public IFlockPicker {
public:
    // Null popups or bus: those of the service locator when a pick starts.
    FlockPicker(std::shared_ptr<Flock::IFlockPickerPopups> popups, std::shared_ptr<IEventManager> eventManager);
    Runtime::Task<std::optional<std::vector<std::shared_ptr<Cards::Card>>>> PickAsync(
        int32_t amountOfBirdsToPick, Run::EventRunType eventRunType) override;

private:
    std::shared_ptr<Flock::IFlockPickerPopups> m_popups;
    std::shared_ptr<IEventManager> m_eventManager;
};

}  // namespace Brask::Tezra::GameStates
