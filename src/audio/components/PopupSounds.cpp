/*
 * Turns popup, tab, button and animation events into sounds. There are two ways out: Play posts
 * straight to the audio manager, and Send puts a message on the event bus for whichever handlers
 * are registered. PopupAudio listens on the bus, while the components are called by registered
 * method names or by their enable and update methods. Only PopupAudio checks for a real manager
 * first; the components post to whatever manager is installed.
 */
#include "audio/components/PopupSounds.h"

#include "bootstrap/commons/logging/KXDebug.h"
#include "bootstrap/ports/audio/AudioManager.h"
#include "engine/Debug.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "game/orchestration/events/EventManager.h"
#include "ui/core/GUIPopup.h"
#include "ui/ports/audio/SetCompletedAudioEvent.h"

namespace Brask::Tezra::Audio {

namespace {

constexpr const char* kNotInitialized = "PopupAudio: AudioManager not initialized.";

void Play(EventName name) { AudioManager::Instance()->PostEvent(name); }

// Whether a real manager is installed (not only the silent one standing in).
bool ManagerInstalled() { return dynamic_cast<NullAudioManager*>(AudioManager::Instance()) == nullptr; }

template <class T>
void Send(const T& message) {
    // Without a bus the message is dropped, not queued.
    if (auto bus = GameStates::EventManager::Instance()) bus->Send(message);
}

}  // namespace

namespace Handlers {

void PopupAudio::RegisterEventHandlers(GameStates::IEventManager& eventManager) {
    // The keys are needed to unregister, so RemoveEventHandlers must get the same event manager
    // after this has run.
    m_popupKey = eventManager.RegisterHandler<UI::PopupAudioEventArgs>(
        std::function<void(const UI::PopupAudioEventArgs&)>(&PopupAudio::OnPopupAudio));
    m_tabKey = eventManager.RegisterHandler<TabContentEventArgs>(
        std::function<void(const TabContentEventArgs&)>(&PopupAudio::OnTabContent));
}

void PopupAudio::RemoveEventHandlers(GameStates::IEventManager& eventManager) {
    eventManager.RemoveHandler<UI::PopupAudioEventArgs>(m_popupKey);
    eventManager.RemoveHandler<TabContentEventArgs>(m_tabKey);
}

void PopupAudio::OnPopupAudio(const UI::PopupAudioEventArgs& eventArgs) {
    if (!ManagerInstalled()) {
        Commons::Logging::KXDebug::Log(kNotInitialized, Commons::Logging::KXDebugFilter::Audio);
        return;
    }
    // Silent suppresses both directions; any other sound kind gives the mid whoosh on the way in
    // and the low one on the way out.
    if (eventArgs.popupSound == UI::PopupSound::Silent) return;
    Play(eventArgs.AnimatingIn ? "Misc/WhooshMid" : "Misc/WhooshLow");
}

// Matching is exact and case-sensitive: "Merch" gives "Interface/NewsFeed/Tabs/Merch", while an
// unlisted tab gives an empty name.
std::string PopupAudio::TabSound(const std::string& tabContent) {
    if (tabContent == "Game") return "Interface/NewsFeed/Tabs/Skarn";
    if (tabContent == "Merch") return "Interface/NewsFeed/Tabs/Merch";
    if (tabContent == "CrossPromo") return "Interface/NewsFeed/Tabs/Games";
    return {};
}

void PopupAudio::OnTabContent(const TabContentEventArgs& eventArgs) {
    if (!ManagerInstalled()) {
        Commons::Logging::KXDebug::Log(kNotInitialized, Commons::Logging::KXDebugFilter::Audio);
        return;
    }
    Play(TabSound(eventArgs.TabContent));
}

}  // namespace Handlers

// The string is the name by which the method is invoked, so it must stay in step with the content
// that calls it.
PlayClaimButtonSound::PlayClaimButtonSound() { RegisterInvokable("PlaySound", &PlayClaimButtonSound::PlaySound); }
void PlayClaimButtonSound::PlaySound() { Play("Misc/WhooshHigh"); }

RainbowFeatherEventPopupAudio::RainbowFeatherEventPopupAudio() {
    using T = RainbowFeatherEventPopupAudio;
    RegisterInvokable("PlayPopup", &T::PlayPopup);
    RegisterInvokable("PlayWhooshLow", &T::PlayWhooshLow);
    RegisterInvokable("PlayWhooshMid", &T::PlayWhooshMid);
    RegisterInvokable("PlayWhooshHigh", &T::PlayWhooshHigh);
}
void RainbowFeatherEventPopupAudio::PlayPopup() { Play("Interface/Chest/Open"); }
void RainbowFeatherEventPopupAudio::PlayWhooshLow() { Play("Misc/WhooshLow"); }
void RainbowFeatherEventPopupAudio::PlayWhooshMid() { Play("Misc/WhooshMid"); }
void RainbowFeatherEventPopupAudio::PlayWhooshHigh() { Play("Misc/WhooshHigh"); }

UIButtonAudio::UIButtonAudio() { RegisterInvokable("PlayButtonSound", &UIButtonAudio::PlayButtonSound); }

// Sends two click messages, the main sound and then its sweetener, so a handler of
// ButtonClickedEventArgs runs twice for one press.
void UIButtonAudio::PlayButtonSound() {
    Send(UI::GUI::ButtonClickedEventArgs{m_buttonSound});
    Send(UI::GUI::ButtonClickedEventArgs{m_buttonSoundSweetener});
}

StartScreenAudioEventListener::StartScreenAudioEventListener() {
    RegisterInvokable("OnFeatureUnlockEvent", &StartScreenAudioEventListener::OnFeatureUnlockEvent);
}

void StartScreenAudioEventListener::OnFeatureUnlockEvent(Engine::AnimationEvent animationEvent) {
    const std::string& name = animationEvent.stringParameter;
    // "Creak" is layered: it posts "Interface/WinningStreak/Creak" here and then
    // "Interface/StartScreen/Creak" below. "Rattle" posts only "Misc/DailyChallenge/PopUp/Rattle",
    // and any other name goes under "Interface/StartScreen/".
    if (name == "Creak") Play("Interface/WinningStreak/" + name);
    Play(name == "Rattle" ? "Misc/DailyChallenge/PopUp/" + name : "Interface/StartScreen/" + name);
    Engine::Debug::Log("StartScreenAudioEventListener event Name is [ " + name + " ]");
}

WinningStreakAudioEventListener::WinningStreakAudioEventListener() {
    using T = WinningStreakAudioEventListener;
    RegisterInvokable("OnWinningStreakAnimationEvent", &T::OnWinningStreakAnimationEvent);
    RegisterInvokable("OnNodeNumber", &T::OnNodeNumber);
    RegisterInvokable("OnEndNode", &T::OnEndNode);
}

void WinningStreakAudioEventListener::OnWinningStreakAnimationEvent(Engine::AnimationEvent animationEvent) {
    // The instance ID tells receivers which object sent the event; nullopt means that no node
    // number applies.
    Send(WinningStreakAudioEventArgs{animationEvent.stringParameter, std::nullopt, GameObject()->GetInstanceID()});
}

void WinningStreakAudioEventListener::OnNodeNumber(int32_t nodeNumber) {
    Send(WinningStreakAudioEventArgs{"NodePop", nodeNumber, GameObject()->GetInstanceID()});
}

void WinningStreakAudioEventListener::OnEndNode(int32_t nodeNumber) {
    // Same message as OnNodeNumber, so a receiver cannot tell the end node apart except by its
    // number.
    Send(WinningStreakAudioEventArgs{"NodePop", nodeNumber, GameObject()->GetInstanceID()});
}

SlingshotUpgradeAudioEventListener::SlingshotUpgradeAudioEventListener() {
    RegisterInvokable("OnSlingshotUpgradeAnimation", &SlingshotUpgradeAudioEventListener::OnSlingshotUpgradeAnimation);
}

void SlingshotUpgradeAudioEventListener::OnSlingshotUpgradeAnimation(std::string eventName) {
    Send(SetCompletedAudioEventArgs{std::move(eventName)});
}

void MutePopupAudio::OnEnable() {
    if (m_isWhooshMuted) AudioManager::Instance()->AddPreset("MuteWhooshes", 0.0f);
}

// Removes the preset whatever the flag says, so clearing the flag while the popup is open does not
// leave the whooshes muted.
void MutePopupAudio::OnDisable() { AudioManager::Instance()->RemovePreset("MuteWhooshes"); }

void SeasonParticleAudioListener::Awake() {
    m_particles = Engine::Ref<Engine::ParticleSystem>(GameObject()->GetComponent<Engine::ParticleSystem>());
}

// Takes a falling particle count as particles having ended. Going from 5 to 3 plays one sound, not
// two, and 3 to 6 plays none; if as many appear as vanish between two calls, nothing is heard.
void SeasonParticleAudioListener::LateUpdate() {
    const Engine::ParticleSystem* particles = m_particles.Get();
    // A missing particle system counts as zero, so losing it while particles were counted plays
    // the sound once.
    const int32_t count = particles != nullptr ? particles->ParticleCount() : 0;
    if (count < m_lastCount) Play("Misc/Seasonal/EasterEggs");
    // Updated on rises as well, so that the next fall is measured from the latest count.
    m_lastCount = count;
}

void ShopOfferBundleParticleAudioListener::Awake() {
    // Searches the children too, unlike the season listener, which looks only on its own object.
    m_particles =
        Engine::Ref<Engine::ParticleSystem>(GameObject()->GetComponentInChildren<Engine::ParticleSystem>(true));
}

void ShopOfferBundleParticleAudioListener::OnEnable() {
    const Engine::ParticleSystem* particles = m_particles.Get();
    // Checked at the moment of enabling only; particles that start later do not trigger the sound.
    if (particles == nullptr || !particles->IsAlive()) return;
    constexpr const char* kSwitchRewards = "Interface/RezidEdUrereru/SwitchRewards";
    // The volume of 0.5 is sent before the event is played, and both calls must use the same event
    // name to concern the same sound.
    AudioManager::Instance()->PostEvent(kSwitchRewards, AudioEventAction::SetVolume, 0.5f, nullptr);
    Play(kSwitchRewards);
}

}  // namespace Brask::Tezra::Audio
