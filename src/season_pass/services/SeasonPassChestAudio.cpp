/*
 * Turns three end-chest messages from the event bus into sounds on the audio manager. Start
 * subscribes the handlers, the bus then calls them with each message, and the destructor takes
 * them off again. The m_registered flag links the two ends.
 */
#include "season_pass/services/SeasonPassChestAudio.h"

#include "bootstrap/ports/audio/AudioManager.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::SeasonPass::Services {

SeasonPassChestAudio::SeasonPassChestAudio(std::shared_ptr<GameStates::IEventManager> eventManager)
    : m_eventManager(std::move(eventManager)) {
    if (!m_eventManager) throw Runtime::ArgumentNullException("eventManager");
}

SeasonPassChestAudio::~SeasonPassChestAudio() {
    // Without a Start nothing was registered, so there is nothing to remove.
    if (!m_registered) return;
    // The bus would otherwise keep handlers bound to a destroyed object. Each is rebuilt from the
    // same method and object as in Start, since no handle is kept.
    m_eventManager->RemoveHandler(GameStates::MakeHandler<&SeasonPassChestAudio::OnChestOpened>(this));
    m_eventManager->RemoveHandler(GameStates::MakeHandler<&SeasonPassChestAudio::OnChestClosed>(this));
    m_eventManager->RemoveHandler(GameStates::MakeHandler<&SeasonPassChestAudio::OnChestUnlocked>(this));
}

void SeasonPassChestAudio::Start() {
    if (m_registered) return;
    m_eventManager->RegisterHandler(GameStates::MakeHandler<&SeasonPassChestAudio::OnChestOpened>(this));
    m_eventManager->RegisterHandler(GameStates::MakeHandler<&SeasonPassChestAudio::OnChestClosed>(this));
    m_eventManager->RegisterHandler(GameStates::MakeHandler<&SeasonPassChestAudio::OnChestUnlocked>(this));
    m_registered = true;
}

void SeasonPassChestAudio::OnChestOpened(const SeasonPassEndChestAudioEventArgs&) {
    Tezra::Audio::AudioManager::Instance()->PostEvent(CHEST_OPEN_EVENT, Tezra::Audio::Delay(DELAY_SECONDS));
}

void SeasonPassChestAudio::OnChestClosed(const SeasonPassEndChestCloseAudioEventArgs&) {
    // Posted without a delay argument, while opening and unlocking wait 0.5 seconds.
    Tezra::Audio::AudioManager::Instance()->PostEvent(CHEST_CLOSE_EVENT);
}

void SeasonPassChestAudio::OnChestUnlocked(const SeasonTreasureChestUnlockAudioEventArgs&) {
    Tezra::Audio::AudioManager::Instance()->PostEvent(CHEST_UNLOCK_EVENT, Tezra::Audio::Delay(DELAY_SECONDS));
}

}  // namespace Brask::Tezra::SeasonPass::Services
