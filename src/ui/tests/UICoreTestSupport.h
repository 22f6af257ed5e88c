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
#include "runtime/text/NumberFormatting.h"

namespace Brask::Tezra::UI::Tests {

class PopupA : public GUIFullscreenPopup {};
class PopupB : public GUIFullscreenPopup {};
class PopupC : public GUIFullscreenPopup {};
class ThrowingPopup : public GUIFullscreenPopup {
public:
    void Hide() override { throw Runtime::InvalidOperationException("hide failed"); }
};
class TestDialog : public GUIPopup {};
class FlatDialog : public GUIPopup {};
class PosedPiece : public Engine::Behaviour {};
// A popup side handed to views, and views beside a popup with and without one.
class TestPopupSide : public Engine::Behaviour {};
class SidedView : public Engine::Behaviour, public IPopupViewInitializableOf<TestPopupSide> {
public:
    void Initialize(TestPopupSide& popupView) override { given = &popupView; }
    TestPopupSide* given = nullptr;
};
class BareView : public Engine::Behaviour, public IPopupViewInitializableOf<TestPopupSide> {
public:
    void Initialize(TestPopupSide&) override {}
};
// Records what the loading screen asks of its bar.
class FakeProgressBar : public Engine::Behaviour, public IAnimatedProgressBar {
public:
    void SetAmount(float amount, bool animate, float) override {
        calls.push_back((animate ? "animate " : "set ") + Runtime::ToString(amount));
    }
    void SetAmountOverDuration(float amount, float duration, float) override {
        calls.push_back("run " + Runtime::ToString(amount) + " over " + Runtime::ToString(duration));
    }
    void StopOngoingAnimation() override { calls.push_back("stop"); }
    void SetStopAnimationOnSetAmount(bool value) override { calls.push_back(value ? "stop on set" : "keep on set"); }
    void SetCapDeltaTime(bool value) override { calls.push_back(value ? "cap" : "no cap"); }
    std::vector<std::string> calls;
};

inline void RegisterTestComponents() {
    RegisterUISceneComponents();
    Engine::ComponentRegistry::Register<PopupA>("PopupA");
    Engine::ComponentRegistry::Register<PopupB>("PopupB");
    Engine::ComponentRegistry::Register<PopupC>("PopupC");
    Engine::ComponentRegistry::Register<ThrowingPopup>("ThrowingPopup");
    Engine::ComponentRegistry::Register<TestDialog>("TestDialog");
    Engine::ComponentRegistry::Register<FlatDialog>("FlatDialog");
    Engine::ComponentRegistry::Register<PosedPiece>("PosedPiece");
    Engine::ComponentRegistry::Register<FakeProgressBar>("FakeProgressBar");
    Engine::ComponentRegistry::Register<Engine::MeshRenderer>("MeshRenderer");
    Engine::ComponentRegistry::Register<Engine::ParticleSystemRenderer>("ParticleSystemRenderer");
    Engine::ComponentRegistry::Register<TestPopupSide>("TestPopupSide");
    Engine::ComponentRegistry::Register<SidedView>("SidedView");
    Engine::ComponentRegistry::Register<BareView>("BareView");
    (void)TypeRef::Of<SidedView>();
    (void)TypeRef::Of<BareView>();
    (void)TypeRef::Of<PopupA>();
    (void)TypeRef::Of<PopupB>();
    (void)TypeRef::Of<PopupC>();
    (void)TypeRef::Of<ThrowingPopup>();
    (void)TypeRef::Of<TestDialog>();
    (void)TypeRef::Of<FlatDialog>();
    (void)TypeRef::Of<PosedPiece>();
}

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
