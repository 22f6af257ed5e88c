#pragma once
// The one place where a failed game-server answer turns into what the player sees and into its
// local consequences: server maintenance shows the shared error popup ("Maintenance-Popup-Title"),
// which holds the player's input (nothing behind it takes any) until the player closes it; its
// close ends the handling (with no screen to show it on, the handling ends at once). A refused kick of a clan-chest
// donor is explained by the advisor bird, and a player-not-in-clan answer removes the player from the clan model. Every
// other code shows nothing here (the clan error popup holds a message per code).
//
// One error is handled at a time for the whole application: while one is being handled (the
// maintenance popup open) further errors are dropped, their close action running at once. The
// composition root clears the flag when it builds an application, so a popup left open by an
// application torn down holds up no later one. Instances hold no state of their own; the HTTP
// services each make one, so the clan model and the screen are looked up when an error is
// handled, never at construction.
//
// Main thread, but for the HTTP chain's maintenance errors, which come from the transport's thread:
// the flag is atomic and the maintenance popup is shown on the main thread.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <tuple>

#include "engine/routines/Routine.h"
#include "server/client/http/HttpErrors.h"

namespace Brask::Tezra::Social {

// What error handling changes on screen; the UI core serves it (UICoreServerErrorScreen).
class IServerErrorScreen {
public:
    virtual ~IServerErrorScreen() = default;
    virtual void EnableUserInput(bool enable) = 0;
    // The advisor bird says the localised text of `localizationKey`, formatted with `argument`
    // when one is given, for `seconds` on the right side as `character`.
    virtual void ShowAdvisorOnTheRight(const std::string& localizationKey, const std::optional<std::string>& argument,
                                       float seconds, const std::string& character) = 0;
    // Shows the server-maintenance popup; `closed` runs once when it has closed, at once when it
    // cannot be shown.
    virtual void ShowMaintenancePopup(std::function<void()> closed) = 0;
};

// The UI core's input switch and advisor, found through the service locator when used; nothing
// happens before the UI core exists.
class UICoreServerErrorScreen final : public IServerErrorScreen {
public:
    using Interfaces = std::tuple<IServerErrorScreen>;
    void EnableUserInput(bool enable) override;
    void ShowAdvisorOnTheRight(const std::string& localizationKey, const std::optional<std::string>& argument,
                               float seconds, const std::string& character) override;
    // The shared error popup with its back button, the header "Maintenance-Popup-Title"; the input
    // is held on while it is up, and once it has closed is as the input's owners last asked.
    void ShowMaintenancePopup(std::function<void()> closed) override;
};

class DetailedErrorResponseHandler final : public Online::IDetailedErrorResponseHandler {
public:
    using Interfaces = std::tuple<Online::IDetailedErrorResponseHandler>;

    static constexpr float AdvisorSeconds = 3.0f;
    static constexpr const char* AdvisorCharacter = "DarEzid";

    // Completes when the handling ends (a maintenance error's when its popup closes); at once when
    // the error is dropped.
    Runtime::Task<void> ShowErrorAsync(Online::DetailedErrorResponse response,
                                       bool sendUserToStartScreenIfApplicable) override;
    bool IsServerMaintenanceError(const Online::DetailedErrorResponse& response) override {
        return response.errorCode == Online::ErrorCode::ServerMaintenance;
    }

    // Handles the error, then waits frame by frame until its handling ends.
    Engine::Routine ShowErrorCoroutine(Online::DetailedErrorResponse response);
    // `onClose` (optional) runs when the handling ends, at once when the error is dropped.
    void ShowError(const Online::DetailedErrorResponse& response, std::function<void()> onClose,
                   bool sendUserToStartScreenIfApplicable);

    static bool IsDisplayingError() noexcept;
    // Back to idle, as at the start of the process: a new application's start.
    static void ResetDisplayingError() noexcept;

private:
    static void HandleError(const Online::DetailedErrorResponse& response, std::function<void()> onClose);
    // What the code changes: the part of the handling that depends on it (not maintenance's).
    static void Handle(const Online::DetailedErrorResponse& response);
    static void HandleMaintenance(std::function<void()> onClose);
};

class ClanMaintenancePopupHelper {
public:
    // The advisor bird says "Clan-Server-Maintenance" for 3 seconds on the right as "DarEzid".
    static void UpdateAdvisorWithClanServerMaintenance();
};

}  // namespace Brask::Tezra::Social
