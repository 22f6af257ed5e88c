/*
 * Declares the senders of the age events and the plugin that adds age fields to a map. Presenters
 * reach the popup events through IPlayerAgePopupAnalytics, whose factory makes a new sender for
 * each call. Each sender keeps its own copy of AnalyticsServices, but the copies point to the same
 * logger and field sources. A sender turns a call into keys and values, while the plugin only
 * fills the map it is given.
 */
#pragma once
// The age gate's analytics: the status around an age check, the events of the age and
// confirmation popups, and the age fields every player-state event carries.
//
// The popup version is one value for the whole process, set by the presenter that shows.
//
// Threads: main thread.

#include <cstdint>
#include <memory>
#include <string>
#include <tuple>

#include "bootstrap/ports/analytics/IAnalyticsLogger.h"
#include "runtime/Enum.h"

namespace Brask::Tezra::Commons::Vantor {
// A declaration is enough here, as the header only holds it through shared_ptr; code that calls it
// needs ConsentsAdapter.h.
class IConsentsAdapter;
}

namespace Brask::Tezra::Analytics {

// The analytics service in its three roles.
struct AnalyticsServices {
    // Gets the finished map; the senders call it without a null check.
    std::shared_ptr<IAnalyticsLogger> Logger;
    // NewFields calls this one first, without a null check.
    std::shared_ptr<IPlayerStateAnalytics> PlayerState;
    // Writes into the same map after the player state, so it finds those fields already there.
    std::shared_ptr<ISessionAnalytics> Session;

    // A map with the player-state and then the session fields.
    AnalyticsFields NewFields() const;
};

}  // namespace Brask::Tezra::Analytics

namespace Brask::Tezra::Backend::Compliance {

class IConsentController;
class IDisabledFeaturesController;

// Sent as text through Runtime::EnumToString, not as a number.
enum class PlayerAgeStatus : int32_t { pre_check = 0, post_check = 1 };
TEZRA_ENUM(PlayerAgeStatus, pre_check, post_check)

class IPlayerAgeStatusAnalytics {
public:
    virtual ~IPlayerAgeStatusAnalytics() = default;
    virtual void SendPlayerAgeStatus(PlayerAgeStatus status) = 0;
};

class PlayerAgeStatusAnalytics final : public IPlayerAgeStatusAnalytics {
public:
    static constexpr const char* CONTEXT = "context";
    // The event's name differs from the constant's: look for "user_experience_status" in the
    // logged events.
    static constexpr const char* USER_AGE_STATUS = "user_experience_status";

    explicit PlayerAgeStatusAnalytics(Analytics::AnalyticsServices analytics) : m_analytics(std::move(analytics)) {}
    void SendPlayerAgeStatus(PlayerAgeStatus status) override;

private:
    Analytics::AnalyticsServices m_analytics;
};

// The version has to be set before the shown and closed events, because those two report it. The
// confirmation and update events do not carry it.
class IPlayerAgePopupAnalytics {
public:
    virtual ~IPlayerAgePopupAnalytics() = default;
    virtual void SendPopupShown(bool isNewPlayer) = 0;
    virtual void SendPopupClosed(bool isNewPlayer) = 0;
    virtual void SendConfirmationPopupShown(bool isNewPlayer) = 0;
    virtual void SendConfirmationPopupClosed(bool isNewPlayer, bool isYes) = 0;
    virtual void SendUserAgeUpdated(bool isNewPlayer) = 0;
    // The overload alone decides the status: a call with a message reports "fail", even if the
    // message is empty, and a call without one reports "success".
    virtual void SendUserAgeUpdated(bool isNewPlayer, const std::string& errorMessage) = 0;
    virtual void SetPopupVersion(int32_t version) = 0;
};

class PlayerAgePopupAnalytics final : public IPlayerAgePopupAnalytics {
public:
    static constexpr const char* POPUP_SHOWN = "popup_shown";
    static constexpr const char* AGE_CHECK_SHOWN = "age_check_shown";
    static constexpr const char* CONFIRMATION_POPUP_SHOWN = "confirmation_popup_shown";
    static constexpr const char* POPUP_CLOSED = "popup_closed";
    static constexpr const char* AGE_CHECK_CLOSED = "age_check_closed";
    static constexpr const char* CONFIRMATION_POPUP_CLOSED = "confirmation_popup_closed";
    // As with the status event, the logged name is "user_experience_update".
    static constexpr const char* USER_AGE_UPDATED = "user_experience_update";
    static constexpr const char* CONTEXT = "context";
    static constexpr const char* STATUS = "status";
    static constexpr const char* ENTRY_POINT = "entry_point";
    // Its meaning depends on the event: the popup version, the yes or no of the confirmation, the
    // disabled features after a success, or the error message after a failure.
    static constexpr const char* DETAILS = "details";
    static constexpr const char* POPUP_VERSION = "popup_version";
    // The entry point sent for a new player; any other player gets START_SCREEN.
    static constexpr const char* TOS = "tos";
    static constexpr const char* START_SCREEN = "start_screen";
    // Here a value of "context"; PlayerAgeInfoAnalytics uses the same text as a key.
    static constexpr const char* AGE_CHECK = "age_check";
    static constexpr const char* YES = "yes";
    static constexpr const char* NO = "no";
    static constexpr const char* SUCCESS = "success";
    static constexpr const char* FAIL = "fail";

    PlayerAgePopupAnalytics(Analytics::AnalyticsServices analytics,
                            std::shared_ptr<IDisabledFeaturesController> disabledFeaturesController);

    void SendPopupShown(bool isNewPlayer) override;
    void SendPopupClosed(bool isNewPlayer) override;
    void SendConfirmationPopupShown(bool isNewPlayer) override;
    void SendConfirmationPopupClosed(bool isNewPlayer, bool isYes) override;
    // details: the disabled features joined with ",".
    void SendUserAgeUpdated(bool isNewPlayer) override;
    void SendUserAgeUpdated(bool isNewPlayer, const std::string& errorMessage) override;
    void SetPopupVersion(int32_t version) override;

    // Static, so it can be read without an instance. It gives 1 until a version has been set.
    static int32_t CurrentPopupVersion();

private:
    void SendShownOrClosed(bool isNewPlayer, const char* firstEvent, const char* secondEvent);
    // details may be null, which leaves the key out.
    void SendConfirmation(const char* eventName, bool isNewPlayer, const char* details);
    void SendUpdate(bool isNewPlayer, const char* status, const std::string& details);

    // One for the process: the presenter that shows sets it.
    inline static int32_t m_currentPopupVersion = 1;

    Analytics::AnalyticsServices m_analytics;
    // Asked when a successful update is sent, not at construction, so the event shows the list of
    // that moment.
    std::shared_ptr<IDisabledFeaturesController> m_disabledFeaturesController;
};

// Has no calls of its own beyond the destructor; PlayerAgeInfoAnalytics names it in Interfaces
// beside the plugin interface.
class IPlayerAgeInfoAnalytics {
public:
    virtual ~IPlayerAgeInfoAnalytics() = default;
};

// The age fields of the player state.
class PlayerAgeInfoAnalytics final : public Analytics::IPlayerStateAnalyticsPlugin, public IPlayerAgeInfoAnalytics {
public:
    static constexpr const char* AGE_CHECK = "age_check";
    static constexpr const char* GAME_EXPERIENCE = "game_experience";
    static constexpr const char* LIMITED = "limited";
    static constexpr const char* FULL = "full";
    static constexpr const char* AGE_CHECK_REGION = "age_check_region";
    static constexpr const char* DISABLED_FEATURES = "disabled_features";
    // The id to look up, spelled without the underscore of the AGE_CHECK key. PlayerAgePopups.cpp
    // has its own constant with the same text, so the two have to change together.
    static constexpr const char* AGE_CHECK_CONSENT_ID = "agecheck";

    using Interfaces = std::tuple<Analytics::IPlayerStateAnalyticsPlugin, IPlayerAgeInfoAnalytics>;
    using Dependencies = std::tuple<std::shared_ptr<Commons::Vantor::IConsentsAdapter>,
                                    std::shared_ptr<IConsentController>, std::shared_ptr<IDisabledFeaturesController>>;

    // The parameters have the types and the order listed in Dependencies; a change to one needs
    // the same change in the other.
    PlayerAgeInfoAnalytics(std::shared_ptr<Commons::Vantor::IConsentsAdapter> consentsAdapter,
                           std::shared_ptr<IConsentController> consentController,
                           std::shared_ptr<IDisabledFeaturesController> disabledFeaturesController);

    // Sets (replacing) "age_check", "game_experience", "age_check_region" and "disabled_features".
    void AddFields(Analytics::AnalyticsFields& data) override;

private:
    std::shared_ptr<Commons::Vantor::IConsentsAdapter> m_consentsAdapter;
    std::shared_ptr<IConsentController> m_consentController;
    std::shared_ptr<IDisabledFeaturesController> m_disabledFeaturesController;
};

class IPlayerAgePopupAnalyticsFactory {
public:
    virtual ~IPlayerAgePopupAnalyticsFactory() = default;
    virtual std::shared_ptr<IPlayerAgePopupAnalytics> Create() = 0;
};

class PlayerAgePopupAnalyticsFactory final : public IPlayerAgePopupAnalyticsFactory {
public:
    PlayerAgePopupAnalyticsFactory(Analytics::AnalyticsServices analytics,
                                   std::shared_ptr<IDisabledFeaturesController> disabledFeaturesController)
        : m_analytics(std::move(analytics)), m_disabledFeaturesController(std::move(disabledFeaturesController)) {}
    // Copies the members instead of moving them, since the factory has to be able to create again.
    // Instances differ only in identity: they share the services and the static popup version.
    std::shared_ptr<IPlayerAgePopupAnalytics> Create() override {
        return std::make_shared<PlayerAgePopupAnalytics>(m_analytics, m_disabledFeaturesController);
    }

private:
    Analytics::AnalyticsServices m_analytics;
    std::shared_ptr<IDisabledFeaturesController> m_disabledFeaturesController;
};

// Needs no state: the services come with the call and are moved straight into the new object.
struct PlayerAgeStatusAnalyticsFactory {
    static std::shared_ptr<PlayerAgeStatusAnalytics> Create(Analytics::AnalyticsServices analytics) {
        return std::make_shared<PlayerAgeStatusAnalytics>(std::move(analytics));
    }
};

}  // namespace Brask::Tezra::Backend::Compliance
