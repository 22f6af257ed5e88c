/*
 * Decides whether a feature is open by passing it through age-related access rules first and its
 * saga gate last. Clans and the bootcamp need both to agree, while other features depend on the
 * gate alone. The factory wires the evaluator to the services registered at the moment of the
 * call.
 */
#include "season_pass/quests/FeatureAccess.h"

#include <utility>

#include "backend/compliance/FeatureAccess.h"
#include "commons/system/ServiceLocator.h"
#include "player/ports/saga/FeatureGates.h"

namespace Brask::Tezra::SeasonPass::Quests {

FeatureAccessEvaluator::FeatureAccessEvaluator(
    std::shared_ptr<Saga::IFeatureGateLocator> featureGateLocator,
    std::shared_ptr<Backend::Compliance::IFeatureAccessController> featureAccessController)
    : m_featureGateLocator(std::move(featureGateLocator)),
      m_featureAccessController(std::move(featureAccessController)) {}

bool FeatureAccessEvaluator::CanAccess(FeatureUnlock::FeatureUnlock feature) {
    using namespace Backend::Compliance;
    // Without an access controller the clans stay closed, even if their gate is unlocked.
    if (feature == FeatureUnlock::FeatureUnlock::Clans &&
        !(m_featureAccessController && m_featureAccessController->HasAccess(ClanFeatureAccess::Clans)))
        return false;
    if (feature == FeatureUnlock::FeatureUnlock::AquilorsBootcamp &&
        !(m_featureAccessController && m_featureAccessController->HasAccess(AQBFeatureAccess::AQB)))
        return false;
    const std::shared_ptr<Saga::IFeatureGate> gate =
        m_featureGateLocator ? m_featureGateLocator->GetGate(feature) : nullptr;
    // No locator and no gate both end up as a null gate, which counts as locked.
    return gate && gate->RequestAccess().IsUnlocked;
}

std::shared_ptr<FeatureAccessEvaluator> FeatureAccessEvaluatorFactory::Create() {
    return std::make_shared<FeatureAccessEvaluator>(
        ::ServiceLocator<Saga::IFeatureGateLocator>::Service(),
        ::ServiceLocator<Backend::Compliance::IFeatureAccessController>::Service());
}

}  // namespace Brask::Tezra::SeasonPass::Quests
