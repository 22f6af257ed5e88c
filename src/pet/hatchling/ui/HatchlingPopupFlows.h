#pragma once
// What the player does to the pet in the pet popup, each a frame routine that takes the click's
// operation: naming the egg (which starts its hatching), finishing the dazoz (optionally sped up
// with gems), feeding and levelling up. Each shows the connecting popup while the server works,
// keeps the local wallet in step with what the server charges, plays the pet's animations and
// moves the popup to its next state. The popup reaches everything else through the services.
//
// Every flow finishes the click's operation exactly once, also when the popup stops it. Gems are
// withdrawn before the request; a request that ends without the server keeping them gives them
// back, and a server price that differs from the withdrawn one is settled both ways.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bootstrap/ports/gamestates/EventManager.h"
#include "engine/routines/Routine.h"
#include "pet/hatchling/ui/HatchlingPopupRules.h"
#include "player/controller/InventoryChange.h"
#include "server/client/http/HttpErrors.h"

namespace Brask::Tezra::Player {
class IWallet;
}
namespace Brask::Tezra::UI {
class AsyncOperation;
}

namespace Brask::Tezra::Hatchling {

class HatchlingController;

struct HatchlingPopupFlowServices {
    std::shared_ptr<HatchlingController> Controller;
    std::shared_ptr<Player::IWallet> Wallet;
    std::shared_ptr<GameStates::IEventManager> EventManager;
    // The player document to the device, and to the cloud (the routine ends when synced).
    std::function<void()> SaveLocally;
    std::function<Engine::Routine()> CloudSync;

    std::function<void()> ShowConnectingPopup;
    std::function<Engine::Routine()> CloseConnectingPopup;
    // The advisor bird "DarEzid" on the right side.
    std::function<void(const std::string& key, float seconds)> ShowAdvisorMessage;
    // The shared error popup, sending the player to the start screen where the error asks so.
    std::function<void(const Online::DetailedErrorResponse& error)> ShowError;
    // The yes/no question of a level-up; `confirmed` holds the answer when the routine ends.
    std::function<Engine::Routine(std::shared_ptr<bool> confirmed)> ConfirmLevelUp;
    // The offline popup with its retry button; `retry` holds the choice when the routine ends.
    std::function<Engine::Routine(std::shared_ptr<bool> retry)> AskRetry;

    // The popup: its pet record, its state change (animated, level 1, pet tappable), its close
    // (to the end of the hide tween) and the current state object's hooks.
    std::function<std::optional<PetRecord>()> CurrentRecord;
    std::function<Engine::Routine(PopupState state, PetState petState, std::optional<PetRecord> record)> SetState;
    std::function<Engine::Routine()> ClosePopup;
    std::function<Engine::Routine()> HideCurrentState;
    std::function<void(bool enabled)> ToggleInteraction;
    std::function<void(bool shown)> ToggleBars;
    std::function<void()> UnpauseState;
    std::function<void()> RefreshBoostPanel;

    // The popup animator.
    std::function<Engine::Routine()> PlayDazozSequence;
    std::function<void(const PetRecord& record)> TriggerEatingAnimation;
    std::function<Engine::Routine()> ReactToFeeding;
    std::function<Engine::Routine(PetRecord record, int32_t deltaScoreMultiplier)> TriggerLevelUpAnimation;

    // The daily food check after a hatch, the tutorial's director flag, and the feather rewards
    // of a meal (enabled, the amounts by level, the handout).
    std::function<Engine::Routine()> CheckDailyFood;
    std::function<bool()> HasSeenTutorial;
    std::function<bool()> FeathersEnabled;
    std::function<std::vector<int32_t>()> FeatherRewards;
    std::function<Engine::Routine(int32_t amount)> GiveFeathers;
};

using HatchlingPopupFlowServicesPtr = std::shared_ptr<const HatchlingPopupFlowServices>;

inline constexpr float kAdvisorSeconds = 3.0f;
inline constexpr const char* kInvalidNameKey = "Clan-Player-Name-Invalid";

// Local wallet changes: gems out (n > 0) or back in, each with its inventory change, the gem bar's
// count from the old to the new balance and a save on the device.
void WithdrawGems(const HatchlingPopupFlowServices& services, int32_t amount, Player::InventoryChangeType type);
void GiveGemsBack(const HatchlingPopupFlowServices& services, int32_t amount, Player::InventoryChangeType type);

Engine::Routine SetHatchlingName(HatchlingPopupFlowServicesPtr services, std::string name,
                                 std::shared_ptr<UI::AsyncOperation> operation);
Engine::Routine FinishHatching(HatchlingPopupFlowServicesPtr services, int32_t cost, bool speedup,
                               std::shared_ptr<UI::AsyncOperation> operation);
Engine::Routine Feed(HatchlingPopupFlowServicesPtr services, std::shared_ptr<UI::AsyncOperation> operation);
Engine::Routine LevelUp(HatchlingPopupFlowServicesPtr services, std::shared_ptr<UI::AsyncOperation> operation,
                        PetRecord response);

}  // namespace Brask::Tezra::Hatchling
