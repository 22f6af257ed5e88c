#pragma once
// The shop entry point the player last opened a shop screen through, remembered from every shop
// screen message on the bus (entering and leaving alike) and set by the analytics hub and the
// bundle strip; purchase analytics reads it so that a purchase is reported with the screen it was
// made from. One for the application, not saved.
//
// Main thread only.

#include <memory>
#include <tuple>

#include "backend/partners/ports/MilestoneEvents.h"
#include "bootstrap/ports/gamestates/EventManager.h"

namespace Brask::Tezra::Shop {

class IAPLastEntryPointController {
public:
    using Dependencies = std::tuple<std::shared_ptr<GameStates::IEventManager>>;

    // Hears nothing; only Set changes it.
    IAPLastEntryPointController() = default;
    // Registers for ShopScreenLifecycleEventArgs on `eventManager` (none when null) until destroyed.
    explicit IAPLastEntryPointController(std::shared_ptr<GameStates::IEventManager> eventManager);
    ~IAPLastEntryPointController();
    IAPLastEntryPointController(const IAPLastEntryPointController&) = delete;
    IAPLastEntryPointController& operator=(const IAPLastEntryPointController&) = delete;

    IAPScreenEntryPointType Get() const { return m_lastEntryPointType; }
    void Set(IAPScreenEntryPointType type) { m_lastEntryPointType = type; }

    void OnShopScreenOpened(const ShopScreenLifecycleEventArgs& args);

private:
    std::shared_ptr<GameStates::IEventManager> m_eventManager;
    GameStates::EventHandlerKey m_handlerKey = 0;
    IAPScreenEntryPointType m_lastEntryPointType = IAPScreenEntryPointType::None;
};

}  // namespace Brask::Tezra::Shop
