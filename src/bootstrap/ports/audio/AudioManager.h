#pragma once
// The audio manager's scene component as the rest of the game reaches it. Its scene object holds
// the game's audio; tools that reload the game's scenes remove it first.
//
// The audio subsystem brings the real manager (it sits in the audio manager's object template)
// and the rest of the manager's operations; until then this is the least its users need: the
// installed manager, whether its extra components are in place, placing content in its
// hierarchy, its mixer presets, and posting named sound events (at once, after a delay, or with
// an action). The base's posts and presets do nothing, as the silent manager's do.
//
// Instance() is the installed manager, or the silent manager while none is installed (or the
// installed one was destroyed), so callers never test for a missing manager. Setting an instance
// also puts it into the service locator; setting none empties both.
//
// Main thread only.

#include <string>

#include "bootstrap/ports/audio/AudioEventAction.h"
#include "engine/scene/Behaviour.h"

namespace Engine {
class GameObject;
}

namespace Brask::Tezra::Audio {

class NullAudioManager;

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

    // Places the created object `asset` under the hierarchy node `path`.
    virtual void AddAssetToAudioHierarchy(Engine::GameObject* asset, const std::string& path) = 0;
    // Removes the mixer preset of that name; nothing when there is none.
    virtual void RemovePreset(const std::string& presetName) = 0;
    // Switches the mixer preset on; with a duration above 0 it goes again after that many
    // seconds, with 0 it stays until removed.
    virtual void AddPreset(const std::string& presetName, float duration) {
        (void)presetName;
        (void)duration;
    }
    // Plays the sound event at once.
    virtual void PostEvent(const std::string& eventName) { (void)eventName; }
    // Plays the sound event after `delay` seconds.
    virtual void PostEvent(const std::string& eventName, float delay) {
        (void)eventName;
        (void)delay;
    }
    // Applies the action to the event on `gameObject`, or on the manager's own object when none.
    virtual void PostEvent(const std::string& eventName, AudioEventAction action, Engine::GameObject* gameObject) {
        (void)eventName;
        (void)action;
        (void)gameObject;
    }
    // Destroys the manager's scene object and empties Instance.
    void Kill();

protected:
    explicit AudioManager(bool componentsInstalled = false) : m_componentsInstalled(componentsInstalled) {}

private:
    bool m_componentsInstalled;
};

// The silent manager: every operation does nothing, and its components count as installed from
// the start, so nothing is ever installed into it. Stands in for the audio subsystem, which
// brings the full silent manager with the rest of the manager's operations.
class NullAudioManager final : public AudioManager {
public:
    NullAudioManager() : AudioManager(true) {}

    void AddAssetToAudioHierarchy(Engine::GameObject*, const std::string&) override {}
    void RemovePreset(const std::string&) override {}
};

// Adds the destruction sound manager (a component of the game's level sounds, found by its
// registered name) to `object`; logs an error when the game has not registered it.
void AddDestructionSoundManager(Engine::GameObject& object);

// Registers the audio manager's components that templates name ("NullAudioManager",
// "AudioManagerComponents").
void RegisterAudioSceneComponents();

}  // namespace Brask::Tezra::Audio
