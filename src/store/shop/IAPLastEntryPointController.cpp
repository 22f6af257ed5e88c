/*
 * Keeps the entry point carried by the latest shop screen message, through a bus handler held from
 * construction to destruction.
 */
#include "store/shop/IAPLastEntryPointController.h"

#include <utility>

namespace Brask::Tezra::Shop {

IAPLastEntryPointController::IAPLastEntryPointController(std::shared_ptr<GameStates::IEventManager> eventManager)
    : m_eventManager(std::move(eventManager)) {
    if (m_eventManager)
        m_handlerKey = m_eventManager->RegisterHandler<ShopScreenLifecycleEventArgs>(
            [this](const ShopScreenLifecycleEventArgs& args) { OnShopScreenOpened(args); });
}

IAPLastEntryPointController::~IAPLastEntryPointController() {
    // The handler captures this, so it must leave the bus before the object is gone.
    if (m_eventManager) m_eventManager->RemoveHandler<ShopScreenLifecycleEventArgs>(m_handlerKey);
}

void IAPLastEntryPointController::OnShopScreenOpened(const ShopScreenLifecycleEventArgs& args) {
    m_lastEntryPointType = args.EntryPoint;
}

}  // namespace Brask::Tezra::Shop
