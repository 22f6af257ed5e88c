/*
 * Calls the client's start steps one after another; only the partner SDK's is guarded here against
 * a second run, so the other steps must themselves bear being called again.
 */
#include "client/ClientStart.h"

#include "backend/partners/QelvoSdkStagebind.h"
#include "client/SceneComponents.h"
#include "platform/input/GameInputBehaviour.h"
#include "shell/app/GamepadInput.h"
#include "shell/tutorials/AutomationAction.h"

namespace Brask::Tezra::Bootstrap {

void PrepareClientStart() {
    RegisterSceneComponents();
    StartScreen::AutomationAction::Init();
    if (Backend::Partners::QelvoSdkStagebind::Instance() == nullptr) Backend::Partners::QelvoSdkStagebind::Bootstrap();
    Platform::Input::GameInputBehaviour::Bootstrap();
    ::Brask::Tezra::GameLife::Bootstrap();
}

}  // namespace Brask::Tezra::Bootstrap
