/*
 * Watches scene state or bus events and turns changes into sound posts or bus messages. The
 * polling components keep a flag from the previous frame, so they act when the state changes and
 * not in every frame. The bus listeners hold the bus and a key or removal from Start to OnDestroy,
 * because their handlers capture the component and must not outlive it. Event types named in the
 * content are resolved through a table from name to registering function. The mixer operations
 * stand apart: they keep no state and collect their objects anew on each call.
 */
#include "audio/components/SoundLinkedComponents.h"

#include <algorithm>
#include <cmath>

#include "audio/components/MixerComponents.h"
#include "audio/components/ThemeAudioTrigger.h"
#include "bootstrap/ports/audio/AudioManager.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/Time.h"
#include "engine/audio/AudioComponent.h"
#include "engine/physics/Collision2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Screen.h"
#include "game/birds/ShootableEvents.h"
#include "game/birds/abilities/Boost.h"
#include "game/birds/abilities/Grenade.h"
#include "game/birds/spells/Chili.h"
#include "game/birds/spells/Lightning.h"
#include "game/birds/spells/MagicDuck.h"
#include "game/level/SlingshotEvents.h"
#include "game/level/objects/Explosion.h"
#include "game/level/objects/ForceZones.h"
#include "game/level/objects/Rockets.h"
#include "game/objects/pigs/JetpackPig.h"
#include "game/objects/pigs/ThrowingPigs.h"
#include "game/orchestration/weather/Weather.h"
#include "game/ports/audio/BossMusicEvents.h"

namespace Brask::Tezra::Audio {

namespace {

AudioManager& SoundLinkedComponentsManager() { return *AudioManager::Instance(); }

std::shared_ptr<GameStates::IEventManager> Bus() { return ::ServiceLocator<GameStates::IEventManager>::Service(); }

// A reference that gives null counts as not playing. Watchers therefore treat the loss of their
// component as the end of the sound, and a later start counts as a new one.
bool Playing(const Engine::Ref<Engine::AudioComponent>& component) {
    const Engine::AudioComponent* alive = component.Get();
    return alive != nullptr && alive->IsPlaying();
}

}  // namespace

// --- PlayAudioWhenOnScreen ---

void PlayAudioWhenOnScreen::Update() {
    Engine::Camera* camera = Engine::Camera::Main();
    bool onScreen = false;
    // Without a main camera the object counts as off screen, so a sound already started is
    // stopped.
    if (camera != nullptr) {
        const Engine::Vector3 point = camera->WorldToScreenPoint(Transform()->Position());
        // Only the object's position is tested, not its size, and the edges count as inside: on a
        // screen 1920 wide, x = 1920 is still on screen and x = 1921 is not.
        onScreen = point.x >= 0.0f && point.x <= static_cast<float>(Engine::Screen::Width()) && point.y >= 0.0f &&
                   point.y <= static_cast<float>(Engine::Screen::Height());
    }
    // Posting only when the flag and the test disagree gives one start and one stop per visit;
    // without the flag the event would be posted in every frame.
    if (m_isPlaying && !onScreen) {
        SoundLinkedComponentsManager().PostEvent(m_eventName, AudioEventAction::Stop, GameObject());
        m_isPlaying = false;
    } else if (!m_isPlaying && onScreen) {
        SoundLinkedComponentsManager().PostEvent(m_eventName, GameObject());
        m_isPlaying = true;
    }
}

// The stop is posted whether or not the sound was started. Clearing the flag lets Update start the
// sound again if the component is enabled while on screen.
void PlayAudioWhenOnScreen::OnDisable() {
    SoundLinkedComponentsManager().PostEvent(m_eventName, AudioEventAction::Stop, GameObject());
    m_isPlaying = false;
}

// --- PigSongCallback ---

PigSongCallback::PigSongCallback() { RegisterInvokable("SendPigSongEvent", &PigSongCallback::SendPigSongEvent); }

void PigSongCallback::Awake() {
    m_component = Engine::Ref<Engine::AudioComponent>(GetComponent<Engine::AudioComponent>());
}

void PigSongCallback::Update() {
    const bool playing = Playing(m_component);
    // The end of the song sends nothing; it only readies the flag so that the next start is
    // noticed.
    if (m_playing && !playing) {
        m_playing = false;
    } else if (!m_playing && playing) {
        m_playing = true;
        // The call is made by name, so this string must match the one registered in the
        // constructor. A song noticed at 10.0 s sends its message at about 10.3 s.
        Invoke("SendPigSongEvent", kSingAlongDelay);
    }
}

void PigSongCallback::SendPigSongEvent() {
    if (auto bus = Bus()) bus->Send(Run::PigSongKickInEventArgs{m_pigSongVocals});
}

// --- ThunderCallback ---

void ThunderCallback::SetComponent(Engine::AudioComponent* component) {
    m_component = Engine::Ref<Engine::AudioComponent>(component);
}

void ThunderCallback::Start() {
    // The bus is kept so that OnDestroy removes the handler from the same bus it was registered
    // on.
    m_bus = Bus();
    if (!m_bus) return;
    // The handler resets m_hasPlayed but not m_playing. If the music is already playing when the
    // theme triggers, the announcement waits until it stops and starts again.
    m_themeKey =
        m_bus->RegisterHandler<ThemeAudioTriggeredEventArgs>(std::function<void(const ThemeAudioTriggeredEventArgs&)>(
            [this](const ThemeAudioTriggeredEventArgs&) { m_hasPlayed = false; }));
}

// The handler captures this component, so it has to be removed before the component goes. If Start
// found no bus, there is nothing to remove.
void ThunderCallback::OnDestroy() {
    if (m_bus) m_bus->RemoveHandler<ThemeAudioTriggeredEventArgs>(m_themeKey);
    m_bus.reset();
}

void ThunderCallback::Update() {
    const bool playing = Playing(m_component);
    if (m_playing && !playing) {
        m_playing = false;
    } else if (!m_playing && playing) {
        m_playing = true;
        // m_playing follows each start and stop, while m_hasPlayed limits the message: start,
        // stop, start sends it once, and a theme trigger between the two starts makes it twice.
        if (!m_hasPlayed) {
            m_hasPlayed = true;
            if (auto bus = Bus()) bus->Send(BossMusicKickInEventArgs{});
        }
    }
}

// --- OrangeBirdCollisionAudio ---

void OrangeBirdCollisionAudio::Update() {
    // Both timers stand still until the inflation, so the initial 0.5 s is still whole when the
    // bird inflates. Afterwards they may run below zero, which simply means expired.
    if (!m_isInflated) return;
    const float step = Engine::Time::DeltaTime();
    m_initialCoolDownTimer -= step;
    m_coolDownTimer -= step;
}

void OrangeBirdCollisionAudio::OnInflatedCollision(const Engine::Collision2D& collision) {
    if (m_initialCoolDownTimer > 0.0f || m_coolDownTimer > 0.0f) return;
    const float speed = collision.relativeVelocity.Magnitude();
    // A hit must be hard enough and differ enough from the last one heard, harder or softer. With
    // the default threshold, a first hit at 4 plays, a later one at 6 is dropped (difference 2),
    // and one at 6.5 plays (difference 2.5).
    if (speed < m_impactThreshold || std::fabs(speed - m_lastImpact) < kMinImpactDifference) return;
    constexpr const char* kImpact = "Birds/Orange/InflatedImpact";
    SoundLinkedComponentsManager().PostEvent(kImpact, GameObject());
    SoundLinkedComponentsManager().SetParameter(kImpact, "Velocity", speed, GameObject());
    // Dropped hits return before this point, so they neither change the speed compared against nor
    // restart the cooldown.
    m_lastImpact = speed;
    m_coolDownTimer = kCoolDown;
}

// --- GameEventTypes ---

GameEventTypes::Table GameEventTypes::Build() {
    using namespace Run;
    // The strings are what content refers to, so changing one breaks the components that name it.
    // A new event type needs a line here before content can use it.
    Table entries;
    Add<ActivateSlingshotEventArgs>(entries, "ActivateSlingshotEventArgs");
    Add<BattlecryEventArgs>(entries, "BattlecryEventArgs");
    Add<BoostTriggeredEventArgs>(entries, "BoostTriggeredEventArgs");
    Add<ChiliSpellHitTargetEventArgs>(entries, "ChiliSpellHitTargetEventArgs");
    Add<ClusterBombEnabledEventArgs>(entries, "ClusterBombEnabledEventArgs");
    Add<DropGrenadeEventArgs>(entries, "DropGrenadeEventArgs");
    Add<DuckSpawnedEventArgs>(entries, "DuckSpawnedEventArgs");
    Add<ExplosionEventArgs>(entries, "ExplosionEventArgs");
    Add<GeyserEruptionEventArgs>(entries, "GeyserEruptionEventArgs");
    Add<GeyserLoopingEventArgs>(entries, "GeyserLoopingEventArgs");
    Add<GrenadeFallsEventArgs>(entries, "GrenadeFallsEventArgs");
    Add<InflateBalloonEventArgs>(entries, "InflateBalloonEventArgs");
    Add<LightningFlashEventArgs>(entries, "LightningFlashEventArgs");
    Add<LightningHitPigEventArgs>(entries, "LightningHitPigEventArgs");
    Add<ParachuteExtendedEventArgs>(entries, "ParachuteExtendedEventArgs");
    Add<PolymorphCompletedEventArgs>(entries, "PolymorphCompletedEventArgs");
    Add<RocketLaunchedEventArgs>(entries, "RocketLaunchedEventArgs");
    Add<StartFanEventArgs>(entries, "StartFanEventArgs");
    Add<StopFanEventArgs>(entries, "StopFanEventArgs");
    return entries;
}

// The table is built on the first call and never changes afterwards, so the reference stays valid
// for later callers.
const GameEventTypes::Table& GameEventTypes::Entries() {
    static const Table entries = Build();
    return entries;
}

bool GameEventTypes::Knows(const std::string& name) { return Entries().contains(name); }

// The caller must keep the returned removal and call it to end the registration. The removal
// refers to the bus by reference, so the bus has to live until then.
std::optional<GameEventTypes::Removal> GameEventTypes::Register(GameStates::IEventManager& bus, const std::string& name,
                                                                Handler handler) {
    const Table& entries = Entries();
    auto found = entries.find(name);
    if (found == entries.end()) return std::nullopt;
    return found->second(bus, std::move(handler));
}

// --- KXAudioEventListener ---

void KXAudioEventListener::Start() {
    m_component = Engine::Ref<Engine::AudioComponent>(GetComponent<Engine::AudioComponent>());
    m_bus = Bus();
    if (!m_bus) return;
    m_removal = GameEventTypes::Register(*m_bus, m_gameEventName,
                                         [this](const GameStates::GameBaseEventArgs& e) { OnGameEvent(e); });
    // An unknown name is only logged; the component stays in the scene without a handler.
    if (!m_removal) Engine::Debug::LogWarning("KXAudioEventListener: no gameplay event type named " + m_gameEventName);
}

void KXAudioEventListener::OnDestroy() {
    // The removal runs before the bus is released because it uses that bus. It is empty when Start
    // found no bus or no matching type, and then nothing is removed.
    if (m_removal) (*m_removal)();
    m_removal.reset();
    m_bus.reset();
}

// The middleware component plays by its name, placed on the event's object.
void KXAudioEventListener::OnGameEvent(const GameStates::GameBaseEventArgs& eventArgs) {
    // The component is looked up through its reference on each event, as it may have gone since
    // Start. The object's name serves as the event name, so renaming the object changes the sound
    // posted.
    Engine::AudioComponent* component = m_component.Get();
    if (component == nullptr) return;
    SoundLinkedComponentsManager().PostEvent(component->GameObject()->Name(), eventArgs.SceneObject());
}

// --- MixerCleanupLoader ---

std::vector<Engine::GameObject*> MixerCleanupLoader::PresetObjects() const {
    std::vector<Engine::GameObject*> objects;
    for (Engine::AudioGroupPreset* preset : GetComponentsInChildren<Engine::AudioGroupPreset>(true)) {
        Engine::GameObject* object = preset->GameObject();
        // An object with several presets must appear once, or loading would add a cleanup for each
        // preset: presets on A, A and B give A, B.
        if (std::find(objects.begin(), objects.end(), object) == objects.end()) objects.push_back(object);
    }
    return objects;
}

void MixerCleanupLoader::LoadCleanupInChildren() {
    // This adds a component without looking for an existing one, so pair each call with
    // DestroyCleanupInChildren, which removes one per object.
    for (Engine::GameObject* object : PresetObjects()) object->AddComponent<DynamicMixerCleanup>();
}

void MixerCleanupLoader::RunCleanupInChildren() {
    for (Engine::GameObject* object : PresetObjects()) {
        // Objects without a cleanup are skipped, so running before loading does nothing.
        if (auto* cleanup = object->GetComponent<DynamicMixerCleanup>()) cleanup->Cleanup();
    }
}

void MixerCleanupLoader::DestroyCleanupInChildren() {
    for (Engine::GameObject* object : PresetObjects()) {
        // The loop walks a list of objects, not of cleanups, so destroying a component at once
        // does not disturb it.
        if (auto* cleanup = object->GetComponent<DynamicMixerCleanup>()) DestroyImmediate(cleanup);
    }
}

}  // namespace Brask::Tezra::Audio
