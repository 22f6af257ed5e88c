#pragma once
// A run the jetpack pieces can be driven by in tests: its state of play, scroll and pause are set
// by the test; changing the state raises GameStateChanged.

#include <string>
#include <utility>
#include <vector>

#include "bootstrap/ports/audio/AudioManager.h"
#include "game/orchestration/states/StateScreens.h"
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
    void Post(Audio::EventName eventName, Audio::AudioEventAction, Audio::EventParameter, Engine::GameObject* object,
              Audio::PlayOffScreen, Audio::Delay) override {
        posted.emplace_back(eventName.Str(), object);
    }

    std::vector<std::pair<std::string, Engine::GameObject*>> posted;

protected:
    void OnDestroy() override { Audio::AudioManager::SetInstance(nullptr); }
};

// The application's screens, present only so that the jetpack run knows it is not on its own.
class QuietScreens final : public GameStates::IStateScreens {
public:
    void ShowLoadingScreen(std::function<void()> onShown) override {
        if (onShown) onShown();
    }
    void ShowRunLoadingScreen(std::shared_ptr<const Saga::ChapterDefinition>, bool,
                              std::function<void()> onShown) override {
        if (onShown) onShown();
    }
    void HideLoadingScreen(std::function<void()> onHidden) override {
        if (onHidden) onHidden();
    }
    bool IsLoadingScreenShowing() const override { return false; }
    void DestroyPlayerInfo() override { ++playerInfoDestroyed; }
    void DestroyPreLevelPopup() override {}
    void PopLayer(const UI::UIInteractionLayer* layer) override { popped.push_back(layer); }
    void GarbageCollectLowEndDevice() override {}

    int32_t playerInfoDestroyed = 0;
    std::vector<const UI::UIInteractionLayer*> popped;
};

}  // namespace Brask::Tezra::Pet::Jetpack
