/*
 * Maps the jetpack run's bus messages onto the audio manager, in several cases by putting a fixed
 * path prefix before the event name in the message. The handlers capture nothing and look the
 * manager up when a message arrives, so the list of registrations is the only state. Registering
 * twice without a removal in between would make each message act twice.
 */
#include "audio/handlers/CustomRunAudio.h"

#include <string>

#include "bootstrap/ports/audio/AudioManager.h"
#include "pet/jetpack/JetpackRunAudio.h"

namespace Brask::Tezra::Audio::Handlers {

void CustomRunAudio::RegisterEventHandlers(GameStates::IEventManager& bus) {
    using namespace Pet::Jetpack;
    m_registrations.Add<JetPackAudioEventArgs>(bus, [](const JetPackAudioEventArgs& e) {
        Manager().SetParameter(JetPackPrefix + e.EventName, e.ParameterName, e.Value, e.sceneObject);
    });
    m_registrations.Add<JetPackBreakAudioEventArgs>(bus, [](const JetPackBreakAudioEventArgs&) {});
    m_registrations.Add<SlingshotPullAudioEventArgs>(bus, [](const SlingshotPullAudioEventArgs& e) {
        Manager().PostEvent("CustomRun/JetPackRun/Slingshot/Pull", e.sceneObject, Delay(2.4f));
    });
    m_registrations.Add<SlingshotLaunchAudioEventArgs>(bus, [](const SlingshotLaunchAudioEventArgs& e) {
        Manager().PostEvent("CustomRun/JetPackRun/Slingshot/Launch", e.sceneObject);
    });
    m_registrations.Add<JetPackPostAudioEventArgs>(bus, [](const JetPackPostAudioEventArgs& e) {
        // Pause and Unpause are reserved names: they add and remove the ducking preset and post no
        // event, while other names are posted under the prefix.
        if (e.EventName == "Pause") {
            Manager().AddPreset(DuckPreset, 0.0f);
        } else if (e.EventName == "Unpause") {
            Manager().RemovePreset(DuckPreset);
        } else {
            Manager().PostEvent(JetPackPrefix + e.EventName, e.sceneObject);
        }
    });
    m_registrations.Add<ShootableImpactAudioEventArgs>(
        bus, [](const ShootableImpactAudioEventArgs& e) { Manager().PostEvent(BirdPrefix + e.EventName); });
    m_registrations.Add<ShootableBirdLaunchAudioEventArgs>(bus, [](const ShootableBirdLaunchAudioEventArgs& e) {
        Manager().PostEvent(BirdPrefix + e.EventName, e.sceneObject);
    });
}

// Needs the bus the handlers were registered on, since the stored keys came from it; a second call
// finds the list empty.
void CustomRunAudio::RemoveEventHandlers(GameStates::IEventManager& bus) { m_registrations.RemoveAll(bus); }

}  // namespace Brask::Tezra::Audio::Handlers
