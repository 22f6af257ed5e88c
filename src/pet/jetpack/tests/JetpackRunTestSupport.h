#pragma once
// A run the jetpack pieces can be driven by in tests: its state of play, scroll and pause are set
// by the test; changing the state raises GameStateChanged.

#include <string>
#include <utility>
#include <vector>

#include "bootstrap/ports/audio/AudioManager.h"
#include "engine/scene/GameObject.h"
#include "pet/jetpack/JetpackRunContract.h"
#include "pet/jetpack/JetpackRunInput.h"
#include "pet/jetpack/JetpackRunPlayerState.h"

namespace Brask::Tezra::Pet::Jetpack {

class FakeJetpackRun final : public IJetpackRun {
public:
    JetpackRunGameState GameState() const override { return state; }
    const Jetpack::RunState& RunState() const override { return run; }
    JetpackRunPlayerState& PlayerState() const override { return playerState; }
    bool IsPaused() const override { return paused; }
    JetpackRunInput& Input() const override { return input; }
    Runtime::EventSource<JetpackRunGameState>& GameStateChanged() override { return stateChanged; }

    void SetState(JetpackRunGameState next) {
        state = next;
        stateChanged.Raise(next);
    }

    JetpackRunGameState state = JetpackRunGameState::Initialize;
    Jetpack::RunState run;
    mutable JetpackRunPlayerState playerState;
    bool paused = false;
    mutable JetpackRunInput input;
    Runtime::Event<JetpackRunGameState> stateChanged;
};

// Keeps the sound events posted on objects; installed as the audio manager while it lives.
class RecordingJetpackAudio final : public Audio::AudioManager {
public:
    static RecordingJetpackAudio* Install() {
        auto* audio = Engine::GameObject::Create("Audio")->AddComponent<RecordingJetpackAudio>();
        Audio::AudioManager::SetInstance(audio);
        return audio;
    }

    void AddAssetToAudioHierarchy(Engine::GameObject*, const std::string&) override {}
    void RemovePreset(const std::string&) override {}
    void PostEvent(const std::string& eventName, Audio::AudioEventAction, Engine::GameObject* object) override {
        posted.emplace_back(eventName, object);
    }

    std::vector<std::pair<std::string, Engine::GameObject*>> posted;

protected:
    void OnDestroy() override { Audio::AudioManager::SetInstance(nullptr); }
};

}  // namespace Brask::Tezra::Pet::Jetpack
