#pragma once
// Free uses of paid actions: a few features (the run's shuffle and room reload, the arena restart,
// the eagle-mode match) may be used for free once per cooldown. The tuning data says per feature
// whether free use is on and how many hours the cooldown lasts; the player document keeps when
// each was last used (server time, binary form).
//
// The tuning dictionary comes from the server: a feature missing from it uses its built-in
// default, with one warning per controller. A feature without a built-in default and without an
// entry raises ArgumentException "Can't find free usage config in tweak data for X, please add it
// to TweakDataConfiguration.FreeUsageConfigurations".
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "bootstrap/commons/persistence/IPersistentDataProvider.h"
#include "bootstrap/commons/persistence/IPlayerDataStorageController.h"
#include "game/ports/progression/FreeUsage.h"
#include "player/config/TuningRecords.h"
#include "player/sections/progression/FreeUsagePersistentData.h"
#include "ui/core/NotificationBadgeType.h"
#include "ui/core/NotificationBadges.h"

namespace Brask::Tezra::Commons::ServerTime {
class IServerTime;
}
namespace Brask::Tezra::Commons::Logging {
class IDebugLogger;
}
namespace Brask::Tezra::Configuration {
struct TweakDataConfiguration;
}
namespace Brask::Tezra::Frameworks::Localization {
class ILocalizationAdapter;
}
namespace Brask::Tezra::UI {
class ITimeLabelView;
}
namespace Brask::Tezra::UI::Components {
class ITimeLabelPresenter;
}

namespace Brask::Tezra::FreeUsage {

// The built-in tuning of a feature; none for a value outside the enumeration.
std::optional<Configuration::FreeUsageConfiguration> DefaultFreeUsageConfiguration(FreeUsageFeature feature);

struct FreeUsageServices {
    std::shared_ptr<Commons::Persistence::IPlayerDataStorageController> Storage;
    std::shared_ptr<Commons::Persistence::IPersistentDataProvider<Progression::FreeUsagePersistentData>> Data;
    std::shared_ptr<Commons::ServerTime::IServerTime> ServerTime;
    // The tuning data in force.
    std::function<std::shared_ptr<const Configuration::TweakDataConfiguration>()> Tuning;
    std::shared_ptr<Commons::Logging::IDebugLogger> Logger;
};

class FreeUsageController final : public IFreeUsageController {
public:
    // ArgumentNullException for a missing clock or tuning. Without the player document (or its
    // storage) no feature has been used, and a use cannot be recorded.
    explicit FreeUsageController(FreeUsageServices services);

    // False while off or the server time is unsynced; true when never used; else whether the
    // cooldown has passed since the last use.
    bool IsFreeUsageConsumable(FreeUsageFeature feature) override;
    // The last use plus the cooldown; server now when never used (on or off, synced or not).
    Runtime::DateTime GetTimeForNextFreeUsage(FreeUsageFeature feature) override;
    // Stores server now as the last use and saves the document locally; availability is the
    // caller's test. InvalidOperationException without the player document or its storage.
    void ConsumeFreeUsage(FreeUsageFeature feature) override;
    bool IsFreeUsageEnabled(FreeUsageFeature feature) override;

private:
    Configuration::FreeUsageConfiguration ConfigurationOf(FreeUsageFeature feature);
    std::shared_ptr<Progression::FreeUsagePersistentData> Section() const;
    const Progression::FreeUsageStatus* StatusOf(FreeUsageFeature feature) const;

    FreeUsageServices m_services;
    std::set<FreeUsageFeature> m_warned;
};

// The label of a feature's button: the free-use caption while a free use is available, else a
// countdown to the next one; hidden while free use is off. Without a view it only answers.
class FreeUsageLabelPresenter final : public IFreeUsageLabelPresenter {
public:
    FreeUsageLabelPresenter(std::shared_ptr<IFreeUsageController> controller,
                            std::shared_ptr<UI::Components::ITimeLabelPresenter> countdown, UI::ITimeLabelView* view,
                            std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localization);

    const std::shared_ptr<IFreeUsageController>& Controller() const { return m_controller; }
    void UpdateFreeUsageStatus(FreeUsageFeature feature, std::function<void()> onTimerExpired) override;
    bool IsFreeUsageStatusConsumable() const override { return m_consumable; }
    void ForceHideLabel() override;

    // InvalidOperationException "Loca key for consumable X isn't defined, add it in
    // FreeUsageLabelPresenter" (or "for timer") for a feature outside the tables.
    static std::string ConsumableKey(FreeUsageFeature feature);
    static std::string TimerKey(FreeUsageFeature feature);

private:
    std::shared_ptr<IFreeUsageController> m_controller;
    std::shared_ptr<UI::Components::ITimeLabelPresenter> m_countdown;
    UI::ITimeLabelView* m_view;
    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> m_localization;
    bool m_consumable = false;
    // Counts the updates, so that a countdown's callback knows whether it started a new one.
    std::shared_ptr<int64_t> m_updates = std::make_shared<int64_t>(0);
};

// The shuffle and reload buttons' badge: on while a free use is available, and while the
// feature's tutorial has not been seen (also with free use off).
class FreeUsageBadgeResolver final : public UI::INotificationBadgeResolver {
public:
    FreeUsageBadgeResolver(std::shared_ptr<IFreeUsageController> controller,
                           std::function<bool(FreeUsageFeature)> tutorialWantsFeature, FreeUsageFeature feature);
    Runtime::Task<bool> GetNotificationState() override;

private:
    std::shared_ptr<IFreeUsageController> m_controller;
    std::function<bool(FreeUsageFeature)> m_tutorialWantsFeature;
    FreeUsageFeature m_feature;
};

class FreeUsageBadgeResolverFactory final : public UI::IBadgeResolverFactory {
public:
    // `controllers` makes a controller per resolver; `tutorialWantsFeature` says whether the
    // in-game action tutorial still wants to show a feature.
    FreeUsageBadgeResolverFactory(UI::NotificationBadgeType supportedType,
                                  std::function<std::shared_ptr<IFreeUsageController>()> controllers,
                                  std::function<bool(FreeUsageFeature)> tutorialWantsFeature);
    // ArgumentException "X isn't compatible with FreeUsageBadgeResolverFactory" for a badge type
    // other than FreeShuffleDeck and FreeReloadRoom.
    std::shared_ptr<UI::INotificationBadgeResolver> Create(UI::IBadgeResolverFactoryProvider& provider) override;

private:
    UI::NotificationBadgeType m_type;
    std::function<std::shared_ptr<IFreeUsageController>()> m_controllers;
    std::function<bool(FreeUsageFeature)> m_tutorialWantsFeature;
};

// The game's port: every call makes a new controller over the same section of the current player
// document; a label presenter writes into the label given (none: it only answers).
class FreeUsageFactory final : public IFreeUsageFactory {
public:
    FreeUsageFactory(std::function<FreeUsageServices()> services,
                     std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localization);
    std::shared_ptr<IFreeUsageLabelPresenter> CreateLabelPresenter(Engine::Widgets::Label* label) override;
    std::shared_ptr<IFreeUsageController> Controller() override;

private:
    std::function<FreeUsageServices()> m_services;
    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> m_localization;
};

}  // namespace Brask::Tezra::FreeUsage
