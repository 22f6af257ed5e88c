/*
 * Turns a popup that reports through an event into one awaitable pick. PickAsync shows the popup,
 * subscribes to its confirmation, then checks once per frame whether cards have arrived or the
 * popup has exited. The outcome is either the confirmed cards or nullopt, which stands for closed
 * without a choice as well as for a popup that could not be shown.
 */
#include "game/run/entry/FlockPicker.h"

#include <utility>

#include "bootstrap/commons/async/Awaitable.h"
#include "bootstrap/commons/async/AwaitableExtensions.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "flock/deck/FlockPickerPopup.h"

namespace Brask::Tezra::GameStates {

namespace {

using CardList = std::vector<std::shared_ptr<Cards::Card>>;

// Wraps the engine's next-frame awaitable in a Task that the polling loop can await.
Runtime::Task<void> NextFrame() {
    Runtime::Task<> frame =
        Commons::Async::AwaitableExtensions::GetAwaiter(Commons::Async::Awaitable::NextFrameAsync());
    co_await frame;
}

}  // namespace

FlockPicker::FlockPicker(std::shared_ptr<Flock::IFlockPickerPopups> popups, std::shared_ptr<IEventManager> eventManager)
    : m_popups(std::move(popups)), m_eventManager(std::move(eventManager)) {}

Runtime::Task<std::optional<CardList>> FlockPicker::PickAsync(int32_t amountOfBirdsToPick,
                                                              Run::EventRunType eventRunType) {
    // Resolved for each pick, so services registered after construction are still found.
    auto popups = m_popups ? m_popups : ::ServiceLocator<Flock::IFlockPickerPopups>::Service();
    auto bus = m_eventManager ? m_eventManager : ::ServiceLocator<IEventManager>::Service();
    Flock::IGUIFlockPickerPopup::InitContext context;
    context.AmountOfBirdsToPick = amountOfBirdsToPick;
    context.AnalyticsHandler = std::make_shared<Competitive::PickYourFlockAnalyticsHandler>(bus, eventRunType);
    context.EventRunType = eventRunType;
    std::shared_ptr<Flock::IGUIFlockPickerPopup> popup =
        popups ? popups->ShowFlockPickerPopup(std::move(context)) : nullptr;
    if (!popup) {
        Engine::Debug::LogError("The flock picker popup could not be shown.");
        co_return std::nullopt;
    }
    // Shared with the handler, so the slot stays valid for as long as either side holds it. An
    // empty card list still fills the optional and counts as a choice.
    auto chosen = std::make_shared<std::optional<CardList>>();
    Runtime::Connection done = popup->DoneSelectingBirds().Subscribe([chosen](CardList cards) {
        // Only the first confirmation counts; a repeated one must not replace the cards.
        if (!*chosen) *chosen = std::move(cards);
    });
    while (!*chosen && !popup->HasExited()) co_await NextFrame();
    // From here on no late event can change the result. If a confirmation and the exit fall in the
    // same frame, the choice wins.
    done.Disconnect();
    if (!*chosen) co_return std::nullopt;
    // The cards are held back until the popup has finished closing, so the run does not start
    // underneath it.
    co_await popup->BackAfterTweenAsync();
    co_return std::move(*chosen);
}

}  // namespace Brask::Tezra::GameStates
