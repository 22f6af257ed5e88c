/*
 * Opens the gacha shop as a chain of tasks. Launch wraps LaunchAsync in FinishLaunch, and
 * LaunchAsync copies the dependencies into a LaunchState that RunLaunch owns from then on.
 * RunLaunch awaits the food check, decides on the tutorial, finds a popup stack, shows the popup
 * and waits until it closes. A standard exception from the food check is a warning and the opening
 * goes on; one from a later step reaches FinishLaunch, which logs it and then finishes the
 * operation.
 */
#include "rewards/screens/gacha/GachasPopupLauncher.h"

#include <exception>
#include <string>
#include <utility>

#include "commons/persistence/IRepository.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "rewards/ports/pet/HatchlingAdapter.h"
#include "rewards/screens/gacha/GUIGachasPopup.h"
#include "rewards/screens/gacha/GachaShopController.h"
#include "runtime/Exception.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/IUICore.h"

namespace Brask::Tezra::Gacha::UI {

namespace {

struct LaunchState {
    std::shared_ptr<IGachaShopController> Controller;
    std::shared_ptr<Hatchling::IHatchlingAdapter> Hatchling;
    std::shared_ptr<Commons::Repositories::IRepository<bool>> Flags;
    std::shared_ptr<Tezra::UI::IFullScreenPopupStack> Stack;
};

// Taken by value: the launcher is transient and may be gone before the popup exits.
Runtime::Task<void> RunLaunch(LaunchState state, Engine::Ref<Engine::Transform> origin) {
    if (state.Hatchling) {
        try {
            Runtime::Task<void> checking = state.Hatchling->CheckDailyFoodAsync(true, false);
            co_await checking;
        } catch (const std::exception& error) {
            Engine::Debug::LogWarning(std::string("[GachasPopupLauncher] The daily food check failed: ") +
                                      error.what());
        }
    }
    // Without a flag store the tutorial counts as not shown, so an unclaimed free chest starts it.
    const bool tutorialShown = state.Flags && state.Flags->GetValue(GachasPopupLauncher::TutorialShownFlag);
    const bool runTutorial = state.Controller->HasUnclaimedFreeGacha() && !tutorialShown;
    // A stack given through SetPopupStack wins over the UI core's; state.Stack keeps it alive
    // during the wait below.
    Tezra::UI::IFullScreenPopupStack* stack = state.Stack.get();
    if (stack == nullptr) {
        if (auto core = ::ServiceLocator<Tezra::UI::IUICore>::Service()) stack = core->GetFullScreenPopupStack();
    }
    if (stack == nullptr) {
        Engine::Debug::LogError("[GachasPopupLauncher] The gacha shop cannot be opened: there is no popup stack.");
        co_return;
    }
    auto context = std::make_shared<GUIGachasPopup::InitContext>(state.Controller, runTutorial, origin.Get());
    GUIGachasPopup* popup = stack->ShowTemplate<GUIGachasPopup>(GachasPopupLauncher::PopupTemplate, context);
    if (popup == nullptr) {
        Engine::Debug::LogError(std::string("[GachasPopupLauncher] The gacha shop template \"") +
                                GachasPopupLauncher::PopupTemplate + "\" could not be made.");
        co_return;
    }
    // Cancellation alone is swallowed here; other exceptions go on to the task that awaits this
    // one.
    try {
        Runtime::Task<void> waiting = popup->WaitUntilClosedAsync();
        co_await waiting;
    } catch (const Runtime::OperationCanceledException&) {
        // Destroyed before it closed: it has exited all the same.
    }
}

// Any failure is logged; the caller's operation finishes however the launch ended.
Runtime::Task<void> FinishLaunch(Runtime::Task<void> launch, std::shared_ptr<Tezra::UI::AsyncOperation> operation) {
    try {
        co_await launch;
    } catch (const std::exception& error) {
        Engine::Debug::LogError(std::string("[GachasPopupLauncher] The gacha shop failed: ") + error.what());
    }
    // Stands after the try block, so it is reached on success and after a logged failure alike. A
    // null operation is allowed.
    if (operation) operation->MarkAsFinished();
}

}  // namespace

GachasPopupLauncher::GachasPopupLauncher(std::shared_ptr<IGachaShopController> controller,
                                         std::shared_ptr<Hatchling::IHatchlingAdapter> hatchling,
                                         std::shared_ptr<Commons::Repositories::IRepository<bool>> flags)
    : m_controller(std::move(controller)), m_hatchling(std::move(hatchling)), m_flags(std::move(flags)) {
    // Tests the member, because the parameter has already been moved from.
    if (!m_controller) throw Runtime::ArgumentNullException("controller");
}

Runtime::Task<void> GachasPopupLauncher::LaunchAsync(Engine::Ref<Engine::Transform> origin) {
    LaunchState state{m_controller, m_hatchling, m_flags, m_popupStack};
    // Fills the copy and not the member, so a later launch asks the service locator again.
    if (!state.Hatchling) state.Hatchling = ::ServiceLocator<Hatchling::IHatchlingAdapter>::Service();
    if (!state.Flags) state.Flags = ::ServiceLocator<Commons::Repositories::IRepository<bool>>::Service();
    return RunLaunch(std::move(state), std::move(origin));
}

void GachasPopupLauncher::Launch(std::shared_ptr<Tezra::UI::AsyncOperation> operation, Engine::Transform* origin) {
    // Nothing awaits this task, which is why FinishLaunch handles exceptions itself.
    Runtime::Task<void> bound = FinishLaunch(LaunchAsync(Engine::Ref<Engine::Transform>(origin)), std::move(operation));
    (void)bound;
}

}  // namespace Brask::Tezra::Gacha::UI
