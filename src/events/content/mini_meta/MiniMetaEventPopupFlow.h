#pragma once
// The mini-meta popup's opening from the start screen: the popup is made hidden, its view model
// bound to it, and the board fetched; the popup shows once the fetch has finished (with or without
// a board) and the flow ends when it has closed, with the tick stopped and the observers dropped.
// The view model goes with the flow, and with it an end-of-event routine still waiting.
//
// Main thread only.

#include <functional>
#include <memory>

#include "engine/routines/Routine.h"
#include "events/content/mini_meta/GUIMiniMetaEventPopup.h"
#include "events/content/mini_meta/GUIMiniMetaEventViewModel.h"
#include "runtime/Guid.h"

namespace Brask::Tezra::Events::MiniMeta {

struct MiniMetaEventPopupFlowServices {
    // The event's leaderboard tracker, or null when it has none.
    std::function<std::shared_ptr<::Brask::Tezra::Events::Leaderboards::EventLeaderboardTracker>(
        const Runtime::Guid& eventId)>
        FindTracker;
    // The popup, initialised with the context and hidden; null when it cannot be made.
    std::function<GUIMiniMetaEventPopup*(std::shared_ptr<GUIMiniMetaEventPopupInitContext>)> CreatePopup;
    GUIMiniMetaEventViewModelServices ViewModel;
    float PollInterval = 1.0f;
    // Run once the popup has shown; a flow that opens no popup never runs it.
    std::function<void()> OnShown;
};

// Ends at once, with an error line, without an event, a tracker, a popup or the view model's
// services.
Engine::Routine ShowMiniMetaEventPopup(std::shared_ptr<const GameServer::Common::Models::Events::Event> event,
                                       MiniMetaEventPopupFlowServices services);

}  // namespace Brask::Tezra::Events::MiniMeta
