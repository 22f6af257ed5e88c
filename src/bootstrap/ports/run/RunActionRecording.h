#pragma once
// The run action recorder as crash diagnostics uses it: started on the event
// bus by the crash-utility start-up unit, read for the crash report's run
// recording. The recorder itself is the run subsystem's RunActionRecorder.

#include <string>

namespace Brask::Tezra::GameStates {
class IEventManager;
}

namespace Brask::Tezra::CrashUtil {

class IRunActionRecorder {
public:
    virtual ~IRunActionRecorder() = default;
    // Starts listening to the run's events on the bus.
    virtual void Initialize(GameStates::IEventManager& eventManager) = 0;
    // The compact text of the current run's actions.
    virtual std::string GetRecordingData() const = 0;
};

}  // namespace Brask::Tezra::CrashUtil
