/*
 * Registers its native callback by name in the constructor, so that the string and the method must
 * be renamed together; both sends go over the bus kept by Init, and earlier notices are dropped.
 */
#include "audio/hub/HeadphoneDetector.h"

#include "audio/events/AudioEvents.h"

namespace Brask::Tezra::Audio {

HeadphoneDetector::HeadphoneDetector() {
    RegisterInvokable("OnNativeHeadphoneEvent", &HeadphoneDetector::OnNativeHeadphoneEvent);
}

void HeadphoneDetector::Init(GameStates::IEventManager& eventManager) {
    m_eventManager = &eventManager;
    m_eventManager->Send(HeadphoneJackEventArgs{true, true});
}

void HeadphoneDetector::OnNativeHeadphoneEvent(std::string message) {
    (void)message;
    if (m_eventManager != nullptr) m_eventManager->Send(HeadphoneJackEventArgs{false, false});
}

}  // namespace Brask::Tezra::Audio
