/*
 * Lets a handler test read what the handlers asked of the audio manager as plain text, in call
 * order, without any sound being played. The fixture installs the recording manager as the shared
 * instance, so events sent on its bus reach the handlers under test and their calls end up in one
 * list of lines. Tests compare that list exactly, so the wording and the order of the parts in a
 * line are a contract with every expectation. Engine state that is static is reset around each
 * test, because it would otherwise carry over into the next one.
 */
#pragma once
// A bus and a recording audio manager for the domain-handler tests: every call the handlers make
// on the manager becomes one line, e.g. "Play Birds/Flight @Bird", "SetPitch Birds/Flight 1.5 @Bird",
// "PlayMusic Music/Boss 0.01", "PlayAmbience Ambiences/Boss", "Load Audio/Boss AudioManager_...",
// "Filter Music_Meta on 600 2500".

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "bootstrap/ports/audio/AudioManager.h"
#include "engine/Time.h"
#include "engine/audio/AudioComponent.h"
#include "engine/audio/AudioSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Screen.h"
#include "engine/tests/EngineTestSupport.h"
#include "game/orchestration/events/EventManager.h"

namespace Brask::Tezra::Audio::Tests {

// Default stream formatting keeps six significant digits and drops trailing zeros, so 1.0f reads
// "1" and 0.48f reads "0.48". Small float rounding errors therefore do not reach the expected
// lines.
inline std::string Number(float value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

class RecordingAudioManager final : public AudioManager {
public:
    std::vector<std::string> lines;

    void PlayMusic(EventName name, float delay) override { Add("PlayMusic " + name.Str() + " " + Number(delay)); }
    void StopMusic() override { Add("StopMusic"); }
    void PauseMusic() override { Add("PauseMusic"); }
    void ResumeMusic() override { Add("ResumeMusic"); }
    void PlayAmbience(EventName name) override { Add("PlayAmbience " + name.Str()); }
    void StopAmbience() override { Add("StopAmbience"); }
    void SetFilterState(const std::string& path, bool active, float hiPass, float loPass) override {
        Add("Filter " + path + (active ? " on " : " off ") + Number(hiPass) + " " + Number(loPass));
    }
    // The components a test registers by their path.
    Engine::AudioComponent* GetMiddlewareComponent(const std::string& path) const override {
        auto found = components.find(path);
        return found == components.end() ? nullptr : found->second;
    }
    // Filled directly by the tests; the pointers are not owned here, and a path that was not
    // registered gives null.
    std::map<std::string, Engine::AudioComponent*> components;
    void AddPreset(const std::string& name, float duration) override {
        Add("AddPreset " + name + " " + Number(duration));
    }
    void RemovePreset(const std::string& name) override { Add("RemovePreset " + name); }
    void LoadAndAddAssetFromResources(const std::string& templateName, const std::string& path) override {
        Add("Load " + templateName + " " + path);
    }
    void UnloadAsset(const std::string& path) override { Add("Unload " + path); }
    void SetParameter(EventName name, const std::string& parameter, float value, Engine::GameObject* object) override {
        Add("SetParameter " + name.Str() + " " + parameter + " " + Number(value) + On(object));
    }
    // The world x is handed back as the pan, and x >= 0 counts as on screen, so a test needs no
    // camera to choose either answer.
    float PositionToPan(Engine::Vector3 position) const override { return position.x; }
    bool IsOnScreen(Engine::Vector3 position, float) const override { return position.x >= 0.0f; }

    // The lines that start with `prefix`.
    std::vector<std::string> With(const std::string& prefix) const {
        std::vector<std::string> found;
        // rfind with position 0 can only match at the start of the line. A trailing space in the
        // prefix matters: "Play " leaves out "PlayMusic" and "PlayAmbience".
        std::copy_if(lines.begin(), lines.end(), std::back_inserter(found),
                     [&](const std::string& line) { return line.rfind(prefix, 0) == 0; });
        return found;
    }
    bool Has(const std::string& line) const { return std::find(lines.begin(), lines.end(), line) != lines.end(); }

protected:
    // Optional parts appear only when they differ from the default, in a fixed order. SetPitch
    // with 1.5, a 2 s delay and an object named Bird gives "SetPitch name 1.5 after 2 @Bird".
    void Post(EventName name, AudioEventAction action, EventParameter parameter, Engine::GameObject* object,
              PlayOffScreen offScreen, Delay delay) override {
        // Indexed by the numeric value of the action, so the order must match the enumerators and
        // the value must lie between 0 and 10.
        static constexpr std::array<const char*, 11> kActions = {"Play",      "Stop",       "Pause",  "Resume",
                                                                 "SetSwitch", "SetPitch",   "SetPan", "SetVolume",
                                                                 "StopAll",   "SetFadeOut", "Ignore"};
        std::string line = std::string(kActions[static_cast<size_t>(action)]) + " " + name.Str();
        if (parameter) line += " " + Number(*parameter);
        if (!offScreen.play) line += " onscreen-only";
        if (delay.seconds != 0.0f) line += " after " + Number(delay.seconds);
        Add(line + On(object));
    }

private:
    static std::string On(Engine::GameObject* object) { return object == nullptr ? "" : " @" + object->Name(); }
    void Add(std::string line) { lines.push_back(std::move(line)); }
};

class HandlerTest : public EngineTests::EngineTest {
protected:
    HandlerTest() {
        Engine::AudioSystem::Reset();
        manager = MakeWith<RecordingAudioManager>("AudioManager");
        AudioManager::SetInstance(manager);
    }
    ~HandlerTest() override {
        // Derived destructors have already run here, so their handlers are off the bus before the
        // instance is cleared.
        AudioManager::SetInstance(nullptr);
        Engine::Time::SetTimeScale(1.0f);
        Engine::AudioSystem::Reset();
        Engine::Screen::SetResolution(1920, 1080);
    }

    // A 200 x 100 screen seen by an orthographic main camera at the origin: viewport x =
    // (world x + 100) / 200. The destructor puts the screen back.
    void AddMainCamera() {
        // Orthographic size is half the height: 50 gives 100 units of height, and the 2:1 aspect
        // gives 200 of width, so one world unit is one pixel.
        Engine::Screen::SetResolution(200, 100);
        Engine::GameObject* cameraObject = Make("Main Camera");
        cameraObject->SetTag("MainCamera");
        auto* camera = cameraObject->AddComponent<Engine::Camera>();
        camera->SetOrthographic(true);
        camera->SetOrthographicSize(50.0f);
        cameraObject->Transform()->SetPosition(Engine::Vector3(0.0f, 0.0f, -10.0f));
    }

    // Steps frames until `seconds` of frame time have passed.
    void Wait(double seconds) {
        // The small tolerance keeps the rounding of the summed frames from adding one frame too
        // many. Zero seconds steps nothing.
        for (double passed = 0.0; passed < seconds - 1e-9; passed += kFrame) loop.Step(kFrame);
    }

    // Derived fixtures register their handlers on it and must remove them in their own
    // destructors, while the bus still exists.
    GameStates::EventManager bus;
    RecordingAudioManager* manager = nullptr;
};

}  // namespace Brask::Tezra::Audio::Tests
