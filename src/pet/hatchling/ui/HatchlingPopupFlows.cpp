/*
 * Runs the player's actions on the pet as coroutines that span several frames: each sends a
 * request through the controller, waits for the answer and then drives the popup through the hooks
 * in the services. Paid actions take the gems from the local wallet first and sync before asking
 * the server, so the failure branches have to give them back. The connecting popup covers the wait
 * and is closed before an error or the next animation appears. Most hooks may be left unset and
 * are then skipped, but the controller is used unchecked. The answer objects stay in the coroutine
 * frame, which keeps the references to their results valid across later yields.
 */
#include "pet/hatchling/ui/HatchlingPopupFlows.h"

#include <utility>

#include "bootstrap/commons/async/BraskTask.h"
#include "engine/routines/YieldInstruction.h"
#include "pet/HatchlingEvents.h"
#include "pet/hatchling/HatchlingController.h"
#include "backend/compliance/ports/player/PaymentServiceActPlayer.h"
#include "player/account/WalletExtensions.h"
#include "player/account/Wallets.h"
#include "ui/core/UIOperation.h"
#include "ui/ports/audio/AudioManagerPort.h"

namespace Brask::Tezra::Hatchling {

namespace {

using Online::ErrorCode;
using ChangeType = Player::InventoryChangeType;

// Finishes the click's operation when the flow ends, however it ends (the popup stopping it too).
struct FinishOnExit {
    std::shared_ptr<UI::AsyncOperation> operation;
    ~FinishOnExit() {
        if (operation) operation->MarkAsFinished();
    }
};

// The connecting popup, closed at most once.
struct Connecting {
    HatchlingPopupFlowServicesPtr services;
    bool open = false;

    // Marks the popup open even when no hook is set; Close then simply has nothing to run.
    void Show() {
        if (services->ShowConnectingPopup) services->ShowConnectingPopup();
        open = true;
    }
    Engine::Routine Close() {
        if (!open) return Nothing();
        // Cleared before the closing routine has run, so another Close in the meantime, or after a
        // retry, yields an empty routine instead of closing twice.
        open = false;
        return services->CloseConnectingPopup ? services->CloseConnectingPopup() : Nothing();
    }
    // An empty routine, so that callers can always yield the result of Close without a test.
    static Engine::Routine Nothing() { co_return; }
};

template <class Event>
void Send(const HatchlingPopupFlowServices& services, const Event& event) {
    if (services.EventManager) services.EventManager->Send(event);
}

// Reports a change already made to the wallet: the inventory event carries the signed delta, the
// visual update carries both balances as absolute values. The local save comes last and so
// includes the new balance.
void SendGemChange(const HatchlingPopupFlowServices& services, int32_t delta, ChangeType type, int32_t from,
                   int32_t to) {
    Player::InventoryChangeEventArgs change;
    change.HardCurrencyDelta = delta;
    change.Type = type;
    change.CurrencyType = Player::InventoryChangeCurrencyType::Gems;
    Send(services, change);
    Send(services,
         ::Core::Player::Wallets::UpdateGemsVisually{from, to, ::Core::Player::Wallets::UpdateVisuallyMode::Absolute});
    if (services.SaveLocally) services.SaveLocally();
}

// Runs an optional hook, doing nothing when it is unset. The function is taken by value so that it
// lives in this coroutine's frame: a hook that is itself a coroutine lambda reads its captures
// from that object while it runs.
Engine::Routine HatchlingPopupFlowsRun(std::function<Engine::Routine()> routine) {
    if (routine) co_yield routine();
}

void Advise(const HatchlingPopupFlowServices& services, const char* key) {
    if (services.ShowAdvisorMessage) services.ShowAdvisorMessage(key, kAdvisorSeconds);
}

// Gives 0 when there is no current record, and the request is then sent with that id.
int32_t PetId(const HatchlingPopupFlowServices& services) {
    auto record = services.CurrentRecord ? services.CurrentRecord() : std::nullopt;
    return record ? record->Id : 0;
}

// Connecting popup closed, operation finished, pet popup closed, then the error when there is one.
Engine::Routine RespondToCriticalError(HatchlingPopupFlowServicesPtr services, Connecting* connecting,
                                       std::optional<Online::DetailedErrorResponse> error,
                                       std::shared_ptr<UI::AsyncOperation> operation) {
    co_yield connecting->Close();
    operation->MarkAsFinished();
    co_yield HatchlingPopupFlowsRun(services->ClosePopup);
    // The error comes after the pet popup has closed, so it is not shown on top of a popup that is
    // going away.
    if (error && services->ShowError) services->ShowError(*error);
}

// One attempt at the level-up, which calls itself again for a retry. The connecting object belongs
// to LevelUp's frame, which stays suspended while this runs, so the pointer holds through all
// attempts. The cost is the amount already withdrawn, or to be withdrawn when shouldDeductGems is
// true.
Engine::Routine TryLevelUpHatchlingWithCost(HatchlingPopupFlowServicesPtr services,
                                            std::shared_ptr<UI::AsyncOperation> operation, int32_t cost,
                                            int32_t oldLevel, bool shouldDeductGems, bool settlePrice,
                                            Connecting* connecting) {
    if (shouldDeductGems && cost > 0) {
        WithdrawGems(*services, cost, ChangeType::LevelUpHatchling);
        // Waits for the sync to end before the request is sent. A retry skips both the withdrawal
        // and this sync.
        co_yield HatchlingPopupFlowsRun(services->CloudSync);
    }
    auto answer = services->Controller->LevelUp(PetId(*services), oldLevel, cost > 0);
    co_yield answer;
    const auto& result = answer->Result();
    if (result.IsSuccessful()) {
        // The server's price wins over the one computed locally. With 50 withdrawn and a GemCost
        // of 60, the difference of 10 is withdrawn as well; with a GemCost of 40, the difference
        // is -10 and 10 gems go back.
        if (settlePrice && result.Response.GemCost != cost) {
            const int32_t difference = result.Response.GemCost - cost;
            if (difference > 0) WithdrawGems(*services, difference, ChangeType::LevelUpHatchling);
            else GiveGemsBack(*services, -difference, ChangeType::LevelUpHatchling);
        }
        co_yield connecting->Close();
        if (services->RefreshBoostPanel) services->RefreshBoostPanel();
        // Copied, because the record is passed on to the state change and may serve as the
        // fallback below.
        const auto record = result.Response.Hatchling;
        if (services->SetState)
            co_yield services->SetState(PopupState::Happy, record ? record->State : PetState::Unknown, record);
        // Input stays off during the level-up animation and comes back only after the operation is
        // finished.
        if (services->ToggleInteraction) services->ToggleInteraction(false);
        // Read again after SetState, so the animation gets the record the popup holds now; the
        // server's record is used only when the hook is unset.
        auto shown = services->CurrentRecord ? services->CurrentRecord() : record;
        if (services->TriggerLevelUpAnimation && shown)
            co_yield services->TriggerLevelUpAnimation(*shown, services->Controller->GetScoreMultiplierDelta());
        operation->MarkAsFinished();
        if (services->ToggleInteraction) services->ToggleInteraction(true);
        co_return;
    }
    const auto& error = result.Error;
    // For these two codes no retry is offered: the gems go back at once and the popup closes with
    // the error. Other failures, including one without an error object, go on to the retry
    // question.
    if (error && (error->errorCode == ErrorCode::BadArgument || error->errorCode == ErrorCode::Forbidden)) {
        if (cost > 0) GiveGemsBack(*services, cost, ChangeType::LevelUpHatchling);
        co_yield RespondToCriticalError(services, connecting, error, operation);
        co_return;
    }
    // Shared with the question's routine, which writes the choice into it. It stays false when the
    // hook is unset, which counts as declining.
    auto retry = std::make_shared<bool>(false);
    if (services->AskRetry) co_yield services->AskRetry(retry);
    // Closed whichever way the player chose. A retry therefore runs without the connecting popup,
    // and its later Close calls do nothing.
    co_yield connecting->Close();
    if (*retry) {
        // The gems are out already: no second withdrawal.
        co_yield TryLevelUpHatchlingWithCost(services, operation, cost, oldLevel, false, settlePrice, connecting);
        co_return;
    }
    // Declined: the server never took the withdrawn gems.
    if (cost > 0) GiveGemsBack(*services, cost, ChangeType::LevelUpHatchling);
    co_yield RespondToCriticalError(services, connecting, error, operation);
}

}  // namespace

// Takes the gems out and reports it. The old balance is worked out from the new one: taking 30 and
// ending at 70 reports a change from 100 to 70 with a delta of -30. Zero or negative amounts do
// nothing and send no event.
void WithdrawGems(const HatchlingPopupFlowServices& services, int32_t amount, ChangeType type) {
    if (!services.Wallet || amount <= 0) return;
    Player::ConsumeGems(*services.Wallet, amount);
    const int32_t balance = services.Wallet->GetGems();
    SendGemChange(services, -amount, type, balance + amount, balance);
}

void GiveGemsBack(const HatchlingPopupFlowServices& services, int32_t amount, ChangeType type) {
    if (!services.Wallet || amount <= 0) return;
    const int32_t before = services.Wallet->GetGems();
    const int32_t after = Player::AddToBalance(before, amount, "gems");
    services.Wallet->SetGems(after);
    // The delta is the real difference between the two balances, not the requested amount, so the
    // event matches the wallet whatever AddToBalance returned.
    SendGemChange(services, after - before, type, before, after);
}

Engine::Routine SetHatchlingName(HatchlingPopupFlowServicesPtr services, std::string name,
                                 std::shared_ptr<UI::AsyncOperation> operation) {
    FinishOnExit finish{operation};
    Connecting connecting{services};
    connecting.Show();
    auto answer = services->Controller->StartHatching(name);
    co_yield answer;
    const auto& result = answer->Result();
    if (!result.IsSuccessful()) {
        // A rejected name is not treated as an error: the advisor says so, no error popup appears
        // and the popup stays in its state, so another name can be entered.
        if (result.Error->errorCode == ErrorCode::ProfanityName) {
            Advise(*services, kInvalidNameKey);
            co_yield connecting.Close();
            operation->MarkAsFinished();
            co_return;
        }
        co_yield connecting.Close();
        operation->MarkAsFinished();
        if (services->ShowError) services->ShowError(*result.Error);
        co_return;
    }
    co_yield connecting.Close();
    // The operation ends before the state change, so the click does not wait for the move to the
    // hatching state.
    operation->MarkAsFinished();
    if (services->SetState) co_yield services->SetState(PopupState::Hatching, result.Response.State, result.Response);
}

Engine::Routine FinishHatching(HatchlingPopupFlowServicesPtr services, int32_t cost, bool speedup,
                               std::shared_ptr<UI::AsyncOperation> operation) {
    FinishOnExit finish{operation};
    Connecting connecting{services};
    connecting.Show();
    // The withdrawal depends on the cost alone, not on the speedup flag. The refund below uses the
    // same test, so exactly what was taken is given back.
    if (cost >= 1) {
        WithdrawGems(*services, cost, ChangeType::SpeedHatching);
        co_yield HatchlingPopupFlowsRun(services->CloudSync);
    }
    auto answer = services->Controller->FinishHatching(PetId(*services), speedup);
    co_yield answer;
    const auto& result = answer->Result();
    if (!result.IsSuccessful()) {
        // The egg did not open: the speed-up's gems come back.
        if (cost >= 1) GiveGemsBack(*services, cost, ChangeType::SpeedHatching);
        co_yield connecting.Close();
        if (result.Error && services->ShowError) services->ShowError(*result.Error);
        operation->MarkAsFinished();
        co_return;
    }
    // The old state is hidden while the connecting popup is still open, so it does not show again
    // between the popup's closing and the sequence.
    co_yield HatchlingPopupFlowsRun(services->HideCurrentState);
    co_yield connecting.Close();
    Audio::AudioManagerPort::PostEvent("Animations/HatchlingEgg/Dazoz");
    co_yield HatchlingPopupFlowsRun(services->PlayDazozSequence);
    co_yield HatchlingPopupFlowsRun(services->CheckDailyFood);
    if (services->RefreshBoostPanel) services->RefreshBoostPanel();
    const auto& record = result.Response.Hatchling;
    // The tutorial needs both a first hatchling and no sign of it having been seen. An unset
    // HasSeenTutorial hook counts as not seen.
    const bool tutorial =
        result.Response.IsFirstHatchling && !(services->HasSeenTutorial && services->HasSeenTutorial());
    if (services->SetState) {
        // The tutorial starts with the pet as Fed whatever state the record holds; the normal path
        // uses the record's own state, or Hungry when there is none.
        if (tutorial) co_yield services->SetState(PopupState::FTUE, PetState::Fed, record);
        else co_yield services->SetState(PopupState::Hungry, record ? record->State : PetState::Hungry, record);
    }
    operation->MarkAsFinished();
}

Engine::Routine Feed(HatchlingPopupFlowServicesPtr services, std::shared_ptr<UI::AsyncOperation> operation) {
    FinishOnExit finish{operation};
    Connecting connecting{services};
    // A copy taken before the request, because the meal's size is reported from the record as it
    // was before feeding.
    const auto before = services->CurrentRecord ? services->CurrentRecord() : std::nullopt;
    connecting.Show();
    auto answer = services->Controller->Feed(before ? before->Id : 0);
    co_yield answer;
    const auto& result = answer->Result();
    // A successful answer without a pet is also a failure here, as everything below needs the
    // record. It gets a BadResponse error of its own so that the player is still told something.
    if (!result.IsSuccessful() || !result.Response.Hatchling) {
        std::optional<Online::DetailedErrorResponse> error = result.Error;
        if (!error) {
            Online::DetailedErrorResponse missing;
            missing.errorCode = ErrorCode::BadResponse;
            missing.message = "The feeding answer holds no pet.";
            error = missing;
        }
        co_yield RespondToCriticalError(services, &connecting, error, operation);
        co_return;
    }
    co_yield connecting.Close();

    Player::InventoryChangeEventArgs meal;
    // The food counts as spent, hence the minus: a FoodNeeded of 5 gives -5, and no earlier record
    // gives 0. Only the event is sent here; this flow changes no balance itself.
    meal.HardCurrencyDelta = -(before ? before->FoodNeeded : 0);
    meal.Type = ChangeType::FeedHatchling;
    meal.CurrencyType = Player::InventoryChangeCurrencyType::Apples;
    meal.Details = "FeedHatchling";
    Send(*services, meal);
    Send(*services, Pet::HatchlingFedEventArgs{});

    const PetRecord record = *result.Response.Hatchling;
    const PetState state = record.State;
    if (services->TriggerEatingAnimation) services->TriggerEatingAnimation(record);
    // An unset hook counts as enabled. The choice decides when the operation ends: here, before
    // the wait, without feathers, or after the feeding reaction with them.
    const bool feathers = !services->FeathersEnabled || services->FeathersEnabled();
    if (!feathers) operation->MarkAsFinished();
    if (services->ToggleInteraction) services->ToggleInteraction(false);
    // TriggerEatingAnimation returns no routine to wait for, so this fixed pause keeps the state
    // change from coming at once. Input is off meanwhile.
    co_yield Engine::WaitForSeconds(5.0f);
    // Asked after the pause, so a death seen in the meantime counts when the popup state is
    // chosen.
    const bool deathSeen = services->Controller->HasPlayerSeenHatchlingDeath(record.Id);
    if (services->SetState)
        co_yield services->SetState(GetPopupStateFromHatchlingState(state, deathSeen), state, record);
    if (!feathers) {
        if (services->ToggleInteraction) services->ToggleInteraction(true);
        co_return;
    }
    const int32_t level = record.Level;
    co_yield HatchlingPopupFlowsRun(services->ReactToFeeding);
    operation->MarkAsFinished();
    if (services->ToggleInteraction) services->ToggleInteraction(true);
    const std::vector<int32_t> rewards = services->FeatherRewards ? services->FeatherRewards() : std::vector<int32_t>{};
    // Levels start at 1 and the list at 0, so level 3 takes rewards[2]. A level beyond the list
    // gives nothing: with two entries, level 3 skips the handout. Testing for at least 1 first
    // keeps a negative level from turning into a huge size_t.
    if (level >= 1 && static_cast<size_t>(level) <= rewards.size() && services->GiveFeathers) {
        // The bars are hidden only for the handout and come back once its routine has ended.
        if (services->ToggleBars) services->ToggleBars(false);
        co_yield services->GiveFeathers(rewards[static_cast<size_t>(level) - 1]);
        if (services->ToggleBars) services->ToggleBars(true);
    }
    if (services->ToggleInteraction) services->ToggleInteraction(true);
}

Engine::Routine LevelUp(HatchlingPopupFlowServicesPtr services, std::shared_ptr<UI::AsyncOperation> operation,
                        PetRecord response) {
    FinishOnExit finish{operation};
    auto confirmed = std::make_shared<bool>(false);
    if (services->ConfirmLevelUp) co_yield services->ConfirmLevelUp(confirmed);
    const int32_t cost = HatchlingExtensions::GetLevelUpCost(response);
    // An unset ConfirmLevelUp leaves the answer at false and so counts as a no. Nothing has been
    // withdrawn or sent yet, so it is enough to end the operation and let the state run on.
    if (!*confirmed) {
        operation->MarkAsFinished();
        if (services->UnpauseState) services->UnpauseState();
        co_return;
    }
    Connecting connecting{services};
    connecting.Show();
    // The cost and the old level both come from the record passed in with the click, so the server
    // is asked about the same level-up the price was worked out for. The first attempt withdraws
    // the gems and settles any price difference.
    co_yield TryLevelUpHatchlingWithCost(services, operation, cost, response.Level, true, true, &connecting);
}

}  // namespace Brask::Tezra::Hatchling
