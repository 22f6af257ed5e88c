/*
 * Opens the gem shop as a task nobody awaits and binds the button that asks for it.
 * OpenMenuGemShop creates the operation, shares it with the coroutine and returns it, and the
 * coroutine marks it finished after success or failure.
 */
#include "shell/app/MenuGemShop.h"

#include <exception>
#include <utility>

#include "backend/partners/ports/MilestoneEvents.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "game/deck/unlock/BirdUnlockPopupLauncher.h"
#include "runtime/tasks/FireAndForget.h"
#include "runtime/tasks/Task.h"
#include "store/shop/GemShopFactory.h"
#include "ui/core/Button.h"
#include "ui/core/UIOperation.h"
#include "ui/popups/PopupClosedActionController.h"
#include "ui/ports/profile/PlayerInfo.h"

namespace Brask::Tezra::Shell {

namespace {

// Both pointers are taken by value, so the coroutine frame keeps them alive after OpenMenuGemShop
// has returned.
Runtime::Task<void> OpenGemShop(std::shared_ptr<Shop::IGemShopFactory> factory,
                                std::shared_ptr<UI::AsyncOperation> operation) {
    try {
        auto flow = std::make_shared<Shop::GemShopPopupFlow>(std::move(factory),
                                                             Shop::IAPScreenEntryPointType::MainMenuShopButton);
        auto actions = ::ServiceLocator<Cards::Unlock::PopupClosedActionControllerFactory>::Service();
        if (actions) {
            // The controller gets the flow and shows the popup itself, so the flow is run directly
            // only in the other branch.
            std::shared_ptr<UI::PopupClosedActionController> controller = actions->Create(flow);
            co_await controller->ShowPopupThenRunActions();
        } else {
            co_await flow->Run();
        }
    } catch (...) {
        // The exception ends here because the task is forgotten and has no caller to receive it.
        Engine::Debug::LogError("[MenuGemShop] The gem shop failed:");
        Engine::Debug::LogException(std::current_exception());
    }
    // Stands after the catch so that a failed opening also finishes the operation; otherwise
    // whoever waits on it would stay waiting.
    operation->MarkAsFinished();
}

}  // namespace

std::shared_ptr<UI::AsyncOperation> OpenMenuGemShop(std::shared_ptr<Shop::IGemShopFactory> factory) {
    auto operation = std::make_shared<UI::AsyncOperation>();
    if (!factory) factory = std::make_shared<Shop::GemShopFactory>();
    Runtime::Forget(OpenGemShop(std::move(factory), operation));
    return operation;
}

void BindGemsBarGetMoreButton(Profile::IGUIPlayerInfo* info, std::shared_ptr<UI::UIInteractionLayer> layer,
                              std::function<std::shared_ptr<UI::UIOperation>()> onPressed) {
    Profile::IGemsBarView* bar = info != nullptr ? info->GemsBar() : nullptr;
    UI::GUI::Button* button = bar != nullptr ? bar->GetMoreButton() : nullptr;
    if (button == nullptr) return;
    button->SetClickDelegate(std::move(layer), std::move(onPressed));
}

}  // namespace Brask::Tezra::Shell
