#pragma once
// A frame loop with the event bus and the run information in the service locator, for the tests of
// the cameras, props and visuals of the level objects. Objects are made in code.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "commons/system/ServiceLocator.h"
#include "engine/EngineLoop.h"
#include "engine/Time.h"
#include "engine/animation/RuntimeAnimatorController.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Camera.h"
#include "game/deck/tests/FakeRun.h"
#include "game/orchestration/events/EventManager.h"
#include "game/run/RunInfo.h"
#include "game/tests/FakeRoom.h"

namespace Brask::Tezra::Run::Testing {

class LevelVisualsTest : public ::testing::Test {
protected:
    static constexpr double kFrame = 0.02;

    LevelVisualsTest() {
        ::ServiceLocator<GameStates::IEventManager>::SetService(bus);
        ::ServiceLocator<RunInfo>::SetService(runInfo);
    }
    ~LevelVisualsTest() override {
        ::ServiceLocator<GameStates::IEventManager>::SetService(nullptr);
        ::ServiceLocator<RunInfo>::SetService(nullptr);
    }

    void Frames(int32_t count, double frame = kFrame) {
        for (int32_t i = 0; i < count; ++i) loop.Step(frame);
    }
    void StepTo(int32_t frame) {
        while (Engine::Time::FrameCount() < frame) loop.Step(kFrame);
    }
    // Frames until `seconds` of game time have passed.
    void Seconds(double seconds, double frame = kFrame) {
        const int32_t count = static_cast<int32_t>(seconds / frame + 0.5);
        Frames(count, frame);
    }

    Engine::Camera* MakeMainCamera(Engine::Vector3 position = {0.0f, 0.0f, -10.0f}) {
        Engine::GameObject* object = Engine::GameObject::Create("Main Camera");
        object->SetTag("MainCamera");
        object->Transform()->SetPosition(position);
        return object->AddComponent<Engine::Camera>();
    }

    // Records every event of type T sent on the bus.
    template <class T>
    std::shared_ptr<std::vector<T>> Record() {
        auto list = std::make_shared<std::vector<T>>();
        bus->RegisterHandler<T>(std::function<void(const T&)>([list](const T& e) { list->push_back(e); }));
        return list;
    }

    Engine::EngineLoop loop;
    std::shared_ptr<GameStates::EventManager> bus = std::make_shared<GameStates::EventManager>();
    std::shared_ptr<RunInfo> runInfo = std::make_shared<RunInfo>(bus);
};

// An animator controller with the pig parameters: "Neutral" loops (1 s) and the trigger
// "PlayRandomAnimation" plays "Dance" (0.5 s), which returns to "Neutral" when it ends.
inline std::shared_ptr<const Engine::RuntimeAnimatorController> PigController(const std::string& name) {
    return Engine::RuntimeAnimatorController::Parse(R"({
        "parameters": [{"name": "POI_Direction_X", "type": "Float"}, {"name": "POI_Direction_Y", "type": "Float"},
                       {"name": "RandomNumber", "type": "Float"}, {"name": "AnimationIndex", "type": "Int"},
                       {"name": "PlayRandomAnimation", "type": "Trigger"}, {"name": "Jump", "type": "Trigger"},
                       {"name": "StartCutscene", "type": "Trigger"}, {"name": "Activate", "type": "Trigger"},
                       {"name": "FireEnds", "type": "Trigger"}, {"name": "FireStart", "type": "Trigger"}],
        "clips": [{"name": "Neutral", "length": 1.0, "loop": true}, {"name": "Dance", "length": 0.5}],
        "layers": [{"name": "Base Layer", "defaultState": "Neutral",
                    "states": [{"name": "Neutral", "clip": "Neutral"}, {"name": "Dance", "clip": "Dance"}],
                    "transitions": [
                        {"from": "Neutral", "to": "Dance", "conditions": [{"parameter": "PlayRandomAnimation", "mode": "If"}]},
                        {"from": "Dance", "to": "Neutral", "hasExitTime": true, "exitTime": 1.0}]}]
    })",
                                                    name);
}

}  // namespace Brask::Tezra::Run::Testing
