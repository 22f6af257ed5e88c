/*
 * Decides when to ask the player for a rating and reports how the prompt was closed.
 * RateApplication counts launches in the player preferences and shows a popup, whose events it
 * writes back to those preferences. RateApplicationIOS shows nothing itself: it tests significant
 * events against criteria and sends the outcome over the event manager. RateApplicationAdapter
 * picks one of the two in Initialize, passes calls on to it and republishes its events. Until
 * Initialize has run, calls that need the prompt throw, except for the back key.
 */
#include "platform/rate_app/RateApplication.h"

#include <utility>

#include <nlohmann/json.hpp>

#include "bootstrap/ports/gamestates/EventManager.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/PlayerPrefs.h"
#include "platform/events/RateAppEvents.h"
#include "platform/rate_app/GUIRateApplication.h"
#include "platform/rate_app/PlayerDataEvaluater.h"
#include "runtime/Exception.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/IUICore.h"

namespace Brask::Tezra::Platform {

namespace {

std::string Key(std::string_view key) { return std::string(key); }
// A preference that was never written reads as 0, which the checks below take as not set.
int32_t Read(std::string_view key) { return Engine::PlayerPrefs::GetInt(Key(key), 0); }
void Write(std::string_view key, int32_t value) { Engine::PlayerPrefs::SetInt(Key(key), value); }

std::string StorePage() {
    std::string url(RateApplication::STORE_URL);
    // Replaces the first "{0}" of the address with the app id; an address without it is used as it
    // stands.
    const size_t at = url.find("{0}");
    if (at != std::string::npos) url.replace(at, 3, RateApplication::APP_ID);
    return url;
}

}  // namespace

// The launch-counting prompt.

RateApplication::RateApplication(int32_t significantEventUntilPromt, int32_t timeBeforeReminding, bool isDebug,
                                 Services services)
    : m_significantEventUntilPromt(significantEventUntilPromt),
      m_timeBeforeReminding(timeBeforeReminding),
      m_isDebug(isDebug),
      m_services(std::move(services)) {}

bool RateApplication::AndroidBackButttonTriggered() {
    GUIRateApplication* popup = m_rateAppliction.Get();
    if (popup == nullptr) return false;
    // Closing this way makes the popup raise RemindLater at tear-down, unless the player has
    // already rated or declined, so the back key counts as a wish to be reminded.
    popup->BackAfterTween();
    return true;
}

// Both counters rise on each launch, whether or not a reminder is pending. The second one matters
// only after RemindLater has set it back to 0.
void RateApplication::ApplicationLaunched(Engine::Transform*) {
    Write(TOTAL_LAUNCHES_KEY, Read(TOTAL_LAUNCHES_KEY) + 1);
    Write(REMIND_LATER_COUNT_KEY, Read(REMIND_LATER_COUNT_KEY) + 1);
    Engine::PlayerPrefs::Save();
}

// Checks the states in order of weight: an answer already given, then no reminder pending, then a
// pending one. Debug mode turns each refusal into a yes.
bool RateApplication::ConditionsHaveBeenMet() {
    if (Read(HAS_RATED_OR_DECLINED_KEY) == 1) return m_isDebug;
    if (Read(REMIND_LATER_KEY) == 0)
        return m_isDebug || Read(SIGNIFICANT_EVENTS_COUNT_KEY) >= m_significantEventUntilPromt;
    // With a wait of 10, the count starts at 0 when the player asks to be reminded, and the tenth
    // launch after that meets the condition.
    if (Read(REMIND_LATER_COUNT_KEY) >= m_timeBeforeReminding) {
        // Asking has a side effect: the reminder is used up here, so the next call falls back to
        // the count of significant events.
        Write(REMIND_LATER_KEY, 0);
        return true;
    }
    return m_isDebug;
}

void RateApplication::ShowRateAppGui() {
    // A popup still on screen is kept, so its events are not subscribed twice.
    if (m_rateAppliction.Get() != nullptr) return;
    GUIRateApplication* popup = nullptr;
    // A supplied ShowPopup takes precedence over the popup stack; if it answers null, the stack is
    // not tried.
    if (m_services.ShowPopup) {
        popup = m_services.ShowPopup();
    } else if (auto core = ::ServiceLocator<UI::IUICore>::Service()) {
        if (UI::IFullScreenPopupStack* stack = core->GetFullScreenPopupStack())
            popup = stack->Show<GUIRateApplication>();
    }
    if (popup == nullptr) {
        Engine::Debug::LogError("[RateApplication] The rate popup could not be shown.");
        return;
    }
    m_rateAppliction = popup;
    // Lets go of the previous popup's subscriptions before the new ones are stored.
    m_popupConnections.clear();
    m_popupConnections.push_back(popup->Rate.Subscribe([this] {
        if (APP_ID.empty())
            Engine::Debug::LogWarning("[RateApplication] The app id has not been set for Android platform.");
        // The page is opened before the answer is stored, so if opening throws, the player does
        // not count as having rated.
        const std::string url = StorePage();
        if (m_services.OpenUrl) {
            m_services.OpenUrl(url);
        } else {
            Engine::Application::OpenURL(url);
        }
        Write(HAS_RATED_OR_DECLINED_KEY, 1);
        m_rated.Raise();
    }));
    m_popupConnections.push_back(popup->RemindLater.Subscribe([this] {
        // Sets the flag and restarts the launch count together, since ConditionsHaveBeenMet
        // measures the wait from this 0.
        Write(REMIND_LATER_KEY, 1);
        Write(REMIND_LATER_COUNT_KEY, 0);
        m_remindLater.Raise();
    }));
    m_popupConnections.push_back(popup->Decline.Subscribe([this] {
        // Shares its key with rating, so either answer ends the prompting; only the event raised
        // tells the two apart.
        Write(HAS_RATED_OR_DECLINED_KEY, 1);
        m_cancelled.Raise();
    }));
}

void RateApplication::ResetAppRateState() {
    // Read gives 0 for a deleted key, so the checks start again as for a new player.
    for (std::string_view key : {HAS_RATED_OR_DECLINED_KEY, TOTAL_LAUNCHES_KEY, SIGNIFICANT_EVENTS_COUNT_KEY,
                                 REMIND_LATER_KEY, REMIND_LATER_COUNT_KEY, TIMES_SHOWN_RATE_BOSS_KEY}) {
        Engine::PlayerPrefs::DeleteKey(Key(key));
    }
}

// The criteria-based prompt.

RateApplicationIOS::RateApplicationIOS(std::vector<SignificantEvent> enabledSignificantEvents,
                                       std::vector<IdWithCriteria> playerCriteria,
                                       std::shared_ptr<GameStates::IEventManager> events,
                                       PlayerDocumentSource playerDocument)
    : m_enabledSignificantEvents(std::move(enabledSignificantEvents)),
      m_playerCriteria(std::move(playerCriteria)),
      m_events(std::move(events)),
      m_playerDocument(std::move(playerDocument)) {}

RateApplicationIOS::~RateApplicationIOS() {
    // The registered handler captures this object, so it must not stay in the event manager after
    // it.
    if (m_handler && m_events) m_events->RemoveHandler<RateApplicationSignificantEventArgs>(*m_handler);
}

void RateApplicationIOS::ApplicationLaunched(Engine::Transform*) {
    // A second launch call does not register again, which would handle each event twice.
    if (m_handler || !m_events) return;
    m_handler = m_events->RegisterHandler<RateApplicationSignificantEventArgs>(
        [this](const RateApplicationSignificantEventArgs& args) { OnSignificantEvent(args); });
}

void RateApplicationIOS::OnSignificantEvent(const RateApplicationSignificantEventArgs& args) {
    UserDidSignificantEvent(args.EventId, args.Value);
}

void RateApplicationIOS::UserDidSignificantEvent(const std::string& eventId, int32_t eventValue) {
    const SignificantEvent* enabled = nullptr;
    // The first entry with this id decides; a later duplicate is never looked at. An event that is
    // not listed is dropped without a message to the event manager.
    for (const SignificantEvent& candidate : m_enabledSignificantEvents) {
        if (candidate.EventId == eventId) {
            enabled = &candidate;
            break;
        }
    }
    if (enabled == nullptr) return;
    if (enabled->Criteria) {
        // Starts as false, so criteria that throw are logged and then count as not met.
        bool passed = false;
        try {
            passed = enabled->Criteria->Evaluate(eventValue);
        } catch (const std::exception& error) {
            Engine::Debug::LogError("[RateApplication] The criteria of \"" + eventId + "\" failed: " + error.what());
        }
        if (!passed) return;
    }
    // Fetched only once the event has passed its own check, and then shared by all criteria.
    // Without a document, criteria on preferences still work, while those on document paths fail.
    const std::optional<nlohmann::ordered_json> document = m_playerDocument ? m_playerDocument() : std::nullopt;
    bool filtered = false;
    // All criteria have to pass, and the first failure ends the loop. An entry without an
    // expression passes, and so does an empty list.
    for (const IdWithCriteria& criterion : m_playerCriteria) {
        const SimpleExpressionLanguage::Operation* operation = criterion.Criteria ? &*criterion.Criteria : nullptr;
        if (!PlayerDataEvaluater::EvaulatePlayerData(document ? &*document : nullptr, criterion.Id, operation)) {
            filtered = true;
            break;
        }
    }
    // Sent for filtered events too, so a receiver has to look at the flag.
    if (m_events) m_events->Send(RateApplicationCalledEventArgs{eventId, filtered, filtered ? eventValue : 0});
}

// The adapter.

std::shared_ptr<IRateApplication> RateApplicationAdapter::CreateRateApplication(
    std::shared_ptr<IRateApplicationSources> sources, std::shared_ptr<GameStates::IEventManager> events,
    RateApplication::Services promptServices) {
    const RateApplicationSettings settings = sources ? sources->Settings() : RateApplicationSettings{};
    // Both the setting and the version check must agree; otherwise the launch-counting prompt is
    // used. Without sources the default settings decide.
    if (settings.UseNewAppRateSystem && RateApplicationIOS::IsNewIOSVersion()) {
        Engine::Debug::Log("Using new AppRate System");
        return std::make_shared<RateApplicationIOS>(settings.AppRateSignificantEvents, settings.AppRatePlayerCriteria,
                                                    std::move(events),
                                                    [sources]() -> std::optional<nlohmann::ordered_json> {
                                                        // The closure shares ownership of the sources and
                                                        // asks them again on each call, so every event is
                                                        // tested against the document of that moment.
                                                        return sources ? sources->PlayerDocument() : std::nullopt;
                                                    });
    }
    Engine::Debug::Log("Using old AppRate System");
    // Two significant events before the first prompt, ten launches before a reminder, no debug
    // mode.
    return std::make_shared<RateApplication>(2, 10, false, std::move(promptServices));
}

void RateApplicationAdapter::Initialize(std::shared_ptr<IRateApplicationSources> sources,
                                        std::shared_ptr<GameStates::IEventManager> events, Engine::Transform* uiRoot,
                                        RateApplication::Services promptServices) {
    // Drops the subscriptions of an earlier call, so running this again does not send each event
    // twice.
    m_connections.clear();
    // Taken before events is moved away below. Being weak, it does not keep the event manager
    // alive, and sending does nothing once that is gone.
    std::weak_ptr<GameStates::IEventManager> bus = events;
    auto send = [bus](RateAppEventType type) {
        if (auto manager = bus.lock()) manager->Send(RateAppEventArgs{type});
    };
    // The adapter's own events are wired to the event manager first. A rating then travels from
    // the prompt's Rated to m_rated and from there out as RateAppEventType::Rate.
    m_connections.push_back(m_rated.Subscribe([send] { send(RateAppEventType::Rate); }));
    m_connections.push_back(m_remindLater.Subscribe([send] { send(RateAppEventType::Remind); }));
    m_connections.push_back(m_cancelled.Subscribe([send] { send(RateAppEventType::Decline); }));
    m_rateApplication = CreateRateApplication(std::move(sources), std::move(events), std::move(promptServices));
    // Runs before the prompt's events are connected, so anything raised during the launch call is
    // not passed on.
    m_rateApplication->ApplicationLaunched(uiRoot);
    m_connections.push_back(m_rateApplication->Rated().Subscribe([this] { m_rated.Raise(); }));
    m_connections.push_back(m_rateApplication->RemindLater().Subscribe([this] { m_remindLater.Raise(); }));
    m_connections.push_back(m_rateApplication->Cancelled().Subscribe([this] { m_cancelled.Raise(); }));
    // Set last, so when a step of the first call throws, the adapter still counts as not
    // initialized.
    m_isInitialized = true;
}

IRateApplication& RateApplicationAdapter::GetRateApplication() const {
    if (!m_isInitialized || !m_rateApplication) {
        throw Runtime::InvalidOperationException("Rate Application has not been initialized.");
    }
    return *m_rateApplication;
}

bool RateApplicationAdapter::AndroidBackButttonTriggered() {
    // Before start-up has made the prompt there is none to close: the key is not consumed.
    if (!m_isInitialized) return false;
    return GetRateApplication().AndroidBackButttonTriggered();
}

void RateApplicationAdapter::ApplicationLaunched(Engine::Transform* uiParent) {
    // Initialize has already made this call. Another one adds a further launch to the
    // launch-counting prompt and does nothing in the criteria-based one once its handler is
    // registered.
    GetRateApplication().ApplicationLaunched(uiParent);
}

// Unlike the back key, this throws before Initialize and does not answer false.
bool RateApplicationAdapter::TryToShowRateApplication() { return GetRateApplication().TryToShowRateApplication(); }

bool RateApplicationAdapter::ShowRateApplication() { return GetRateApplication().ShowRateApplication(); }

void RateApplicationAdapter::UserDidSignificantEvent(const std::string& eventId, int32_t eventValue) {
    GetRateApplication().UserDidSignificantEvent(eventId, eventValue);
}

}  // namespace Brask::Tezra::Platform
