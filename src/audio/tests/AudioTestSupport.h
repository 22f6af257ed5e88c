#pragma once
// A scene for the audio tests: a fresh audio layer whose bank names the events used, a 200 x 100
// screen seen by an orthographic main camera at the origin (screen x = world x + 100, screen y =
// world y + 50), and the real manager installed.

#include <string>
#include <vector>

#include "audio/manager/MiddlewareAudioManager.h"
#include "engine/Time.h"
#include "engine/audio/AudioSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tests/EngineTestSupport.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Screen.h"

namespace Brask::Tezra::Audio::Tests {

class AudioTest : public EngineTests::EngineTest {
protected:
    AudioTest() {
        Engine::AudioSystem::Reset();
        Engine::AudioSystem::RecordPostings(true);
        Engine::SoundBank bank;
        for (const char* name : {"A", "B", "M", "N", "X", "Y"}) bank.events[name] = 5.0f;
        bank.presets = {"MuteMusic", "MuteSfx", "Timed", MiddlewareAudioManager::kFilterPreset};
        Engine::AudioSystem::SetSoundBank(bank);
        Engine::Screen::SetResolution(200, 100);
        Engine::GameObject* cameraObject = Make("Main Camera");
        cameraObject->SetTag("MainCamera");
        camera = cameraObject->AddComponent<Engine::Camera>();
        camera->SetOrthographic(true);
        camera->SetOrthographicSize(50.0f);
        cameraObject->Transform()->SetPosition(Engine::Vector3(0.0f, 0.0f, -10.0f));
        manager = MakeWith<MiddlewareAudioManager>("AudioManager");
        AudioManager::SetInstance(manager);
    }
    ~AudioTest() override {
        AudioManager::SetInstance(nullptr);
        Engine::AudioSystem::Reset();
        Engine::Screen::SetResolution(1920, 1080);
        Engine::Time::SetTimeScale(1.0f);
    }

    // An object at screen point (x, y).
    Engine::GameObject* At(float x, float y) {
        Engine::GameObject* object = Make("Thing");
        object->Transform()->SetPosition(Engine::Vector3(x - 100.0f, y - 50.0f, 0.0f));
        return object;
    }

    // Postings as "Name action", in order.
    static std::vector<std::string> Posted() {
        std::vector<std::string> lines;
        for (const auto& posting : Engine::AudioSystem::Postings()) {
            lines.push_back(posting.eventName + " " + std::to_string(static_cast<int>(posting.action)));
        }
        return lines;
    }

    Engine::Camera* camera = nullptr;
    MiddlewareAudioManager* manager = nullptr;
};

// Engine action numbers, for the expectations above.
inline std::string Line(const std::string& name, Engine::AudioAction action) {
    return name + " " + std::to_string(static_cast<int>(action));
}

}  // namespace Brask::Tezra::Audio::Tests
