/*
 * Runs one visit to the gem shop as a single coroutine: two gates, then the screen, then a wait
 * that polls once a frame. Each gate is skipped when its service is not set, and a gate that says
 * no ends the task normally. An error is held back until the done callback has run, and only then
 * reaches the task.
 */
#include "store/shop/GemShopOpening.h"

#include <exception>
#include <utility>

#include "bootstrap/commons/async/Awaitable.h"
#include "engine/Debug.h"
#include "engine/scene/Ref.h"
#include "runtime/Exception.h"
#include "store/ports/offers/ShopScreenHelper.h"
#include "ui/core/GUIFullscreenPopup.h"

namespace Brask::Tezra::Shop {

namespace {

// Runs the callback once: at Run, or when it leaves scope without having run.
class RunOnce {
public:
    explicit RunOnce(std::function<void()> callback) : m_callback(std::move(callback)) {}
    ~RunOnce() { Run(); }
    RunOnce(const RunOnce&) = delete;
    RunOnce& operator=(const RunOnce&) = delete;
    void Run() {
        // Moved to a local and the member cleared before the call, so a nested Run or the
        // destructor finds nothing left to call.
        std::function<void()> callback = std::move(m_callback);
        m_callback = nullptr;
        if (callback) callback();
    }

private:
    std::function<void()> m_callback;
};

}  // namespace

Runtime::Task<void> GemShopOpening::OpenGemShopAsync(Services services, IAPScreenEntryPointType entryPointType,
                                                     int32_t bundleAmount, bool showShopInFullscreen,
                                                     std::function<void()> onDone, int32_t panelOffset) {
    // Stands outside the try so that it also covers a coroutine frame destroyed in mid-wait: its
    // destructor then runs the callback.
    RunOnce done(std::move(onDone));
    std::exception_ptr error;
    try {
        bool blocked = false;
        if (services.TryBlockOffline) {
            Runtime::Task<bool> blocking = services.TryBlockOffline();
            blocked = co_await blocking;
        }
        if (blocked) {
            done.Run();
            co_return;
        }
        if (services.ShopScreenHelper) {
            Runtime::Task<bool> checking = services.ShopScreenHelper->CheckInternetAndPaymentsAsync(false);
            if (!co_await checking) {
                done.Run();
                co_return;
            }
        }
        if (!services.ShowScreen) throw Runtime::InvalidOperationException("The gem shop has no screen to show");
        auto context =
            std::make_shared<GUIShopBase::InitContext>(entryPointType, "", bundleAmount, showShopInFullscreen, nullptr);
        Engine::Ref<UI::GUIFullscreenPopup> screen = services.ShowScreen(context);
        if (!screen.Get()) throw Runtime::InvalidOperationException("The gem shop screen could not be shown");
        UI::GUIFullscreenPopupExtension::SetPanelOffset(*screen, panelOffset);
        // Shared with the handler, which may outlive this coroutine's frame.
        auto closed = std::make_shared<bool>(false);
        screen->Exited.Clear();
        (void)screen->Exited.Add([closed] { *closed = true; });
        // A screen destroyed without closing counts as closed.
        while (!*closed && screen.Get()) co_await Commons::Async::Awaitable::NextFrameAsync();
    } catch (...) {
        // Kept rather than passed on from here, so that the callback below comes before the fault.
        error = std::current_exception();
    }
    done.Run();
    if (error) std::rethrow_exception(error);
}

}  // namespace Brask::Tezra::Shop
