#pragma once
// Ad usage: a feature used once more, free of its cost, after a video ad, with a cooldown between
// such uses. One timestamp per feature is kept in the player document (AdUsagePersistentData) and
// compared with the server clock; nothing is consumable before the clock is synchronised.
//
// Main thread only.

#include <functional>
#include <memory>
#include <string>

#include "player/sections/competitive/config/AQBConfiguration.h"
#include "player/sections/store/billing/BillingPersistentData.h"
#include "runtime/time/DateTime.h"

namespace Brask::Tezra::Commons::ServerTime {
class IServerTime;
}
namespace Brask::Tezra::UI::Components {
class ITimeLabelPresenter;
}
namespace Brask::Tezra::UI {
class ITimeLabelView;
}
namespace Brask::Tezra::Player {
class IGameDataProvider;
class IPlayerDataProvider;
}  // namespace Brask::Tezra::Player
namespace Brask::Tezra::Commons::Persistence {
class IPlayerDataStorageController;
}
namespace Brask::Tezra::Frameworks::Localization {
class ILocalizationAdapter;
}

namespace Brask::Tezra::AdUsage {

using AdUsageFeature = Store::Billing::AdUsageFeature;
using AdUsagePersistentData = Store::Billing::AdUsagePersistentData;

class IAdUsageController {
public:
    virtual ~IAdUsageController() = default;
    virtual bool IsWatchAdUsageConsumable(AdUsageFeature feature) const = 0;
    virtual Runtime::DateTime GetTimeForNextFreeUsage(AdUsageFeature feature) const = 0;
    virtual void ConsumeWatchAdUsage(AdUsageFeature feature) = 0;
    virtual bool IsWatchAdUsageEnabled(AdUsageFeature feature) const = 0;
};

class AdUsageController final : public IAdUsageController {
public:
    // `saveToLocalStorage` saves the player document locally. ArgumentNullException for a missing
    // argument but the configuration record.
    AdUsageController(std::function<void()> saveToLocalStorage, std::shared_ptr<AdUsagePersistentData> persistentData,
                      std::shared_ptr<Commons::ServerTime::IServerTime> serverTime,
                      std::shared_ptr<Competitive::AQBConfiguration> aqbConfiguration);

    // The operations that read the configuration raise ArgumentException "Can't find free usage
    // config in tweak data for <feature>, please add it to TweakDataConfiguration.AdUsageConfiguration"
    // when the record has none.
    bool IsWatchAdUsageConsumable(AdUsageFeature feature) const override;
    // Server now without a last use; else the last use plus the cooldown (maybe past).
    Runtime::DateTime GetTimeForNextFreeUsage(AdUsageFeature feature) const override;
    // Stamps server now and saves locally; consumability is the caller's check.
    void ConsumeWatchAdUsage(AdUsageFeature feature) override;
    bool IsWatchAdUsageEnabled(AdUsageFeature feature) const override;

private:
    const AdUsageConfiguration& Config(AdUsageFeature feature) const;
    const Store::Billing::AdUsageStatus* Entry(AdUsageFeature feature) const;

    std::function<void()> m_save;
    std::shared_ptr<AdUsagePersistentData> m_data;
    std::shared_ptr<Commons::ServerTime::IServerTime> m_serverTime;
    std::shared_ptr<Competitive::AQBConfiguration> m_aqbConfiguration;
};

class IAdUsageLabelPresenter {
public:
    virtual ~IAdUsageLabelPresenter() = default;
    virtual IAdUsageController& Controller() = 0;
    virtual bool IsFreeUsageStatusConsumable() const = 0;
    virtual void UpdateFreeUsageStatus(AdUsageFeature feature, std::function<void()> freeUsageTimerExpired) = 0;
};

// The countdown label to a feature's next ad-paid use; the label is disabled while it does not count.
class AdUsageLabelPresenter final : public IAdUsageLabelPresenter {
public:
    // ArgumentNullException for a missing argument.
    AdUsageLabelPresenter(std::shared_ptr<IAdUsageController> controller,
                          std::shared_ptr<UI::Components::ITimeLabelPresenter> timeLabelPresenter);

    IAdUsageController& Controller() override { return *m_controller; }
    bool IsFreeUsageStatusConsumable() const override { return m_consumable; }
    void UpdateFreeUsageStatus(AdUsageFeature feature, std::function<void()> freeUsageTimerExpired) override;

    // "AQB-WatchAd-Entry" for AQBPlay; InvalidOperationException for a feature without a key.
    static std::string TimerKey(AdUsageFeature feature);

private:
    std::shared_ptr<IAdUsageController> m_controller;
    std::shared_ptr<UI::Components::ITimeLabelPresenter> m_timeLabel;
    bool m_consumable = false;
};

// What the factory builds from. Empty members are taken from the service locator at each call.
struct AdUsageFactoryServices {
    // Gives the bootcamp record (AQBConfiguration) when AQBConfiguration is not given.
    std::shared_ptr<Player::IGameDataProvider> GameData;
    std::shared_ptr<Competitive::AQBConfiguration> AQBConfiguration;
    std::shared_ptr<Commons::Persistence::IPlayerDataStorageController> StorageController;
    // Holds the current player document, whose AdUsagePersistentData section a controller keeps.
    std::shared_ptr<Player::IPlayerDataProvider> PlayerData;
    std::shared_ptr<Commons::ServerTime::IServerTime> ServerTime;
    std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> Localization;
};

class AdUsageFactory {
public:
    explicit AdUsageFactory(AdUsageFactoryServices services = {});

    // A new controller over the section of the current player document, read once (a document
    // without one gets an empty section). InvalidOperationException when the storage, the player
    // document or the server clock is missing.
    std::shared_ptr<IAdUsageController> CreateController() const;
    // A new controller and a countdown over `timerLabelView`, which must outlive the presenter or be
    // destroyed first. InvalidOperationException also without the localisation.
    std::shared_ptr<AdUsageLabelPresenter> CreateLabelPresenter(UI::ITimeLabelView& timerLabelView) const;

private:
    AdUsageFactoryServices m_services;
};

}  // namespace Brask::Tezra::AdUsage
