/*
 * Hands out the level events of whichever player controller the service locator holds at the
 * moment of the call; nothing is cached here.
 */
#include "saga/catalogue/LazySagaLevelCompletionNotifier.h"

#include "commons/system/ServiceLocator.h"
#include "player/controller/PlayerController.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::Saga {

namespace {

Player::PlayerController& Player() {
    auto player = ::ServiceLocator<Player::PlayerController>::Service();
    // The reference returned below owns nothing, so it stays valid only while something else keeps
    // the controller alive.
    if (!player) throw Runtime::InvalidOperationException("The player controller is not available.");
    return *player;
}

}  // namespace

Runtime::EventSource<int32_t, int32_t, bool>& LazySagaLevelCompletionNotifier::OnSagaLevelCompleted() {
    return Player().OnSagaLevelCompleted();
}

Runtime::EventSource<int32_t, bool>& LazySagaLevelCompletionNotifier::OnSagaLevelFailed() {
    return Player().OnSagaLevelFailed();
}

}  // namespace Brask::Tezra::Saga
