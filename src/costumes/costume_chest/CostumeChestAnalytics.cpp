/*
 * Reports what happens on the costume chest screen and stamps the active tab on currency and token
 * events. TrackPopupShown registers the shared context object, the feature calls then change the
 * tab inside that same object, and TrackPopupClosed removes it. The free pull controller is asked
 * anew for each text, so the reported pull numbers depend on when a method is called.
 */
#include "costumes/costume_chest/CostumeChestAnalytics.h"

#include "analytics/core/PopupAnalytics.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "costumes/ports/events/CostumeChestFreePullController.h"
#include "player/controller/InventoryChange.h"
#include "runtime/Exception.h"
#include "runtime/text/Format.h"

namespace Brask::Tezra::CostumeChest {

namespace {

constexpr const char* CostumeChestAnalyticsEntryPoint = "HomeScreen";

// Lets the constructor check each service in its initializer list, so a null one throws under its
// own name before the object exists.
template <class T>
std::shared_ptr<T> CostumeChestAnalyticsRequired(std::shared_ptr<T> service, const char* name) {
    if (!service) throw Runtime::ArgumentNullException(name);
    return service;
}

}  // namespace

void CostumeChestContext::AddContext(const std::string& eventName, Analytics::AnalyticsFields& fields) {
    if (eventName == "currency_change") {
        // Three cases are told apart: no such field (null pointer), a field without a value (empty
        // optional), and a value to compare. The double dereference is valid only after the first
        // two are ruled out.
        const Analytics::AnalyticsFields::Value* changeType = fields.Find("change_type");
        const bool gained = changeType != nullptr && changeType->has_value() && **changeType == "Gained";
        // Before any tab is set, m_activeTab is an empty optional, and that is what gets written.
        if (gained && !fields.Contains("currency_type")) fields.Set("context", m_activeTab);
    } else if (eventName == "token_gained") {
        fields.Set("token_source", m_activeTab);
    }
}

CostumeChestAnalytics::CostumeChestAnalytics(
    std::shared_ptr<Analytics::IPopupAnalytics> popupAnalytics,
    std::shared_ptr<Events::CostumeChestFreePullController> freePullController,
    std::shared_ptr<const LiveEvent> liveEvent, std::shared_ptr<Analytics::IAnalyticsContextService> contextService,
    std::shared_ptr<Analytics::IFeatureAccessTrackingService> featureAccessTracking,
    std::shared_ptr<GameStates::IEventManager> eventManager)
    : m_popupAnalytics(CostumeChestAnalyticsRequired(std::move(popupAnalytics), "popupAnalytics")),
      m_freePullController(CostumeChestAnalyticsRequired(std::move(freePullController), "freePullController")),
      m_event(CostumeChestAnalyticsRequired(std::move(liveEvent), "liveEvent")),
      m_contextService(CostumeChestAnalyticsRequired(std::move(contextService), "contextService")),
      m_featureAccessTracking(CostumeChestAnalyticsRequired(std::move(featureAccessTracking), "featureAccessTracking")),
      m_eventManager(CostumeChestAnalyticsRequired(std::move(eventManager), "eventManager")) {}

// With a free pull available, 1 used pull and pull number 3, the text is "FreePull_1_3".
std::string CostumeChestAnalytics::PopupDetails() const {
    if (!m_freePullController->HasFreePull(*m_event)) return "Paid";
    return Runtime::Format("FreePull_{0}_{1}", m_freePullController->GetNumberOfUsedPulls(*m_event),
                           m_freePullController->GetPullNumber(*m_event));
}

void CostumeChestAnalytics::TrackPopupShown(bool hasShownOnStartup) {
    Analytics::PopupShownContext context;
    context.Context = CostumeChestFeatures::CostumeChestShop.ToString();
    context.Details = PopupDetails();
    context.EntryPoint = CostumeChestAnalyticsEntryPoint;
    context.Metadata = Analytics::PopupMetadata{{"status", hasShownOnStartup ? "auto" : "manual"}};
    m_popupAnalytics->LogPopupShown(context);
    m_contextService->SetContext(m_context);
}

void CostumeChestAnalytics::TrackPopupClosed() {
    Analytics::PopupClosedContext context;
    context.Context = CostumeChestFeatures::CostumeChestShop.ToString();
    // Worked out again on closing, so it can differ from the text sent on showing if the free pull
    // was used in between.
    context.Details = PopupDetails();
    context.EntryPoint = CostumeChestAnalyticsEntryPoint;
    // The flag is never set back in this class, so one opened chest makes the status "consumed"
    // for the rest of the object's life.
    context.Metadata = Analytics::PopupMetadata{{"status", m_gachaChestOpened ? "consumed" : "closed"}};
    m_popupAnalytics->LogPopupClosed(context);
    m_contextService->ClearContext<CostumeChestContext>();
}

// Records a pull that cost nothing, hence a gem change of 0. The details are built without asking
// HasFreePull, so they keep the "FreePull_" form even when PopupDetails would give "Paid". The
// numbers are read at the call, so its order relative to counting the pull matters.
void CostumeChestAnalytics::SendFreePullInventoryChanged(const std::string& details) {
    Player::InventoryChangeEventArgs args;
    args.HardCurrencyDelta = 0;
    args.Type = Player::InventoryChangeType::CostumeChest;
    args.CurrencyType = Player::InventoryChangeCurrencyType::Gems;
    args.Details = details;
    args.OriginalSource = "";
    args.CurrencyDetails = Runtime::Format("FreePull_{0}_{1}", m_freePullController->GetNumberOfUsedPulls(*m_event),
                                           m_freePullController->GetPullNumber(*m_event));
    args.Context = CostumeChestFeatures::CostumeChestShop.ToString();
    m_eventManager->Send(args);
}

void CostumeChestAnalytics::TrackFeatureAccessed(const Analytics::FeatureType& feature) {
    // The tab changes before the access is reported, so events raised from here on carry the new
    // tab.
    m_context->SetActiveTab(feature.ToString());
    m_featureAccessTracking->FeatureAccessed(feature);
}

void CostumeChestAnalytics::TrackSubFeatureAccessed(const Analytics::FeatureType& feature) {
    m_context->SetActiveTab(feature.ToString());
    m_featureAccessTracking->SubFeatureAccessed(feature);
}

// The active tab stays as it was; leaving a feature does not clear it.
void CostumeChestAnalytics::TrackFeatureExited() { m_featureAccessTracking->FeatureExited(); }

}  // namespace Brask::Tezra::CostumeChest
