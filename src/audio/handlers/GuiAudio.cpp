#include "audio/handlers/GuiAudio.h"

#include <string>

#include "bootstrap/ports/audio/AudioManager.h"
#include "competitive/bootcamp/DailyScoreChallengeFrame.h"
#include "competitive/bootcamp/DailyScoreChallengeLobbyTabs.h"
#include "competitive/bootcamp/DailyScoreChallengeShop.h"

namespace Brask::Tezra::Audio::Handlers {

namespace {

AudioManager& GuiAudioManager() { return *AudioManager::Instance(); }

bool IsCeremonySound(const std::string& name) {
    return name == "PartyExplosion" || name == "Loop" || name == "LoopEnd" || name == "PlayerAppears" ||
           name == "Trumpets";
}

}  // namespace

void GuiAudio::RegisterEventHandlers(GameStates::IEventManager& bus) {
    using namespace ScoreTournament;
    m_registrations.Add<OnCloudTransitionAudioEventArgs>(bus, [](const OnCloudTransitionAudioEventArgs& e) {
        if (e.OnEnter) GuiAudioManager().PostEvent(CloudZoom);
    });
    m_registrations.Add<ShowTopPlayersAudioEventArgs>(bus, [](const ShowTopPlayersAudioEventArgs& e) {
        if (!IsCeremonySound(e.EventName)) return;
        const std::string name = TopPlayersPrefix + e.EventName;
        if (e.EventName == "Loop" && e.StopLoop) {
            GuiAudioManager().PostEvent(name, AudioEventAction::Stop, nullptr);
        } else {
            GuiAudioManager().PostEvent(name);
        }
    });
    // Only the lock's click has a sound of its own.
    m_registrations.Add<DailyScoreChallengeShopAudioEventArgs>(bus, [](const DailyScoreChallengeShopAudioEventArgs& e) {
        if (e.EventName == "LockClick") GuiAudioManager().PostEvent(ShopPrefix + e.EventName);
    });
}

void GuiAudio::RemoveEventHandlers(GameStates::IEventManager& bus) { m_registrations.RemoveAll(bus); }

}  // namespace Brask::Tezra::Audio::Handlers
