#pragma once
// The tutorial screen as the run's first-level hint and tutorial highlights drive it, until the
// start screen and app shell's tutorial screen (its view, pointer animation and labels) replaces
// it. Nothing is shown: the screen keeps what it is told, and closing it (by its close button or
// with its closing animation) runs its close action, then its exited action, and it is gone. The
// provider answers the screen last made while it is not gone; an entry point puts the provider
// into the service locator, where the run's scene root and tutorial presenter look.
//
// Main thread only.

#include <functional>
#include <memory>
#include <string>

#include "game/ports/shell/TutorialScreen.h"
#include "runtime/di/IInstaller.h"

namespace Brask::Tezra::StartScreen {

class StandInTutorialScreen final : public GUITutorialScreen {
public:
    void Init(bool, bool, float, bool) override {}
    void SetCloseInputType(OutInputType type) override { CloseInputType = type; }
    void SetExtraAreaState(bool shown) override { ExtraAreaShown = shown; }
    void PlaceZivAtTransformState(Engine::Transform* target, float, PointerAnimationState, const std::string& textKey,
                                  Engine::Vector3, int32_t) override {
        ZivTarget = target;
        TextKey = textKey;
    }
    void SetWidgetAnchor(float, float) override {}
    void SetTopLabelState(bool, const std::string&) override {}
    void SetLabelState(bool) override {}
    void SetClose(std::function<void()> onClose) override { m_onClose = std::move(onClose); }
    void SetPause(std::function<void()> onPause) override { Pause = std::move(onPause); }
    void CloseButton_Click() override { Close(); }
    void HighlightElement(TutorialHighlightType type, Engine::GameObject*, float, Engine::GameObject*) override {
        Highlighted = type;
    }
    void AllowCloseTutorialAfterUserTap(bool) override {}
    void SetExited(std::function<void()> onExited) override { m_onExited = std::move(onExited); }
    void CloseAfterTween() override { Close(); }
    void Destroy() override { m_destroyed = true; }
    bool IsDestroyed() const override { return m_destroyed; }
    void SetSpellSelect(bool spellSelect) override { SpellSelect = spellSelect; }
    void PlacePointerAt(Engine::Transform* target, float, PointerAnimationState, float) override {
        PointerTarget = target;
    }

    OutInputType CloseInputType = OutInputType::InputShortPressStart;
    bool ExtraAreaShown = false;
    std::string TextKey;
    Engine::Transform* ZivTarget = nullptr;
    std::function<void()> Pause;
    TutorialHighlightType Highlighted = TutorialHighlightType::None;
    bool SpellSelect = false;
    Engine::Transform* PointerTarget = nullptr;

private:
    // Once: a closed screen is gone.
    void Close();

    std::function<void()> m_onClose;
    std::function<void()> m_onExited;
    bool m_destroyed = false;
};

class StandInTutorialScreenProvider final : public ITutorialScreenProvider {
public:
    std::shared_ptr<GUITutorialScreen> FindInScene() override;
    std::shared_ptr<GUITutorialScreen> CreateUnderUIRoot() override;

private:
    std::shared_ptr<StandInTutorialScreen> m_screen;
};

// Registers the entry point that puts a StandInTutorialScreenProvider into the service locator
// while the container lives.
class TutorialScreenStandInInstaller final : public Runtime::DI::IInstaller {
public:
    void Install(Runtime::DI::IContainerBuilder& builder) override;
};

}  // namespace Brask::Tezra::StartScreen
