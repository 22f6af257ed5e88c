/*
 * Turns the pet's record and status into badge decisions, an age text, analytics fields and a
 * suggested name. The badge factory picks a list of states per badge kind, and the resolver it
 * builds compares that list with the controller's current status on each query. The age calculator
 * serves both the age text and the analytics, and both ask HasAge before GetAgeInDays, which
 * throws for a pet without a hatching time.
 */
#include "pet/hatchling/HatchlingServices.h"

#include <algorithm>
#include <cmath>

#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "bootstrap/commons/engine/IRandom.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "bootstrap/localization/ILocalizationAdapter.h"
#include "commons/system/ServiceLocator.h"
#include "pet/hatchling/HatchlingController.h"
#include "player/sections/pet/config/HatchlingClientConfiguration.h"
#include "runtime/Exception.h"
#include "ui/popups/StartScreenAccess.h"
#include "ui/ports/backend/OfflineAccess.h"

namespace Brask::Tezra::Hatchling {

using GameServer::Common::Models::Hatchlings::HatchlingState;
using GameServer::Common::Models::Hatchlings::PlayerHatchlingResponse;

namespace NotificationBadge {

HatchlingStateBadgeResolver::HatchlingStateBadgeResolver(std::shared_ptr<HatchlingController> hatchlingProvider,
                                                         std::vector<State> relevantStates)
    : m_hatchlingProvider(std::move(hatchlingProvider)), m_relevantStates(std::move(relevantStates)) {}

Runtime::Task<bool> HatchlingStateBadgeResolver::GetNotificationState() {
    if (!m_hatchlingProvider) return Runtime::FromResult(false);
    // The status is read on each call and not kept, so a resolver can live on while the pet's
    // state changes.
    const State state = m_hatchlingProvider->GetPlayerHatchlingStatus().State;
    return Runtime::FromResult(std::find(m_relevantStates.begin(), m_relevantStates.end(), state) !=
                               m_relevantStates.end());
}

std::vector<HatchlingState> HatchlingBadgeResolverFactory::RelevantStates(UI::NotificationBadgeType type) {
    using Type = UI::NotificationBadgeType;
    // The EnterHatchling list is the union of the three lists below it, so a Hungry pet lights
    // both EnterHatchling and FeedHatchling. A state added to a narrower badge has to be added
    // there too if this is to stay true.
    switch (type) {
        case Type::EnterHatchling:
            return {HatchlingState::Dead,   HatchlingState::Dying, HatchlingState::Hatchable,
                    HatchlingState::Hungry, HatchlingState::None,  HatchlingState::Sad};
        case Type::NameHatchling:
            return {HatchlingState::None, HatchlingState::Dead};
        case Type::DazozHatchling:
            return {HatchlingState::Hatchable};
        case Type::FeedHatchling:
            return {HatchlingState::Hungry, HatchlingState::Sad, HatchlingState::Dying};
        default:
            throw Runtime::ArgumentException("Invalid type " + std::to_string(static_cast<int32_t>(type)) +
                                             " for resolver HatchlingStateBadgeResolver");
    }
}

HatchlingBadgeResolverFactory::HatchlingBadgeResolverFactory(UI::NotificationBadgeType supportedType)
    : m_supportedType(supportedType) {
    // Called only for its exception: an unsupported kind fails here, at construction, and not
    // later in Create. The returned list is dropped, and Create builds it again.
    RelevantStates(supportedType);
}

std::shared_ptr<UI::INotificationBadgeResolver> HatchlingBadgeResolverFactory::Create(
    UI::IBadgeResolverFactoryProvider&) {
    // Both services are looked up when Create runs, so they need to be registered by then and not
    // when the factory is made. If there is no pet controller at that moment, the resolver keeps
    // the null and answers false from then on.
    return std::make_shared<UI::OnlineOnlyBadgeResolver>(
        ::ServiceLocator<Backend::UIPorts::IOfflineModeChecker>::Service(),
        std::make_shared<HatchlingStateBadgeResolver>(::ServiceLocator<HatchlingController>::Service(),
                                                      RelevantStates(m_supportedType)));
}

}  // namespace NotificationBadge

namespace Age {

HatchlingAgeCalculator::HatchlingAgeCalculator(std::shared_ptr<Commons::ServerTime::IServerTime> serverTime)
    : m_serverTime(std::move(serverTime)) {}

bool HatchlingAgeCalculator::HasAge(const PlayerHatchlingResponse* hatchling) {
    return hatchling && hatchling->HatchedTime.has_value();
}

int32_t HatchlingAgeCalculator::GetAgeInDays(const PlayerHatchlingResponse& hatchling) {
    if (!hatchling.HatchedTime) throw Runtime::ArgumentException("HatchedTime is not set, can't calculate age.");
    // A day counts once it is complete: 47 hours are about 1.96 days and give 1.
    const double days = std::floor((m_serverTime->Now() - *hatchling.HatchedTime).TotalDays());
    // A hatching time slightly ahead of server time gives a negative count, for example -0.5 days
    // floored to -1, which becomes 0. The upper bound is the largest int32_t, so the cast can't
    // overflow.
    return static_cast<int32_t>(std::clamp(days, 0.0, 2147483647.0));
}

HatchlingAgePresenter::HatchlingAgePresenter(
    std::shared_ptr<IHatchlingAgeView> view, std::shared_ptr<IHatchlingAgeCalculator> ageCalculator,
    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localization)
    : m_view(std::move(view)), m_ageCalculator(std::move(ageCalculator)), m_localization(std::move(localization)) {}

void HatchlingAgePresenter::UpdateAge(const PlayerHatchlingResponse* hatchlingData) {
    // The empty text also clears an age written earlier for another pet. A null pointer ends here
    // as well with HatchlingAgeCalculator, so the dereference below is reached only with a record.
    if (!m_ageCalculator->HasAge(hatchlingData)) {
        m_view->SetAgeText("");
        return;
    }
    m_view->SetAgeText(std::to_string(m_ageCalculator->GetAgeInDays(*hatchlingData)) + " " +
                       m_localization->Get(DAYS_LOCALIZATION_KEY));
}

}  // namespace Age

namespace Analytics {

HatchlingInfoAnalytics::HatchlingInfoAnalytics(
    std::shared_ptr<Hatchlings::IHatchlingLevelProvider> hatchlingLevelProvider,
    std::shared_ptr<HatchlingController> hatchling, std::shared_ptr<Age::IHatchlingAgeCalculator> ageCalculator)
    : m_hatchlingLevelProvider(std::move(hatchlingLevelProvider)),
      m_hatchling(std::move(hatchling)),
      m_ageCalculator(std::move(ageCalculator)) {}

void HatchlingInfoAnalytics::AddFields(::Brask::Tezra::Analytics::AnalyticsFields& data) {
    const auto record = m_hatchling->PlayerHatchling();
    // Name and id are read from the record only when this is true, so HasHatchling() has to imply
    // that a record exists. Age depends on the record alone and can be filled in when name and id
    // are empty.
    const bool living = m_hatchling->HasHatchling();
    data.Add("hatchling_level", std::to_string(m_hatchlingLevelProvider->GetLocalPlayerHatchlingLevel()));
    data.Add("hatchling_name", living ? record->Name : std::string());
    data.Add("hatchling_id", living ? std::to_string(record->Id) : std::string());
    // Points into the local record, which therefore has to stay in scope until the age has been
    // read.
    const PlayerHatchlingResponse* pet = record ? &*record : nullptr;
    data.Add("hatchling_age",
             m_ageCalculator->HasAge(pet) ? std::to_string(m_ageCalculator->GetAgeInDays(*pet)) : std::string());
    data.Add("hatchling_state", ToString(m_hatchling->GetHatchlingState()));
}

}  // namespace Analytics

HatchlingNameGenerator::HatchlingNameGenerator(
    std::shared_ptr<Commons::Configuration::IConfigurationDataProvider<HatchlingClientConfiguration>> dataProvider,
    std::shared_ptr<Commons::Stagebind::IRandom> random)
    : m_dataProvider(std::move(dataProvider)), m_random(std::move(random)) {}

std::string HatchlingNameGenerator::Get() {
    std::vector<std::string> names =
        m_dataProvider ? m_dataProvider->GetConfiguration().AutoGeneratedNames : std::vector<std::string>();
    // A server list without names would leave nothing to offer.
    if (names.empty()) names = HatchlingClientConfiguration::DefaultNames();
    const int32_t index = m_random->Range(0, static_cast<int32_t>(names.size()));
    // The clamp keeps the index inside the list whatever Range returns: with 5 names, 5 becomes 4.
    // It needs at least one name, since an empty list would put the upper bound at -1, so
    // DefaultNames() must not be empty.
    return names[static_cast<size_t>(std::clamp<int32_t>(index, 0, static_cast<int32_t>(names.size()) - 1))];
}

}  // namespace Brask::Tezra::Hatchling
