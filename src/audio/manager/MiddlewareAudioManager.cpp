/*
 * Turns requests by event name into records for the engine's audio layer. Postings enter through
 * Post, which first updates the paused list and then either sends the record or parks it in a
 * coroutine; both ways end in PostRecord, which makes the on-screen test. MusicManager posts
 * through the installed manager and remembers one current event name, as the ambience methods do
 * for theirs. Awake has to run first, because it finds the music manager and creates the listener
 * that Update moves; until then music calls do nothing. Work that waits keeps Ref handles to
 * objects and looks them up again afterwards, since an object may be gone by then.
 */
#include "audio/manager/MiddlewareAudioManager.h"

#include <utility>

#include "engine/Time.h"
#include "engine/audio/AudioComponent.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Screen.h"

namespace Brask::Tezra::Audio {

namespace {

constexpr const char* kCutoff = "CutoffFrequency";
constexpr float kCutoffTransition = 0.4f;
constexpr float kCutoffCurve = 0.5f;
// Longer than kCutoffTransition, so a cutoff change has its transition behind it before
// SetFilterAfterTime switches the filters off. Keep that relation when changing either value.
constexpr float kFilterWait = 0.5f;

// Values 1 to 10 are cast by number, so the two enums must keep the same numbering over that
// range. Anything else, such as 0 or 11, becomes Play.
Engine::AudioAction ToEngineAction(AudioEventAction action) {
    const auto value = static_cast<int32_t>(action);
    if (value < 1 || value > 10) return Engine::AudioAction::Play;
    return static_cast<Engine::AudioAction>(value);
}

// Either filter may be missing from the object and is then skipped.
void SetCutoffs(Engine::GameObject& filters, float hiPass, float loPass) {
    if (auto* low = filters.GetComponent<Engine::AudioLowPassFilter>())
        low->SetParameter(kCutoff, loPass, kCutoffTransition, kCutoffCurve);
    if (auto* high = filters.GetComponent<Engine::AudioHighPassFilter>())
        high->SetParameter(kCutoff, hiPass, kCutoffTransition, kCutoffCurve);
}

void EnableFilters(Engine::GameObject& filters, bool enabled) {
    if (auto* low = filters.GetComponent<Engine::AudioLowPassFilter>()) low->SetEnabled(enabled);
    if (auto* high = filters.GetComponent<Engine::AudioHighPassFilter>()) high->SetEnabled(enabled);
}

}  // namespace

// --- MusicManager ---

void MusicManager::Play(std::string musicEventName, float delay) {
    // The name is moved into the routine because it must outlive this call. Earlier waiting Play
    // routines are not cancelled, nor does Stop cancel them; each acts when its own delay ends.
    StartCoroutine(PlayDelayed(std::move(musicEventName), delay));
}

Engine::Routine MusicManager::PlayDelayed(std::string musicEventName, float delay) {
    float countdown = delay;
    // The first subtraction comes after a yield, so a delay of 0.25 with frames of 0.1 goes 0.15,
    // 0.05, -0.05 and ends on the third frame. A delay of 0 or less skips the loop.
    while (countdown > 0.0f) {
        co_yield nullptr;
        countdown -= Engine::Time::UnscaledDeltaTime();
    }
    // Compared after the wait, so against the music current at that time. Pause keeps the name,
    // which is why playing the same event after a pause resumes it.
    if (musicEventName != m_currentPlayingEventName) {
        Stop();
        AudioManager::Instance()->PostEvent(musicEventName, GameObject());
        // Set after Stop, which clears the name.
        m_currentPlayingEventName = musicEventName;
    } else {
        AudioManager::Instance()->PostEvent(musicEventName, AudioEventAction::Resume, GameObject());
    }
}

void MusicManager::Stop() {
    if (m_currentPlayingEventName.empty()) return;
    AudioManager::Instance()->PostEvent(m_currentPlayingEventName, AudioEventAction::Stop, GameObject());
    // With the name forgotten, a later Play of the same event starts it afresh instead of resuming
    // it.
    m_currentPlayingEventName.clear();
}

void MusicManager::Pause() {
    if (m_currentPlayingEventName.empty()) return;
    AudioManager::Instance()->PostEvent(m_currentPlayingEventName, AudioEventAction::Pause, GameObject());
}

void MusicManager::Resume() {
    if (m_currentPlayingEventName.empty()) return;
    AudioManager::Instance()->PostEvent(m_currentPlayingEventName, AudioEventAction::Resume, GameObject());
}

// --- MiddlewareAudioManager: start-up and the listener ---

void MiddlewareAudioManager::Awake() {
    // A bank that is already loaded is kept.
    if (Engine::AudioSystem::Bank().events.empty()) Engine::AudioSystem::LoadSoundBank(kSoundBank);
    if (!m_musicManager) {
        auto* music = GameObject()->GetComponent<MusicManager>();
        if (music == nullptr) music = GameObject()->AddComponent<MusicManager>();
        m_musicManager = Engine::Ref<MusicManager>(music);
    }
    // This sweep must come before the new listener is made, or it would find and destroy that one
    // too.
    for (auto* listener : GameObject()->GetComponentsInChildren<Engine::AudioListener>(true)) {
        Destroy(listener);
    }
    if (m_audioListener) return;
    Engine::GameObject* child = Engine::GameObject::Create("Listener");
    child->Transform()->SetParent(Transform(), false);
    child->Transform()->SetLocalPosition(Engine::Vector3(0.0f, 0.0f, 0.0f));
    m_audioListener = Engine::Ref<Engine::AudioListener>(child->AddComponent<Engine::AudioListener>());
    // Makes Update follow the main camera; when this is off the listener is held at the world
    // origin.
    SetPositionListener(true);
}

void MiddlewareAudioManager::Update() {
    Engine::AudioListener* listener = m_audioListener.Get();
    if (listener == nullptr) return;
    Engine::Camera* camera = Engine::Camera::Main();
    if (camera != nullptr && PositionListener()) {
        const Engine::Vector3 at = camera->Transform()->Position();
        // Only x and y follow the camera. The z is fixed by m_smoothPan: with its default of 25, a
        // camera at (3, 2, -10) puts the listener at (3, 2, -25).
        listener->Transform()->SetPosition(Engine::Vector3(at.x, at.y, -m_smoothPan));
    } else {
        listener->Transform()->SetPosition(Engine::Vector3(0.0f, 0.0f, 0.0f));
    }
}

void MiddlewareAudioManager::OnApplicationPause(bool paused) {
    if (paused) return;
    // Goes straight to PostRecord and not through Post, which would erase from this list during
    // the loop. The records stay listed, so they are posted again on each return until a Stop or
    // Unpause takes them out.
    for (Record& record : m_pausedEvents) {
        record.action = Engine::AudioAction::Unpause;
        PostRecord(record, true);
    }
}

// --- Postings ---

void MiddlewareAudioManager::Post(EventName eventName, AudioEventAction action, EventParameter parameter,
                                  Engine::GameObject* gameObject, PlayOffScreen offScreen, Delay delay) {
    AudioManager* instance = AudioManager::Instance();
    if (gameObject == nullptr) gameObject = instance->GameObject();
    // Empty names are dropped before they can touch the paused list or the delays.
    if (eventName.Empty()) return;
    Record record{eventName.Str(), ToEngineAction(action), parameter, Engine::Ref<Engine::GameObject>(gameObject)};

    // The paused list changes at once, even when the posting itself is delayed or later refused as
    // off screen.
    if (record.action == Engine::AudioAction::Stop || record.action == Engine::AudioAction::Unpause) {
        // Searched from the back and matched by name alone, whatever the object. With a, b, a
        // listed, one Stop of a removes the last a and leaves the first.
        for (auto it = m_pausedEvents.rbegin(); it != m_pausedEvents.rend(); ++it) {
            if (it->eventName == record.eventName) {
                // A reverse iterator's base() points one element further on, so next(it).base() is
                // the forward iterator to the element itself. The loop must end here, as the erase
                // invalidates its iterators.
                m_pausedEvents.erase(std::next(it).base());
                break;
            }
        }
    } else if (record.action == Engine::AudioAction::Pause) {
        m_pausedEvents.push_back(record);
    }

    if (delay.seconds > 0.0f) {
        // Copied first, because the record is moved into the routine on the next statement and the
        // name is still needed as the map key.
        std::string name = record.eventName;
        Engine::Coroutine routine =
            StartCoroutine(PostEventAfterDelay(std::move(record), offScreen.play, delay.seconds));
        // Kept as it always was: only the first pending delay of a name can be cancelled.
        if (!m_pendingDelays.contains(name) && routine) m_pendingDelays.emplace(std::move(name), std::move(routine));
        return;
    }
    // Reached only without a delay. The change to StopAll is made whether or not a pending routine
    // was found.
    if (record.action == Engine::AudioAction::Ignore) {
        if (auto pending = m_pendingDelays.find(record.eventName); pending != m_pendingDelays.end()) {
            // The handle is copied out before the erase, which invalidates the map entry it came
            // from.
            Engine::Coroutine routine = pending->second;
            m_pendingDelays.erase(pending);
            StopCoroutine(routine);
        }
        record.action = Engine::AudioAction::StopAll;
    }
    PostRecord(record, offScreen.play);
}

void MiddlewareAudioManager::PostRecord(const Record& record, bool playOffScreen) {
    Engine::GameObject* parent = record.parent.Get();
    // The object may have been destroyed while the record waited; the sound is then dropped.
    if (parent == nullptr) return;
    if (!playOffScreen && !AudioManager::Instance()->IsOnScreen(parent->Transform()->Position(), 0.0f)) return;
    Engine::AudioSystem::Post(record.eventName, record.action, record.parameter, parent);
}

Engine::Routine MiddlewareAudioManager::PostEventAfterDelay(Record record, bool playOffScreen, float delay) {
    // A fixed end time, so frame lengths do not add up to an error: a delay of 0.25 begun at 10.0
    // posts on the first step at 10.25 or later.
    const float until = Engine::Time::RealtimeSinceStartup() + delay;
    while (Engine::Time::RealtimeSinceStartup() < until) co_yield nullptr;
    // The on-screen test is made now, with the object's position after the wait, not where it was
    // when posted.
    PostRecord(record, playOffScreen);
    // Frees the name, so that the next delayed posting of it can be entered for cancelling.
    m_pendingDelays.erase(record.eventName);
}

bool MiddlewareAudioManager::IsOnScreen(Engine::Vector3 position, float padding) const {
    Engine::Camera* camera = Engine::Camera::Main();
    // Without a camera nothing counts as on screen, so sounds that may not play off screen are
    // refused.
    if (camera == nullptr) return false;
    const Engine::Vector3 point = camera->WorldToScreenPoint(position);
    const auto w = static_cast<float>(Engine::Screen::Width());
    const auto h = static_cast<float>(Engine::Screen::Height());
    // Padding is a fraction of the screen size added on each side: with a width of 1000 and
    // padding 0.1, x may run from -100 to 1100.
    return point.x >= -w * padding && point.x <= w + w * padding && point.y >= -h * padding &&
           point.y <= h + h * padding;
}

float MiddlewareAudioManager::PositionToPan(Engine::Vector3 position) const {
    Engine::Camera* camera = Engine::Camera::Main();
    if (camera == nullptr) return 0.0f;
    const Engine::Vector3 point = camera->WorldToScreenPoint(position);
    // Left edge gives -1, centre 0, right edge 1. The result is not clamped: with a width of 1000,
    // x = 750 gives 0.5 and x = 1250 gives 1.5.
    return (point.x / static_cast<float>(Engine::Screen::Width()) - 0.5f) * 2.0f;
}

void MiddlewareAudioManager::SetParameter(EventName eventName, const std::string& parameterName, float newValue,
                                          Engine::GameObject* gameObject) {
    Engine::AudioSystem::SetEventParameter(eventName.View(), parameterName, newValue, gameObject);
}

// --- Music and ambience ---

void MiddlewareAudioManager::PlayMusic(EventName musicEventName, float delay) {
    if (MusicManager* music = m_musicManager.Get()) music->Play(musicEventName.Str(), delay);
}

void MiddlewareAudioManager::StopMusic() {
    if (MusicManager* music = m_musicManager.Get()) music->Stop();
}

void MiddlewareAudioManager::PauseMusic() {
    if (MusicManager* music = m_musicManager.Get()) music->Pause();
}

void MiddlewareAudioManager::ResumeMusic() {
    if (MusicManager* music = m_musicManager.Get()) music->Resume();
}

void MiddlewareAudioManager::PlayAmbience(EventName ambienceEventName) {
    // Asking again for the running ambience leaves it playing without a restart. An empty name
    // while ambience plays stops it and leaves none current.
    if (ambienceEventName.View() == m_currentAmbienceEventName) return;
    StopAmbience();
    PostEvent(ambienceEventName, GameObject());
    m_currentAmbienceEventName = ambienceEventName.Str();
}

void MiddlewareAudioManager::StopAmbience() {
    if (m_currentAmbienceEventName.empty()) return;
    PostEvent(m_currentAmbienceEventName, AudioEventAction::Stop, GameObject());
    m_currentAmbienceEventName.clear();
}

// --- Mixer presets and filters ---

void MiddlewareAudioManager::AddPreset(const std::string& presetName, float duration) {
    Engine::AudioSystem::AddPreset(presetName);
    // A duration of 0 or less starts no timer, so the preset stays until RemovePreset.
    if (duration > 0.0f) StartCoroutine(RemovePresetAfter(presetName, duration));
}

// Takes the name by value, since the routine runs on after the caller's string may be gone.
Engine::Routine MiddlewareAudioManager::RemovePresetAfter(std::string presetName, float duration) {
    co_yield Engine::WaitForSeconds{duration};
    Engine::AudioSystem::RemovePreset(presetName);
}

void MiddlewareAudioManager::RemovePreset(const std::string& presetName) {
    // Removing a preset that is not active does nothing.
    if (Engine::AudioSystem::HasPreset(presetName)) Engine::AudioSystem::RemovePreset(presetName);
}

void MiddlewareAudioManager::SetFilterState(const std::string& pathName, bool active, float hiPass, float loPass) {
    Engine::AudioComponent* component = GetMiddlewareComponent(pathName);
    if (component == nullptr) return;
    // Passes a Ref and not a pointer, because the object may be destroyed during the wait.
    StartCoroutine(
        SetFilterAfterTime(Engine::Ref<Engine::GameObject>(component->GameObject()), active, hiPass, loPass));
}

Engine::Routine MiddlewareAudioManager::SetFilterAfterTime(Engine::Ref<Engine::GameObject> filters, bool active,
                                                           float hiPass, float loPass) {
    // The two branches mirror each other: switching on enables the filters, waits, then moves the
    // cutoffs; switching off moves the cutoffs while the filters still work, waits, then disables
    // them. The preset is added or removed even if the object has gone.
    if (active) {
        if (Engine::GameObject* object = filters.Get()) EnableFilters(*object, true);
        Engine::AudioSystem::AddPreset(kFilterPreset);
        co_yield Engine::WaitForSeconds{kFilterWait};
        if (Engine::GameObject* object = filters.Get()) SetCutoffs(*object, hiPass, loPass);
    } else {
        if (Engine::GameObject* object = filters.Get()) SetCutoffs(*object, hiPass, loPass);
        co_yield Engine::WaitForSeconds{kFilterWait};
        Engine::AudioSystem::RemovePreset(kFilterPreset);
        if (Engine::GameObject* object = filters.Get()) EnableFilters(*object, false);
    }
}

// --- The content hierarchy ---

void MiddlewareAudioManager::LoadAndAddAssetFromResources(const std::string& templateName, const std::string& path) {
    // Mind the order: the node path comes first here, the reverse of this method's own parameters.
    Engine::AudioSystem::LoadIntoNode(path, templateName);
}

void MiddlewareAudioManager::AddAssetToAudioHierarchy(Engine::GameObject* asset, const std::string& path) {
    if (asset == nullptr) return;
    asset->Transform()->SetParent(Transform(), false);
    Engine::AudioSystem::PlaceUnderNode(path, asset);
}

void MiddlewareAudioManager::UnloadAsset(const std::string& path) { Engine::AudioSystem::UnloadNode(path); }

Engine::AudioComponent* MiddlewareAudioManager::GetMiddlewareComponent(const std::string& path) const {
    // Callers pass the path without the prefix: "Music" is looked up as
    // "AudioManager_Master_Music".
    return Engine::AudioSystem::FindComponent(kComponentPrefix + path);
}

// Must run before the template is built, and the strings must match the names used there.
void RegisterAudioManagerSceneComponents() {
    Engine::ComponentRegistry::Register<MiddlewareAudioManager>("MiddlewareAudioManager");
    Engine::ComponentRegistry::Register<MusicManager>("MusicManager");
}

}  // namespace Brask::Tezra::Audio
