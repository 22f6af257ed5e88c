#pragma once
// The input switch of the UI, handed out as contexts. Each live context keeps
// the widget toolkit's input off (counted: it comes back with the last one);
// each context also restores, when disposed, the back-key suppression and the
// engine UI event system's state it found when it was made. Disposing twice
// only logs a warning.
//
// A hold keeps the toolkit's input on for its own life (a popup the player must
// be able to close), whatever the owners of the switch ask meanwhile; those
// asks are kept, and when the last hold goes the input is as they last asked.
//
// Main thread only.

#include <cstdint>
#include <memory>

#include "engine/scene/Ref.h"
#include "runtime/IDisposable.h"

namespace Engine::Widgets {
class EventSystem;
}

namespace Brask::Tezra::UI {

class IBackButtonEventManager;
class IUIInteractionProvider;

class IInputActivationContextHandler {
public:
    virtual ~IInputActivationContextHandler() = default;
    virtual void ContextDisposed() = 0;
};

class InputActivationContext final : public Runtime::IDisposable {
public:
    InputActivationContext(std::shared_ptr<IInputActivationContextHandler> handler,
                           std::shared_ptr<IBackButtonEventManager> backButtonEventManager);
    ~InputActivationContext() override;
    InputActivationContext(const InputActivationContext&) = delete;
    InputActivationContext& operator=(const InputActivationContext&) = delete;

    void Dispose() override;
    bool IsDisposed() const noexcept { return m_disposed; }

private:
    bool m_isBackButtonEnabled;
    bool m_isStagebindInputEnabled;
    std::shared_ptr<IInputActivationContextHandler> m_inputActivationContextHandler;
    std::shared_ptr<IBackButtonEventManager> m_backButtonEventManager;
    bool m_disposed = false;
};

class UserInputHold;

class InputActivationContextHandler final : public IInputActivationContextHandler,
                                            public std::enable_shared_from_this<InputActivationContextHandler> {
public:
    InputActivationContextHandler(Engine::Widgets::EventSystem* uiCamera,
                                  std::shared_ptr<IBackButtonEventManager> backButtonEventManager);

    // Counts the context in (the first switches the toolkit's input off).
    std::unique_ptr<InputActivationContext> CreateContext();
    // Counts it out (the last switches the toolkit's input on).
    void ContextDisposed() override;
    uint32_t Count() const noexcept { return m_counter; }

    // The toolkit's input as an owner of the switch asks it (kept under a hold).
    void SetInputWanted(bool enable);
    bool InputWanted() const noexcept { return m_inputWanted; }
    // Keeps the toolkit's input on until the hold is disposed.
    std::unique_ptr<UserInputHold> CreateHold();
    uint32_t Holds() const noexcept { return m_holds; }

private:
    friend class UserInputHold;
    void HoldDisposed();
    void Apply();

    Engine::Ref<Engine::Widgets::EventSystem> m_uiCamera;
    std::shared_ptr<IBackButtonEventManager> m_backButtonEventManager;
    uint32_t m_counter = 0;
    uint32_t m_holds = 0;
    bool m_inputWanted = true;
};

// Keeps the toolkit's input on for its own life (see the handler).
class UserInputHold final : public Runtime::IDisposable {
public:
    explicit UserInputHold(std::shared_ptr<InputActivationContextHandler> handler);
    ~UserInputHold() override;
    UserInputHold(const UserInputHold&) = delete;
    UserInputHold& operator=(const UserInputHold&) = delete;
    void Dispose() override;

private:
    std::shared_ptr<InputActivationContextHandler> m_handler;
};

// Keeps the input off for its own life.
class InputActivationHandler final : public Runtime::IDisposable {
public:
    explicit InputActivationHandler(std::shared_ptr<IUIInteractionProvider> interactionProvider);
    ~InputActivationHandler() override;
    void Dispose() override;

private:
    std::shared_ptr<IUIInteractionProvider> m_interactionProvider;
    std::unique_ptr<InputActivationContext> m_inputContext;
};

}  // namespace Brask::Tezra::UI
