/*
 * Runs the tutorial in a coroutine that owns copies of the controller, the steps and the toolkit
 * factory. The launcher factory builds one step around the widgets it is given and wraps it in a
 * launcher; Launch then passes everything on to the coroutine, where an executor plays the steps.
 * Success and failure part there: a run that ends without an exception reaches the controller's
 * Disable, while a failed one is logged and rethrown to whoever awaits the task.
 */
#include "costumes/hat_shop/ftue/more_hats/FtueMoreHatsLauncher.h"

#include <exception>
#include <string>
#include <utility>

#include "bootstrap/localization/LocalizationAdapter.h"
#include "costumes/hat_shop/ftue/ViewItemsProviders.h"
#include "costumes/hat_shop/ftue/more_hats/FtueMoreHatsController.h"
#include "costumes/hat_shop/ftue/more_hats/FtueMoreHatsStep.h"
#include "engine/Debug.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::HatShop::Ftue {

namespace {

// Parameters by value: the launch does not need the launcher.
Runtime::Task<void> FtueMoreHatsLauncherRun(std::shared_ptr<FtueMoreHatsController> controller,
                                            FtueMoreHatsLauncher::Steps steps,
                                            FtueMoreHatsLauncher::ToolkitFactory createToolkit) {
    // Held for the whole launch: its overlay and lock go back on every path.
    ::Brask::Tezra::Costumes::Ftue::FtueStepExecutor executor(std::move(createToolkit));
    // The handlers below only record the exception and its text, so that disposal, logging and
    // rethrowing are written once for all three kinds.
    std::exception_ptr failure;
    std::string reason;
    try {
        Runtime::Task<void> run = executor.Execute(::Brask::Tezra::Costumes::Ftue::StepsOf(std::move(steps)));
        co_await run;
    } catch (const Runtime::Exception& error) {
        failure = std::current_exception();
        reason = error.Message();
    } catch (const std::exception& error) {
        failure = std::current_exception();
        reason = error.what();
    } catch (...) {
        // An object of some other type offers no text to read, so a fixed one is logged; the
        // object itself is still rethrown unchanged.
        failure = std::current_exception();
        reason = "an unknown error";
    }
    if (failure) {
        // Disposed ahead of the rethrow, so the overlay is already released when the awaiting code
        // sees the failure.
        executor.Dispose();
        Engine::Debug::LogError("The more-hats tutorial stopped before its end and stays enabled to run again: " +
                                reason);
        std::rethrow_exception(failure);
    }
    // Reached only when the steps ended without throwing, as the rethrow above leaves the
    // coroutine first.
    controller->Disable();
    executor.Dispose();
}

}  // namespace

FtueMoreHatsLauncher::FtueMoreHatsLauncher(std::shared_ptr<FtueMoreHatsController> controller, Steps steps,
                                           ToolkitFactory createToolkit)
    : m_controller(std::move(controller)), m_steps(std::move(steps)), m_createToolkit(std::move(createToolkit)) {
    // The member is tested because the parameter has already been moved from.
    if (!m_controller) throw Runtime::ArgumentNullException("controller");
}

// Copies the members instead of moving them, so the launcher keeps its steps and a later Launch
// plays the same step objects again.
Runtime::Task<void> FtueMoreHatsLauncher::Launch() {
    return FtueMoreHatsLauncherRun(m_controller, m_steps, m_createToolkit);
}

FtueMoreHatsLauncherFactory::FtueMoreHatsLauncherFactory(std::shared_ptr<IIntroViewItemsProvider> introItems,
                                                         std::shared_ptr<FtueMoreHatsController> controller,
                                                         FtueMoreHatsLauncher::ToolkitFactory createToolkit)
    : m_introItems(std::move(introItems)),
      m_controller(std::move(controller)),
      m_createToolkit(std::move(createToolkit)) {
    if (!m_introItems) throw Runtime::ArgumentNullException("introItems");
    if (!m_controller) throw Runtime::ArgumentNullException("controller");
}

std::shared_ptr<FtueMoreHatsLauncher> FtueMoreHatsLauncherFactory::Create(
    std::shared_ptr<IEquipHatViewItemsProvider> equipItems) {
    if (!equipItems) throw Runtime::ArgumentNullException("equipItems");
    // The card's widgets are moved in because they belong to this launcher alone, while the
    // intro's widgets are copied so that the factory can create further launchers. The
    // purchase-popup source is fetched now, not at launch, so the step keeps the one the provider
    // hands out at this moment.
    auto step = std::make_shared<FtueMoreHatsStep>(
        std::make_shared<::Brask::Tezra::Frameworks::Localization::LocalizationAdapter>(), std::move(equipItems),
        m_introItems, m_introItems->PurchasePopupOpened());
    return std::make_shared<FtueMoreHatsLauncher>(m_controller, FtueMoreHatsLauncher::Steps{std::move(step)},
                                                  m_createToolkit);
}

}  // namespace Brask::Tezra::HatShop::Ftue
