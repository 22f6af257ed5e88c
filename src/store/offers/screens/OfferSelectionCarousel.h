#pragma once
// The offer selection carousel's state: which offer screen is in which slot, which one is
// focused, the step to a neighbour (wrapping at both ends), and closing: when one screen closes
// (or the store check fails) every other screen is told to close, once.
//
// Its two gates end on every path: "all created" releases the screens waiting to show themselves,
// "all closing" releases the popup's close; both are cancelled when the carousel goes first.
//
// Main thread only.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "runtime/Event.h"
#include "runtime/tasks/Task.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "store/offers/screens/OfferScreenPresenter.h"
#include "store/offers/screens/OfferSelectionLayout.h"

namespace Brask::Tezra::Offers {

class OfferSelectionCarousel {
public:
    explicit OfferSelectionCarousel(size_t slots);
    ~OfferSelectionCarousel();
    OfferSelectionCarousel(const OfferSelectionCarousel&) = delete;
    OfferSelectionCarousel& operator=(const OfferSelectionCarousel&) = delete;

    // The created-callback of slot `index`: listens to the screen's close, focuses it when it is
    // the focused slot and places it; the screen shows itself once the answer completes. A
    // screen without a presenter, or an index past the slots, gets no slot and is logged; its
    // answer still waits for the gate, so the others are not held up.
    Runtime::Task<void> OnScreenCreated(std::shared_ptr<IOfferScreenPresenter> presenter, size_t index);
    // Every slot's screen may show itself.
    void ReleaseCreatedScreens();

    // One slot right (+1) or left (-1): the focused screen loses focus, the new one gains it.
    // Nothing moves while closing.
    OfferSelectionStep Step(int32_t direction);

    // Closing starts once; every placed screen but `closed` is told to close (not awaited), then
    // OnClosing runs and the closing gate completes. Null: no screen closed itself.
    void CloseAll(IOfferScreenPresenter* closed = nullptr);

    Runtime::Task<void> AllCreated() const { return m_allCreated.Task(); }
    Runtime::Task<void> AllClosing() const { return m_allClosing.Task(); }
    size_t Focused() const { return m_focused; }
    size_t SlotCount() const { return m_presenters.size(); }
    bool IsClosing() const { return m_closing; }
    // Null for a slot without a screen.
    IOfferScreenPresenter* PresenterAt(size_t index) const;

    // The view's arrows and vignette hiding.
    std::function<void()> OnClosing;

private:
    std::vector<std::shared_ptr<IOfferScreenPresenter>> m_presenters;
    std::vector<Runtime::Connection> m_closeConnections;
    Runtime::TaskCompletionSource<void> m_allCreated;
    Runtime::TaskCompletionSource<void> m_allClosing;
    size_t m_focused = 0;
    bool m_closing = false;
};

// What the carousel's run uses of its view and of the offer screens.
struct OfferSelectionRunPorts {
    // Puts the player info bar into its popup state; the answer puts the earlier state back.
    std::function<std::function<void()>()> EnterInfoBarPopupState;
    // The store check, not silent; false closes every screen.
    std::function<Runtime::Task<bool>()> CheckStore;
    // Opens slot `index`'s screen in multi-popup mode and runs it to its end; its created-callback
    // is the carousel's OnScreenCreated.
    std::function<Runtime::Task<void>(size_t index)> OpenScreen;
    std::function<Runtime::Task<void>()> NextFrame;
    std::function<Runtime::Task<void>()> ShowView;
    // Measures the screens and places the slots around the focused one.
    std::function<void()> PlaceSlots;
    std::function<Runtime::Task<void>()> CloseView;
};

// The popup's run: the store check starts, every screen opens, two frames around the view's
// show, the screens are released, the slots placed; a failed check closes everything. It ends
// once every screen has ended (a failed or cancelled one is logged or passed over) and the view
// has closed; screens that all end without closing still end it. The info bar's state comes back
// on every path, also when the run is abandoned. The carousel must outlive the run.
Runtime::Task<void> RunOfferSelection(OfferSelectionCarousel& carousel, OfferSelectionRunPorts ports);

}  // namespace Brask::Tezra::Offers
