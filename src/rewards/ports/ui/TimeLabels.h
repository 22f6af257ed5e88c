#pragma once
// The UI framework's time-label presenter as the season-pass ticket's
// handout uses it: a countdown written into a time label. Owned by the UI
// framework, which implements the factory, registers it in the service
// locator and takes these declarations over.
//
// Main thread only.

#include <memory>
#include <string>

#include "runtime/time/DateTime.h"

namespace Engine {
class GameObject;
}

namespace Brask::Tezra::UI {

class ITimeLabelCountdown {
public:
    virtual ~ITimeLabelCountdown() = default;
    // Shows the localised text of `key` with the time left until `endTime`.
    virtual void CountDownTo(const std::string& key, Runtime::DateTime endTime) = 0;
};

class ITimeLabelPresenterFactory {
public:
    virtual ~ITimeLabelPresenterFactory() = default;
    virtual std::shared_ptr<ITimeLabelCountdown> Create(Engine::GameObject* timeLabel) = 0;
};

}  // namespace Brask::Tezra::UI
