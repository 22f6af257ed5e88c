#pragma once
// The base of every full-screen screen and popup. The popup stack creates a
// popup from its template, initialises it once and shows it; the popup then
// moves between closed (inactive, not on the stack) and open (active, on the
// stack, its interaction layer pushed when it blocks, its back-key handler
// registered). Back ends its life.
//
// The popup's layer carries the open animation's operation, so no click on the
// popup (its back button included) happens while it opens. A popup hidden or
// destroyed before its open or close animation ends finishes that operation, so
// its layer (which a context may share with a game state) is not left locked,
// and every wait on the popup ends: ShowAsync with false when hidden first,
// and ShowAsync, BackAfterTweenAsync and WaitUntilClosedAsync cancelled when it
// is destroyed.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "bootstrap/commons/system/IBlockAndroidButton.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Ref.h"
#include "engine/tween/CallbackList.h"
#include "engine/ui/widgets/Panel.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "ui/core/Button.h"
#include "ui/core/UICoordinator.h"

#include "engine/tween/PlayTween.h"
#include "engine/tween/TransformTweens.h"
namespace Brask::Tezra::GameStates {
struct AndroidBackButtonPressedEventArgs;
class IEventManager;
}

namespace Brask::Tezra::UI {

class FullScreenPopupStack;
class GUIFullscreenPopup;

// Runs a popup's open and close animations: its play-tween forward to open,
// in reverse to close.
class PopupTweenController {
public:
    void Init(GUIFullscreenPopup* popup, std::shared_ptr<UIInteractionLayer> layer, Engine::PlayTween* openTween,
              std::shared_ptr<UICoordinator> coordinator);
    // Plays the open animation with its operation tracked on the layer; onEnd
    // runs when it ends (at once without an animation).
    void Show(std::function<void()> onEndAction);
    // Plays the close animation; the operation finishes, and onEnd runs, when
    // it ends. Not tracked here: a click that started the close tracks it.
    std::shared_ptr<UIOperation> Hide(std::function<void()> onEndAction);
    // The open animation starts at the origin.
    void SetOrigin(Engine::Transform* origin);
    float FindLongestTweenDurationOpenTween() const;
    // Finishes the running animations' operations without their end actions.
    void FinishPending();

    Engine::TransformTween* TweenTransform() const { return m_tweenTransform.Get(); }
    void SetTweenTransform(Engine::TransformTween* tween) { m_tweenTransform = tween; }
    void SetOptionalEndTransform(Engine::Transform* end) { m_optionalEndTransform = end; }
    Engine::PlayTween* OpenTween() const { return m_openTween.Get(); }
    Engine::Transform* OptionalEndTransform() const { return m_optionalEndTransform.Get(); }

    // The controller's template data, read with its owner's fields.
    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_tweenTransform", s.m_tweenTransform);
        v("m_optionalEndTransform", s.m_optionalEndTransform);
    }

private:
    void PrepareStart(bool showing);
    std::shared_ptr<AsyncOperation> Play(bool forward, std::function<void()> onEndAction);

    Engine::Ref<Engine::TransformTween> m_tweenTransform;
    Engine::Ref<Engine::Transform> m_optionalEndTransform;
    Engine::Ref<Engine::PlayTween> m_openTween;
    Engine::Ref<Engine::Transform> m_originalTweenFromTransform;
    std::shared_ptr<UIInteractionLayer> m_layer;
    GUIFullscreenPopup* m_popup = nullptr;
    std::shared_ptr<UICoordinator> m_coordinator;
    // Bumped by every play and by FinishPending: a stale end callback does nothing.
    // Shared with the callbacks, which outlive the controller when the tween
    // does.
    std::shared_ptr<uint64_t> m_generation = std::make_shared<uint64_t>(0);
    std::shared_ptr<AsyncOperation> m_pending;
};

class GUIFullscreenPopup : public KXBehaviour, public IBlockAndroidButton {
public:
    struct InitContextBase {
        explicit InitContextBase(std::shared_ptr<UIInteractionLayer> layer = nullptr, bool hideBackButton = false,
                                 bool blockInteraction = true)
            : Layer(std::move(layer)), HideBackButton(hideBackButton), BlockInteraction(blockInteraction) {}
        virtual ~InitContextBase() = default;

        const std::shared_ptr<UIInteractionLayer> Layer;
        bool HideBackButton;
        const bool BlockInteraction;
    };

    GUIFullscreenPopup();
    ~GUIFullscreenPopup() override;

    virtual bool IsOpen() const { return m_isOpen; }
    virtual void Init(std::shared_ptr<InitContextBase> context, FullScreenPopupStack& popupStack);
    virtual void Show(std::function<void()> onDone = {});
    // True once the open animation has ended (at once when already open); false
    // when the popup is hidden first; cancelled when it is destroyed first.
    virtual Runtime::Task<bool> ShowAsync();
    virtual void Hide();
    virtual Engine::Routine WaitUntilClosed();
    virtual Runtime::Task<void> WaitUntilClosedAsync();
    virtual void TearDown() {}
    // Hide, then TearDown (errors of either swallowed), then the popup's object
    // is destroyed.
    virtual void Back();
    virtual std::shared_ptr<UIOperation> BackAfterTween();
    virtual Runtime::Task<void> BackAfterTweenAsync();
    virtual std::shared_ptr<UIOperation> HideAfterTween();
    virtual void OnAndroidBackButtonPressed(const GameStates::AndroidBackButtonPressedEventArgs& args);
    virtual std::shared_ptr<UIInteractionLayer> GetInteractionLayer() const { return m_layer; }
    virtual std::shared_ptr<UICoordinator> GetUICoordinator() const { return m_coordinator; }
    void SetUICoordinator(std::shared_ptr<UICoordinator> coordinator) { m_coordinator = std::move(coordinator); }

    bool BlockAndroidBackButton() const override { return m_blockAndroidBackButton; }
    void SetBlockAndroidBackButton(bool value) override { m_blockAndroidBackButton = value; }

    // Invoked at the end of every Hide; a tweened close begins with ExitStarted.
    Engine::CallbackList Exited;
    Engine::CallbackList ExitStarted;

    GUI::Button* BackButton() const { return m_backButton.Get(); }
    void SetBackButton(GUI::Button* button);
    Engine::PlayTween* OpenTweenComponent() const { return m_openTween.Get(); }
    void SetOpenTween(Engine::PlayTween* tween) { m_openTween = tween; }
    PopupTweenController& TweenController() noexcept { return m_tweenController; }
    std::shared_ptr<FullScreenPopupStack> PopupStack() const { return m_popupStack.lock(); }
    // The object whose tree holds every panel the popup draws on: its own; a dialog's container.
    virtual Engine::GameObject* PanelRoot() const;
    // What opening added to the depth of its panels to draw above the popups already showing; 0 when
    // it drew above them as it stood.
    int32_t RaisedBy() const noexcept { return m_raisedBy; }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("m_openTween", s.m_openTween);
        PopupTweenController::SceneFields(v, s.m_tweenController);
        v("m_backButton", s.m_backButton);
    }

protected:
    void OnDestroy() override;

    // What Show and Hide do besides the tween; the dialog base runs them on its
    // container. Opening raises the popup's panels above every panel of the other popups
    // showing when one of those draws at or above its lowest one; closing takes the raise back.
    void OpenOnStack();
    // Pops the popup and its layer and removes its back-key handler; false when
    // it was not open.
    bool CloseOnStack();
    void InvokeExited();
    void SetOpen(bool open) noexcept { m_isOpen = open; }
    void SetBlockInteraction(bool block) noexcept { m_blockInteraction = block; }
    bool BlockInteraction() const noexcept { return m_blockInteraction; }
    void SetLayerAndStack(std::shared_ptr<UIInteractionLayer> layer, FullScreenPopupStack& stack);
    // The settled-by-show waiters end with `shown`.
    void SettleShowWaiters(bool shown);
    // The wait ShowAsync and the close waits add themselves to.
    Runtime::TaskCompletionSource<bool> AddShowWaiter();
    void AddExitWaiter(Runtime::TaskCompletionSource<void> waiter);
    void StopListeningToBackKey() { RemoveBackKey(); }

    Engine::Ref<Engine::PlayTween> m_openTween;
    PopupTweenController m_tweenController;
    Engine::Ref<GUI::Button> m_backButton;

private:
    void RegisterBackKey();
    void RemoveBackKey();
    void RaiseAboveShowingPopups();
    void TakeBackRaise();

    bool m_isOpen = false;
    bool m_blockAndroidBackButton = false;
    std::shared_ptr<UIInteractionLayer> m_layer;
    bool m_blockInteraction = true;
    std::weak_ptr<FullScreenPopupStack> m_popupStack;
    std::shared_ptr<UICoordinator> m_coordinator;
    // The manager the back key handler was registered with.
    std::weak_ptr<GameStates::IEventManager> m_backKeyEvents;
    std::optional<uint64_t> m_backKeyHandler;
    std::vector<Runtime::TaskCompletionSource<bool>> m_showWaiters;
    std::vector<Runtime::TaskCompletionSource<void>> m_exitWaiters;
    int32_t m_raisedBy = 0;
    std::vector<Engine::Ref<Engine::Widgets::Panel>> m_raisedPanels;
};

// Adds `offset` to the depth and the starting render queue of every active
// panel in the popup's object and below it; 0 changes nothing.
class GUIFullscreenPopupExtension {
public:
    GUIFullscreenPopupExtension() = delete;
    static void SetPanelOffset(GUIFullscreenPopup& popup, int32_t offset);
};

// The name of a popup's class without its namespace ("GUIErrorPopup"): what its
// interaction layer is called.
std::string PopupClassName(const GUIFullscreenPopup& popup);

}  // namespace Brask::Tezra::UI
