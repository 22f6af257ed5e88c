/*
 * Exceptions reach the service by two ways: the runtime's handler for unobserved task faults, and
 * the engine's log messages. The log way only raises a shared flag, which Tick turns into at most
 * one popup request. Settings are read afresh from the game data at each decision, so they take
 * effect once that data has loaded. Dispose undoes both hooks.
 */
#include "shell/app/UnhandledExceptionService.h"

#include <utility>

#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "player/config/GameMasterData.h"
#include "player/controller/IGameDataProvider.h"
#include "runtime/tasks/FireAndForget.h"

namespace Brask::Tezra::UnhandledException {

UnhandledExceptionServiceConfiguration UnhandledExceptionServiceConfigurationProvider::GetConfiguration() {
    UnhandledExceptionServiceConfiguration configuration;
    // The result can be ignored: on failure the configuration is left untouched, so the defaults
    // are returned.
    TryGetConfiguration(configuration);
    return configuration;
}

bool UnhandledExceptionServiceConfigurationProvider::TryGetConfiguration(
    UnhandledExceptionServiceConfiguration& configuration) {
    auto gameData = ::ServiceLocator<Player::IGameDataProvider>::Service();
    if (!gameData || !gameData->IsInitialized()) return false;
    auto document = gameData->GameMasterData();
    if (!document || !document->UnhandledExceptionServiceConfiguration) return false;
    configuration = *document->UnhandledExceptionServiceConfiguration;
    return true;
}

UnhandledExceptionPopupPresenter::UnhandledExceptionPopupPresenter(
    std::shared_ptr<IUnhandledExceptionServiceConfigurationProvider> configuration,
    std::shared_ptr<IUnhandledExceptionPopupView> view)
    : m_view(std::move(view)) {
    m_view->SetOkButtonActive(configuration->GetConfiguration().IsPopupBackButtonEnabled);
    // The presenter's own Exited is read when the view raises it, not now, because the service
    // assigns it only after the factory has returned the presenter.
    m_view->Exited = [this] {
        if (Exited) Exited();
    };
}

UnhandledExceptionPopupFactory::UnhandledExceptionPopupFactory(
    std::shared_ptr<IUnhandledExceptionServiceConfigurationProvider> configurationProvider)
    : m_configurationProvider(std::move(configurationProvider)) {}

UnhandledExceptionService::UnhandledExceptionService(
    std::shared_ptr<IUnhandledExceptionServiceConfigurationProvider> configurationProvider,
    std::shared_ptr<IUnhandledExceptionPopupFactory> popupFactory)
    : m_configurationProvider(std::move(configurationProvider)), m_popupFactory(std::move(popupFactory)) {
    // The handler in place before is kept, both to pass faults on and to put back in Dispose.
    m_previousTaskHandler = Runtime::SetUnobservedTaskExceptionHandler(
        [this](std::exception_ptr error) { HandleUnhandledTaskException(error); });
    m_taskHandlerInstalled = true;
    m_logSubscription = Engine::LogMessageReceived::Subscribe(
        [shared = m_shared](std::string_view, std::string_view, Engine::LogType type) {
            // Only the exception type counts; other log types leave the flag alone.
            if (type == Engine::LogType::Exception) shared->hasExceptionBeenObserved.store(true);
        });
}

UnhandledExceptionService::~UnhandledExceptionService() { Dispose(); }

void UnhandledExceptionService::HandleUnhandledTaskException(const std::exception_ptr& error) {
    if (m_configurationProvider && m_configurationProvider->GetConfiguration().ShouldLogExceptionsFromTasks) {
        Engine::Debug::LogException(error);
    }
    // The fault is not observed here: the handler this one replaced still hears it.
    if (m_previousTaskHandler) {
        // Exactly one of the two branches runs; the runtime's own logging stands in when there was
        // no earlier handler.
        m_previousTaskHandler(error);
    } else {
        Runtime::LogUnhandledTaskException(error);
    }
}

bool UnhandledExceptionService::CanShowPopup() {
    return m_configurationProvider && m_configurationProvider->GetConfiguration().IsPopupEnabled && !IsPopupActive();
}

void UnhandledExceptionService::Tick() {
    // A presenter closed since the last tick is released here, outside its own callback.
    m_closedPresenter.reset();
    // Reading and clearing are one atomic step, so an exception logged meanwhile is kept for the
    // next tick. Three exceptions before one tick give one request, and the flag is spent even if
    // no popup may open.
    if (!m_shared->hasExceptionBeenObserved.exchange(false)) return;
    if (!CanShowPopup() || !m_popupFactory) return;
    std::shared_ptr<IUnhandledExceptionPopupPresenter> presenter = m_popupFactory->OpenPopup();
    if (!presenter) return;
    m_presenter = std::move(presenter);
    m_presenter->Exited = [this] { OnPopupExited(); };
}

void UnhandledExceptionService::OnPopupExited() {
    // The presenter is raising the callback that runs now: it is let go on the next tick.
    m_closedPresenter = std::move(m_presenter);
}

void UnhandledExceptionService::Dispose() {
    // The destructor calls this too, so a second run must change nothing.
    if (m_hasBeenDisposed) return;
    m_hasBeenDisposed = true;
    m_logSubscription.Unsubscribe();
    if (m_taskHandlerInstalled) {
        Runtime::SetUnobservedTaskExceptionHandler(std::move(m_previousTaskHandler));
        m_taskHandlerInstalled = false;
    }
    // The callback captures this service and the presenter may have other holders, so it is cut
    // before the reference is dropped.
    if (m_presenter) m_presenter->Exited = nullptr;
    m_presenter.reset();
    m_closedPresenter.reset();
}

}  // namespace Brask::Tezra::UnhandledException
