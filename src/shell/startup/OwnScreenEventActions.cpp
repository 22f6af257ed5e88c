#include "shell/startup/OwnScreenEventActions.h"

#include "shell/startup/StartupActionTasks.h"

#include <utility>

#include "commons/system/ServiceLocator.h"
#include "costumes/costume_chest/event_screen/ICostumeChestEventScreen.h"
#include "engine/Debug.h"
#include "events/currency/shop/EventShopView.h"
#include "server/model/events/EventConfigurations.h"

namespace Brask::Tezra::StartScreen {

namespace {

using StartupTasks::Holds;

Engine::Routine Missing(std::string what) {
    Engine::Debug::LogError("[StartupActions] " + what + " is not there.");
    co_return;
}

}  // namespace

const OwnScreenEventServices& OwnScreenEventAction::Screens() {
    if (!m_screens) {
        auto screens = std::make_shared<OwnScreenEventServices>();
        if (auto chest = ::ServiceLocator<CostumeChest::ICostumeChestEventScreen>::Service()) {
            screens->OpenCostumeChestEvent = [chest](EventPtr event, bool hasShownOnStartup) {
                return chest->Open(std::move(event), hasShownOnStartup);
            };
        }
        screens->OpenEventShop = [](EventPtr event) {
            return Events::Currency::Shop::OpenEventShopAndWait(std::move(event));
        };
        m_screens = std::move(screens);
    }
    return *m_screens;
}

// ---- the bracket tournament ----

bool ActionBracketTournament::ConditionPassed() { return m_event && Holds(Screens().HasBracketAccess); }

Engine::Routine ActionBracketTournament::ShowEvent(std::shared_ptr<StartupActionContext>) {
    const OwnScreenEventServices& screens = Screens();
    EventPtr event = m_event;
    if (!event || !screens.FetchBracketProgress) {
        Engine::Routine missing = Missing("The bracket tournament's progress");
        while (missing.MoveNext()) co_yield nullptr;
        co_return;
    }
    co_yield nullptr;
    Runtime::Task<std::optional<BracketProgress>> fetch = screens.FetchBracketProgress(event);
    while (!fetch.IsCompleted()) co_yield nullptr;
    std::optional<BracketProgress> progress;
    if (fetch.IsCompletedSuccessfully()) progress = fetch.Result();
    else Engine::Debug::LogError("[ActionBracketTournament] Fetching the tournament's progress failed.");
    if (!progress) co_return;
    const bool tabs =
        progress->State != GameServer::Common::Models::Events::BracketTournament::BracketTournamentState::SignUp &&
        progress->HasSignedUp;
    const auto& show = tabs ? screens.ShowBracketTabs : screens.ShowBracketSignUp;
    Engine::Routine popup = show ? show(event, *progress, IsReturningFromRun())
                                 : Missing(tabs ? "The bracket tabs popup" : "The bracket sign-up popup");
    while (popup.MoveNext()) co_yield nullptr;
}

bool ActionReturnFromBracketTournamentEventRun::ConditionPassed() {
    return ActionBracketTournament::ConditionPassed() && IsReturningFromRun();
}

// ---- the mini-meta leaderboard ----

bool ActionMiniMetaEvent::ConditionPassed() {
    const OwnScreenEventServices& screens = Screens();
    if (!Holds(screens.HasMiniMetaAccess) || !m_event) return false;
    if (!Holds(screens.IsServerTimeSynced) || !screens.TotalFlockPower || !screens.GetMiniMetaStanding) return false;
    std::shared_ptr<GameServer::Common::Models::Events::MiniMetaEventConfiguration> configuration;
    if (!m_event->TryGetConfiguration(*m_event, configuration)) return false;
    std::optional<MiniMetaStanding> standing = screens.GetMiniMetaStanding(*m_event);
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
    Engine::Routine popup = screens.ShowMiniMetaPopup(m_event);
    while (popup.MoveNext()) co_yield nullptr;
    if (screens.SendLiveEventStart) screens.SendLiveEventStart(EventType::MiniMetaEvent);
}

// ---- bring the anger ----

Engine::Routine ActionBringTheAngerEvent::Execute(std::shared_ptr<StartupActionContext>) {
    const OwnScreenEventServices& screens = Screens();
    Engine::Routine popup =
        screens.ShowBringTheAngerPopup ? screens.ShowBringTheAngerPopup(m_event) : Missing("The bring-the-anger popup");
    while (popup.MoveNext()) co_yield nullptr;
}

// ---- the currency event's shop ----

Engine::Routine ActionCurrencyEvent::ShowEvent(std::shared_ptr<StartupActionContext>) {
    const OwnScreenEventServices& screens = Screens();
    Engine::Routine shop = screens.OpenEventShop ? screens.OpenEventShop(m_event) : Missing("The currency event shop");
    while (shop.MoveNext()) co_yield nullptr;
}

}  // namespace Brask::Tezra::StartScreen
