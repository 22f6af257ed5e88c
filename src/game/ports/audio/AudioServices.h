#pragma once
// What the game states call of the audio subsystem, which builds on the game
// module: declared here, implemented there and put into the service locator.

#include <string>

namespace Brask::Tezra::Audio {

// Maps bus events to sound events; stepped once a frame.
class IAudioEventHandler {
public:
    virtual ~IAudioEventHandler() = default;
    virtual void Update(float deltaTime) = 0;
    // Unregisters all of its event handlers.
    virtual void ShutDown() = 0;
};

// The game context that sound analytics reports with (the game state's name).
class IAudioAnalytics {
public:
    virtual ~IAudioAnalytics() = default;
    virtual void AnnounceGameContextChange(const std::string& newContext) = 0;
};

}  // namespace Brask::Tezra::Audio
