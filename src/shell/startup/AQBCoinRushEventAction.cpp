/*
 * Gates a coin rush announcement and then drives its popup as a routine. ConditionPassed and
 * ShowEvent both read the multiplier afresh from the event's configuration, so neither relies on a
 * value kept by the other. Outside features are reached through one AQBCoinRushActionServices,
 * either given at construction or built from the service locator on first use. ShowEvent starts
 * the popup's task and yields until it completes; when no task comes back, it steps the base
 * class's routine instead.
 */
#include "shell/startup/AQBCoinRushEventAction.h"

#include <string>
#include <utility>

#include "backend/compliance/Mailbox.h"
#include "bootstrap/ports/startscreen/StartupAction.h"
#include "commons/system/ServiceLocator.h"
#include "competitive/aquilor/DailyScoreChallengeLauncher.h"
#include "competitive/bootcamp/DailyScoreChallengeLauncher.h"
#include "costumes/hat_shop/goto/GoToActions.h"
#include "engine/Debug.h"
#include "game/ports/events/BootcampRoomRewardHud.h"
#include "player/ports/saga/FeatureGates.h"
#include "server/model/events/EventConfigurations.h"
#include "player/sections/social/ClanBattle.h"
#include "social/clans/ClanBattleProvider.h"

namespace Brask::Tezra::StartScreen {

namespace CoinRushActionModels = ::Brask::Tezra::GameServer::Common::Models::Events;

// Access is created here, once, while the functions look their services up again on every call. A
// service that is registered later is therefore still found, and a missing one makes its question
// answer false.
AQBCoinRushActionServices AQBCoinRushActionServices::FromServiceLocator() {
    AQBCoinRushActionServices s;
    s.Access = Tezra::Events::AQBCoinRush::AQBCoinRushAccessProviderFactory::Create();
    s.ClansAccessible = [] {
        auto gates = ::ServiceLocator<Saga::IFeatureGateLocator>::Service();
        auto gate = gates ? gates->GetGate(::Brask::Tezra::FeatureUnlock::FeatureUnlock::Clans) : nullptr;
        return gate && gate->RequestAccess().IsUnlocked;
    };
    s.HasSeenClansIntroAnnouncement = [] {
        auto clanBattles = ::ServiceLocator<Social::IClanBattleProvider>::Service();
        auto provider = clanBattles ? clanBattles->Get() : nullptr;
        auto record = provider ? provider->Value() : nullptr;
        return record && record->HasSeenClansIntroAnnouncement;
    };
    s.GoToLobby = [] {
        GoTo::Actions::GoToAqbPopup(std::make_shared<Competitive::DailyScoreChallengeLauncher>(
                                        Competitive::ScoreTournamentStartScreenType::Lobby))
            .Execute();
    };
    s.ShowPopup = [](Runtime::DateTime end, Tezra::Events::AQBCoinRush::AQBCoinRushEventContext context,
                     int32_t multiplier) -> std::optional<Runtime::Task<void>> {
        auto presenter =
            Tezra::Events::AQBCoinRush::AQBCoinRushEventPopupFactory::CreatePresenter(end, std::move(context));
        if (!presenter) return std::nullopt;
        // The task holds nothing of the presenter: keep it until the popup has closed.
        Runtime::Task<void> shown = presenter->Show(multiplier);
        // The presenter and the task go in as parameters, not captures: parameters are moved into
        // the coroutine's own frame, whereas captures would die with this temporary lambda while
        // the coroutine is still suspended.
        return [](std::shared_ptr<Tezra::Events::AQBCoinRush::AQBCoinRushEventPopupPresenter> held,
                  Runtime::Task<void> closed) -> Runtime::Task<void> {
            co_await closed;
            held.reset();
        }(std::move(presenter), std::move(shown));
    };
    return s;
}

// Services given to the constructor are kept as they are; otherwise the first call fills the
// member and later calls reuse it. The returned reference points into this action, so it must not
// outlive it.
const AQBCoinRushActionServices& ActionAQBCoinRushEvent::CoinRush() {
    if (!m_coinRush) m_coinRush = AQBCoinRushActionServices::FromServiceLocator();
    return *m_coinRush;
}

// Empty when there is no event, when its configuration cannot be read, or when the read succeeds
// but yields null.
std::optional<int32_t> ActionAQBCoinRushEvent::Multiplier() const {
    if (!m_event) return std::nullopt;
    std::shared_ptr<CoinRushActionModels::AqbCoinRushEventConfiguration> configuration;
    if (!m_event->TryGetConfiguration(*m_event, configuration) || !configuration) return std::nullopt;
    return configuration->CoinMultiplier;
}

bool ActionAQBCoinRushEvent::ConditionPassed() {
    if (!ActionHandleEventPopup::ConditionPassed()) return false;
    // A coin rush that does not multiply has no words for its multiplier: it is not announced.
    if (!Tezra::Events::CoinRushMultiplierEvaluationHelper::IsCoinRushActive(Multiplier())) return false;
    const auto& services = CoinRush();
    if (!services.Access || !services.Access->IsAccessible()) return false;
    return ShouldNotDisplayClanLeagueFtue();
}

// True means the coin rush may be announced. With clans open, the button enabled and the
// introduction unseen, the result is false; changing any one of the three makes it true. Without a
// button provider the clan button cannot be asked about, so the answer is false.
bool ActionAQBCoinRushEvent::ShouldNotDisplayClanLeagueFtue() {
    std::shared_ptr<IStartScreenButtonProvider> buttons =
        StartupParams ? StartupParams->StartScreenButtonProvider : nullptr;
    if (!buttons) return false;
    const auto& services = CoinRush();
    const bool clans = services.ClansAccessible && services.ClansAccessible();
    const bool seen = services.HasSeenClansIntroAnnouncement && services.HasSeenClansIntroAnnouncement();
    return !clans || !buttons->IsClanButtonEnabled() || seen;
}

Engine::Routine ActionAQBCoinRushEvent::ShowEvent(std::shared_ptr<StartupActionContext> context) {
    m_goToEvent = false;
    const std::optional<int32_t> multiplier = Multiplier();
    const auto& services = CoinRush();
    std::optional<Runtime::Task<void>> shown;
    if (m_event && services.ShowPopup &&
        Tezra::Events::CoinRushMultiplierEvaluationHelper::IsCoinRushActive(multiplier)) {
        Tezra::Events::AQBCoinRush::AQBCoinRushEventContext popupContext;
        popupContext.Event = m_event;
        popupContext.IsGoToEnabled = Services().IsGoToEnabled && Services().IsGoToEnabled();
        popupContext.EntryPoint = EntryPoint;
        popupContext.HasShownOnStartup = m_hasShownOnStartup;
        // Holds its own copies of the context and the lobby function, so it does not depend on
        // this routine's locals. The exit flag is set before the lobby opens.
        popupContext.GoToAction = [context, goTo = services.GoToLobby] {
            if (context) context->ShouldExitFlow = true;
            if (goTo) goTo();
        };
        shown = services.ShowPopup(m_event->EndDate, std::move(popupContext), *multiplier);
    }
    if (!shown) {
        Engine::Debug::LogWarning(
            "[ActionAQBCoinRushEvent] The coin rush announcement cannot be made; the event's "
            "generic popup shows instead.");
        Engine::Routine generic = ActionHandleEventPopup::ShowEvent(std::move(context));
        while (generic.MoveNext()) co_yield nullptr;
        // Must leave here: shown is empty, and the loop below dereferences it.
        co_return;
    }
    while (!shown->IsCompleted()) co_yield nullptr;
}

}  // namespace Brask::Tezra::StartScreen
