/*
 * Opens a popup about bosses when a boss room activates, as long as its display limit is not used
 * up. The activator listens for room events, checks configuration and saved count, stores the
 * raised count and then asks the factory for a presenter. The presenter connects the OK button to
 * closing and starts the popup without waiting for it. The popup stack keeps the view alive, so
 * the presenter can be dropped right after the call.
 */
#include "game/run/hud/BossInfoPopup.h"

#include "engine/Debug.h"
#include "game/orchestration/events/GameEvents.h"
#include "game/run/IRoom.h"
#include "player/controller/PlayerDataController.h"
#include "runtime/tasks/FireAndForget.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/IUICore.h"

namespace Brask::Tezra::Run {

// This is a plain function and not a coroutine, and neither the listener nor the started task uses
// the presenter itself. The presenter may therefore be destroyed as soon as this returns. The
// listener is set before showing starts, so the button already works when the popup appears.
Runtime::Task<void> BossInfoPopupPresenter::ShowAsync() {
    // The view holds its listener, so the listener may point at the view.
    IBossInfoPopupView* view = m_view.get();
    view->SetButtonOkListener([view]() -> Runtime::Task<void> {
        view->CloseAfterTween();
        return Runtime::CompletedTask();
    });
    Runtime::Forget(view->ShowPopupAsync());
    return Runtime::CompletedTask();
}

// Gives null when the UI core, its stack or the view is missing, and the activator reports that.
// The returned pointer shares no ownership: it is built from an empty shared_ptr, so dropping it
// never deletes the view.
std::shared_ptr<IBossInfoPopupPresenter> BossInfoPopupFactory::Create() {
    UI::IFullScreenPopupStack* stack = m_uiCore != nullptr ? m_uiCore->GetFullScreenPopupStack() : nullptr;
    if (stack == nullptr) return nullptr;
    BossInfoPopupView* view = stack->CreateAndInitButDontShow<BossInfoPopupView>();
    if (view == nullptr) return nullptr;
    // The stack owns the view; the presenter only points at it.
    return std::make_shared<BossInfoPopupPresenter>(std::shared_ptr<IBossInfoPopupView>(
        std::shared_ptr<IBossInfoPopupView>(), static_cast<IBossInfoPopupView*>(view)));
}

BossInfoPopupActivator::BossInfoPopupActivator(std::shared_ptr<UI::IUICore> uiCore,
                                               std::shared_ptr<Player::IPlayerDataStorageController> storageController,
                                               std::shared_ptr<ConfigurationProvider> configuration,
                                               std::shared_ptr<DataProvider> data,
                                               std::shared_ptr<GameStates::IEventManager> eventManager)
    : BossInfoPopupActivator(std::make_shared<BossInfoPopupFactory>(std::move(uiCore)), std::move(storageController),
                             std::move(configuration), std::move(data), std::move(eventManager)) {}

BossInfoPopupActivator::BossInfoPopupActivator(std::shared_ptr<IBossInfoPopupFactory> factory,
                                               std::shared_ptr<Player::IPlayerDataStorageController> storageController,
                                               std::shared_ptr<ConfigurationProvider> configuration,
                                               std::shared_ptr<DataProvider> data,
                                               std::shared_ptr<GameStates::IEventManager> eventManager)
    : m_factory(std::move(factory)),
      m_storageController(std::move(storageController)),
      m_configuration(std::move(configuration)),
      m_data(std::move(data)),
      m_eventManager(std::move(eventManager)) {}

// The handler captures this, so it has to be removed before the activator goes away. m_initialized
// is set only with a non-null event manager, which makes the call through the pointer valid.
BossInfoPopupActivator::~BossInfoPopupActivator() {
    if (m_initialized) m_eventManager->RemoveHandler<GameStates::GameRoomEventArgs>(m_roomKey);
}

void BossInfoPopupActivator::Initialize() {
    // Without an event manager the flag stays false, so the destructor has nothing to remove. A
    // second call returns here and cannot register the handler twice.
    if (m_initialized || m_eventManager == nullptr) return;
    m_initialized = true;
    m_roomKey = m_eventManager->RegisterHandler<GameStates::GameRoomEventArgs>(
        [this](const GameStates::GameRoomEventArgs& args) { OnRoomEvent(args); });
}

void BossInfoPopupActivator::OnRoomEvent(const GameStates::GameRoomEventArgs& args) {
    if (args.EventType != GameStates::GameRoomEventType::RoomActivated || args.Room == nullptr ||
        !args.Room->IsBossRoom()) {
        return;
    }
    if (m_configuration == nullptr || m_data == nullptr) return;
    const BossInfoPopupConfiguration configuration = m_configuration->GetConfiguration();
    std::shared_ptr<Game::Run::BossInfoPopupPersistentData> data = m_data->Value();
    // The count is compared before it is raised. With an amount of 3, counts 0, 1 and 2 go on and
    // 3 stops; an amount of 0 never shows the popup.
    if (data == nullptr || !configuration.IsBossInfoPopupEnabled ||
        data->ShownBeforeRunCount >= configuration.ShownBeforeRunAmount) {
        return;
    }
    // Counting comes before creation, so an attempt that fails below still uses up one showing.
    ++data->ShownBeforeRunCount;
    if (m_storageController != nullptr) m_storageController->SaveToLocalStorage();
    std::shared_ptr<IBossInfoPopupPresenter> presenter;
    try {
        presenter = m_factory != nullptr ? m_factory->Create() : nullptr;
    } catch (const std::exception& error) {
        Engine::Debug::LogError(std::string("[BossInfoPopupActivator] The boss info popup could not be created: ") +
                                error.what());
        return;
    }
    if (presenter == nullptr) {
        Engine::Debug::LogError("[BossInfoPopupActivator] The boss info popup could not be created.");
        return;
    }
    // The local presenter is released when this method returns, while the popup goes on under the
    // stack's ownership.
    Runtime::Forget(presenter->ShowAsync());
}

void BossInfoPopupView::SetButtonOkListener(std::function<Runtime::Task<void>()> onClick) {
    if (_buttonOk) _buttonOk->SetClickAsyncDelegate(GetInteractionLayer(), std::move(onClick));
}

// ShowAsync here is the one inherited from the full-screen popup base, not the presenter's method
// of the same name.
Runtime::Task<void> BossInfoPopupView::ShowPopupAsync() { co_await ShowAsync(); }

}  // namespace Brask::Tezra::Run
