/*
 * Runs the start-up actions for events with a screen of their own: the bracket tournament, the
 * mini-meta leaderboard, bring-the-anger and the currency event's shop. The actions reach the rest
 * of the game through one table of callables, which Screens() fills from the service locator on
 * first use unless a table is already set. A condition queries that table; the ShowEvent or
 * Execute coroutine then steps the popup's own routine to its end, yielding at each step so that
 * the action lasts as long as its popup. Where a popup cannot be opened, a routine that only logs
 * takes its place.
 */
#include "shell/startup/OwnScreenEventActions.h"

#include "shell/startup/StartupActionTasks.h"

#include <exception>
#include <string>
#include <utility>

#include "commons/system/ServiceLocator.h"
#include "competitive/bracket/BracketTournamentPopups.h"
#include "costumes/costume_chest/event_screen/ICostumeChestEventScreen.h"
#include "engine/Debug.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "bootstrap/ports/flock/FlockPowerCalculators.h"
#include "events/content/access/EventAccess.h"
#include "events/content/bring_the_anger/BringTheAngerPopupFlow.h"
#include "events/content/mini_meta/MiniMetaEventPopupOpener.h"
#include "events/core/controller/EventController.h"
#include "events/currency/shop/EventShopView.h"
#include "player/sections/events/core/EventDataRecords.h"
#include "rewards/ports/events/EventServices.h"
#include "server/model/events/EventConfigurations.h"

namespace Brask::Tezra::StartScreen {

namespace {

using StartupTasks::Holds;

// Stands in for a popup routine, so callers can step it in the same loop as a real one. The text
// is taken by value because the coroutine frame must own it: a reference to the caller's temporary
// could dangle once the body runs on a later step.
Engine::Routine Missing(std::string what) {
    Engine::Debug::LogError("[StartupActions] " + what + " is not there.");
    co_return;
}

// A view model of the event over its progress and the player's event data; null, with an error
// logged, when it cannot be made.
std::shared_ptr<Competitive::Bracket::BracketTournamentEventViewModel> MakeBracketViewModel(const EventPtr& event,
                                                                                            BracketProgress progress,
                                                                                            bool returningFromRun) {
    auto controller = ::ServiceLocator<Events::EventController>::Service();
    std::shared_ptr<Events::BracketTournamentEventData> data;
    try {
        // The lookup may throw. The catch below leaves the data null, which ends in a null model
        // instead of an exception escaping into the start-up action.
        if (event && controller) data = controller->GetEventDataComponent<Events::BracketTournamentEventData>(*event);
    } catch (const std::exception& error) {
        Engine::Debug::LogError(std::string("[StartupActions] The bracket tournament's data cannot be read: ") +
                                error.what());
    }
    return event && data
               ? Competitive::Bracket::CreateBracketViewModel(*event, std::move(progress), data, returningFromRun)
               : nullptr;
}

// The sign-up popup over a view model of the event, its progress and the player's event data.
Engine::Routine ShowBracketSignUp(EventPtr event, BracketProgress progress, bool returningFromRun) {
    // This is a plain function, not a coroutine, so the view model is built at the call, before
    // the returned routine is first stepped.
    auto model = MakeBracketViewModel(event, std::move(progress), returningFromRun);
    return model ? Competitive::Bracket::ShowBracketSignUpPopup(std::move(model))
                 : Missing("The bracket tournament's view");
}

// The tabs popup over the same view model.
Engine::Routine ShowBracketTabs(EventPtr event, BracketProgress progress, bool returningFromRun) {
    auto model = MakeBracketViewModel(event, std::move(progress), returningFromRun);
    return model ? Competitive::Bracket::ShowBracketTabsPopup(std::move(model))
                 : Missing("The bracket tournament's view");
}

}  // namespace

// Most of these callables look their service up at each call, so a service registered later is
// still found. The popup opener is the exception: it is looked up once, here.
void FillMiniMetaScreens(OwnScreenEventServices& screens) {
    screens.HasMiniMetaAccess = [] {
        std::shared_ptr<Events::Access::IEventFeatureAccessProvider> access =
            Events::Access::MiniMetaAccessProviderFactory::Create();
        return access && access->IsAccessible();
    };
    screens.IsServerTimeSynced = [] {
        auto time = ::ServiceLocator<Commons::ServerTime::IServerTime>::Service();
        return time && time->IsSyncedWithServer();
    };
    screens.TotalFlockPower = [] {
        auto calculators = ::ServiceLocator<Flock::IFlockPowerCalculatorFactory>::Service();
        std::shared_ptr<Flock::ITotalFlockPowerCalculator> total =
            calculators ? calculators->CreateTotalFlockPowerCalculator() : nullptr;
        // Without a calculator the power counts as 0, which fails any positive minimum: 0 >= 500
        // is false, so the event's condition does not pass.
        return total ? total->Calculate() : 0;
    };
    screens.GetMiniMetaStanding =
        [](const GameServer::Common::Models::Events::Event& event) -> std::optional<MiniMetaStanding> {
        auto controller = ::ServiceLocator<Events::EventController>::Service();
        // An empty standing, here or after a failed read, makes ActionMiniMetaEvent's condition
        // false.
        if (!controller) return std::nullopt;
        std::shared_ptr<Events::MiniMetaEventData> data;
        try {
            data = controller->GetEventDataComponent<Events::MiniMetaEventData>(event);
        } catch (const std::exception& error) {
            Engine::Debug::LogError(std::string("[StartupActions] The mini-meta event's data cannot be read: ") +
                                    error.what());
            return std::nullopt;
        }
        // An absent leaderboard key becomes an empty string, which the condition rejects just as
        // it rejects a collected reward.
        return MiniMetaStanding{data->LeaderboardDetails().LeaderboardKey.value_or(std::string()),
                                data->HasCollectedReward};
    };
    // Without an opener the member stays empty, so the action reports no start for a popup that
    // never opened.
    if (std::shared_ptr<Events::MiniMeta::IMiniMetaEventPopupOpener> found =
            ::ServiceLocator<Events::MiniMeta::IMiniMetaEventPopupOpener>::Service()) {
        // Held weakly so that the table does not keep the opener alive. If it has gone by the time
        // of the call, the error routine runs, the shown callback never fires and no event start
        // is reported.
        std::weak_ptr<Events::MiniMeta::IMiniMetaEventPopupOpener> opener = found;
        screens.ShowMiniMetaPopup = [opener](EventPtr event, std::function<void()> onShown) -> Engine::Routine {
            std::shared_ptr<Events::MiniMeta::IMiniMetaEventPopupOpener> alive = opener.lock();
            return alive ? alive->Open(std::move(event), std::move(onShown)) : Missing("The mini-meta popup");
        };
    }
    screens.SendLiveEventStart = [](EventType type) {
        if (auto analytics = ::ServiceLocator<Events::ILiveEventAnalytics>::Service())
            analytics->ReportLiveEventStarted(type, std::nullopt);
    };
}

// The coroutines below keep the returned reference across their yields, so the action and its
// table must outlive a running routine.
const OwnScreenEventServices& OwnScreenEventAction::Screens() {
    if (!m_screens) {
        auto screens = std::make_shared<OwnScreenEventServices>();
        // The chest screen is captured when the table is built. If it is not registered by then,
        // the member stays empty for the life of this table.
        if (auto chest = ::ServiceLocator<CostumeChest::ICostumeChestEventScreen>::Service()) {
            screens->OpenCostumeChestEvent = [chest](EventPtr event, bool hasShownOnStartup) {
                return chest->Open(std::move(event), hasShownOnStartup);
            };
        }
        screens->OpenEventShop = [](EventPtr event) {
            return Events::Currency::Shop::OpenEventShopAndWait(std::move(event));
        };
        FillMiniMetaScreens(*screens);
        screens->ShowBracketSignUp = ShowBracketSignUp;
        screens->ShowBracketTabs = ShowBracketTabs;
        screens->HasBracketAccess = [] {
            std::shared_ptr<Events::Access::IEventFeatureAccessProvider> access =
                Events::Access::BracketTournamentAccessProviderFactory::Create();
            return access && access->IsAccessible();
        };
        screens->FetchBracketProgress = [](EventPtr event) {
            return Competitive::Bracket::FetchBracketProgress(
                std::move(event), Competitive::Bracket::BracketProgressFetchServices::FromServiceLocator());
        };
        screens->ShowBringTheAngerPopup = [](EventPtr event) {
            return Events::BringTheAnger::ShowBringTheAngerEventPopup(
                std::move(event), Events::BringTheAnger::BringTheAngerPopupFlowServices::FromServiceLocator());
        };
        // Stored only once completely filled: if a step above throws, the member stays null and
        // the next call builds the table again.
        m_screens = std::move(screens);
    }
    return *m_screens;
}

// ---- the bracket tournament ----

bool ActionBracketTournament::ConditionPassed() { return m_event && Holds(Screens().HasBracketAccess); }

Engine::Routine ActionBracketTournament::ShowEvent(std::shared_ptr<StartupActionContext>) {
    const OwnScreenEventServices& screens = Screens();
    // The copy in the coroutine frame keeps the fetch and the popup on the same event, even if the
    // member changes between steps.
    EventPtr event = m_event;
    if (!event || !screens.FetchBracketProgress) {
        Engine::Routine missing = Missing("The bracket tournament's progress");
        while (missing.MoveNext()) co_yield nullptr;
        co_return;
    }
    co_yield nullptr;
    // The task lives in the coroutine frame and is polled once per step, so waiting for the fetch
    // does not block the thread.
    Runtime::Task<std::optional<BracketProgress>> fetch = screens.FetchBracketProgress(event);
    while (!fetch.IsCompleted()) co_yield nullptr;
    std::optional<BracketProgress> progress;
    // The result is read only after success. A failed fetch leaves the progress empty, and a
    // successful one may also carry none; both end the action without a popup.
    if (fetch.IsCompletedSuccessfully()) progress = fetch.Result();
    else Engine::Debug::LogError("[ActionBracketTournament] Fetching the tournament's progress failed.");
    if (!progress) co_return;
    // Tabs need both conditions. A player who has signed up while the state is still SignUp gets
    // the sign-up popup, and so does one who has not signed up in a later state.
    const bool tabs =
        progress->State != GameServer::Common::Models::Events::BracketTournament::BracketTournamentState::SignUp &&
        progress->HasSignedUp;
    const auto& show = tabs ? screens.ShowBracketTabs : screens.ShowBracketSignUp;
    Engine::Routine popup = show ? show(event, *progress, IsReturningFromRun())
                                 : Missing(tabs ? "The bracket tabs popup" : "The bracket sign-up popup");
    while (popup.MoveNext()) co_yield nullptr;
}

// Narrows the tournament's condition to a return from a run; the event and access checks still
// apply.
bool ActionReturnFromBracketTournamentEventRun::ConditionPassed() {
    return ActionBracketTournament::ConditionPassed() && IsReturningFromRun();
}

// ---- the mini-meta leaderboard ----

bool ActionMiniMetaEvent::ConditionPassed() {
    const OwnScreenEventServices& screens = Screens();
    // The null check on the event must stay ahead of the dereferences below.
    if (!Holds(screens.HasMiniMetaAccess) || !m_event) return false;
    if (!Holds(screens.IsServerTimeSynced) || !screens.TotalFlockPower || !screens.GetMiniMetaStanding) return false;
    std::shared_ptr<GameServer::Common::Models::Events::MiniMetaEventConfiguration> configuration;
    if (!m_event->TryGetConfiguration(*m_event, configuration)) return false;
    std::optional<MiniMetaStanding> standing = screens.GetMiniMetaStanding(*m_event);
    // The minimum is inclusive: with a minimum of 500, a power of 500 passes and 499 does not. The
    // standing is tested first because the later terms dereference it.
    return standing && screens.TotalFlockPower() >= configuration->MinimumFlockPower &&
           !standing->LeaderboardKey.empty() && !standing->HasCollectedReward;
}

Engine::Routine ActionMiniMetaEvent::ShowEvent(std::shared_ptr<StartupActionContext>) {
    const OwnScreenEventServices& screens = Screens();
    if (!screens.ShowMiniMetaPopup) {
        Engine::Routine missing = Missing("The mini-meta popup");
        while (missing.MoveNext()) co_yield nullptr;
        co_return;
    }
    // The start is reported only for a popup that has been shown.
    auto shown = std::make_shared<bool>(false);
    // The flag is shared rather than a captured local reference, so a callback that outlives this
    // coroutine still writes to valid memory.
    Engine::Routine popup = screens.ShowMiniMetaPopup(m_event, [shown] { *shown = true; });
    while (popup.MoveNext()) co_yield nullptr;
    // Runs after the popup's routine has ended, not at the moment of showing; a routine abandoned
    // midway reports nothing.
    if (*shown && screens.SendLiveEventStart) screens.SendLiveEventStart(EventType::MiniMetaEvent);
}

// ---- bring the anger ----

Engine::Routine ActionBringTheAngerEvent::Execute(std::shared_ptr<StartupActionContext>) {
    // This action overrides Execute itself, whereas the other actions here supply ShowEvent.
    const OwnScreenEventServices& screens = Screens();
    Engine::Routine popup =
        screens.ShowBringTheAngerPopup ? screens.ShowBringTheAngerPopup(m_event) : Missing("The bring-the-anger popup");
    while (popup.MoveNext()) co_yield nullptr;
}

// ---- the currency event's shop ----

Engine::Routine ActionCurrencyEvent::ShowEvent(std::shared_ptr<StartupActionContext>) {
    const OwnScreenEventServices& screens = Screens();
    // Both branches yield a routine, so an absent shop opener goes through the same loop and ends
    // after logging.
    Engine::Routine shop = screens.OpenEventShop ? screens.OpenEventShop(m_event) : Missing("The currency event shop");
    while (shop.MoveNext()) co_yield nullptr;
}

}  // namespace Brask::Tezra::StartScreen
