/*
 * Decides which post-install milestones go out, and holds the longer tracker logic. A tracker
 * whose condition is met passes its id through TrackEvent to the dispatcher, which drops it when
 * the install is too old or the id is already recorded, and otherwise sends it, records it and
 * starts a cloud sync. Recorded ids, shop visits and seconds played live in the shared persistent
 * data, so counting resumes from the stored values. CreateTrackers only builds the trackers; they
 * do nothing until AddListeners is called.
 */
#include "backend/partners/IdfaTrackers.h"

#include <algorithm>
#include <utility>

#include "backend/ports/player/PlayerLogin.h"
#include "bootstrap/commons/logging/IDebugLogger.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Application.h"
#include "runtime/tasks/Delay.h"
#include "runtime/tasks/FireAndForget.h"
#include "runtime/tasks/Task.h"
#include "runtime/text/Format.h"

namespace Brask::Tezra::Backend::IdfaAnalytics {

// Only debugLogger may be null, as it is tested before use; the other services are dereferenced
// without a check.
IdfaEventDispatcher::IdfaEventDispatcher(std::shared_ptr<IdfaConfigurationProvider> configuration,
                                         std::shared_ptr<IdfaPersistentDataProvider> persistentData,
                                         std::shared_ptr<Commons::ServerTime::IServerTime> serverTime,
                                         std::shared_ptr<GameStates::IEventManager> eventManager,
                                         std::shared_ptr<Player::IPlayerController> playerController,
                                         std::shared_ptr<Commons::Logging::IDebugLogger> debugLogger)
    : m_configuration(std::move(configuration)),
      m_persistentData(std::move(persistentData)),
      m_eventManager(std::move(eventManager)),
      m_serverTime(std::move(serverTime)),
      m_playerController(std::move(playerController)),
      m_debugLogger(std::move(debugLogger)) {}

bool IdfaEventDispatcher::EventAlreadyTracked(const std::string& eventId) const {
    const auto& tracked = m_persistentData->Value()->TrackedEvents;
    return std::find(tracked.begin(), tracked.end(), eventId) != tracked.end();
}

// An empty list gives true, since std::all_of finds no untracked id in it.
bool IdfaEventDispatcher::AllEventsAlreadyTracked(const std::vector<std::string>& eventIds) {
    return std::all_of(eventIds.begin(), eventIds.end(),
                       [this](const std::string& id) { return EventAlreadyTracked(id); });
}

bool IdfaEventDispatcher::InstallDateIsOld() const {
    const double seconds = (m_serverTime->Now() - m_persistentData->Value()->InstallDate).TotalSeconds();
    // The comparison is strict: with a maximum of 86400, an age of exactly 86400 seconds still
    // allows tracking and 86401 does not.
    return seconds > m_configuration->GetConfiguration().MaximumSecondsAllowedToTrackSinceInstall;
}

bool IdfaEventDispatcher::TrackingIsNotAllowed(const std::string& eventId) const {
    return InstallDateIsOld() || EventAlreadyTracked(eventId);
}

// Trackers may call this as often as their condition holds; the check at the top lets an id
// through once and then ends every repeat.
void IdfaEventDispatcher::TrySendAnalyticsAndSyncWithCloud(const std::string& eventId) {
    if (TrackingIsNotAllowed(eventId)) return;
    if (m_debugLogger) m_debugLogger->Log("Idfa Event Sent: " + eventId);
    m_eventManager->Send(Analytics::PostInstallEventArgs{eventId});
    // Recorded before the sync below starts, so the synchronised data can already contain this id.
    m_persistentData->Value()->TrackedEvents.push_back(eventId);
    // The player controller's cloud synchronisation, as the login step drives it.
    if (auto cloudSync = ::ServiceLocator<Player::IPlayerCloudSetup>::Service()) {
        // Not awaited: the caller goes on at once and learns nothing of the sync's outcome.
        Runtime::Forget(cloudSync->SynchronizeWithCloudAsync());
    }
}

std::vector<std::shared_ptr<IIdfaTracker>> IdfaFactory::CreateTrackers(
    std::shared_ptr<IdfaConfigurationProvider> configuration,
    std::shared_ptr<IdfaPersistentDataProvider> persistentData,
    std::shared_ptr<Flock::ITotalFlockPowerCalculator> calculator, std::shared_ptr<IIdfaEventDispatcher> dispatcher,
    std::shared_ptr<GameStates::IEventManager> eventManager) {
    using namespace Trackers;
    // The trackers share one dispatcher, and so one record of sent ids. Only the calculator is
    // moved, because a single tracker takes it; the other arguments are still needed by later
    // entries.
    return {
        std::make_shared<DailyChallengeCompleted>(dispatcher),
        std::make_shared<FlockPowerReached>(configuration, std::move(calculator), dispatcher, eventManager),
        std::make_shared<IapPurchased>(dispatcher, eventManager),
        std::make_shared<ShopVisited>(configuration, persistentData, dispatcher, eventManager),
        std::make_shared<TimeSpent>(configuration, persistentData, dispatcher),
        std::make_shared<SagaLevelCompleted>(configuration, dispatcher, eventManager),
        std::make_shared<SpenderMadePurchase>(dispatcher, eventManager),
        std::make_shared<PurchaseAbove4ReferencePrice>(dispatcher, eventManager),
    };
}

}  // namespace Brask::Tezra::Backend::IdfaAnalytics

namespace Brask::Tezra::Backend::IdfaAnalytics::Trackers {

// Has a side effect: each call for a counted entry raises the stored total, so it must run once
// per event.
bool ShopVisited::ShouldSend(const Shop::ShopScreenLifecycleEventArgs& e) {
    using Shop::IAPScreenEntryPointType;
    if (e.Exiting || e.EntryPoint == IAPScreenEntryPointType::MainMenuShopButton ||
        e.EntryPoint == IAPScreenEntryPointType::Autopop) {
        return false;
    }
    auto data = m_persistentData->Value();
    ++data->TimesShopVisited;
    // With 3 visits required, the first two return false and the third true. Later visits return
    // true as well and rely on the dispatcher to stop the repeat.
    return data->TimesShopVisited >= m_configuration->GetConfiguration().ShopVisitsRequired;
}

// m_levels reads the configuration through the member, because the parameter has been moved from
// by then. The levels are copied once, so a later configuration change does not reach this
// tracker.
SagaLevelCompleted::SagaLevelCompleted(std::shared_ptr<IdfaConfigurationProvider> configuration,
                                       std::shared_ptr<IIdfaEventDispatcher> dispatcher,
                                       std::shared_ptr<GameStates::IEventManager> events)
    : IdfaTrackerBase(std::move(dispatcher)),
      m_configuration(std::move(configuration)),
      m_eventManager(std::move(events)),
      m_levels(m_configuration->GetConfiguration().SagaLevelCompleted) {}

// The registered handler captures this, so it must be gone before the object is.
SagaLevelCompleted::~SagaLevelCompleted() { RemoveListeners(); }

std::vector<std::string> SagaLevelCompleted::EventIds() const {
    std::vector<std::string> ids;
    // Level 20 gives "PlayerProgress20". OnRunFinished builds its ids with the same format, and
    // the two must stay alike or the listed ids will not match the recorded ones.
    for (int32_t level : m_levels) ids.push_back(Runtime::Format("{0}{1}", "PlayerProgress", level));
    return ids;
}

void SagaLevelCompleted::AddListeners() {
    // A second call keeps the existing registration, so one finished run is not handled twice.
    if (m_handler) return;
    m_handler =
        m_eventManager->RegisterHandler<SagaRunFinishedEventArgs>(std::function<void(const SagaRunFinishedEventArgs&)>(
            [this](const SagaRunFinishedEventArgs& e) { OnRunFinished(e); }));
}

void SagaLevelCompleted::RemoveListeners() {
    if (!m_handler) return;
    m_eventManager->RemoveHandler<SagaRunFinishedEventArgs>(*m_handler);
    // Emptying the key makes a repeated removal harmless and lets AddListeners register again.
    m_handler.reset();
}

void SagaLevelCompleted::OnRunFinished(const SagaRunFinishedEventArgs& e) {
    // With levels 20 and 50 configured, a run of level 21 ends here. The event carries no result,
    // so a lost run counts like a won one.
    if (std::find(m_levels.begin(), m_levels.end(), e.TotalLevelNumber) == m_levels.end()) return;
    TrackEvent(Runtime::Format("{0}{1}", "PlayerProgress", e.TotalLevelNumber));
}

TimeSpent::TimeSpent(std::shared_ptr<IdfaConfigurationProvider> configuration,
                     std::shared_ptr<IdfaPersistentDataProvider> persistentData,
                     std::shared_ptr<IIdfaEventDispatcher> dispatcher)
    : IdfaTrackerBase(std::move(dispatcher)),
      m_configuration(std::move(configuration)),
      m_persistentData(std::move(persistentData)) {}

// Cancelling makes the waiting counter leave before it touches this object's members again.
TimeSpent::~TimeSpent() { m_stop.Cancel(); }

void TimeSpent::AddListeners() {
    if (m_started) return;
    m_started = true;
    const int32_t interval = m_configuration->GetConfiguration().TimeSpentTickIntervalInSeconds;
    // A zero or negative step would count nothing and spin for ever.
    m_intervalInSeconds = interval > 0 ? interval : DefaultIntervalInSeconds;
    // Goes on from the stored total, so play time adds up over sessions.
    m_secondsPlayed = m_persistentData->Value()->SecondsPlayedSinceInstall;
    Runtime::Forget(CountPlayTime(m_stop.Token()));
}

namespace {
bool ApplicationIsPlaying() { return Engine::Application::IsPlaying() && !Engine::Application::IsQuitRequested(); }
}  // namespace

Runtime::Task<void> TimeSpent::CountPlayTime(Runtime::CancellationToken token) {
    while (m_hasNotPlayedEnough && ApplicationIsPlaying()) {
        // Multiplied in 64 bits because 3000000 seconds would be 3000000000 ms, beyond int32_t;
        // the delay is capped at INT32_MAX.
        co_await Runtime::Delay(static_cast<int32_t>(std::min<int64_t>(int64_t{m_intervalInSeconds} * 1000, INT32_MAX)),
                                token);
        // Must stay the first step after the wait: the tracker may have been destroyed meanwhile,
        // and only the token, held by the coroutine itself, may then be used.
        if (token.IsCancellationRequested()) co_return;
        m_secondsPlayed += m_intervalInSeconds;
        // Stored after each step, so a session that ends early loses only its unfinished interval.
        m_persistentData->Value()->SecondsPlayedSinceInstall = m_secondsPlayed;
        // With 10 minutes required and steps of 30 seconds, 570 seconds give 9.5 and the loop goes
        // on; 600 give 10.0 and it ends.
        m_hasNotPlayedEnough = static_cast<float>(m_secondsPlayed) / 60.0f <
                               static_cast<float>(m_configuration->GetConfiguration().MinutesPlayedSinceInstall);
    }
    // The loop also ends when the application stops playing, which must not count as reaching the
    // milestone.
    if (ApplicationIsPlaying() && !token.IsCancellationRequested()) TrackEvent(FirstEventId());
}

}  // namespace Brask::Tezra::Backend::IdfaAnalytics::Trackers
