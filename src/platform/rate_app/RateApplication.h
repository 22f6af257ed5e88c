#pragma once
// The two rate prompts and the adapter that the game talks to.
//
// `RateApplication` counts launches in device preferences and decides by a fixed rule: never
// again after a rate or a decline, otherwise once enough significant events were counted, or, in
// remind-later mode, on the tenth launch counted after the choice (which leaves that mode). Its
// popup opens the store page on rate. `RateApplicationIOS` filters significant events by their
// criteria and the player criteria and reports each considered prompt as
// `RateApplicationCalledEventArgs`. In this edition the show operations of both answer false and
// show nothing.
//
// `RateApplicationAdapter` creates the prompt from the tuning at `Initialize` (the launch-counting
// one on this platform), sends `RateAppEventArgs` for each outcome and forwards to the prompt.
// Before `Initialize` the back key is not consumed (false) and every other operation throws
// InvalidOperationException "Rate Application has not been initialized.".
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/scene/Ref.h"
#include "platform/rate_app/GUIRateApplication.h"
#include "platform/rate_app/IRateApplication.h"
#include "platform/rate_app/RateApplicationCriteria.h"

namespace Brask::Tezra::GameStates {
class IEventManager;
}

namespace Brask::Tezra::Platform {

struct RateApplicationSignificantEventArgs;

class RateApplication final : public IRateApplication {
public:
    static constexpr std::string_view HAS_RATED_OR_DECLINED_KEY = "HasRatedOrDeclined";
    static constexpr std::string_view TOTAL_LAUNCHES_KEY = "TotalLaunches";
    static constexpr std::string_view SIGNIFICANT_EVENTS_COUNT_KEY = "SignificantEventsCount";
    static constexpr std::string_view REMIND_LATER_KEY = "RemindRateLater";
    static constexpr std::string_view REMIND_LATER_COUNT_KEY = "RemindRateLaterCount";
    static constexpr std::string_view TIMES_SHOWN_RATE_BOSS_KEY = "TimesShownRateBoss";
    static constexpr std::string_view APP_ID = "com.brask.quon";
    // The store's details page of an application id ("{0}").
    static constexpr std::string_view STORE_URL = "store://details?id={0}";

    struct Services {
        // Shows the popup; the UI core's full-screen popup stack when not set.
        std::function<GUIRateApplication*()> ShowPopup;
        std::function<void(const std::string& url)> OpenUrl;
    };

    RateApplication(int32_t significantEventUntilPromt, int32_t timeBeforeReminding, bool isDebug,
                    Services services = {});

    Runtime::EventSource<>& Rated() override { return m_rated; }
    Runtime::EventSource<>& RemindLater() override { return m_remindLater; }
    Runtime::EventSource<>& Cancelled() override { return m_cancelled; }
    bool AndroidBackButttonTriggered() override;
    void ApplicationLaunched(Engine::Transform* uiParent) override;
    bool TryToShowRateApplication() override { return false; }
    bool ShowRateApplication() override { return false; }
    void UserDidSignificantEvent(const std::string&, int32_t) override {}

    bool ConditionsHaveBeenMet();
    void ShowRateAppGui();
    GUIRateApplication* Popup() const { return m_rateAppliction.Get(); }
    static void ResetAppRateState();

private:
    int32_t m_significantEventUntilPromt;
    int32_t m_timeBeforeReminding;
    bool m_isDebug;
    Services m_services;
    Engine::Ref<GUIRateApplication> m_rateAppliction;
    std::vector<Runtime::Connection> m_popupConnections;
    Runtime::Event<> m_rated;
    Runtime::Event<> m_remindLater;
    Runtime::Event<> m_cancelled;
};

class RateApplicationIOS final : public IRateApplication {
public:
    using SignificantEvent = RateApplicationSignificantEvent;
    using IdWithCriteria = RateApplicationIdWithCriteria;
    // The player document as an object of its sections by name; none while there is no player.
    using PlayerDocumentSource = std::function<std::optional<nlohmann::ordered_json>()>;

    RateApplicationIOS(std::vector<SignificantEvent> enabledSignificantEvents,
                       std::vector<IdWithCriteria> playerCriteria, std::shared_ptr<GameStates::IEventManager> events,
                       PlayerDocumentSource playerDocument);
    ~RateApplicationIOS() override;

    static bool IsNewIOSVersion() { return false; }

    Runtime::EventSource<>& Rated() override { return m_rated; }
    Runtime::EventSource<>& RemindLater() override { return m_remindLater; }
    Runtime::EventSource<>& Cancelled() override { return m_cancelled; }
    bool AndroidBackButttonTriggered() override { return false; }
    void ApplicationLaunched(Engine::Transform* uiParent) override;
    bool TryToShowRateApplication() override { return false; }
    bool ShowRateApplication() override { return false; }
    void UserDidSignificantEvent(const std::string& eventId, int32_t eventValue) override;
    void OnSignificantEvent(const RateApplicationSignificantEventArgs& args);

private:
    std::vector<SignificantEvent> m_enabledSignificantEvents;
    std::vector<IdWithCriteria> m_playerCriteria;
    std::shared_ptr<GameStates::IEventManager> m_events;
    PlayerDocumentSource m_playerDocument;
    std::optional<uint64_t> m_handler;
    Runtime::Event<> m_rated;
    Runtime::Event<> m_remindLater;
    Runtime::Event<> m_cancelled;
};

// The tuning the adapter chooses and fills the prompt from.
struct RateApplicationSettings {
    bool UseNewAppRateSystem = true;
    std::vector<RateApplicationSignificantEvent> AppRateSignificantEvents;
    std::vector<RateApplicationIdWithCriteria> AppRatePlayerCriteria;
};

// What the adapter reads when it initialises: the tuning and the player document.
class IRateApplicationSources {
public:
    virtual ~IRateApplicationSources() = default;
    virtual RateApplicationSettings Settings() = 0;
    virtual std::optional<nlohmann::ordered_json> PlayerDocument() = 0;
};

class RateApplicationAdapter final : public IRateApplication {
public:
    RateApplicationAdapter() = default;

    // `promptServices`: how the launch-counting prompt shows its popup and opens the store page.
    static std::shared_ptr<IRateApplication> CreateRateApplication(std::shared_ptr<IRateApplicationSources> sources,
                                                                   std::shared_ptr<GameStates::IEventManager> events,
                                                                   RateApplication::Services promptServices = {});
    void Initialize(std::shared_ptr<IRateApplicationSources> sources, std::shared_ptr<GameStates::IEventManager> events,
                    Engine::Transform* uiRoot = nullptr, RateApplication::Services promptServices = {});
    // The created prompt; InvalidOperationException before Initialize.
    IRateApplication& GetRateApplication() const;
    bool IsInitialized() const { return m_isInitialized; }

    Runtime::EventSource<>& Rated() override { return m_rated; }
    Runtime::EventSource<>& RemindLater() override { return m_remindLater; }
    Runtime::EventSource<>& Cancelled() override { return m_cancelled; }
    bool AndroidBackButttonTriggered() override;
    void ApplicationLaunched(Engine::Transform* uiParent) override;
    bool TryToShowRateApplication() override;
    bool ShowRateApplication() override;
    void UserDidSignificantEvent(const std::string& eventId, int32_t eventValue) override;

private:
    std::shared_ptr<IRateApplication> m_rateApplication;
    bool m_isInitialized = false;
    std::vector<Runtime::Connection> m_connections;
    Runtime::Event<> m_rated;
    Runtime::Event<> m_remindLater;
    Runtime::Event<> m_cancelled;
};

}  // namespace Brask::Tezra::Platform
