/*
 * Shows several offer screens as one selection in which one slot has the focus and the closing of
 * one screen closes the rest. RunOfferSelection drives it: it opens a screen per slot, lets two
 * frames pass around showing the view, then releases the screens that wait on the shared task from
 * OnScreenCreated. CloseAll is the single way out, reached from a screen's close event, a failed
 * store check or the end of the run.
 */
#include "store/offers/screens/OfferSelectionCarousel.h"

#include <exception>
#include <string>
#include <utility>

#include "engine/Debug.h"
#include "runtime/tasks/FireAndForget.h"

namespace Brask::Tezra::Offers {

OfferSelectionCarousel::OfferSelectionCarousel(size_t slots) : m_presenters(slots), m_closeConnections(slots) {}

// The subscriptions go first because their handlers capture this. Cancelling then ends waits that
// are still pending; a source already completed keeps its result.
OfferSelectionCarousel::~OfferSelectionCarousel() {
    m_closeConnections.clear();
    m_allCreated.TrySetCanceled();
    m_allClosing.TrySetCanceled();
}

Runtime::Task<void> OfferSelectionCarousel::OnScreenCreated(std::shared_ptr<IOfferScreenPresenter> presenter,
                                                            size_t index) {
    // With 3 slots, index 3 is refused. The caller still gets the shared task, so a refused screen
    // waits like the others.
    if (!presenter || index >= m_presenters.size()) {
        Engine::Debug::LogWarning("[OfferSelectionCarousel] The screen of slot " + std::to_string(index) +
                                  (presenter ? " has no slot" : " has no presenter") + "; it is not placed");
        return AllCreated();
    }
    // Taken before the move below empties the pointer; CloseAll only compares it to skip the
    // screen that is closing itself.
    IOfferScreenPresenter* raw = presenter.get();
    m_closeConnections[index] = presenter->OnClose().Subscribe([this, raw](IOfferScreenPresenter*) { CloseAll(raw); });
    presenter->SetFocus(index == m_focused);
    m_presenters[index] = std::move(presenter);
    return AllCreated();
}

void OfferSelectionCarousel::ReleaseCreatedScreens() { m_allCreated.TrySetResult(); }

OfferSelectionStep OfferSelectionCarousel::Step(int32_t direction) {
    // Otherwise focus moves even to a slot without a presenter; OnScreenCreated gives a late
    // arrival its focus.
    if (m_closing || m_presenters.empty()) return OfferSelectionStep{m_focused, false};
    if (IOfferScreenPresenter* current = PresenterAt(m_focused)) current->SetFocus(false);
    const OfferSelectionStep step = OfferSelectionStepFrom(m_focused, m_presenters.size(), direction);
    m_focused = step.Slot;
    if (IOfferScreenPresenter* next = PresenterAt(m_focused)) next->SetFocus(true);
    return step;
}

void OfferSelectionCarousel::CloseAll(IOfferScreenPresenter* closed) {
    if (m_closing) return;
    // Set before the others are closed, so their own close events return at the check above.
    m_closing = true;
    // A screen closing ends its own run; the others are closed here.
    const std::vector<std::shared_ptr<IOfferScreenPresenter>> presenters = m_presenters;
    for (const auto& presenter : presenters)
        if (presenter && presenter.get() != closed) Runtime::Forget(presenter->BackAfterTweenAsync());
    if (OnClosing) OnClosing();
    // Closing may come before the release, and screens still waiting for it would otherwise hang.
    m_allCreated.TrySetResult();
    m_allClosing.TrySetResult();
}

IOfferScreenPresenter* OfferSelectionCarousel::PresenterAt(size_t index) const {
    return index < m_presenters.size() ? m_presenters[index].get() : nullptr;
}

namespace {

struct RestoreOnExit {
    std::function<void()> restore;
    ~RestoreOnExit() {
        if (restore) restore();
    }
};

// An unset port counts as a step that is already complete.
template <class... Args>
Runtime::Task<void> Start(const std::function<Runtime::Task<void>(Args...)>& step, Args... args) {
    return step ? step(args...) : Runtime::CompletedTask();
}

}  // namespace

// The carousel is held by reference across every suspension, so it must outlive the returned task.
Runtime::Task<void> RunOfferSelection(OfferSelectionCarousel& carousel, OfferSelectionRunPorts ports) {
    RestoreOnExit infoBar{ports.EnterInfoBarPopupState ? ports.EnterInfoBarPopupState() : std::function<void()>{}};
    Runtime::Task<bool> storeCheck = ports.CheckStore ? ports.CheckStore() : Runtime::FromResult(true);
    std::vector<Runtime::Task<void>> running;
    for (size_t i = 0; i < carousel.SlotCount(); ++i) running.push_back(Start<size_t>(ports.OpenScreen, i));
    Runtime::Task<void> firstFrame = Start(ports.NextFrame);
    co_await firstFrame;
    running.push_back(Start(ports.ShowView));
    Runtime::Task<void> secondFrame = Start(ports.NextFrame);
    co_await secondFrame;
    carousel.ReleaseCreatedScreens();
    if (ports.PlaceSlots) ports.PlaceSlots();
    // Stays false when the check throws, so a failed check closes the selection too.
    bool usable = false;
    try {
        usable = co_await storeCheck;
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string("[OfferSelectionCarousel] The store check failed: ") + e.what());
    }
    if (!usable) carousel.CloseAll();
    // Each task has its own handlers, so one failing screen doesn't end the wait for the rest;
    // cancellation isn't logged.
    for (Runtime::Task<void>& task : running) {
        try {
            co_await task;
        } catch (const Runtime::OperationCanceledException&) {
        } catch (const std::exception& e) {
            Engine::Debug::LogError(std::string("[OfferSelectionCarousel] An offer screen failed: ") + e.what());
        }
    }
    // Every screen has ended: a carousel whose screens all ended without closing closes now.
    carousel.CloseAll();
    Runtime::Task<void> closing = carousel.AllClosing();
    co_await closing;
    Runtime::Task<void> closeView = Start(ports.CloseView);
    co_await closeView;
}

}  // namespace Brask::Tezra::Offers
