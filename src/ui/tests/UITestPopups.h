#pragma once
// The UI's test popups and components, named by the test resources' UI configuration
// (src/ui/tests/resources): tests of other modules that show popups on a UI core register them too.

#include "ui/ports/rewards/RewardVisualizationScreen.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/rendering/Renderer.h"
#include "runtime/Exception.h"
#include "runtime/text/NumberFormatting.h"
#include "ui/UISceneComponents.h"
#include "ui/core/GUIPopup.h"
#include "ui/core/PopupStackAdapter.h"
#include "ui/core/SerializableType.h"
#include "ui/popups/AnimatedProgressBarPort.h"
#include "ui/ports/saga/PreLevelPopup.h"
#include "engine/ui/widgets/Label.h"
#include "engine/scene/Ref.h"
#include <memory>
#include "ui/tests/FakeVisualLoaders.h"

#include <string>
#include <vector>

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

// The saga map's chapter name label, which the shipped loading screen carries; a UI test that
// reads the shipped assets registers this in its place (the saga is not linked there).
class ChapterNameLabelStandIn final : public Saga::GUIChapterScreenNameLabelBase {
public:
    void Init(std::shared_ptr<const Saga::ChapterDefinition>, bool) override {}

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_chapterNameLabel", s.m_chapterNameLabel);
    }

    Engine::Ref<Engine::Widgets::Label> m_chapterNameLabel;
};

inline void RegisterChapterNameLabelStandIn() {
    if (Engine::ComponentRegistry::Find("GUIChapterScreenNameLabel") == nullptr)
        Engine::ComponentRegistry::Register<ChapterNameLabelStandIn>("GUIChapterScreenNameLabel");
}

inline void RegisterTestComponents() {
    RegisterUISceneComponents();
    // The reward presentation's screen derives from the pooled base; the UI's own tests pool the base.
    Engine::ComponentRegistry::Register<Rewards::GUIRewardVisualizationScreen>("GUIRewardVisualizationScreen");
    (void)TypeRef::Of<Rewards::GUIRewardVisualizationScreen>();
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

}  // namespace Brask::Tezra::UI::Tests
