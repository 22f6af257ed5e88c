#pragma once
// Shared by the tests of the UI's interaction core: an engine loop with the
// test resources (a UI configuration, a UI root and test popups), an event
// bus served by the service locator, and a log of what the bus carried.

#include <gtest/gtest.h>

#include "tezra/BuildPaths.h"

#include <memory>
#include <string>
#include <vector>

#include "game/orchestration/events/EventManager.h"
#include "bootstrap/ports/gamestates/GameStateEvents.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Resources.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/rendering/Renderer.h"
#include "engine/tests/EngineTestSupport.h"
#include "engine/ui/ScriptedInput.h"
#include "runtime/Exception.h"
#include "ui/UISceneComponents.h"
#include "ui/core/Button.h"
#include "ui/core/GUIPopup.h"
#include "ui/core/PopupEvents.h"
#include "ui/core/UI.h"
#include "ui/core/UICoordinator.h"
#include "ui/core/PopupStackAdapter.h"
#include "ui/core/UICore.h"
#include "ui/popups/AnimatedProgressBarPort.h"
#include "ui/tests/UITestPopups.h"
#include "runtime/text/NumberFormatting.h"

namespace Brask::Tezra::UI::Tests {

class UICoreTest : public EngineTests::EngineTest {
protected:
    UICoreTest() {
        RegisterTestComponents();
        Engine::Resources::SetRoot(TEZRA_SOURCE_DIR "/src/ui/tests/resources");
        UI::Initialize();
        ::ServiceLocator<GameStates::IEventManager>::SetService(events);
        Record<PopupPushedEventArgs>("pushed", [](const auto& e) { return PopupClassName(*e.Popup); });
        Record<PopupPoppedEventArgs>("popped", [](const auto& e) { return PopupClassName(*e.Popup); });
        Record<EmptyPopupStackEventArgs>("empty");
        Record<AndroidBackPressedOnEmptyPopupStackEventArgs>("back on empty");
        Record<GUI::ButtonClickedEventArgs>("sound",
                                            [](const auto& e) { return Runtime::EnumToString(e.buttonSound); });
        Record<PopupAudioEventArgs>("audio", [](const auto& e) { return e.EventArgsTest; });
        Record<PopupClosedEvent>("closed", [](const auto& e) { return e.AnalyticsPopupId; });
    }
    ~UICoreTest() override {
        ::ServiceLocator<GameStates::IEventManager>::SetService(nullptr);
        Engine::Resources::SetRoot("");
        UI::Initialize();
    }

    // Frames until `frames` more have run.
    void Run(int32_t frames) {
        for (int32_t i = 0; i < frames; ++i) loop.Step(kFrame);
    }
    std::vector<std::string> TakeEvents() {
        std::vector<std::string> taken;
        taken.swap(eventLog);
        return taken;
    }
    void PressBack() { events->Send(GameStates::AndroidBackButtonPressedEventArgs{}); }

    std::shared_ptr<GameStates::EventManager> events = std::make_shared<GameStates::EventManager>();
    std::vector<std::string> eventLog;

private:
    // The test popups' characters; a program with the real loaders gets them back afterwards.
    ScopedFakeVisualLoaders m_visualLoaders;

    template <class E, class F>
    void Record(std::string name, F describe) {
        events->RegisterHandler<E>(
            [this, name, describe](const E& e) { eventLog.push_back(name + " " + describe(e)); });
    }
    template <class E>
    void Record(std::string name) {
        events->RegisterHandler<E>([this, name](const E&) { eventLog.push_back(name); });
    }
};

}  // namespace Brask::Tezra::UI::Tests
