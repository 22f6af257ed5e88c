/*
 * Decides from the stored run records whether an action is due, and supplies the routine that
 * holds the queue while a popup is open.
 */
#include "bootstrap/ports/startscreen/StartupAction.h"

#include <algorithm>

#include "bootstrap/commons/persistence/IPersistentDataProvider.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "bootstrap/ports/startscreen/StartupData.h"
#include "engine/tween/CallbackList.h"

namespace Brask::Tezra::StartScreen {

namespace {

// Taken by value so that the suspended routine co-owns the flag.
Engine::Routine WaitUntilCleared(std::shared_ptr<bool> showing) {
    while (*showing) co_yield nullptr;
}

Engine::Routine OneFrame() { co_yield nullptr; }

}  // namespace

bool StartupAction::ReadyToTrigger(Commons::Persistence::IPersistentDataProvider<Player::StartupData>& playerData,
                                   Commons::ServerTime::IServerTime& time) {
    if (Config.CadenceInMinutes == 0) return true;
    std::shared_ptr<Player::StartupData> data = playerData.Value();
    // Missing data counts as never having run.
    if (!data) return true;
    const auto& records = data->ActionsData;
    auto record = std::find_if(records.begin(), records.end(),
                               [&](const Player::StartupActionData& entry) { return entry.Id == Config.Id; });
    if (record == records.end()) return true;
    // Checked after the lookup, so a negative cadence still allows the first run.
    if (Config.CadenceInMinutes < 0) return false;
    // With a cadence of 1440 and a last run at noon, noon the next day is still too early.
    return time.Now() > record->LastTimeExecuted.AddMinutes(Config.CadenceInMinutes);
}

Engine::Routine StartupAction::WaitForPopupToClose(Engine::CallbackList& popupExited) {
    // This function is not a coroutine itself, so the handler is attached during the call and an
    // exit before the first step is not missed.
    auto showing = std::make_shared<bool>(true);
    popupExited.Add([showing] { *showing = false; });
    return WaitUntilCleared(std::move(showing));
}

Engine::Routine ActionMockedPassCondition::Execute(std::shared_ptr<StartupActionContext>) { return OneFrame(); }

Engine::Routine ActionMockedFailCondition::Execute(std::shared_ptr<StartupActionContext>) { return OneFrame(); }

}  // namespace Brask::Tezra::StartScreen
