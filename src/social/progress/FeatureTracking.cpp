/*
 * Turns feature entries and exits into one kind of analytics event, raised either by direct calls
 * or by popups opening and closing. The popup route looks up the feature of the popup and then
 * calls the same service interface, so both follow the same path rules. The service lets the
 * strategy change the path first, reads back the feature left, and hands both features to a sender
 * made for that one event. Entering the feature that is already current changes nothing and sends
 * nothing.
 */
#include "social/progress/FeatureTracking.h"

#include <algorithm>
#include <typeinfo>
#include <utility>

#include "bootstrap/InitializerMetadata.h"
#include "bootstrap/commons/logging/IDebugLogger.h"
#include "commons/system/ServiceLocator.h"
#include "rewards/screens/gacha/GUIGachasPopup.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Task.h"
#include "ui/core/GUIFullscreenPopup.h"

namespace Brask::Tezra::Social {

namespace {

constexpr const char* kFeatureAccessedEvent = "feature_accessed";
constexpr const char* kFeatureSourceKey = "feature_source";
constexpr const char* kFeatureNameKey = "feature_name";

}  // namespace

// The stack is seeded from m_home, not from the moved-from parameter; this works because m_home is
// declared before m_stack and so is initialized first.
FeatureTrackingStrategy::FeatureTrackingStrategy(FeatureType home,
                                                 std::shared_ptr<Commons::Logging::IDebugLogger> logger)
    : m_home(std::move(home)), m_stack{m_home}, m_logger(std::move(logger)) {}

// Not const, since reading may repair the stack. After it returns the stack holds at least one
// entry, which the other methods rely on before they call back() or pop_back().
FeatureType FeatureTrackingStrategy::CurrentFeature() {
    if (m_stack.empty()) {
        if (m_logger)
            m_logger->LogError("Tried to check CurrentFeature, but the stack was empty! PreviousFeature was " +
                               m_previousFeature.ToString());
        m_stack.push_back(m_home);
    }
    return m_stack.back();
}

// Returns whether the current feature changed. With the path Home, A, B, entering A cuts it to
// Home, A and entering C extends it to Home, A, B, C; in both cases the previous feature becomes
// B.
bool FeatureTrackingStrategy::FeatureEntered(const FeatureType& feature) {
    if (feature == CurrentFeature()) return false;
    // Must be taken before the stack changes, or the feature being left would be lost.
    m_previousFeature = CurrentFeature();
    // The search guarantees that the popping loop meets the feature and stops before the stack
    // runs empty.
    if (std::find(m_stack.begin(), m_stack.end(), feature) != m_stack.end()) {
        while (m_stack.back() != feature) m_stack.pop_back();
    } else {
        m_stack.push_back(feature);
    }
    return true;
}

// Swaps the top without growing the path: from Home, A, the sub-feature B gives Home, B, so a
// later exit leads to Home and not back to A.
bool FeatureTrackingStrategy::SubFeatureEntered(const FeatureType& feature) {
    if (feature == CurrentFeature()) return false;
    // back() is valid here because the CurrentFeature call above has filled an empty stack.
    m_previousFeature = m_stack.back();
    m_stack.pop_back();
    m_stack.push_back(feature);
    return true;
}

// Reading the current feature first also ensures there is an entry to pop. Exiting from Home, A
// leaves Home with A as the previous feature; exiting from Home alone leaves the stack empty until
// CurrentFeature is next called.
void FeatureTrackingStrategy::FeatureExited() {
    m_previousFeature = CurrentFeature();
    m_stack.pop_back();
}

FeatureTrackingAnalytics::FeatureTrackingAnalytics(std::shared_ptr<Analytics::IAnalyticsLogger> logger,
                                                   std::shared_ptr<Analytics::IPlayerStateAnalytics> playerState,
                                                   std::shared_ptr<Analytics::ISessionAnalytics> session)
    : m_logger(std::move(logger)), m_playerState(std::move(playerState)), m_session(std::move(session)) {
    // Only the logger is required; Send skips a null session or player state.
    if (!m_logger) throw Runtime::ArgumentNullException("analyticsLogger");
}

void FeatureTrackingAnalytics::Send(const FeatureType& previousFeature, const FeatureType& currentFeature) {
    Analytics::AnalyticsFields fields;
    if (m_session) m_session->SetSessionData(fields);
    if (m_playerState) m_playerState->SetPlayerState(fields);
    // The features are the event's own: they win over a field of the same name.
    fields.Set(kFeatureSourceKey, previousFeature.ToString());
    fields.Set(kFeatureNameKey, currentFeature.ToString());
    m_logger->LogEvent(kFeatureAccessedEvent, fields);
}

NewFeatureTrackingAnalytics::NewFeatureTrackingAnalytics(
    std::shared_ptr<Analytics::IAnalyticsLogger> logger,
    std::shared_ptr<Analytics::IAnalyticsEventFactory> eventFactory)
    : m_logger(std::move(logger)), m_eventFactory(std::move(eventFactory)) {
    if (!m_logger) throw Runtime::ArgumentNullException("analyticsLogger");
    if (!m_eventFactory) throw Runtime::ArgumentNullException("analyticsEventFactory");
}

// Adds no session or player-state data itself: whatever the event carries besides the two features
// comes from the event factory.
void NewFeatureTrackingAnalytics::Send(const FeatureType& previousFeature, const FeatureType& currentFeature) {
    std::shared_ptr<Analytics::AnalyticsEvent> event = m_eventFactory->CreateEvent(kFeatureAccessedEvent);
    event->SetEntry(kFeatureSourceKey, previousFeature.ToString(), true);
    event->SetEntry(kFeatureNameKey, currentFeature.ToString(), true);
    m_logger->LogEvent(event->Name(), event->DataCollection().Get());
}

FeatureTrackingAnalyticsFactory::FeatureTrackingAnalyticsFactory(
    std::shared_ptr<Analytics::IAnalyticsLogger> logger, std::shared_ptr<Analytics::IPlayerStateAnalytics> playerState,
    std::shared_ptr<Analytics::ISessionAnalytics> session, std::shared_ptr<ConfigurationProvider> configuration,
    std::shared_ptr<Analytics::IAnalyticsEventFactory> eventFactory)
    : m_logger(std::move(logger)),
      m_playerState(std::move(playerState)),
      m_session(std::move(session)),
      m_configuration(std::move(configuration)),
      m_eventFactory(std::move(eventFactory)) {
    // Only the configuration is checked here, as Create reads it itself. A null logger is reported
    // by the sender's constructor, so at the first Create, and a null event factory only when
    // UseSaferData is on.
    if (!m_configuration) throw Runtime::ArgumentNullException("analyticsConfiguration");
}

std::unique_ptr<IFeatureTrackingAnalytics> FeatureTrackingAnalyticsFactory::Create() {
    if (m_configuration->GetConfiguration().UseSaferData)
        return std::make_unique<NewFeatureTrackingAnalytics>(m_logger, m_eventFactory);
    return std::make_unique<FeatureTrackingAnalytics>(m_logger, m_playerState, m_session);
}

FeatureAccessTrackingService::FeatureAccessTrackingService(
    std::shared_ptr<IFeatureTrackingStrategy> strategy,
    std::shared_ptr<IFeatureTrackingAnalyticsFactory> analyticsFactory)
    : m_strategy(std::move(strategy)), m_analyticsFactory(std::move(analyticsFactory)) {
    if (!m_strategy) throw Runtime::ArgumentNullException("strategy");
    if (!m_analyticsFactory) throw Runtime::ArgumentNullException("analyticsFactory");
}

void FeatureAccessTrackingService::FeatureAccessed(const FeatureType& feature) {
    // PreviousFeature has to be read after FeatureEntered, which sets it. Entering A from Home
    // reports Home as the source and A as the name.
    if (m_strategy->FeatureEntered(feature)) Send(m_strategy->PreviousFeature(), feature);
}

void FeatureAccessTrackingService::SubFeatureAccessed(const FeatureType& feature) {
    if (m_strategy->SubFeatureEntered(feature)) Send(m_strategy->PreviousFeature(), feature);
}

// Unlike the two entry methods, this one sends without asking whether the feature changed.
void FeatureAccessTrackingService::FeatureExited() {
    m_strategy->FeatureExited();
    // After an exit from Home, A the event goes from A to Home. CurrentFeature may refill an
    // emptied stack here, but that leaves PreviousFeature untouched, so the order in which the
    // arguments are evaluated does not matter.
    Send(m_strategy->PreviousFeature(), m_strategy->CurrentFeature());
}

// The sender is a temporary that lives until its Send returns. The strategy has already moved by
// now, so an exception from here leaves the path changed.
void FeatureAccessTrackingService::Send(const FeatureType& previousFeature, const FeatureType& currentFeature) {
    m_analyticsFactory->Create()->Send(previousFeature, currentFeature);
}

void FeatureAccessTrackingHelper::TrackFeature(const FeatureType& feature) {
    if (auto service = ::ServiceLocator<IFeatureAccessTrackingService>::Service()) service->FeatureAccessed(feature);
}

void FeatureAccessTrackingHelper::TrackSubFeature(const FeatureType& feature) {
    if (auto service = ::ServiceLocator<IFeatureAccessTrackingService>::Service()) service->SubFeatureAccessed(feature);
}

// Names no feature: the exit applies to whatever is on top of the path, so callers must pair it
// with their own entry.
void FeatureAccessTrackingHelper::TrackFeatureExited() {
    if (auto service = ::ServiceLocator<IFeatureAccessTrackingService>::Service()) service->FeatureExited();
}

FeatureAccessPopupTrackingAnalytics::FeatureAccessPopupTrackingAnalytics(
    std::shared_ptr<IFeatureAccessTrackingService> trackingService, FeatureAccessPopupMap popups)
    : m_trackingService(std::move(trackingService)), m_popups(std::move(popups)) {
    if (!m_trackingService) throw Runtime::ArgumentNullException("trackingService");
}

// The result points into m_popups, which is not modified after construction, so it stays valid as
// long as this object.
const FeatureType* FeatureAccessPopupTrackingAnalytics::Find(const UI::GUIFullscreenPopup* popup) const {
    // Has to precede typeid, which throws std::bad_typeid for a dereferenced null pointer to a
    // polymorphic type.
    if (!popup) return nullptr;
    auto found = m_popups.find(std::type_index(typeid(*popup)));
    return found == m_popups.end() ? nullptr : &found->second;
}

void FeatureAccessPopupTrackingAnalytics::OnPopupPushed(const UI::PopupPushedEventArgs& args) {
    if (const FeatureType* feature = Find(args.Popup)) m_trackingService->FeatureAccessed(*feature);
}

// The mapped feature serves only as a yes or no; the exit pops the top of the path. The popup must
// still be alive, because Find reads its run-time type.
void FeatureAccessPopupTrackingAnalytics::OnPopupPopped(const UI::PopupPoppedEventArgs& args) {
    if (Find(args.Popup)) m_trackingService->FeatureExited();
}

FeatureAccessPopupMap FeatureAccessPopupTrackingAnalyticsFactory::Popups() {
    return {{std::type_index(typeid(Gacha::UI::GUIGachasPopup)), FeatureType::Treasures}};
}

std::shared_ptr<IFeatureAccessPopupTrackingAnalytics> FeatureAccessPopupTrackingAnalyticsFactory::Create(
    std::shared_ptr<IFeatureAccessTrackingService> trackingService,
    const std::vector<std::shared_ptr<FeatureAccessPopup>>& ownersPopups) {
    // The built-in entries go in first and emplace never overwrites, so an owner's entry for
    // GUIGachasPopup is dropped and Treasures stays. Between two owners of one type, the earlier
    // in the list wins.
    FeatureAccessPopupMap popups = Popups();
    for (const auto& popup : ownersPopups) {
        if (popup) popups.emplace(popup->Type, popup->Feature);
    }
    return std::make_shared<FeatureAccessPopupTrackingAnalytics>(std::move(trackingService), std::move(popups));
}

FeatureAccessPopupTrackingService::FeatureAccessPopupTrackingService(
    std::shared_ptr<IFeatureAccessPopupTrackingAnalytics> popupTracking,
    std::shared_ptr<GameStates::IEventManager> eventManager)
    : m_popupTracking(std::move(popupTracking)), m_eventManager(std::move(eventManager)) {
    if (!m_popupTracking) throw Runtime::ArgumentNullException("popupTracking");
    if (!m_eventManager) throw Runtime::ArgumentNullException("eventManager");
}

FeatureAccessPopupTrackingService::~FeatureAccessPopupTrackingService() { RemoveHandlers(); }

void FeatureAccessPopupTrackingService::DescribeType(
    Runtime::TypeDescription<FeatureAccessPopupTrackingService>& type) {
    // Early, because a popup pushed before the handlers are registered is not seen by the
    // tracking.
    type.Annotate(Bootstrap::InitializeInGroup(Bootstrap::InitializationGroup::EarlyInitialization));
}

// A repeated call registers nothing more, while a call after RemoveHandlers registers afresh.
Runtime::Task<void> FeatureAccessPopupTrackingService::InitializeAsync() {
    if (!m_registered) {
        // The handlers capture this shared pointer instead of the service, so they keep the
        // tracking object alive and never touch the service itself.
        auto tracking = m_popupTracking;
        m_poppedKey = m_eventManager->RegisterHandler<UI::PopupPoppedEventArgs>(
            [tracking](const UI::PopupPoppedEventArgs& args) { tracking->OnPopupPopped(args); });
        m_pushedKey = m_eventManager->RegisterHandler<UI::PopupPushedEventArgs>(
            [tracking](const UI::PopupPushedEventArgs& args) { tracking->OnPopupPushed(args); });
        m_registered = true;
    }
    return Runtime::CompletedTask();
}

// Can be called repeatedly: the flag makes the destructor's call do nothing after an explicit one,
// and the keys are used only while they belong to registered handlers.
void FeatureAccessPopupTrackingService::RemoveHandlers() {
    if (!m_registered) return;
    m_registered = false;
    m_eventManager->RemoveHandler<UI::PopupPoppedEventArgs>(m_poppedKey);
    m_eventManager->RemoveHandler<UI::PopupPushedEventArgs>(m_pushedKey);
}

}  // namespace Brask::Tezra::Social
