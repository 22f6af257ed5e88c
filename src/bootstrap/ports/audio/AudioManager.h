#pragma once
// The audio manager's scene component: the one place through which the game makes sound. Its
// scene object holds the game's audio; tools that reload the game's scenes remove it first.
//
// The real manager (audio/manager/MiddlewareAudioManager.h) sits in the audio manager's object
// template; the silent NullAudioManager stands in whenever none is installed. The base's
// operations do nothing, as the silent manager's do.
//
// Postings name a sound event and an action. The forms differ by their argument types only where
// no argument can turn into another: a delay is a Delay, playing off screen a PlayOffScreen, and
// the parameter an optional float, so a float, a bool and an object never convert into each
// other. A name may be empty or null: nothing is posted.
//
// Instance() is the installed manager, or the silent manager while none is installed (or the
// installed one was destroyed), so callers never test for a missing manager. Setting an instance
// also puts it into the service locator; setting none empties both.
//
// Main thread only.

#include <optional>
#include <string>
#include <string_view>

#include "bootstrap/ports/audio/AudioEventAction.h"
#include "engine/math/Vector.h"
#include "engine/scene/Behaviour.h"

namespace Engine {
class GameObject;
class AudioComponent;
}  // namespace Engine

namespace Brask::Tezra::Audio {

class NullAudioManager;

// A sound event's name as given: a null pointer counts as empty.
class EventName {
public:
    EventName(const char* name) noexcept : m_name(name == nullptr ? std::string_view() : std::string_view(name)) {}
    EventName(const std::string& name) noexcept : m_name(name) {}
    EventName(std::string_view name) noexcept : m_name(name) {}

    std::string_view View() const noexcept { return m_name; }
    std::string Str() const { return std::string(m_name); }
    bool Empty() const noexcept { return m_name.empty(); }

private:
    std::string_view m_name;
};

// Seconds to wait before posting.
struct Delay {
    explicit constexpr Delay(float value) noexcept : seconds(value) {}
    float seconds;
};

// Whether a sound is heard while its object is off screen.
struct PlayOffScreen {
    explicit constexpr PlayOffScreen(bool value) noexcept : play(value) {}
    bool play;
};

using EventParameter = std::optional<float>;

class AudioManager : public Engine::Behaviour {
public:
    static AudioManager* Instance();
    static void SetInstance(AudioManager* manager);
    // The silent manager: the one kept, else the first found in the loaded scenes, else a new
    // "NullAudioManager" object (with the destruction sound manager) kept across scene loads. It
    // never becomes Instance by itself.
    static Audio::NullAudioManager* NullAudioManager();

    // Set once the content of the manager's components has been added to its hierarchy.
    bool IsAudioManagerComponentsInstalled() const noexcept { return m_componentsInstalled; }
    void SetAudioManagerComponentsInstalled(bool installed) noexcept { m_componentsInstalled = installed; }
    // Whether the listener follows the main camera (else it waits at the origin).
    bool PositionListener() const noexcept { return m_positionListener; }
    void SetPositionListener(bool follow) noexcept { m_positionListener = follow; }

    // The postings; each ends in the full form below. Unless given: Play, no parameter, the
    // manager's own object, heard off screen, no delay.
    void PostEvent(EventName eventName) {
        Post(eventName, AudioEventAction::Play, {}, nullptr, PlayOffScreen(true), Delay(0));
    }
    void PostEvent(EventName eventName, Delay delay) {
        Post(eventName, AudioEventAction::Play, {}, nullptr, PlayOffScreen(true), delay);
    }
    void PostEvent(EventName eventName, Engine::GameObject* gameObject) {
        Post(eventName, AudioEventAction::Play, {}, gameObject, PlayOffScreen(true), Delay(0));
    }
    void PostEvent(EventName eventName, Engine::GameObject* gameObject, PlayOffScreen offScreen) {
        Post(eventName, AudioEventAction::Play, {}, gameObject, offScreen, Delay(0));
    }
    void PostEvent(EventName eventName, Engine::GameObject* gameObject, Delay delay) {
        Post(eventName, AudioEventAction::Play, {}, gameObject, PlayOffScreen(true), delay);
    }
    void PostEvent(EventName eventName, Engine::GameObject* gameObject, PlayOffScreen offScreen, Delay delay) {
        Post(eventName, AudioEventAction::Play, {}, gameObject, offScreen, delay);
    }
    void PostEvent(EventName eventName, AudioEventAction action, Engine::GameObject* gameObject) {
        Post(eventName, action, {}, gameObject, PlayOffScreen(true), Delay(0));
    }
    void PostEvent(EventName eventName, AudioEventAction action, EventParameter parameter,
                   Engine::GameObject* gameObject) {
        Post(eventName, action, parameter, gameObject, PlayOffScreen(true), Delay(0));
    }
    void PostEvent(EventName eventName, AudioEventAction action, EventParameter parameter,
                   Engine::GameObject* gameObject, PlayOffScreen offScreen, Delay delay) {
        Post(eventName, action, parameter, gameObject, offScreen, delay);
    }

    // Music: one music event at a time; playing the current one again resumes it.
    virtual void PlayMusic(EventName musicEventName, float delay) {
        (void)musicEventName;
        (void)delay;
    }
    virtual void StopMusic() {}
    virtual void PauseMusic() {}
    virtual void ResumeMusic() {}
    // Whether the world position is on screen, the screen widened by `padding` times its size on
    // each side; false without a main camera.
    virtual bool IsOnScreen(Engine::Vector3 position, float padding) const {
        (void)position;
        (void)padding;
        return false;
    }
    virtual void SetParameter(EventName eventName, const std::string& parameterName, float newValue,
                              Engine::GameObject* gameObject) {
        (void)eventName;
        (void)parameterName;
        (void)newValue;
        (void)gameObject;
    }
    // -1 at the left edge of the screen, 0 at the centre, 1 at the right, beyond off screen.
    virtual float PositionToPan(Engine::Vector3 position) const {
        (void)position;
        return 0.0f;
    }
    // Switches the mixer preset on; with a duration above 0 it goes again after that many
    // seconds of game time, with 0 it stays until removed.
    virtual void AddPreset(const std::string& presetName, float duration) {
        (void)presetName;
        (void)duration;
    }
    // Removes the mixer preset of that name; nothing when there is none.
    virtual void RemovePreset(const std::string& presetName) { (void)presetName; }
    // Ambience: one ambience event at a time; playing the current one again does nothing.
    virtual void PlayAmbience(EventName ambienceEventName) { (void)ambienceEventName; }
    virtual void StopAmbience() {}
    // Fades the filters of the component at `pathName` in (active) or out, to the band given.
    virtual void SetFilterState(const std::string& pathName, bool active, float hiPass, float loPass) {
        (void)pathName;
        (void)active;
        (void)hiPass;
        (void)loPass;
    }
    virtual void LoadAndAddAssetFromResources(const std::string& templateName, const std::string& path) {
        (void)templateName;
        (void)path;
    }
    // Places the created object `asset` under the hierarchy node `path`.
    virtual void AddAssetToAudioHierarchy(Engine::GameObject* asset, const std::string& path) {
        (void)asset;
        (void)path;
    }
    virtual void UnloadAsset(const std::string& path) { (void)path; }
    // The middleware component "AudioManager_Master_" + path, or null.
    virtual Engine::AudioComponent* GetMiddlewareComponent(const std::string& path) const {
        (void)path;
        return nullptr;
    }
    // Destroys the manager's scene object and empties Instance.
    void Kill();

protected:
    explicit AudioManager(bool componentsInstalled = false) : m_componentsInstalled(componentsInstalled) {}

    // The full posting; the base's does nothing.
    virtual void Post(EventName eventName, AudioEventAction action, EventParameter parameter,
                      Engine::GameObject* gameObject, PlayOffScreen offScreen, Delay delay) {
        (void)eventName;
        (void)action;
        (void)parameter;
        (void)gameObject;
        (void)offScreen;
        (void)delay;
    }

private:
    bool m_componentsInstalled;
    bool m_positionListener = false;
};

// The silent manager: every operation does nothing, and its components count as installed from
// the start, so nothing is ever installed into it.
class NullAudioManager final : public AudioManager {
public:
    NullAudioManager() : AudioManager(true) {}
};

// Adds the destruction sound manager (a component of the game's level sounds, found by its
// registered name) to `object`; logs an error when the game has not registered it.
void AddDestructionSoundManager(Engine::GameObject& object);

// Registers the audio manager's components that templates name ("NullAudioManager",
// "AudioManagerComponents").
void RegisterAudioSceneComponents();

}  // namespace Brask::Tezra::Audio
