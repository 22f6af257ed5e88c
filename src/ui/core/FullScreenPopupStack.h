#pragma once
// The stack of open full-screen popups, top last. It creates popups from
// their templates by type, initialises and shows them, knows which is on top,
// answers the back key when no popup is open, and closes every popup when a
// game state ends.
//
// Faults it does not copy: a Pop of a popup no longer on the stack leaves the
// stack as it is and sends nothing; ClearEverything ends even when a popup's
// Back fails before the popup left the stack (the popup is taken off the stack,
// its layer off the coordinator, and it is destroyed).
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "bootstrap/ports/ui/PopupStackTop.h"
#include "engine/scene/GameObject.h"
#include "ui/core/GUIFullscreenPopup.h"
#include "ui/core/UI.h"

namespace Brask::Tezra::GameStates {
class IEventManager;
}

namespace Brask::Tezra::UI {

class UICoordinator;

// Whether a back press on an empty stack is ignored.
class IBackButtonEventManager {
public:
    virtual ~IBackButtonEventManager() = default;
    virtual bool ShouldHandleInputEvents() const = 0;
    virtual void SetShouldHandleInputEvents(bool value) = 0;
};

class IFullScreenPopupStack : public IPopupStackTop {
public:
    using InitContext = std::shared_ptr<GUIFullscreenPopup::InitContextBase>;

    // Created under the parent (the UI root when none), initialised and then
    // hidden: closed, not on the stack. Without a context the dialog base's
    // default is used.
    template <class T>
    T* CreateAndInitButDontShow(InitContext initContext = nullptr, Engine::GameObject* parent = nullptr) {
        T* created = UI::Create<T>(parent != nullptr ? parent->Transform() : PopupParent());
        if (created != nullptr) Initialise(created, std::move(initContext), false, {});
        return created;
    }
    // Created under the UI root, initialised and shown.
    template <class T>
    T* Show(InitContext initContext = nullptr, std::function<void()> onShowDone = {}) {
        T* created = UI::Create<T>(PopupParent());
        if (created != nullptr) Initialise(created, std::move(initContext), true, std::move(onShowDone));
        return created;
    }
    // The same for a popup built from the template at `templatePath`: the popups of modules above
    // the UI, whose types the UI configuration cannot name.
    template <class T>
    T* ShowTemplate(const std::string& templatePath, InitContext initContext = nullptr,
                    std::function<void()> onShowDone = {}) {
        T* created = Engine::Templates::InstantiateComponent<T>(templatePath, PopupParent());
        if (created == nullptr) return nullptr;
        if (PopupParent() != nullptr) UI::ResetLocalPose(created->Transform());
        Initialise(created, std::move(initContext), true, std::move(onShowDone));
        return created;
    }
    // The first popup of type T from the top, or null.
    template <class T>
    T* Find() const {
        std::vector<GUIFullscreenPopup*> popups = Popups();
        for (auto it = popups.rbegin(); it != popups.rend(); ++it) {
            if (T* found = dynamic_cast<T*>(*it)) return found;
        }
        return nullptr;
    }

    // Whether a popup on the stack carries a T on its object (a view beside
    // its popup, say).
    template <class T>
    bool HasPopupWith() const {
        for (GUIFullscreenPopup* popup : Popups()) {
            if (popup->GetComponent<T>() != nullptr) return true;
        }
        return false;
    }

    virtual int32_t Count() const = 0;
    bool IsEmpty() const { return Count() == 0; }
    virtual void RemoveHandlers() = 0;
    // The top popup; InvalidOperationException on an empty stack.
    virtual GUIFullscreenPopup* Peek() const = 0;
    // Starts BackAfterTweenAsync on every open popup at once; completes when all of them have
    // closed (a popup destroyed meanwhile counts as closed), at once when none is open. A popup's
    // failure to close faults the task.
    Runtime::Task<void> BackAllAfterTweenAsync();
    // The interaction layers of the popups on the stack, bottom to top.
    std::vector<const UIInteractionLayer*> PopupLayers() const;

protected:
    virtual Engine::Transform* PopupParent() const = 0;
    virtual void Initialise(Engine::Component* created, InitContext initContext, bool show,
                            std::function<void()> onShowDone) = 0;
    // Bottom to top.
    virtual std::vector<GUIFullscreenPopup*> Popups() const = 0;
};

class FullScreenPopupStack final : public IFullScreenPopupStack,
                                   public IBackButtonEventManager,
                                   public std::enable_shared_from_this<FullScreenPopupStack> {
public:
    // Held by a shared_ptr (popups keep a weak one). `uiRoot` is where popups
    // are created; registers the back-key and the
    // game-state-end handlers on the event bus.
    FullScreenPopupStack(std::function<Engine::Transform*()> uiRoot, std::shared_ptr<UICoordinator> coordinator);
    ~FullScreenPopupStack() override;
    FullScreenPopupStack(const FullScreenPopupStack&) = delete;
    FullScreenPopupStack& operator=(const FullScreenPopupStack&) = delete;

    int32_t Count() const override { return static_cast<int32_t>(m_popups.size()); }
    void RemoveHandlers() override;
    GUIFullscreenPopup* Peek() const override;
    bool IsOnTop(const GUIFullscreenPopup* popup) const override;
    std::vector<GUIFullscreenPopup*> Popups() const override;

    bool ShouldHandleInputEvents() const override { return m_shouldHandleInputEvents; }
    void SetShouldHandleInputEvents(bool value) override { m_shouldHandleInputEvents = value; }

    // For the popups themselves.
    void Push(GUIFullscreenPopup* popup);
    void Pop(GUIFullscreenPopup* popup);
    // A destroyed popup leaves the stack without events; the last one to leave
    // turns the engine's UI input back on.
    void Forget(GUIFullscreenPopup* popup);

    void AndroidBackButton_Click();
    void ClearEverything();

protected:
    Engine::Transform* PopupParent() const override;
    void Initialise(Engine::Component* created, InitContext initContext, bool show,
                    std::function<void()> onShowDone) override;

private:
    void AfterPop(GUIFullscreenPopup* popup);

    std::vector<GUIFullscreenPopup*> m_popups;
    bool m_shouldHandleInputEvents = false;
    std::function<Engine::Transform*()> m_uiRoot;
    std::shared_ptr<UICoordinator> m_coordinator;
    // The manager the handlers below were registered with.
    std::weak_ptr<GameStates::IEventManager> m_handlersEvents;
    std::optional<uint64_t> m_backKeyHandler;
    std::optional<uint64_t> m_gameStateEndedHandler;
};

// The engine's UI event system (not the widget toolkit's), when there is one.
class EventSystemExtensions {
public:
    EventSystemExtensions() = delete;
    static void SetInteraction(bool value);
    static std::optional<bool> Interaction();
};

}  // namespace Brask::Tezra::UI
