/*
 * Decides when a feature may be used again for a video ad and shows the wait as a countdown. The
 * controller keeps one last-use time per feature in a list it shares with the player document, and
 * compares it with the server clock and the configured cooldown. The label presenter asks the
 * controller first and starts a countdown only while the cooldown runs. The factory builds both
 * from given services or the service locator, and ties the controller's save action to the player
 * data storage.
 */
#include "store/billing/AdUsage.h"

#include <algorithm>

#include "bootstrap/commons/persistence/IPlayerDataStorageController.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "bootstrap/localization/ILocalizationAdapter.h"
#include "bootstrap/ports/player/PlayerServices.h"
#include "commons/system/ServiceLocator.h"
#include "player/controller/IGameDataProvider.h"
#include "player/document/PlayerData.h"
#include "runtime/Enum.h"
#include "runtime/Exception.h"
#include "runtime/time/TimeSpan.h"
#include "ui/components/TimeLabels.h"

namespace Brask::Tezra::AdUsage {

AdUsageController::AdUsageController(std::function<void()> saveToLocalStorage,
                                     std::shared_ptr<AdUsagePersistentData> persistentData,
                                     std::shared_ptr<Commons::ServerTime::IServerTime> serverTime,
                                     std::shared_ptr<Competitive::AQBConfiguration> aqbConfiguration)
    : m_save(std::move(saveToLocalStorage)),
      m_data(std::move(persistentData)),
      m_serverTime(std::move(serverTime)),
      m_aqbConfiguration(std::move(aqbConfiguration)) {
    // The checks read the members because the parameters have already been moved from. A null
    // configuration is accepted here and raises its error only when Config is called.
    if (!m_save) throw Runtime::ArgumentNullException("storageController");
    if (!m_data) throw Runtime::ArgumentNullException("persistentData");
    if (!m_serverTime) throw Runtime::ArgumentNullException("serverTime");
}

// The same record serves every feature; `feature` only names the culprit in the error text.
const AdUsageConfiguration& AdUsageController::Config(AdUsageFeature feature) const {
    if (!m_aqbConfiguration || !m_aqbConfiguration->AdUsageConfiguration) {
        throw Runtime::ArgumentException("Can't find free usage config in tweak data for " +
                                         std::string(Runtime::EnumToString(feature)) +
                                         ", please add it to TweakDataConfiguration.AdUsageConfiguration");
    }
    return *m_aqbConfiguration->AdUsageConfiguration;
}

// Null means the feature has no recorded use. The pointer leads into the list itself, so use it at
// once and don't keep it across ConsumeWatchAdUsage, which may add an entry.
const Store::Billing::AdUsageStatus* AdUsageController::Entry(AdUsageFeature feature) const {
    auto found = std::find_if(m_data->AdUsages.begin(), m_data->AdUsages.end(),
                              [&](const Store::Billing::AdUsageStatus& entry) { return entry.Feature == feature; });
    return found == m_data->AdUsages.end() ? nullptr : &*found;
}

bool AdUsageController::IsWatchAdUsageEnabled(AdUsageFeature feature) const { return Config(feature).Enabled; }

bool AdUsageController::IsWatchAdUsageConsumable(AdUsageFeature feature) const {
    // Read before the clock check, so a missing configuration raises its error even while the
    // clock is not synchronised.
    const AdUsageConfiguration& config = Config(feature);
    if (!config.Enabled || !m_serverTime->IsSyncedWithServer()) return false;
    const Store::Billing::AdUsageStatus* entry = Entry(feature);
    // A feature without a recorded use has no cooldown to wait for.
    if (!entry) return true;
    const Runtime::DateTime last = Runtime::DateTime::FromBinary(entry->LastTimestamp);
    // The end of the cooldown counts as available: with 24 hours and a last use at 10:00, the
    // answer turns true at exactly 10:00 the next day.
    return m_serverTime->Now() - last >= Runtime::TimeSpan::FromHours(config.CooldownInHours);
}

// Looks at neither the enabled flag nor the clock's synchronisation, so the result alone doesn't
// say that a use is available. The configuration is read only when there is a recorded use.
Runtime::DateTime AdUsageController::GetTimeForNextFreeUsage(AdUsageFeature feature) const {
    const Store::Billing::AdUsageStatus* entry = Entry(feature);
    if (!entry) return m_serverTime->Now();
    return Runtime::DateTime::FromBinary(entry->LastTimestamp) +
           Runtime::TimeSpan::FromHours(Config(feature).CooldownInHours);
}

void AdUsageController::ConsumeWatchAdUsage(AdUsageFeature feature) {
    const int64_t now = m_serverTime->Now().ToBinary();
    auto found = std::find_if(m_data->AdUsages.begin(), m_data->AdUsages.end(),
                              [&](const Store::Billing::AdUsageStatus& entry) { return entry.Feature == feature; });
    // An existing entry is restamped in place, which keeps one entry per feature and makes the
    // cooldown run from the latest use.
    if (found == m_data->AdUsages.end()) {
        m_data->AdUsages.push_back(Store::Billing::AdUsageStatus{feature, now});
    } else {
        found->LastTimestamp = now;
    }
    // Saving comes last so that the stored document already holds the new time.
    m_save();
}

AdUsageLabelPresenter::AdUsageLabelPresenter(std::shared_ptr<IAdUsageController> controller,
                                             std::shared_ptr<UI::Components::ITimeLabelPresenter> timeLabelPresenter)
    : m_controller(std::move(controller)), m_timeLabel(std::move(timeLabelPresenter)) {
    if (!m_controller) throw Runtime::ArgumentNullException("controller");
    if (!m_timeLabel) throw Runtime::ArgumentNullException("timeLabelPresenter");
    // Lets the StopUpdate call in UpdateFreeUsageStatus also take the label away when no new
    // countdown follows.
    m_timeLabel->SetDisableLabelOnStop(true);
}

std::string AdUsageLabelPresenter::TimerKey(AdUsageFeature feature) {
    if (feature == AdUsageFeature::AQBPlay) return "AQB-WatchAd-Entry";
    throw Runtime::InvalidOperationException("Loca key for timer " + std::string(Runtime::EnumToString(feature)) +
                                             " isn't defined, add it in AdUsageLabelPresenter");
}

void AdUsageLabelPresenter::UpdateFreeUsageStatus(AdUsageFeature feature, std::function<void()> freeUsageTimerExpired) {
    // Stops the countdown of an earlier call first, because both early returns below leave without
    // starting a new one.
    m_timeLabel->StopUpdate();
    if (!m_controller->IsWatchAdUsageEnabled(feature)) {
        // Clears the result of an earlier call, which may have been true.
        m_consumable = false;
        return;
    }
    m_consumable = m_controller->IsWatchAdUsageConsumable(feature);
    // With a use available there is nothing to count down to, so the callback is dropped without
    // being called.
    if (m_consumable) return;
    // The key is needed only during a cooldown, so a feature without one raises its error here and
    // not while it is disabled or available.
    m_timeLabel->SetTimerLocalizationKey(TimerKey(feature));
    // Expiry only runs the callback; m_consumable stays false until UpdateFreeUsageStatus is
    // called again.
    m_timeLabel->StartUpdate(m_controller->GetTimeForNextFreeUsage(feature),
                             [callback = std::move(freeUsageTimerExpired)] {
                                 if (callback) callback();
                             });
}

namespace {

// A given service wins over the located one. `what` completes the error text, as in "Ad usage
// needs the server clock."
template <class T>
std::shared_ptr<T> GivenOrLocated(const std::shared_ptr<T>& given, const char* what) {
    std::shared_ptr<T> service = given ? given : ::ServiceLocator<T>::Service();
    if (!service) throw Runtime::InvalidOperationException(std::string("Ad usage needs ") + what + ".");
    return service;
}

}  // namespace

AdUsageFactory::AdUsageFactory(AdUsageFactoryServices services) : m_services(std::move(services)) {}

std::shared_ptr<IAdUsageController> AdUsageFactory::CreateController() const {
    auto storage = GivenOrLocated(m_services.StorageController, "the player data storage");
    auto playerData = GivenOrLocated(m_services.PlayerData, "the player data");
    auto serverTime = GivenOrLocated(m_services.ServerTime, "the server clock");
    std::shared_ptr<Competitive::AQBConfiguration> aqb = m_services.AQBConfiguration;
    if (!aqb) {
        auto gameData =
            m_services.GameData ? m_services.GameData : ::ServiceLocator<Player::IGameDataProvider>::Service();
        // Without the record every configuration read raises the missing-configuration error.
        if (gameData) aqb = gameData->AQBConfiguration();
    }
    // The cast gives null both for a missing document and for one of another type, so the check
    // below covers both.
    auto document = std::dynamic_pointer_cast<::PlayerData>(playerData->GetPlayerData());
    if (!document) throw Runtime::InvalidOperationException("Ad usage needs the player document.");
    // The new section is stored in the document before the controller gets it. Both then share one
    // object, and the times the controller stamps are part of what is saved.
    if (!document->AdUsagePersistentData) document->AdUsagePersistentData = std::make_shared<AdUsagePersistentData>();
    // The save action holds its own reference to the storage, which keeps it alive as long as the
    // controller.
    return std::make_shared<AdUsageController>([storage] { storage->SaveToLocalStorage(); },
                                               document->AdUsagePersistentData, std::move(serverTime), std::move(aqb));
}

std::shared_ptr<AdUsageLabelPresenter> AdUsageFactory::CreateLabelPresenter(UI::ITimeLabelView& timerLabelView) const {
    auto localization = GivenOrLocated(m_services.Localization, "the localisation");
    auto serverTime = GivenOrLocated(m_services.ServerTime, "the server clock");
    // Each presenter gets its own controller, but controllers built over the same document share
    // its section, so a use recorded through one is seen by the others.
    std::shared_ptr<IAdUsageController> controller = CreateController();
    auto countdown = std::make_shared<UI::Components::TimeLabelPresenter>(std::move(localization),
                                                                          std::move(serverTime), timerLabelView);
    return std::make_shared<AdUsageLabelPresenter>(std::move(controller), std::move(countdown));
}

}  // namespace Brask::Tezra::AdUsage
