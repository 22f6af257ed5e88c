/*
 * Runs one mini-meta popup from the event check to its closing as a single coroutine. It checks
 * the event and its tracker, builds the view model, has the popup made hidden, binds the two to
 * each other, and then starts the model and fetches the board. From there it yields once per frame
 * until the popup has closed. The coroutine frame holds the model, while the popup is held through
 * a Ref that is tested again after each wait, because it can go away between frames.
 */
#include "events/content/mini_meta/MiniMetaEventPopupFlow.h"

#include <exception>
#include <string>
#include <utility>

#include "engine/Debug.h"
#include "engine/scene/Ref.h"
#include "events/core/leaderboards/EventLeaderboardTracker.h"
#include "ui/core/UIOperation.h"

namespace Brask::Tezra::Events::MiniMeta {

namespace {

constexpr const char* kMiniMetaFlowTag = "[MiniMetaEventPopupFlow] ";

}  // namespace

Engine::Routine ShowMiniMetaEventPopup(std::shared_ptr<const GameServer::Common::Models::Events::Event> event,
                                       MiniMetaEventPopupFlowServices services) {
    using MiniMetaConfiguration = GameServer::Common::Models::Events::MiniMetaEventConfiguration;
    if (!event || !event->Is<MiniMetaConfiguration>()) {
        Engine::Debug::LogError(std::string(kMiniMetaFlowTag) + "No mini-meta event: no popup opens.");
        co_return;
    }
    std::shared_ptr<::Brask::Tezra::Events::Leaderboards::EventLeaderboardTracker> tracker =
        services.FindTracker ? services.FindTracker(event->Id()) : nullptr;
    if (!tracker) {
        Engine::Debug::LogError(std::string(kMiniMetaFlowTag) + "The event " + event->Id().ToString() +
                                " has no leaderboard tracker: no popup opens.");
        co_return;
    }
    MiniMetaEvent typed = std::make_shared<const GameServer::Common::Models::Events::TypedEvent<MiniMetaConfiguration>>(
        event->ToEvent<MiniMetaConfiguration>());

    std::shared_ptr<GUIMiniMetaEventViewModel> model;
    // The model is built before the popup, so a constructor that throws ends the flow with no
    // popup to take down again.
    try {
        model = std::make_shared<GUIMiniMetaEventViewModel>(typed, tracker, services.PollInterval,
                                                            std::move(services.ViewModel));
    } catch (const std::exception& error) {
        Engine::Debug::LogError(std::string(kMiniMetaFlowTag) + "The popup cannot work: " + error.what());
        co_return;
    }
    auto context = std::make_shared<GUIMiniMetaEventPopupInitContext>();
    context->EventConfiguration = typed;
    // Taken from the model, because services.ViewModel was moved into it above and must not be
    // read any more.
    context->ServerTime = model->ServerTime();
    GUIMiniMetaEventPopup* created = services.CreatePopup ? services.CreatePopup(context) : nullptr;
    if (created == nullptr) {
        Engine::Debug::LogError(std::string(kMiniMetaFlowTag) + "The mini-meta popup cannot be made.");
        co_return;
    }
    Engine::Ref<GUIMiniMetaEventPopup> popup(created);
    // The observers are bound before Start, which publishes a first remaining time at once; bound
    // later, they would miss it.
    model->BindLeaderboardEntries([popup](const MiniMetaRows& rows) {
        if (GUIMiniMetaEventPopup* shown = popup.Get()) shown->OnLeaderboardEntriesChanged(rows);
    });
    model->BindRemainingTime([popup](const Runtime::TimeSpan& left) {
        if (GUIMiniMetaEventPopup* shown = popup.Get()) shown->OnTimeTick(left);
    });
    model->BindFinalPosition([popup](const MiniMetaRow& row) {
        if (GUIMiniMetaEventPopup* shown = popup.Get()) shown->OnEventFinished(row);
    });
    // The popup keeps this callback, so it holds the model weakly. A strong pointer would keep the
    // model, and an end-of-event routine in it, alive after the flow has ended.
    std::weak_ptr<GUIMiniMetaEventViewModel> weakModel = model;
    created->BindOverlayShown([weakModel] {
        if (std::shared_ptr<GUIMiniMetaEventViewModel> alive = weakModel.lock()) alive->OnRewardShown();
    });
    model->Start();

    auto operation = std::make_shared<UI::AsyncOperation>();
    model->FetchLeaderboardEntries(operation);
    while (!operation->HasFinished()) co_yield nullptr;
    // The popup may have been destroyed during the fetch. Show and OnShown are then skipped, but
    // the model is still stopped and unbound below.
    if (GUIMiniMetaEventPopup* shown = popup.Get()) {
        shown->Show();
        if (services.OnShown) services.OnShown();
        while (popup.Get() != nullptr && popup->IsOpen()) co_yield nullptr;
    }
    model->StopTick();
    model->Unbind();
}

}  // namespace Brask::Tezra::Events::MiniMeta
