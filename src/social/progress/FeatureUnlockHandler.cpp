/*
 * Unlock consults the saved data, then the criterion, and writes only if both allow it.
 */
#include "social/progress/FeatureUnlockHandler.h"

#include <utility>

#include "runtime/Exception.h"

namespace Brask::Tezra::Social {

FeatureUnlockHandler::FeatureUnlockHandler(FeatureUnlock::FeatureUnlock featureUnlock,
                                           std::shared_ptr<IFeatureUnlockCriteria> criteria,
                                           std::shared_ptr<Saga::IFeatureUnlockData> featureUnlockDataProvider)
    : m_feature(featureUnlock), m_criteria(std::move(criteria)), m_data(std::move(featureUnlockDataProvider)) {
    // The data may be null but the criterion may not, since Unlock calls it unguarded.
    if (!m_criteria) throw Runtime::ArgumentNullException("featureUnlockCriteria");
}

void FeatureUnlockHandler::Unlock(Player::FeatureUnlockSource source) {
    // The null test must come first, as the second operand calls through the pointer.
    if (!m_data || m_data->IsFeatureAlreadyUnlocked(m_feature)) return;
    if (m_criteria->IsMet()) m_data->SetFeatureUnlocked(m_feature, source);
}

}  // namespace Brask::Tezra::Social
