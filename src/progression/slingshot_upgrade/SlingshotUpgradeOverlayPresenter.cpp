/*
 * Runs the upgrade overlay from opening to closing, either for a walk over the unclaimed upgrades
 * or for a single one. By default the factory has the popup created hidden, wraps it in a handle
 * and gives that to a presenter, which awaits Show, the animations and Close in turn. The handle
 * turns a destroyed popup into a cancellation that the presenter catches. A presenter serves one
 * run, since closing destroys its overlay.
 */
#include "progression/slingshot_upgrade/SlingshotUpgradeOverlayPresenter.h"

#include <exception>
#include <iterator>
#include <string>
#include <utility>

#include "commons/system/ServiceLocator.h"
#include "costumes/slingshot/CostumeSlingshotUpgradeController.h"
#include "engine/Debug.h"
#include "engine/scene/Ref.h"
#include "progression/slingshot_upgrade/SlingshotUpgradeOverlayView.h"
#include "runtime/Exception.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/IUICore.h"

namespace Brask::Tezra::Progression {

namespace {

constexpr const char* kSlingshotUpgradeOverlayPresenterLogTag = "[SlingshotUpgradeOverlayPresenter] ";

std::string Describe(const std::exception& error) {
    if (const auto* own = dynamic_cast<const Runtime::Exception*>(&error)) return own->Message();
    return error.what();
}

// The overlay as the presenter holds it: once the popup is destroyed every call is cancelled.
class OverlayHandle final : public ISlingshotUpgradeOverlayView {
public:
    explicit OverlayHandle(SlingshotUpgradeOverlayView* view) : m_view(view) {}
    Runtime::Task<void> PlayAnimationOverlay(SlingshotUpgradeType upgradeType) override {
        return View().PlayAnimationOverlay(upgradeType);
    }
    // The cast selects the interface's Show, since the view also brings in the popup's own
    // overloads of that name.
    Runtime::Task<void> Show() override { return static_cast<ISlingshotUpgradeOverlayView&>(View()).Show(); }
    Runtime::Task<void> Close() override { return View().Close(); }

private:
    // Looked up anew on each call, since the popup can be destroyed between two awaits. The throw
    // comes from the call itself, before there is a task, so the call has to stand inside the
    // caller's try block.
    SlingshotUpgradeOverlayView& View() {
        SlingshotUpgradeOverlayView* view = m_view.Get();
        if (view == nullptr) throw Runtime::OperationCanceledException("The slingshot upgrade overlay is gone.");
        return *view;
    }
    Engine::Ref<SlingshotUpgradeOverlayView> m_view;
};

std::shared_ptr<ISlingshotUpgradeOverlayView> MakeOverlayOnStack() {
    auto core = ::ServiceLocator<UI::IUICore>::Service();
    UI::IFullScreenPopupStack* stack = core ? core->GetFullScreenPopupStack() : nullptr;
    if (stack == nullptr) {
        Engine::Debug::LogError(std::string(kSlingshotUpgradeOverlayPresenterLogTag) +
                                "There is no popup stack to open the overlay on.");
        return nullptr;
    }
    SlingshotUpgradeOverlayView* view = stack->CreateAndInitButDontShow<SlingshotUpgradeOverlayView>();
    if (view == nullptr) return nullptr;
    return std::make_shared<OverlayHandle>(view);
}

}  // namespace

SlingshotUpgradeOverlayPresenter::SlingshotUpgradeOverlayPresenter(
    std::shared_ptr<ISlingshotUpgradeOverlayView> view,
    std::shared_ptr<Costumes::CostumeSlingshotUpgradeController> controller)
    : m_view(std::move(view)), m_controller(std::move(controller)) {
    if (!m_view) throw Runtime::ArgumentNullException("view");
    if (!m_controller) throw Runtime::ArgumentNullException("controller");
}

Runtime::Task<void> SlingshotUpgradeOverlayPresenter::ClaimEvolutionSlingshotUpgrades() {
    // Held in the coroutine's frame so that the presenter outlives its awaits even if the caller
    // drops it. shared_from_this needs an owning shared_ptr, which the factory's make_shared
    // provides.
    std::shared_ptr<SlingshotUpgradeOverlayPresenter> self = shared_from_this();
    try {
        // Opening comes before the walk is created, so a failed opening claims nothing.
        co_await m_view->Show();
        // Walked by hand: each step claims the next upgrade, so it is taken only once the
        // previous animation has ended.
        Runtime::Generator<std::string> walk = m_controller->AutoClaimEvolutionUpgrades();
        // With two unclaimed upgrades, begin() claims the first and it plays, ++it claims the
        // second and it plays, and the last ++it runs the walk to its end. An animation that fails
        // leaves the loop early: its upgrade is already claimed, the later ones are not.
        for (auto it = walk.begin(); it != std::default_sentinel; ++it) {
            co_await m_view->PlayAnimationOverlay(SlingshotUpgradeType::SetUpgraded);
        }
    } catch (const std::exception& error) {
        Engine::Debug::LogError(std::string(kSlingshotUpgradeOverlayPresenterLogTag) +
                                "The slingshot upgrades could not be shown: " + Describe(error));
    }
    // Placed after the try block because a catch handler may not contain co_await, and so that it
    // runs after success and failure alike.
    co_await CloseAsync();
}

Runtime::Task<void> SlingshotUpgradeOverlayPresenter::ClaimEvolutionSlingshotUpgrade() {
    std::shared_ptr<SlingshotUpgradeOverlayPresenter> self = shared_from_this();
    try {
        co_await m_view->Show();
        // There is no walk here: the upgrade is already claimed, so the controller is left alone
        // and one animation plays.
        co_await m_view->PlayAnimationOverlay(SlingshotUpgradeType::SetUpgraded);
    } catch (const std::exception& error) {
        Engine::Debug::LogError(std::string(kSlingshotUpgradeOverlayPresenterLogTag) +
                                "The slingshot upgrade could not be shown: " + Describe(error));
    }
    co_await CloseAsync();
}

Runtime::Task<void> SlingshotUpgradeOverlayPresenter::CloseAsync() {
    try {
        co_await m_view->Close();
    } catch (const Runtime::OperationCanceledException&) {
        // Already gone.
    } catch (const std::exception& error) {
        Engine::Debug::LogError(std::string(kSlingshotUpgradeOverlayPresenterLogTag) +
                                "The overlay could not be closed: " + Describe(error));
    }
}

SlingshotUpgradeOverlayPresenterFactory::SlingshotUpgradeOverlayPresenterFactory()
    : SlingshotUpgradeOverlayPresenterFactory(MakeOverlayOnStack) {}

SlingshotUpgradeOverlayPresenterFactory::SlingshotUpgradeOverlayPresenterFactory(ViewMaker makeView)
    : m_makeView(std::move(makeView)) {}

std::shared_ptr<SlingshotUpgradeOverlayPresenter> SlingshotUpgradeOverlayPresenterFactory::CreatePresenter(
    std::shared_ptr<Costumes::CostumeSlingshotUpgradeController> controller) {
    // Tested before the view is made; otherwise a popup would be left on the stack with no
    // presenter to close it.
    if (!controller) {
        Engine::Debug::LogError(std::string(kSlingshotUpgradeOverlayPresenterLogTag) +
                                "No upgrade controller: no overlay is made.");
        return nullptr;
    }
    std::shared_ptr<ISlingshotUpgradeOverlayView> view;
    try {
        view = m_makeView ? m_makeView() : nullptr;
    } catch (const std::exception& error) {
        Engine::Debug::LogError(std::string(kSlingshotUpgradeOverlayPresenterLogTag) +
                                "The overlay cannot be made: " + Describe(error));
    }
    // Covers an empty maker, one that returned null and one that threw, as view is still null in
    // each case.
    if (!view) return nullptr;
    return std::make_shared<SlingshotUpgradeOverlayPresenter>(std::move(view), std::move(controller));
}

}  // namespace Brask::Tezra::Progression
