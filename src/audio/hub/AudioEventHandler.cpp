/*
 * Connects the event bus, the player's mute settings and the headphone state to the audio manager.
 * The constructor builds the handlers and the sound table but listens to nothing; Init makes the
 * registrations, and ShutDown takes them back by the stored keys and tokens. After Init, a plain
 * event goes through the table to one post, while the domain handlers receive their own events
 * straight from the bus. Mute changes come back through the controller's callbacks, and loading
 * screen and headphone events both end in one function that switches the filters.
 */
#include "audio/hub/AudioEventHandler.h"

#include <algorithm>
#include <typeinfo>
#include <utility>

#include "audio/events/AudioEvents.h"
#include "audio/hub/HeadphoneDetector.h"
#include "audio/manager/AudioManagerPorts.h"
#include "bootstrap/ports/audio/AudioManager.h"
#include "engine/Debug.h"
#include "engine/audio/AudioSystem.h"
#include "engine/scene/GameObject.h"
#include "game/birds/ShootableEvents.h"
#include "game/birds/abilities/Boost.h"
#include "game/birds/abilities/Grenade.h"
#include "game/birds/abilities/dive/DiveStates.h"
#include "game/birds/spells/Chili.h"
#include "game/birds/spells/Lightning.h"
#include "game/birds/spells/MagicDuck.h"
#include "game/level/SlingshotEvents.h"
#include "game/level/objects/Rockets.h"
#include "game/objects/pigs/JetpackPig.h"
#include "game/objects/pigs/ThrowingPigs.h"
#include "game/orchestration/weather/Weather.h"
#include "rewards/ports/saga/ChestEvents.h"
#include "runtime/Exception.h"
#include "saga/map/WorldMapEvents.h"
#include "ui/popups/GUILoadingScreen.h"

namespace Brask::Tezra::Audio {

namespace {

constexpr const char* kMuteSfx = "MuteSfx";
// Shared by the player's music mute and the Android loading screen. Both add and remove the same
// preset name, so a change to one use affects the other.
constexpr const char* kMuteMusic = "MuteMusic";

// Builds one table entry keyed by the type's identity, which is what the lookup later compares
// with the type of the event received.
template <class T>
std::pair<std::type_index, std::string> Sound(std::string path) {
    return {std::type_index(typeid(T)), std::move(path)};
}

}  // namespace

// The bus and the root object are used here, but no event is handled until Init. A null root
// object leaves the hub without a detector, and GetHeadphonesConnected then answers false.
AudioEventHandler::AudioEventHandler(GameStates::IEventManager& eventManager, Engine::GameObject* rootObject,
                                     Platform::IMuteStateStore& devicePreferences)
    : m_eventManager(eventManager),
      m_muteController(std::make_unique<Platform::MuteController>(eventManager, devicePreferences)) {
    if (rootObject != nullptr) {
        m_headphoneDetector = Engine::Ref<HeadphoneDetector>(rootObject->AddComponent<HeadphoneDetector>());
    }
    // Stores a handler twice: m_ownedHandlers keeps it alive, and m_audioEventHandlers is the list
    // that Init and ShutDown walk. The raw pointer is taken before the move empties the
    // unique_ptr, and it stays valid when the vectors grow because the handler itself does not
    // move. Returning the concrete type lets the hub keep the handlers it calls directly.
    auto own = [this]<class H>(std::unique_ptr<H> handler) -> H* {
        H* kept = handler.get();
        m_ownedHandlers.push_back(std::move(handler));
        m_audioEventHandlers.push_back(kept);
        return kept;
    };
    m_menuAudio = own(std::make_unique<Handlers::MenuAudio>());
    m_shootableAudio = own(std::make_unique<Handlers::ShootableAudio>());
    m_runAudio = own(std::make_unique<Handlers::RunAudio>());
    m_bossBlimpAudio = own(std::make_unique<Handlers::BossBlimpAudio>(0.025f, 1.0f));
    // SlideAudio keeps a reference to the shootable handler, so that one must be made first.
    m_slideAudio = own(std::make_unique<Handlers::SlideAudio>(*m_shootableAudio));
    MapSoundEvents();
    own(std::make_unique<Handlers::SlingshotAudio>());
    own(std::make_unique<Handlers::DestructibleAudio>());
    own(std::make_unique<Handlers::GuiAudio>());
    own(std::make_unique<Handlers::AnimationAudio>());
    own(std::make_unique<Handlers::ThrowableAudio>());
    own(std::make_unique<Handlers::SpellAudio>());
    own(std::make_unique<Handlers::FlowerAudio>());
    own(std::make_unique<Handlers::ChapterAudio>());
    own(std::make_unique<Handlers::MiscAudio>());
    own(std::make_unique<Handlers::PopupAudio>());
    own(std::make_unique<Handlers::CustomRunAudio>());
}

AudioEventHandler::~AudioEventHandler() {
    // The bus and the mute controller hold lambdas that capture this, so a hub destroyed while
    // registered must take them back first. After an explicit ShutDown the flag is false and
    // nothing is repeated.
    if (m_registered) ShutDown();
}

void AudioEventHandler::MapSoundEvents() {
    using namespace Run;
    using Gameplay::Abilities::Dive::States::Events::DiveDownEventArgs;
    using Gameplay::Abilities::Dive::States::Events::DiveLoopEventArgs;
    // The map holds one sound per type, so a second entry for a type would not add a second sound.
    // An event type missing here is ignored by the base handler, though a domain handler may still
    // serve it.
    m_soundEventMappings = {
        Sound<ActivateSlingshotEventArgs>("Slingshot/Stretch"),
        Sound<BoostTriggeredEventArgs>("Birds/Yellow/Boost"),
        Sound<ClusterBombEnabledEventArgs>("Birds/Blue/Split"),
        Sound<ChiliSpellHitTargetEventArgs>("Spells/Chili/Hit"),
        Sound<DropGrenadeEventArgs>("Birds/White/EggDrop"),
        Sound<InflateBalloonEventArgs>("Pigs/BalloonInflate"),
        Sound<RocketLaunchedEventArgs>("Pigs/Jetpack"),
        Sound<ParachuteExtendedEventArgs>("Pigs/Parachute"),
        Sound<LightningFlashEventArgs>("Ambiences/Thunder"),
        Sound<LightningHitPigEventArgs>("Spells/Lightning/Hit"),
        Sound<PolymorphCompletedEventArgs>("Pigs/PolymorphHit"),
        Sound<DuckSpawnedEventArgs>("Spells/GoldenDuck/MiniAppear"),
        Sound<Saga::WorldMapPodUnlockedEventArgs>("Interface/UnlockLevel"),
        Sound<Saga::OpenChestAnimEventArgs>("Interface/Chest/OpenAnim"),
        Sound<Saga::ChestJumpEventArgs>("Interface/Chest/Jump"),
        Sound<Saga::JumpEventArgs>("Interface/BirdKey/KeyJump"),
        Sound<DiveLoopEventArgs>("Birds/Purple/Dive_Flip"),
        Sound<DiveDownEventArgs>("Birds/Purple/Dive_Down"),
    };
}

// Must not run twice without a ShutDown between: the second run would overwrite the keys and
// tokens, and the first registrations could no longer be removed.
void AudioEventHandler::Init() {
    m_musicToken = m_muteController->OnMusicMute.Add([this](Platform::MusicMuteState state) { OnMusicMute(state); });
    m_sfxToken = m_muteController->OnSfxMute.Add([this](Platform::SfxMuteState state) { OnSfxMute(state); });
    // Registered for the base type, this one handler serves the whole table; the concrete type is
    // told apart only when the event arrives.
    m_baseKey = m_eventManager.RegisterHandler<GameStates::GameBaseEventArgs>(
        [this](const GameStates::GameBaseEventArgs& e) { OnBaseEventTriggered(e); });
    m_musicToggleKey = m_eventManager.RegisterHandler<Platform::UserMuteMusicToggleEventArgs>(
        [](const Platform::UserMuteMusicToggleEventArgs&) { AudioManager::Instance()->PostEvent("Menu/ButtonClick"); });
    m_sfxToggleKey = m_eventManager.RegisterHandler<Platform::UserMuteSfxToggleEventArgs>(
        [](const Platform::UserMuteSfxToggleEventArgs&) {
            AudioManager::Instance()->PostEvent("Menu/ButtonClickMute");
        });
    m_loadingKey = m_eventManager.RegisterHandler<UI::GUILoadingScreenEventArgs>(
        [this](const UI::GUILoadingScreenEventArgs& e) { OnLoadingScreen(e); });
    m_headphoneKey = m_eventManager.RegisterHandler<HeadphoneJackEventArgs>(
        [this](const HeadphoneJackEventArgs& e) { OnHeadphoneConnectionEvent(e); });
    m_registered = true;
    AudioManagerPort::Bind(std::make_shared<ManagerEventPoster>());
    m_muteController->RegisterHandlers();
    for (Handlers::IAudioEventHandler* handler : m_audioEventHandlers) handler->RegisterEventHandlers(m_eventManager);
    // The detector starts last, so any headphone event it sends finds the hub's handler already
    // registered.
    if (HeadphoneDetector* detector = m_headphoneDetector.Get()) detector->Init(m_eventManager);
}

void AudioEventHandler::ShutDown() {
    m_muteController->OnMusicMute.Remove(m_musicToken);
    m_muteController->OnSfxMute.Remove(m_sfxToken);
    // The keys are valid only after Init, so the flag guards their removal and keeps a second call
    // from using them again.
    if (m_registered) {
        m_eventManager.RemoveHandler<GameStates::GameBaseEventArgs>(m_baseKey);
        m_eventManager.RemoveHandler<Platform::UserMuteMusicToggleEventArgs>(m_musicToggleKey);
        m_eventManager.RemoveHandler<Platform::UserMuteSfxToggleEventArgs>(m_sfxToggleKey);
        m_eventManager.RemoveHandler<UI::GUILoadingScreenEventArgs>(m_loadingKey);
        m_eventManager.RemoveHandler<HeadphoneJackEventArgs>(m_headphoneKey);
        AudioManagerPort::Bind(nullptr);
        m_registered = false;
    }
    for (Handlers::IAudioEventHandler* handler : m_audioEventHandlers) handler->RemoveEventHandlers(m_eventManager);
    // Empties only the list of raw pointers. The handlers stay owned by m_ownedHandlers, so the
    // five pointers used by Update remain valid after ShutDown.
    m_audioEventHandlers.clear();
    m_muteController->RemoveHandlers();
}

// Only these five handlers get frame time from the hub. A new handler that needs it must have its
// pointer kept in the constructor and be added here.
void AudioEventHandler::Update(float deltaTime) {
    m_menuAudio->Update(deltaTime);
    m_shootableAudio->Update(deltaTime);
    m_runAudio->Update(deltaTime);
    m_bossBlimpAudio->Update(deltaTime);
    m_slideAudio->Update(deltaTime);
}

// The pointer refers to the string inside the table. It stays good because the table is filled
// once, in the constructor, and not changed afterwards.
const std::string* AudioEventHandler::SoundFor(std::type_index type) const {
    auto found = m_soundEventMappings.find(type);
    return found == m_soundEventMappings.end() ? nullptr : &found->second;
}

void AudioEventHandler::OnBaseEventTriggered(const GameStates::GameBaseEventArgs& eventArgs) {
    // Applied to a reference to a polymorphic object, typeid gives the type of the actual event. A
    // LightningFlashEventArgs that arrives as its base is thus found and posts
    // "Ambiences/Thunder".
    const std::string* sound = SoundFor(std::type_index(typeid(eventArgs)));
    if (sound == nullptr) return;
    AudioManager::Instance()->PostEvent(*sound, eventArgs.SceneObject());
}

void AudioEventHandler::OnSfxMute(Platform::SfxMuteState state) {
    AudioManager* manager = AudioManager::Instance();
    switch (state) {
        case Platform::SfxMuteState::Muted:
            manager->AddPreset(kMuteSfx, 0.0f);
            // The listener is released only by the channel muted second. With music already muted,
            // muting the effects turns it off; with music still playing it has to keep following.
            // Unmuting either channel turns it on again without asking about the other.
            if (GetMusicMuteState() == Platform::MusicMuteState::Muted) manager->SetPositionListener(false);
            return;
        case Platform::SfxMuteState::UnMuted:
            manager->RemovePreset(kMuteSfx);
            manager->SetPositionListener(true);
            return;
    }
    // Reached only by a value outside the two enumerators, since both cases return.
    throw Runtime::ArgumentOutOfRangeException("state");
}

void AudioEventHandler::OnMusicMute(Platform::MusicMuteState state) {
    AudioManager* manager = AudioManager::Instance();
    switch (state) {
        case Platform::MusicMuteState::Muted:
            manager->AddPreset(kMuteMusic, 0.0f);
            // The mirror of the check in OnSfxMute, so the order in which the player mutes the
            // channels makes no difference.
            if (GetSfxMuteState() == Platform::SfxMuteState::Muted) manager->SetPositionListener(false);
            return;
        case Platform::MusicMuteState::UnMuted:
            manager->RemovePreset(kMuteMusic);
            manager->SetPositionListener(true);
            return;
    }
    throw Runtime::ArgumentOutOfRangeException("state");
}

std::shared_ptr<Engine::IEnumerator> AudioEventHandler::InitAudioMute() {
    return std::make_shared<Engine::Routine>(ApplyStoredMuteStates());
}

// A coroutine member that uses this after its pause, so the hub must outlive the routine. Init has
// to come before the last step, because that is where the hub subscribes to the mute states.
Engine::Routine AudioEventHandler::ApplyStoredMuteStates() {
    AudioManager::Instance()->PostEvent("Dummy");
    co_yield nullptr;
    m_muteController->InitMuteState();
}

void AudioEventHandler::PrepareForCustomChapterMusicEvents(std::vector<std::string> eventNames) {
    m_menuAudio->PrepareForCustomChapterMusicEvents(std::move(eventNames));
}

void AudioEventHandler::OnLoadingScreen(const UI::GUILoadingScreenEventArgs& eventArgs) {
    const bool android = Engine::AudioSystem::IsAndroid();
    // Only an event with exactly one flag set changes the state: enter alone begins the loading
    // screen and exit alone ends it. With both or neither set, the call just applies the current
    // filter state again.
    if (eventArgs.EnterAnimation && !eventArgs.ExitAnimation) {
        if (android) AudioManager::Instance()->AddPreset(kMuteMusic, 0.0f);
        m_inLoadingScreen = true;
    } else if (!eventArgs.EnterAnimation && eventArgs.ExitAnimation) {
        if (android) {
            if (GetMusicMuteState() == Platform::MusicMuteState::Muted) return;
            AudioManager::Instance()->RemovePreset(kMuteMusic);
        }
        m_inLoadingScreen = false;
    }
    SetCustomFilterState();
}

void AudioEventHandler::OnHeadphoneConnectionEvent(const HeadphoneJackEventArgs& eventArgs) {
    // The filters follow this stored value, not the detector, so plugging in has no effect on them
    // until the event arrives.
    m_headphonesConnected = eventArgs.Connected;
    SetCustomFilterState();
}

bool AudioEventHandler::GetHeadphonesConnected() const {
    const HeadphoneDetector* detector = m_headphoneDetector.Get();
    return detector != nullptr && detector->IsPluggedIn();
}

HeadphoneDetector* AudioEventHandler::Detector() const { return m_headphoneDetector.Get(); }

void AudioEventHandler::SetCustomFilterState() {
    // Connected headphones during a loading screen give false, and the filters come on when the
    // screen ends. Without headphones the result is false either way.
    const bool on = m_headphonesConnected && !m_inLoadingScreen;
    for (const Engine::Ref<Engine::Behaviour>& filter : m_customAudioFilters) {
        Engine::Behaviour* alive = filter.Get();
        // A filter destroyed without unregistering leaves an empty handle, which is skipped here
        // and swept out by the next UnregisterCustomAudioFilter.
        if (alive == nullptr) continue;
        alive->SetEnabled(on);
        if (on) m_menuAudio->UpdateSpreaders();
    }
    // Stored even when no filter is registered, because RegisterCustomAudioFilter gives this state
    // to filters that arrive later.
    m_filtersCurrentlyActive = on;
}

void AudioEventHandler::RegisterCustomAudioFilter(Engine::Behaviour* filter) {
    if (filter == nullptr) return;
    // Duplicates are not checked: a filter registered twice is held twice, and a single unregister
    // removes both entries.
    m_customAudioFilters.emplace_back(filter);
    filter->SetEnabled(m_filtersCurrentlyActive);
}

void AudioEventHandler::UnregisterCustomAudioFilter(Engine::Behaviour* filter) {
    // Also drops the handles of destroyed filters, so a call with null removes just those.
    std::erase_if(m_customAudioFilters, [filter](const Engine::Ref<Engine::Behaviour>& kept) {
        return kept.Get() == filter || kept.Get() == nullptr;
    });
}

}  // namespace Brask::Tezra::Audio
