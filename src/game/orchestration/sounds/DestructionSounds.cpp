/*
 * Collects sound requests during a frame and plays them in LateUpdate, from a child object made in
 * Awake. DestructionSoundManager thins its requests to at most one impact, one damage and one
 * destruction sound per frame, each kind with its own cooldown. BirdAudioKiller plays each of its
 * requests, in order, at the request's position. Both drop off-screen requests on arrival and
 * empty their lists each frame, so nothing is held over to a later one.
 */
#include "game/orchestration/sounds/DestructionSounds.h"

#include <algorithm>
#include <cmath>

#include "commons/system/ServiceLocator.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/ui/Camera.h"
#include "game/ports/audio/SoundBatchPorts.h"

namespace Brask::Tezra::Run {
namespace {

std::shared_ptr<Audio::ISoundBatchAudio> AudioManager() { return ::ServiceLocator<Audio::ISoundBatchAudio>::Service(); }

bool OnScreen(Engine::Vector3 position, float margin) {
    auto audio = AudioManager();
    // Without an audio service nothing counts as on screen, so requests are not even queued.
    return audio && audio->IsOnScreen(position, margin);
}

Engine::GameObject* MakeChild(Engine::Transform* parent, const char* name) {
    Engine::GameObject* child = Engine::GameObject::Create(name);
    child->Transform()->SetParent(parent, false);
    return child;
}

}  // namespace

DestructionSoundManager* DestructionSoundManager::sm_instance = nullptr;
BirdAudioKiller* BirdAudioKiller::m_instance = nullptr;

// The root flattens strong impacts: a force of 25 gives 1 and a force of 100 gives 2. The force
// must not be negative.
float DestructionSoundManager::ForceToImpactParameter(float force) { return std::sqrt(force / 25.0f); }

std::string DestructionSoundManager::SoundName(const RegisteredSound& sound) {
    std::string name = "Destructibles/";
    // Water and lava share one folder and override the material. An impact in lava gives
    // "Destructibles/Underwater/Impact".
    name +=
        sound.m_isUnderWater || sound.m_isInLava ? std::string("Underwater") : Runtime::EnumToString(sound.m_material);
    switch (sound.m_destructionType) {
        case DestructionType::Impact:
            return name + "/Impact";
        case DestructionType::Damage:
            return name + "/Damaged";
        default:
            return name + "/Death";
    }
}

void DestructionSoundManager::Awake() {
    sm_instance = this;
    m_playbackObject = MakeChild(Transform(), kPlaybackObjectName);
}

void DestructionSoundManager::OnDestroy() {
    // A newer manager may have taken over the static pointer in its own Awake, and destroying the
    // older one must not clear it.
    if (sm_instance == this) sm_instance = nullptr;
}

Engine::Transform* DestructionSoundManager::MainCameraTransform() {
    // Looked up again only when the cached reference is empty, for instance after the camera was
    // destroyed.
    if (!m_cachedMainCameraTransform) {
        if (Engine::Camera* camera = Engine::Camera::Main()) m_cachedMainCameraTransform = camera->Transform();
    }
    return m_cachedMainCameraTransform.Get();
}

void DestructionSoundManager::RegisterEvent(Engine::Vector3 position, DestructionType type,
                                            DestructibleMaterial material, bool isUnderWater, bool isInLava,
                                            float modifier) {
    if (!OnScreen(position, kOnScreenMargin)) return;
    m_registeredSoundList.push_back({position, type, material, isUnderWater, isInLava, modifier});
}

void DestructionSoundManager::Post(const RegisteredSound& sound) {
    auto audio = AudioManager();
    if (!audio) return;
    const std::string name = SoundName(sound);
    audio->PostEvent(name, Audio::SoundEventAction::Play, 0.0f, m_playbackObject.Get());
    // The playback object sits at the camera, so the pan is what carries the sound's place on the
    // screen. It goes to the same name and object as the Play event.
    audio->PostEvent(name, Audio::SoundEventAction::SetPan, audio->PositionToPan(sound.m_position),
                     m_playbackObject.Get());
}

void DestructionSoundManager::LateUpdate() {
    const float dt = Engine::Time::DeltaTime();
    // Cooldowns run down before the early return below, so they also pass in frames without
    // requests.
    for (float* cooldown : {&m_impactCooldown, &m_damageCooldown, &m_destructionCooldown}) {
        *cooldown = std::clamp(*cooldown - dt, 0.0f, m_cooldown);
    }
    if (m_registeredSoundList.empty()) return;
    if (Engine::Transform* camera = MainCameraTransform(); camera != nullptr && m_playbackObject) {
        m_playbackObject->Transform()->SetPosition(camera->Position());
    }
    const RegisteredSound* impact = nullptr;
    const RegisteredSound* damage = nullptr;
    const RegisteredSound* destruction = nullptr;
    // Below zero, so an impact with modifier 0 can still be picked. The comparison is strict, and
    // of equal impacts the first one wins.
    float greatest = -1.0f;
    for (const RegisteredSound& sound : m_registeredSoundList) {
        switch (sound.m_destructionType) {
            case DestructionType::Impact:
                if (sound.m_modifier > greatest) {
                    greatest = sound.m_modifier;
                    impact = &sound;
                }
                break;
            case DestructionType::Damage:
                // For damage and destruction the last request of the frame wins, whatever its
                // modifier.
                damage = &sound;
                break;
            case DestructionType::Destruction:
                destruction = &sound;
                break;
            case DestructionType::None:
                break;
        }
    }
    // An impact that is too weak or falls inside the cooldown is lost, not postponed, because the
    // list is cleared below.
    if (impact != nullptr && impact->m_modifier > MinVelocityForImpactSound && m_impactCooldown <= 0.0f) {
        Post(*impact);
        if (auto audio = AudioManager()) {
            // SoundName must give the same name here as in Post, so that the parameter goes to the
            // event just played.
            audio->SetParameter(SoundName(*impact), "force", ForceToImpactParameter(impact->m_modifier),
                                m_playbackObject.Get());
        }
        // The random factor varies the spacing of repeated impacts.
        m_impactCooldown = m_cooldown * Engine::Random::Range(0.75f, 1.25f);
    }
    if (damage != nullptr && m_damageCooldown <= 0.0f) {
        Post(*damage);
        m_damageCooldown = m_cooldown;
    }
    if (destruction != nullptr && m_destructionCooldown <= 0.0f) {
        Post(*destruction);
        m_destructionCooldown = m_cooldown;
    }
    // Must come last, since the chosen sounds are pointers into this list.
    m_registeredSoundList.clear();
}

void BirdAudioKiller::Awake() {
    m_instance = this;
    m_playbackObject = MakeChild(Transform(), kPlaybackObjectName);
}

void BirdAudioKiller::OnDestroy() {
    if (m_instance == this) m_instance = nullptr;
}

void BirdAudioKiller::RegisterEvent(Engine::Vector3 position, const std::string& soundName, float modifier) {
    // Uses the same screen margin as the destruction sounds.
    if (!OnScreen(position, DestructionSoundManager::kOnScreenMargin)) return;
    m_registeredSoundList.push_back({position, soundName, modifier});
}

void BirdAudioKiller::LateUpdate() {
    auto audio = AudioManager();
    for (const RegisterAudio& request : m_registeredSoundList) {
        // One object serves all requests, so it is moved before each one is posted.
        if (m_playbackObject) m_playbackObject->Transform()->SetPosition(request.Position);
        if (audio) audio->PostEvent(request.EventName, Audio::SoundEventAction::Play, 0.0f, m_playbackObject.Get());
    }
    // Requests are discarded even when no audio service was there to play them, which keeps the
    // list from growing.
    m_registeredSoundList.clear();
}

}  // namespace Brask::Tezra::Run
