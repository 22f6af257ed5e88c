#pragma once
// Shows the flock picker before an event run and hands back the picked birds as a task. One pick
// runs at a time. Leaving the picker without a completed selection logs an error and ends the
// pick cancelled (the caller reads it as no pick), so a later pick can start.
//
// Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "flock/deck/FlockPickerPopup.h"
#include "player/sections/game/run/EventRunType.h"
#include "runtime/Event.h"
#include "runtime/tasks/Task.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "server/model/events/EventConfigurations.h"

namespace Brask::Tezra::GameStates {
class IEventManager;
}

namespace Brask::Tezra::Competitive::PickYourFlock {

using PickYourFlockEventConfiguration = GameServer::Common::Models::Events::PickYourFlockEventConfiguration;

class IPickYourFlockPopupLauncher {
public:
    virtual ~IPickYourFlockPopupLauncher() = default;
    // The card template ids of the picked birds once the picker has exited. Raises
    // InvalidOperationException while another pick runs.
    virtual Runtime::Task<std::vector<std::string>> PickFlock(Run::EventRunType eventRunType,
                                                              const PickYourFlockEventConfiguration& configuration) = 0;
};

class PickYourFlockPopupLauncher final : public IPickYourFlockPopupLauncher {
public:
    PickYourFlockPopupLauncher(std::shared_ptr<GameStates::IEventManager> eventManager,
                               std::shared_ptr<Flock::IFlockPickerPopups> popups);

    Runtime::Task<std::vector<std::string>> PickFlock(Run::EventRunType eventRunType,
                                                      const PickYourFlockEventConfiguration& configuration) override;
    bool IsPicking() const noexcept { return m_pending != nullptr; }

private:
    void OnSelectionDone(const Flock::PickedCards& cards);
    void OnPopupExited();
    void Finish();

    std::shared_ptr<GameStates::IEventManager> m_eventManager;
    std::shared_ptr<Flock::IFlockPickerPopups> m_popups;
    std::shared_ptr<Flock::IGUIFlockPickerPopup> m_popup;
    std::vector<std::string> m_pickedFlock;
    std::shared_ptr<Runtime::TaskCompletionSource<std::vector<std::string>>> m_pending;
    Runtime::Connection m_selectionDone;
    Runtime::Connection m_exited;
};

}  // namespace Brask::Tezra::Competitive::PickYourFlock
