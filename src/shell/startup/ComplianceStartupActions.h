#pragma once
// The start-up actions that make the player face an account or legal state before the start screen
// opens: a scheduled erasure of the account's data, an active ban, an unanswered terms-of-service
// consent and a pending age check.
//
// While the backend reports the erasure scheduled, in progress or done, the erasure popup is shown
// and the action waits until it has closed. Only a merely scheduled erasure can be cancelled from
// the popup (which closes it after a successful cancel); an erasure in progress or done shows the
// popup as permanent, with no way out.
//
// Main thread only.

#include <functional>
#include <memory>
#include <optional>
#include <tuple>

#include "bootstrap/ports/startscreen/StartupAction.h"
#include "runtime/tasks/Task.h"
#include "runtime/time/DateTime.h"

namespace Brask::Tezra::Commons::Vantor {
class EraserController;
}
namespace Brask::Tezra::Player::Account {
class DataErasurePopupFactory;
}
namespace Brask::Tezra::GameServer::Common::Models::Players {
enum class ModReason : int32_t;
}
namespace Brask::Tezra::Commons::ServerTime {
class IServerTime;
}
namespace Brask::Tezra::Backend::Compliance {
class IConsentController;
class IPlayerAgePopupLauncher;
class IPlayerAgeStatusAnalytics;
enum class PlayerAgeStatus : int32_t;
}  // namespace Brask::Tezra::Backend::Compliance
namespace Runtime::DI {
class IObjectResolver;
}

namespace Brask::Tezra::StartScreen {

class ActionIsErasureScheduled final : public StartupAction {
public:
    // Its entry in the start screen's list of actions before the menu.
    static constexpr const char* Id = "ActionIsErasureScheduled";

    using Dependencies = std::tuple<std::shared_ptr<Commons::Vantor::EraserController>,
                                    std::shared_ptr<Player::Account::DataErasurePopupFactory>>;

    // ArgumentNullException naming a missing service.
    ActionIsErasureScheduled(std::shared_ptr<Commons::Vantor::EraserController> eraser,
                             std::shared_ptr<Player::Account::DataErasurePopupFactory> popups);

    bool ConditionPassed() override;
    Engine::Routine Execute(std::shared_ptr<StartupActionContext> context) override;

private:
    Engine::Routine ShowProfileEraserPopup();

    std::shared_ptr<Commons::Vantor::EraserController> m_eraser;
    std::shared_ptr<Player::Account::DataErasurePopupFactory> m_popups;
};

// Shows the ban popup while the backend's player record carries a ban that has not expired by
// server time, and waits until it has closed.
class ActionBannedPlayers final : public StartupAction {
public:
    static constexpr const char* Id = "ActionBannedPlayers";
    using ModReason = GameServer::Common::Models::Players::ModReason;

    struct Services {
        // Empty without a backend player record; else the record's ban expiry, if any.
        std::function<std::optional<std::optional<Runtime::DateTime>>()> BanExpirationDate;
        std::function<std::optional<ModReason>()> BanReason;
        std::shared_ptr<Commons::ServerTime::IServerTime> Time;
        std::function<Runtime::DateTime()> UtcNow;
        // Makes, shows and waits for the ban popup of the reason and expiry.
        std::function<Runtime::Task<void>(ModReason reason, Runtime::DateTime utcExpiry)> ShowBanPopup;
    };
    static Services Resolve(Runtime::DI::IObjectResolver* resolver);

    explicit ActionBannedPlayers(Services services);
    bool ConditionPassed() override;
    Engine::Routine Execute(std::shared_ptr<StartupActionContext> context) override;

private:
    Services m_services;
};

// Shows the terms-of-service popup while the consent "tos" waits for the player's answer.
class ActionConcentPopup final : public StartupAction {
public:
    static constexpr const char* Id = "ActionConcentPopup";
    static constexpr const char* ConsentId = "tos";

    struct Services {
        std::shared_ptr<Backend::Compliance::IConsentController> Consent;
        // Shows the terms popup (for an existing player: NewUser false) and ends when it has closed.
        std::function<Runtime::Task<void>(bool newUser)> ShowTermsOfServicePopup;
    };
    static Services Resolve(Runtime::DI::IObjectResolver* resolver);

    explicit ActionConcentPopup(Services services);
    // False when the consent controller has no answer to go by (not initialised).
    bool ConditionPassed() override;
    Engine::Routine Execute(std::shared_ptr<StartupActionContext> context) override;

private:
    Engine::Routine ShowConcentPopup();

    Services m_services;
};

// The age check for an existing player. Every start that evaluates it sends exactly one "pre_check"
// and one "post_check" status, the second at once when no check is needed, else after the popup.
class ActionAgeCheckPopup final : public StartupAction {
public:
    static constexpr const char* Id = "ActionAgeCheckPopup";

    ActionAgeCheckPopup(std::shared_ptr<Backend::Compliance::IPlayerAgePopupLauncher> launcher,
                        std::shared_ptr<Backend::Compliance::IPlayerAgeStatusAnalytics> analytics);
    // The container's launcher and an analytics over the container's analytics services.
    static std::shared_ptr<ActionAgeCheckPopup> Resolve(Runtime::DI::IObjectResolver* resolver);

    bool ConditionPassed() override;
    Engine::Routine Execute(std::shared_ptr<StartupActionContext> context) override;
    void SendAnalyticsEvent(Backend::Compliance::PlayerAgeStatus status);

private:
    std::shared_ptr<Backend::Compliance::IPlayerAgePopupLauncher> m_playerAgePopupLauncher;
    std::shared_ptr<Backend::Compliance::IPlayerAgeStatusAnalytics> m_playerAgeStatusAnalytics;
};

}  // namespace Brask::Tezra::StartScreen
