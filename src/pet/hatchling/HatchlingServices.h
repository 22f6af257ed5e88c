#pragma once
// Small services around the pet: the badges that point the player to it when it needs attention,
// its age in days, its fields in the player-state analytics and the names offered for a new egg.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bootstrap/ports/analytics/IAnalyticsLogger.h"
#include "pet/HatchlingProvider.h"
#include "server/model/hatchlings/PlayerHatchlingResponse.h"
#include "ui/core/BadgeResolverFactories.h"
#include "ui/core/NotificationBadgeType.h"
#include "ui/core/NotificationBadges.h"

namespace Brask::Tezra::Commons::Configuration {
template <class T>
class IConfigurationDataProvider;
}
namespace Brask::Tezra::Commons::ServerTime {
class IServerTime;
}
namespace Brask::Tezra::Commons::Stagebind {
class IRandom;
}
namespace Brask::Tezra::Frameworks::Localization {
class ILocalizationAdapter;
}

namespace Brask::Tezra::Hatchling {

class HatchlingController;
struct HatchlingClientConfiguration;

namespace NotificationBadge {

// Whether the pet's status (offline: its stored last state) is one of the badge's states.
class HatchlingStateBadgeResolver final : public UI::INotificationBadgeResolver {
public:
    using State = GameServer::Common::Models::Hatchlings::HatchlingState;
    HatchlingStateBadgeResolver(std::shared_ptr<HatchlingController> hatchlingProvider,
                                std::vector<State> relevantStates);
    // False without a pet controller.
    Runtime::Task<bool> GetNotificationState() override;

private:
    std::shared_ptr<HatchlingController> m_hatchlingProvider;
    std::vector<State> m_relevantStates;
};

// The four pet badges, each shown only while the game is online.
class HatchlingBadgeResolverFactory final : public UI::IBadgeResolverFactory {
public:
    // ArgumentException "Invalid type {kind} for resolver HatchlingStateBadgeResolver" for another kind.
    explicit HatchlingBadgeResolverFactory(UI::NotificationBadgeType supportedType);
    UI::NotificationBadgeType Type() const noexcept { return m_supportedType; }
    // Over the service locator's offline-mode checker and pet controller.
    std::shared_ptr<UI::INotificationBadgeResolver> Create(UI::IBadgeResolverFactoryProvider& factoryProvider) override;
    // The states in which the kind's badge shows.
    static std::vector<HatchlingStateBadgeResolver::State> RelevantStates(UI::NotificationBadgeType type);

private:
    UI::NotificationBadgeType m_supportedType;
};

}  // namespace NotificationBadge

namespace Age {

class IHatchlingAgeCalculator {
public:
    virtual ~IHatchlingAgeCalculator() = default;
    virtual bool HasAge(const GameServer::Common::Models::Hatchlings::PlayerHatchlingResponse* hatchling) = 0;
    // Whole days since hatching at server time now, never below 0; ArgumentException
    // "HatchedTime is not set, can't calculate age." for a pet not hatched.
    virtual int32_t GetAgeInDays(const GameServer::Common::Models::Hatchlings::PlayerHatchlingResponse& hatchling) = 0;
};

class HatchlingAgeCalculator final : public IHatchlingAgeCalculator {
public:
    explicit HatchlingAgeCalculator(std::shared_ptr<Commons::ServerTime::IServerTime> serverTime);
    bool HasAge(const GameServer::Common::Models::Hatchlings::PlayerHatchlingResponse* hatchling) override;
    int32_t GetAgeInDays(const GameServer::Common::Models::Hatchlings::PlayerHatchlingResponse& hatchling) override;

private:
    std::shared_ptr<Commons::ServerTime::IServerTime> m_serverTime;
};

class IHatchlingAgeView {
public:
    virtual ~IHatchlingAgeView() = default;
    virtual void SetAgeText(const std::string& ageText) = 0;
};

// Writes "<days> <localized Time-Duration-Days>" into the view, or nothing for a pet without an age.
class HatchlingAgePresenter final {
public:
    static constexpr const char* DAYS_LOCALIZATION_KEY = "Time-Duration-Days";
    HatchlingAgePresenter(std::shared_ptr<IHatchlingAgeView> view,
                          std::shared_ptr<IHatchlingAgeCalculator> ageCalculator,
                          std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localization);
    void UpdateAge(const GameServer::Common::Models::Hatchlings::PlayerHatchlingResponse* hatchlingData);

private:
    std::shared_ptr<IHatchlingAgeView> m_view;
    std::shared_ptr<IHatchlingAgeCalculator> m_ageCalculator;
    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> m_localization;
};

}  // namespace Age

namespace Analytics {

// The pet's player-state fields: level, name, id, age and state.
class HatchlingInfoAnalytics final : public ::Brask::Tezra::Analytics::IPlayerStateAnalyticsPlugin {
public:
    HatchlingInfoAnalytics(std::shared_ptr<Hatchlings::IHatchlingLevelProvider> hatchlingLevelProvider,
                           std::shared_ptr<HatchlingController> hatchling,
                           std::shared_ptr<Age::IHatchlingAgeCalculator> ageCalculator);
    void AddFields(::Brask::Tezra::Analytics::AnalyticsFields& data) override;

private:
    std::shared_ptr<Hatchlings::IHatchlingLevelProvider> m_hatchlingLevelProvider;
    std::shared_ptr<HatchlingController> m_hatchling;
    std::shared_ptr<Age::IHatchlingAgeCalculator> m_ageCalculator;
};

}  // namespace Analytics

// A name for a new egg, each of the configured list equally likely; an empty list reads as the
// built-in names.
class HatchlingNameGenerator final {
public:
    HatchlingNameGenerator(
        std::shared_ptr<Commons::Configuration::IConfigurationDataProvider<HatchlingClientConfiguration>> dataProvider,
        std::shared_ptr<Commons::Stagebind::IRandom> random);
    std::string Get();

private:
    std::shared_ptr<Commons::Configuration::IConfigurationDataProvider<HatchlingClientConfiguration>> m_dataProvider;
    std::shared_ptr<Commons::Stagebind::IRandom> m_random;
};

}  // namespace Brask::Tezra::Hatchling
