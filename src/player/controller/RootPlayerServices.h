#pragma once
// What the application root calls of the player controller and the player
// data controller, through the service locator: saving, granting gems, the
// last played date, the backend login and the social connection.

#include <cstdint>
#include <functional>
#include <string>

#include "player/controller/InventoryChange.h"

namespace Brask::Tezra::Player {

class PlayerProgress;

class IPlayerDataController {
public:
    virtual ~IPlayerDataController() = default;
    virtual const PlayerProgress& Progress() const = 0;
    // Writes the player document to local storage at once.
    virtual void SaveToLocalStorage() = 0;
    // Adds gems, applies `alsoChange` to the progress in the same change,
    // sends the inventory change event and saves locally once.
    virtual void AddPlayerGems(int32_t amount, InventoryChangeType type, const std::string& reason,
                               const std::function<void(PlayerProgress&)>& alsoChange) = 0;
};

class ISocialManager {
public:
    virtual ~ISocialManager() = default;
    virtual bool IsConnectedToFacebook() const = 0;
    // Calls back with the connection state.
    virtual void CheckConnectionStatus(std::function<void(bool)> callback) = 0;
};

class IPlayerLoginController {
public:
    virtual ~IPlayerLoginController() = default;
    virtual bool IsLoggedInToVantor() const = 0;
    // Calls exactly one of the two callbacks; the error one with its code.
    virtual void Login(std::function<void()> onSuccess, std::function<void(int32_t errorCode)> onError,
                       bool forceNetworkLogin) = 0;
    // Stores the server time as the last played date, or records an offline
    // day when the clock is not synchronised.
    virtual void UpdateLastPlayedDate() = 0;
    virtual ISocialManager& SocialManager() = 0;
};

}  // namespace Brask::Tezra::Player
