#pragma once
// The boss information popup: the first few times the player reaches a boss
// room, a popup about bosses opens when the room activates. The server
// configuration says how many times; the player document counts how often it
// was shown, so the count survives restarts and devices. The count only grows
// here and is saved before the popup shows.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <tuple>

#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "bootstrap/commons/persistence/IPersistentDataProvider.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "engine/scene/Ref.h"
#include "player/sections/game/run/BossInfoPopupPersistentData.h"
#include "player/sections/game/run/config/BossInfoPopupConfiguration.h"
#include "runtime/tasks/Task.h"
#include "ui/core/Button.h"
#include "ui/core/GUIFullscreenPopup.h"

namespace Brask::Tezra::Player {
class IPlayerDataStorageController;
}
namespace Brask::Tezra::UI {
class IUICore;
}
namespace Brask::Tezra::GameStates {
struct GameRoomEventArgs;
}

namespace Brask::Tezra::Run {

class IBossInfoPopupView {
public:
    virtual ~IBossInfoPopupView() = default;
    virtual void SetButtonOkListener(std::function<Runtime::Task<void>()> onClick) = 0;
    // Completes once the popup has been shown, or at once when it cannot be.
    virtual Runtime::Task<void> ShowPopupAsync() = 0;
    virtual void CloseAfterTween() = 0;
};

class IBossInfoPopupPresenter {
public:
    virtual ~IBossInfoPopupPresenter() = default;
    // Starts the popup; completes as soon as the OK handler is set and showing has started.
    virtual Runtime::Task<void> ShowAsync() = 0;
};

class BossInfoPopupPresenter final : public IBossInfoPopupPresenter {
public:
    explicit BossInfoPopupPresenter(std::shared_ptr<IBossInfoPopupView> view) : m_view(std::move(view)) {}
    Runtime::Task<void> ShowAsync() override;

private:
    std::shared_ptr<IBossInfoPopupView> m_view;
};

class IBossInfoPopupFactory {
public:
    virtual ~IBossInfoPopupFactory() = default;
    // Null when the popup cannot be made.
    virtual std::shared_ptr<IBossInfoPopupPresenter> Create() = 0;
};

// Makes the view on the UI core's full-screen popup stack without showing it.
class BossInfoPopupFactory final : public IBossInfoPopupFactory {
public:
    explicit BossInfoPopupFactory(std::shared_ptr<UI::IUICore> uiCore) : m_uiCore(std::move(uiCore)) {}
    std::shared_ptr<IBossInfoPopupPresenter> Create() override;

private:
    std::shared_ptr<UI::IUICore> m_uiCore;
};

class IBossInfoPopupActivator {
public:
    virtual ~IBossInfoPopupActivator() = default;
    virtual void Initialize() = 0;
};

class BossInfoPopupActivator final : public IBossInfoPopupActivator {
public:
    using ConfigurationProvider = Commons::Configuration::IConfigurationDataProvider<BossInfoPopupConfiguration>;
    using DataProvider = Commons::Persistence::IPersistentDataProvider<Game::Run::BossInfoPopupPersistentData>;
    using Interfaces = std::tuple<IBossInfoPopupActivator>;
    using Dependencies = std::tuple<std::shared_ptr<UI::IUICore>, std::shared_ptr<Player::IPlayerDataStorageController>,
                                    std::shared_ptr<ConfigurationProvider>, std::shared_ptr<DataProvider>,
                                    std::shared_ptr<GameStates::IEventManager>>;

    BossInfoPopupActivator(std::shared_ptr<UI::IUICore> uiCore,
                           std::shared_ptr<Player::IPlayerDataStorageController> storageController,
                           std::shared_ptr<ConfigurationProvider> configuration, std::shared_ptr<DataProvider> data,
                           std::shared_ptr<GameStates::IEventManager> eventManager);
    // With a factory of its own choosing (tests).
    BossInfoPopupActivator(std::shared_ptr<IBossInfoPopupFactory> factory,
                           std::shared_ptr<Player::IPlayerDataStorageController> storageController,
                           std::shared_ptr<ConfigurationProvider> configuration, std::shared_ptr<DataProvider> data,
                           std::shared_ptr<GameStates::IEventManager> eventManager);
    ~BossInfoPopupActivator() override;
    BossInfoPopupActivator(const BossInfoPopupActivator&) = delete;
    BossInfoPopupActivator& operator=(const BossInfoPopupActivator&) = delete;

    // Listens to room events for the life of the activator; once only.
    void Initialize() override;

private:
    void OnRoomEvent(const GameStates::GameRoomEventArgs& args);

    std::shared_ptr<IBossInfoPopupFactory> m_factory;
    std::shared_ptr<Player::IPlayerDataStorageController> m_storageController;
    std::shared_ptr<ConfigurationProvider> m_configuration;
    std::shared_ptr<DataProvider> m_data;
    std::shared_ptr<GameStates::IEventManager> m_eventManager;
    GameStates::EventHandlerKey m_roomKey = 0;
    bool m_initialized = false;
};

class BossInfoPopupView final : public UI::GUIFullscreenPopup, public IBossInfoPopupView {
public:
    void SetButtonOkListener(std::function<Runtime::Task<void>()> onClick) override;
    Runtime::Task<void> ShowPopupAsync() override;
    void CloseAfterTween() override { UI::GUIFullscreenPopup::BackAfterTween(); }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        UI::GUIFullscreenPopup::SceneFields(v, s);
        v("_buttonOk", s._buttonOk);
    }
    Engine::Ref<UI::GUI::Button> _buttonOk;
};

}  // namespace Brask::Tezra::Run
