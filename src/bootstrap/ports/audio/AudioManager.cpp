/*
 * Holds the installed audio manager and a silent fallback, each in a static reference of its own.
 * Instance() takes the installed one while it is alive and otherwise turns to the fallback, which
 * is found or created on demand. Installing and killing a manager keep the service locator in
 * step.
 */
#include "bootstrap/ports/audio/AudioManager.h"

#include "bootstrap/ports/audio/AudioManagerComponents.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace Brask::Tezra::Audio {

namespace {

Engine::Ref<AudioManager>& Installed() {
    static Engine::Ref<AudioManager> installed;
    return installed;
}

Engine::Ref<Audio::NullAudioManager>& KeptNullManager() {
    static Engine::Ref<Audio::NullAudioManager> kept;
    return kept;
}

}  // namespace

AudioManager* AudioManager::Instance() {
    // The reference yields null once its manager is destroyed, so a dead manager falls through to
    // the silent one.
    if (AudioManager* installed = Installed().Get()) return installed;
    return NullAudioManager();
}

void AudioManager::SetInstance(AudioManager* manager) {
    Installed() = Engine::Ref<AudioManager>(manager);
    ::ServiceLocator<AudioManager>::SetService(Engine::Ref<AudioManager>(manager));
}

Audio::NullAudioManager* AudioManager::NullAudioManager() {
    if (Audio::NullAudioManager* kept = KeptNullManager().Get()) return kept;
    // Reached on first use and again if the kept manager was destroyed; one already in a scene is
    // adopted as it is, without the additions below.
    auto* manager = FindObjectOfType<Audio::NullAudioManager>();
    if (manager == nullptr) {
        Engine::GameObject* object = Engine::GameObject::Create("NullAudioManager");
        manager = object->AddComponent<Audio::NullAudioManager>();
        AddDestructionSoundManager(*object);
        DontDestroyOnLoad(object);
    }
    KeptNullManager() = Engine::Ref<Audio::NullAudioManager>(manager);
    return manager;
}

void AudioManager::Kill() {
    // Only the installed manager clears the instance; killing another one leaves the installed one
    // in place.
    if (Installed().Get() == this) SetInstance(nullptr);
    Destroy(GameObject());
}

void AddDestructionSoundManager(Engine::GameObject& object) {
    // Looked up by registered name, so this code needs no knowledge of the component's type.
    const Engine::ComponentRegistry::Entry* entry = Engine::ComponentRegistry::Find("DestructionSoundManager");
    if (entry == nullptr) {
        Engine::Debug::LogError("No DestructionSoundManager is registered: " + object.Name() +
                                " has no destruction sounds.");
        return;
    }
    object.AddComponent(*entry->type);
}

void RegisterAudioSceneComponents() {
    Engine::ComponentRegistry::Register<Audio::NullAudioManager>("NullAudioManager");
    Engine::ComponentRegistry::Register<AudioManagerComponents>("AudioManagerComponents");
}

}  // namespace Brask::Tezra::Audio
