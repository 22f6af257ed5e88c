#pragma once
// The one place where a failed game-server answer turns into what the player sees and into its
// local consequences: server maintenance locks the game's input for good, a refused kick of a
// clan-chest donor is explained by the advisor bird, and a player-not-in-clan answer removes the
// player from the clan model. Every other code shows nothing here (the clan error popup holds a
// message per code).
//
// One error is handled at a time for the whole application: while one is being handled (and for
// ever after a maintenance error) further errors are dropped, their close action running at
// once. Instances hold no state of their own; the HTTP services each make one, so the clan model
// and the screen are looked up when an error is handled, never at construction.
//
// Main thread only; the flag is a plain static value.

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
};

// The UI core's input switch and advisor, found through the service locator when used; nothing
// happens before the UI core exists.
class UICoreServerErrorScreen final : public IServerErrorScreen {
public:
    using Interfaces = std::tuple<IServerErrorScreen>;
    void EnableUserInput(bool enable) override;
    void ShowAdvisorOnTheRight(const std::string& localizationKey, const std::optional<std::string>& argument,
                               float seconds, const std::string& character) override;
};

class DetailedErrorResponseHandler final : public Online::IDetailedErrorResponseHandler {
public:
    using Interfaces = std::tuple<Online::IDetailedErrorResponseHandler>;

    static constexpr float AdvisorSeconds = 3.0f;
    static constexpr const char* AdvisorCharacter = "DarEzid";

    // Completes when the handling ends; at once when the error is dropped; never after a
    // maintenance error.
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
    // For tests: back to idle, as at the start of the process.
    static void ResetDisplayingErrorForTests() noexcept;

private:
    static void HandleError(const Online::DetailedErrorResponse& response, std::function<void()> onClose);
    // What the code changes: the part of the handling that depends on it.
    static void Handle(const Online::DetailedErrorResponse& response);
};

class ClanMaintenancePopupHelper {
public:
    // The advisor bird says "Clan-Server-Maintenance" for 3 seconds on the right as "DarEzid".
    static void UpdateAdvisorWithClanServerMaintenance();
};

}  // namespace Brask::Tezra::Social
