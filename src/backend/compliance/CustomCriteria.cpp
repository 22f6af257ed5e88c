/*
 * Stands in front of a criteria service that is built late: updates throw until Initialize has
 * run, then pass to the built service, or do nothing if there is none.
 */
#include "backend/compliance/CustomCriteria.h"

#include "backend/session/TEZRACloud.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::Commons::Vantor {

CustomCriteriaServiceAdapter::CustomCriteriaServiceAdapter() = default;

CustomCriteriaServiceAdapter::CustomCriteriaServiceAdapter(ServiceBuilder builder) : m_builder(std::move(builder)) {}

void CustomCriteriaServiceAdapter::Initialize(std::shared_ptr<Player::IPlayerController> playerController,
                                              std::shared_ptr<TEZRACloud> cloud) {
    if (m_isInitialized) return;
    // If the builder throws, the flag below is still false, so Initialize can be called again.
    if (m_builder) m_customCriteriaService = m_builder(std::move(playerController), std::move(cloud));
    // Must be set before UpdateAll, which throws while the flag is false.
    m_isInitialized = true;
    UpdateAll();
}

void CustomCriteriaServiceAdapter::UpdateAll() {
    if (!m_isInitialized) throw Runtime::InvalidOperationException(NOT_INITIALIZED_MSG);
    if (m_customCriteriaService) m_customCriteriaService->UpdateAll();
}

void CustomCriteriaServiceAdapter::UpdateCriteria(CriteriaType type) {
    if (!m_isInitialized) throw Runtime::InvalidOperationException(NOT_INITIALIZED_MSG);
    if (m_customCriteriaService) m_customCriteriaService->UpdateCriteria(type);
}

}  // namespace Brask::Tezra::Commons::Vantor
