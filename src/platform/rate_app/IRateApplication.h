#pragma once
// The rate-app prompt as the game uses it: the back key, the launch, the two ways to show it, the
// significant events and how the player closed a shown prompt. The adapter registered in the
// container (and put in the service locator) implements it.
//
// Main thread only.

#include <cstdint>
#include <string>

#include "runtime/Event.h"

namespace Engine {
class Transform;
}

namespace Brask::Tezra::Platform {

class IRateApplication {
public:
    virtual ~IRateApplication() = default;
    // The player closed a shown prompt by rating, asking to be reminded later, or declining.
    virtual Runtime::EventSource<>& Rated() = 0;
    virtual Runtime::EventSource<>& RemindLater() = 0;
    virtual Runtime::EventSource<>& Cancelled() = 0;
    // True when the prompt consumed the key.
    virtual bool AndroidBackButttonTriggered() = 0;
    // Once per application start, with the UI root.
    virtual void ApplicationLaunched(Engine::Transform* uiParent) = 0;
    // Shows the prompt when the rate-app rule holds; whether it was shown.
    virtual bool TryToShowRateApplication() = 0;
    // Shows the prompt at once; whether it was shown.
    virtual bool ShowRateApplication() = 0;
    virtual void UserDidSignificantEvent(const std::string& eventId, int32_t eventValue) = 0;
};

}  // namespace Brask::Tezra::Platform
