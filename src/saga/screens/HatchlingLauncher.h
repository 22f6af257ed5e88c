#pragma once
// Opens the screen of the player's pet bird, the hatchling slingshot popup, when the player taps the
// hatchling in a flock (start screen, home screen) or on a hatchling pod. The hatchling is online
// only: the offline guard may block the request first; then the backend player is logged in
// silently, the player's hatchling and food are fetched, a player profile is made sure of, and only
// then the popup opens. A login error still opens it, without hatchling data; a fetch error shows
// the shared error popup (with the way back to the start screen) instead; a banned player gets the
// ban popup instead.
//
// The connecting popup a step opened is closed on every path, and the flow's UI operation is
// finished on every path (a step that fails is logged), so a caller's wait always ends.
//
// Main thread only.

#include <functional>
#include <memory>
#include <optional>

#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "player/account/BackendPlayerController.h"
#include "runtime/tasks/Task.h"
#include "runtime/time/DateTime.h"
#include "saga/ports/pet/HatchlingScreen.h"

namespace Brask::Tezra::Online {
class IDetailedErrorResponseHandler;
}
namespace Brask::Tezra::UI {
class AsyncOperation;
}
namespace Brask::Tezra::UI::Ports {
class IAccountPopups;
class IClosablePopup;
}  // namespace Brask::Tezra::UI::Ports

namespace Brask::Tezra::Hatchling {

class IHatchlingLauncher {
public:
    virtual ~IHatchlingLauncher() = default;
    // Ends when the flow has ended: the hatchling popup closed, an error or the ban popup shown and
    // closed, or the request blocked. `origin` is where later popups of the login flow open from.
    virtual Runtime::Task<void> OpenHatchlingAsync(Engine::Transform* origin) = 0;
};

// A member left empty is a service that is not there: the offline guard then blocks nothing, a
// missing login counts as a login error, and a step whose service is missing fails (logged).
struct HatchlingLauncherServices {
    using ProfileLoginContinuation =
        std::function<void(std::shared_ptr<UI::AsyncOperation>, std::shared_ptr<UI::Ports::IClosablePopup>)>;

    // True when the feature must stay closed offline (the guard has told the player).
    std::function<Runtime::Task<bool>()> TryBlockOffline;
    std::shared_ptr<UI::Ports::IAccountPopups> Popups;
    std::function<Runtime::Task<Player::BackendPlayers::SilentLoginResult>()> SilentPlayerLogin;
    // The backend player record's ban expiry: none for no record; a record without a date holds
    // none inside.
    std::function<std::optional<std::optional<Runtime::DateTime>>()> BackendPlayerBanExpiry;
    std::function<Runtime::DateTime()> UtcNow;
    // Creates the ban popup (reason unspecified) with the expiry, shows it and ends when it has
    // closed.
    std::function<Runtime::Task<void>(Runtime::DateTime utcExpiry)> ShowBanPopup;
    std::shared_ptr<IHatchlingServerData> Hatchling;
    std::shared_ptr<Online::IDetailedErrorResponseHandler> ErrorHandler;
    // The profile login handler: logs in, checks the ban and runs the continuation with the
    // operation and its connecting popup when the player may go on.
    std::function<Runtime::Task<void>(std::shared_ptr<UI::AsyncOperation>, ProfileLoginContinuation, Engine::Transform*,
                                      std::shared_ptr<UI::Ports::IClosablePopup>)>
        ProfileLogin;
    std::shared_ptr<IHatchlingSlingshotPopupOpener> SlingshotPopup;

    // The offline guard, the UI core's popups, the backend player controller, the ban popup
    // factory, the profile login handler, the error handler and the hatchling's services of the
    // service locator.
    static HatchlingLauncherServices FromServiceLocator();
};

class HatchlingLauncher final : public IHatchlingLauncher {
public:
    // The services of the service locator, read when a flow starts.
    HatchlingLauncher() = default;
    explicit HatchlingLauncher(HatchlingLauncherServices services);

    Runtime::Task<void> OpenHatchlingAsync(Engine::Transform* origin) override;

    // The transform given to the last OpenHatchlingAsync; empty once it is destroyed.
    static Engine::Transform* LastOrigin() { return s_origin.Get(); }

private:
    using Services = std::shared_ptr<const HatchlingLauncherServices>;
    using Operation = std::shared_ptr<UI::AsyncOperation>;
    using Popup = std::shared_ptr<UI::Ports::IClosablePopup>;

    static Runtime::Task<void> Run(Services services);
    static Runtime::Task<void> GetHatchlingData(Services services, Operation operation, Popup connectingPopup);
    static Runtime::Task<void> CheckPlayerAndOpenHatchlingSlingshotPopup(
        Services services, Operation operation, std::optional<PlayerHatchlingHttpResponse> response);
    static Runtime::Task<void> OpenHatchlingSlingshotPopup(Services services, Operation operation,
                                                           std::optional<PlayerHatchlingHttpResponse> response,
                                                           Popup connectingPopup);
    static Runtime::Task<void> ShowFetchError(Services services, Operation operation, Popup connectingPopup,
                                              Online::DetailedErrorResponse error);
    static Runtime::Task<void> WaitUntilFinished(Operation operation);

    std::optional<HatchlingLauncherServices> m_services;
    static Engine::Ref<Engine::Transform> s_origin;
};

}  // namespace Brask::Tezra::Hatchling
