#pragma once
// Watches for exceptions nobody handled: task exceptions that were never observed (logged to the
// engine's exception log when the configuration says so, then passed on to the handler that was in
// place before) and every exception the engine's log reports, which may raise the error popup once
// per burst. The popup comes from a factory; this client's factory opens none.
//
// Threads: the log handler runs on whatever thread logs and only sets an atomic flag; Tick (main
// thread, once a frame) reads and clears it and decides there whether a popup may open. Everything
// else is main-thread only.

#include <atomic>
#include <exception>
#include <functional>
#include <memory>
#include <tuple>

#include "engine/LogMessageReceived.h"
#include "player/sections/shell/config/UnhandledExceptionServiceConfiguration.h"
#include "runtime/IDisposable.h"
#include "runtime/di/EntryPoints.h"

namespace Brask::Tezra::UnhandledException {

using UnhandledExceptionServiceConfiguration = StartScreen::UnhandledExceptionServiceConfiguration;

class IUnhandledExceptionServiceConfigurationProvider {
public:
    virtual ~IUnhandledExceptionServiceConfigurationProvider() = default;
    virtual UnhandledExceptionServiceConfiguration GetConfiguration() = 0;
    virtual bool TryGetConfiguration(UnhandledExceptionServiceConfiguration& configuration) = 0;
};

// The master configuration's section once the game data is loaded; all switches off before.
class UnhandledExceptionServiceConfigurationProvider final : public IUnhandledExceptionServiceConfigurationProvider {
public:
    using Interfaces = std::tuple<IUnhandledExceptionServiceConfigurationProvider>;
    UnhandledExceptionServiceConfiguration GetConfiguration() override;
    bool TryGetConfiguration(UnhandledExceptionServiceConfiguration& configuration) override;
};

class IUnhandledExceptionPopupView {
public:
    virtual ~IUnhandledExceptionPopupView() = default;
    virtual void SetOkButtonActive(bool active) = 0;
    // Raised by the view once it has closed.
    std::function<void()> Exited;
};

class IUnhandledExceptionPopupPresenter {
public:
    virtual ~IUnhandledExceptionPopupPresenter() = default;
    // Raised once the popup has closed.
    std::function<void()> Exited;
};

class UnhandledExceptionPopupPresenter final : public IUnhandledExceptionPopupPresenter {
public:
    UnhandledExceptionPopupPresenter(std::shared_ptr<IUnhandledExceptionServiceConfigurationProvider> configuration,
                                     std::shared_ptr<IUnhandledExceptionPopupView> view);

private:
    std::shared_ptr<IUnhandledExceptionPopupView> m_view;
};

class IUnhandledExceptionPopupFactory {
public:
    virtual ~IUnhandledExceptionPopupFactory() = default;
    // Null when no popup opened.
    virtual std::shared_ptr<IUnhandledExceptionPopupPresenter> OpenPopup() = 0;
};

// Opens no popup: the error popup has no form in this client.
class UnhandledExceptionPopupFactory final : public IUnhandledExceptionPopupFactory {
public:
    using Interfaces = std::tuple<IUnhandledExceptionPopupFactory>;
    using Dependencies = std::tuple<std::shared_ptr<IUnhandledExceptionServiceConfigurationProvider>>;
    explicit UnhandledExceptionPopupFactory(
        std::shared_ptr<IUnhandledExceptionServiceConfigurationProvider> configurationProvider);
    std::shared_ptr<IUnhandledExceptionPopupPresenter> OpenPopup() override { return nullptr; }

private:
    std::shared_ptr<IUnhandledExceptionServiceConfigurationProvider> m_configurationProvider;
};

class UnhandledExceptionService final : public Runtime::DI::ITickable, public Runtime::IDisposable {
public:
    using Interfaces = std::tuple<Runtime::DI::ITickable>;
    using Dependencies = std::tuple<std::shared_ptr<IUnhandledExceptionServiceConfigurationProvider>,
                                    std::shared_ptr<IUnhandledExceptionPopupFactory>>;

    // Subscribes to the unobserved task exceptions and to the engine's log messages.
    UnhandledExceptionService(std::shared_ptr<IUnhandledExceptionServiceConfigurationProvider> configurationProvider,
                              std::shared_ptr<IUnhandledExceptionPopupFactory> popupFactory);
    ~UnhandledExceptionService() override;
    UnhandledExceptionService(const UnhandledExceptionService&) = delete;
    UnhandledExceptionService& operator=(const UnhandledExceptionService&) = delete;

    bool IsPopupActive() const noexcept { return m_presenter != nullptr; }

    void Tick() override;
    // Once: removes both subscriptions and puts back the task handler it replaced.
    void Dispose() override;

private:
    // Shared with the handlers, which may outlive the service on another thread for one message.
    struct Shared {
        std::atomic<bool> hasExceptionBeenObserved{false};
    };

    void HandleUnhandledTaskException(const std::exception_ptr& error);
    bool CanShowPopup();
    void OnPopupExited();

    std::shared_ptr<IUnhandledExceptionServiceConfigurationProvider> m_configurationProvider;
    std::shared_ptr<IUnhandledExceptionPopupFactory> m_popupFactory;
    std::shared_ptr<IUnhandledExceptionPopupPresenter> m_presenter;
    std::shared_ptr<IUnhandledExceptionPopupPresenter> m_closedPresenter;
    std::shared_ptr<Shared> m_shared = std::make_shared<Shared>();
    bool m_hasBeenDisposed = false;
    Engine::LogMessageReceived::Subscription m_logSubscription;
    std::function<void(std::exception_ptr)> m_previousTaskHandler;
    bool m_taskHandlerInstalled = false;
};

}  // namespace Brask::Tezra::UnhandledException
