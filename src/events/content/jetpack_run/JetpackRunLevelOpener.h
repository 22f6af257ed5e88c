#pragma once
// Turns a jetpack-run event's configuration and the player's pet and slingshot into a jetpack
// run and asks the game for it: the course settings come from the event's run text, the player's
// side from the pet's level, the slingshot's level and the event record's record distance, the
// event's side from the record's high score, the pet's score multiplier (and whether a fever
// raises it), the slingshot level as its multiplier and the server's now. The run is requested
// as the custom-run state with scene and key "JetpackRun".
//
// The run text is read first and on its own (ReadRunConfiguration), so a caller that spends a
// ticket on the run can refuse the start before spending when the text is malformed.
//
// Main thread only.

#include <memory>
#include <optional>

#include "pet/jetpack/JetpackRunStateInfo.h"

namespace Brask::Tezra::Commons::ServerTime {
class IServerTime;
}
namespace Brask::Tezra::GameStates {
class IEventManager;
}
namespace Brask::Tezra::Hatchlings {
class IHatchlingProvider;
class IHatchlingScoreMultiplierProvider;
}  // namespace Brask::Tezra::Hatchlings
namespace Brask::Tezra::Player {
class ISlingshotController;
}

namespace Brask::Tezra::Events {

class EventController;
class JetpackRunEventData;

namespace JetpackRun {

class JetpackRunLevelOpener {
public:
    static constexpr const char* SCENE = "JetpackRun";
    static constexpr const char* STATE_KEY = "JetpackRun";

    // Fetches the event's record from the controller. The event bus defaults to the service
    // locator's when none is given.
    JetpackRunLevelOpener(Pet::Jetpack::JetpackRunEventPtr event,
                          std::shared_ptr<Hatchlings::IHatchlingScoreMultiplierProvider> scoreMultiplier,
                          std::shared_ptr<Player::ISlingshotController> slingshot,
                          std::shared_ptr<EventController> eventController,
                          std::shared_ptr<Hatchlings::IHatchlingProvider> hatchling,
                          std::shared_ptr<Commons::ServerTime::IServerTime> serverTime,
                          std::shared_ptr<GameStates::IEventManager> eventManager = nullptr);

    // The course settings: the defaults overwritten by the event's run text; none (with an error
    // line naming the event) when the text is malformed.
    std::optional<Pet::Jetpack::JetpackRunConfiguration> ReadRunConfiguration() const;
    // Requests the run with settings already read.
    void StartLevel(Pet::Jetpack::JetpackRunConfiguration runConfiguration);
    // Reads the settings and requests the run; false (and nothing sent) when they cannot be read.
    bool StartLevel();

    const std::shared_ptr<JetpackRunEventData>& EventData() const { return m_eventData; }

private:
    Pet::Jetpack::JetpackRunEventPtr m_event;
    std::shared_ptr<Hatchlings::IHatchlingScoreMultiplierProvider> m_scoreMultiplier;
    std::shared_ptr<Player::ISlingshotController> m_slingshot;
    std::shared_ptr<Hatchlings::IHatchlingProvider> m_hatchling;
    std::shared_ptr<Commons::ServerTime::IServerTime> m_serverTime;
    std::shared_ptr<GameStates::IEventManager> m_eventManager;
    std::shared_ptr<JetpackRunEventData> m_eventData;
};

}  // namespace JetpackRun
}  // namespace Brask::Tezra::Events
