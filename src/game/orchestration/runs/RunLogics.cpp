/*
 * Decides how a run ends and records the outcome. A run logic's EndRun either offers more birds
 * first or goes straight to FinishRun, which gathers what the run state knows and sends a
 * RunFinishedEventArgs on the event bus. The event variants fix the finish type, skip the offer or
 * swap its providers for a golden pig event. On the other side, listeners registered through Init
 * hear that event and store victory, score and cleared rooms, so Init has to come before the run
 * ends.
 */
#include <exception>
#include <string>
#include <utility>

#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "game/orchestration/runs/ErrorText.h"
#include "game/orchestration/runs/EventRunStrategies.h"
#include "game/orchestration/runstates/EventRunState.h"
#include "game/ports/events/EventRunSetup.h"
#include "game/deck/refill/CardsRefillExtraRewardController.h"
#include "player/controller/ConfigurationDataProvider.h"
#include "player/controller/IGameDataProvider.h"
#include "game/run/RunProgress.h"
#include "game/screens/RunScreenContracts.h"
#include "game/screens/out_of_birds/ContinueCost.h"
#include "runtime/tasks/FireAndForget.h"
#include "server/model/events/GameplayEventConfigurations.h"

namespace Brask::Tezra::GameStates {

DefaultRunLogic::DefaultRunLogic(EventDefinitionPtr definition, std::optional<RunFinishedEventType> forcedFinishType,
                                 bool showVideoButton)
    : m_eventDefinition(std::move(definition)),
      m_onlyAllowedRunFinishedEventType(forcedFinishType),
      m_showVideoAdButtonForOutOfBirdsPopup(showVideoButton) {}

// The offer depends on the type passed in, the finish on the forced type if there is one. A failed
// run with CardsRefillAllowed gets the offer even when a type is forced, and closing the offer
// then sends the forced type, not RunFailed. A null definition counts as no refill allowed, and a
// completed run finishes at once.
void DefaultRunLogic::EndRun(RunFinishedEventType gameRunState) {
    const RunFinishedEventType finishType = m_onlyAllowedRunFinishedEventType.value_or(gameRunState);
    if (gameRunState == RunFinishedEventType::RunFailed && m_eventDefinition && m_eventDefinition->CardsRefillAllowed) {
        auto offer = ShowOutOfBirdsAndFinish(finishType);
        // The offer runs on by itself; a fault ends the run as a close would, so it never hangs.
        Runtime::Forget(offer.ContinueWith([this, finishType](Runtime::Task<void> done) {
            if (!done.IsFaulted()) return;
            Engine::Debug::LogError("The out-of-birds offer failed: " + DescribeFault(done.Exception()) +
                                    "; the run is finished");
            FinishRun(finishType);
        }));
        // The offer now decides the ending: going on to FinishRun here would end the run while the
        // player is still choosing.
        return;
    }
    FinishRun(finishType);
}

OutOfBirdsOfferContext DefaultRunLogic::CreateOfferContext() {
    OutOfBirdsOfferContext context;
    context.HasWatchedVideoAdThisRun = m_hasWatchedVideoThisRun;
    context.ShowVideoAd = m_showVideoAdButtonForOutOfBirdsPopup;
    context.ContinueCostProvider = CreateCostProvider();
    context.SelectBirdsContinueCostProvider = CreateSelectBirdsCostProvider();
    // The option follows from the provider: a null one, as GameplayEventRunLogic gives for a
    // golden pig event, turns the choice off, so the two cannot disagree.
    context.HasSelectBirdsOption = context.SelectBirdsContinueCostProvider != nullptr;
    context.CardAmountProvider = CreateCardAmountProvider();
    context.BirdIdProvider = CreateBirdIdProvider();
    context.AllowUseOfFreeBirdTokens = GetAllowUseOfFreeBirdTokens();
    context.RewardsToLose = GetRewardsToLose();
    // The extra reward needs the game data service, its master data and its own configuration
    // section; if one is lacking, the controller stays unset and the offer is still built.
    if (auto gameData = ::ServiceLocator<Player::IGameDataProvider>::Service()) {
        Player::ConfigurationDataProvider<Cards::CardsRefillExtraRewardConfiguration> section(gameData);
        if (gameData->GameMasterData() && section.Section()) {
            context.CardsRefillExtraRewardController =
                std::make_shared<CardRefill::CardsRefillExtraRewardController>(section);
        }
    }
    return context;
}

// Takes the providers on first use: a member already set wins, then the service, then the default
// class. The result is kept for later calls, and the last fallback gives the dereference an object
// to point at.
RunScreens::IOutOfBirdsOfferProviders& DefaultRunLogic::OfferProviders() {
    if (!m_offerProviders) m_offerProviders = ::ServiceLocator<RunScreens::IOutOfBirdsOfferProviders>::Service();
    if (!m_offerProviders) m_offerProviders = std::make_shared<RunScreens::OutOfBirdsOfferProviders>();
    return *m_offerProviders;
}

std::shared_ptr<RunScreens::IContinueCostProvider> DefaultRunLogic::CreateCostProvider() {
    return OfferProviders().CreateContinueCostProvider(CreateCardAmountProvider());
}

std::shared_ptr<RunScreens::IContinueCostProvider> DefaultRunLogic::CreateSelectBirdsCostProvider() {
    return OfferProviders().CreateSelectBirdsContinueCostProvider();
}

std::shared_ptr<RunScreens::IOutOfBirdsCardAmountProvider> DefaultRunLogic::CreateCardAmountProvider() {
    return OfferProviders().CreateCardAmountProvider();
}

std::shared_ptr<RunScreens::IOutOfBirdsBirdIdProvider> DefaultRunLogic::CreateBirdIdProvider() {
    return OfferProviders().CreateEmptyBirdIdProvider();
}

// Waits for the player's answer, then either raises OnRefillCards or finishes the run with the
// type EndRun chose. After a purchase no finish event is sent and finishType is dropped; when the
// birds run out again, EndRun has to be called anew and makes a new offer.
Runtime::Task<void> DefaultRunLogic::ShowOutOfBirdsAndFinish(RunFinishedEventType finishType) {
    auto offer = m_offer ? m_offer : ::ServiceLocator<IOutOfBirdsOffer>::Service();
    if (!offer) {
        Engine::Debug::LogError("There is no out-of-birds offer to show; the run is finished");
        FinishRun(finishType);
        co_return;
    }
    const OutOfBirdsResult result = co_await offer->ShowAsync(CreateOfferContext());
    switch (result.Type) {
        case OutOfBirdsResultType::MoreBirdsPurchased: {
            RefillCardsRequest refill;
            refill.Cost = result.Cost;
            refill.NumberOfCards = result.CardsPurchased;
            refill.AdditionalChili = result.AdditionalChili;
            refill.SpellChance = 0.0f;
            refill.CustomCards = result.CustomCards;
            refill.CurrencyType = result.CurrencyType;
            OnRefillCards.Raise(refill);
            break;
        }
        case OutOfBirdsResultType::OutOfBirdsPopupClosed:
            FinishRun(finishType);
            break;
        default:
            // An answer the offer should not give: end the run as a close would rather than leave it hanging.
            Engine::Debug::LogError("The out-of-birds offer ended without a purchase or a close (" +
                                    std::to_string(static_cast<int>(result.Type)) + "); the run is finished");
            FinishRun(finishType);
            break;
    }
}

std::shared_ptr<IEventManager> DefaultRunLogic::ResolveEventManager() const {
    return m_eventManager ? m_eventManager : ::ServiceLocator<IEventManager>::Service();
}

// Sends the finish event with whatever is at hand; without a bus it only logs. Without a run state
// the info, configuration and progress are null and the metadata is default. With a state but no
// run the progress is still null, so handlers have to check it, as ScoreRunOutcome does.
void DefaultRunLogic::FinishRun(RunFinishedEventType type) {
    auto bus = ResolveEventManager();
    if (!bus) {
        Engine::Debug::LogError("There is no event bus to finish the run on.");
        return;
    }
    std::shared_ptr<Run::StartRunInfo> info;
    std::shared_ptr<const Run::RunConfig> config;
    std::shared_ptr<Run::RunProgress> progress;
    Metadata metadata;
    if (m_runState != nullptr) {
        info = m_runState->StartRunInfo();
        config = m_runState->RunConfig();
        if (auto* run = m_runState->GetRun()) progress = run->RunProgress();
        if (const auto& eventInfo = m_runState->StartEventRunInfo()) metadata = eventInfo->Metadata;
    }
    bus->Send(RunFinishedEventArgs(type, std::move(info), std::move(config), false, 0, std::move(progress),
                                   std::move(metadata), 0.0f));
}

ClanBattleRunLogic::ClanBattleRunLogic(EventDefinitionPtr definition)
    : DefaultRunLogic(std::move(definition), RunFinishedEventType::ClanBattleCompleted, true) {}

// Ignores the type passed in and bypasses the base EndRun, so a failed run gets no out-of-birds
// offer even where the definition allows refills: RunFailed in gives ClanBattleCompleted out.
void ClanBattleRunLogic::EndRun(RunFinishedEventType) { FinishRun(RunFinishedEventType::ClanBattleCompleted); }

ScoreEventRunLogic::ScoreEventRunLogic(EventDefinitionPtr definition)
    : DefaultRunLogic(std::move(definition), RunFinishedEventType::ScoreEventCompleted, true) {}

// Puts the player info into its complete state before the finish event goes out. Missing run
// screens are logged and a missing run state is passed over; FinishRun is called in each case, and
// no offer is made.
void ScoreEventRunLogic::EndRun(RunFinishedEventType) {
    if (EventRunState* state = RunState()) {
        if (Run::IRunScreens* screens = state->RunScreens()) {
            screens->SetPlayerInfoState(Run::PlayerInfoState::RunComplete);
        } else {
            Engine::Debug::LogError("There are no run screens to show the score event's completion on.");
        }
    }
    FinishRun(RunFinishedEventType::ScoreEventCompleted);
}

// Tells a golden pig event by its dynamic type and hands it back as the base configuration,
// sharing ownership. The result is null for another kind of event or for none, since dynamic_cast
// of a null pointer gives null. The overrides below share this one test, so cost, card amount,
// birds and tokens switch together.
std::shared_ptr<const GameServer::Common::Models::Events::GameplayEventConfiguration>
GameplayEventRunLogic::GoldenPigEvent() const {
    using GoldenPig = GameServer::Common::Models::Events::GameplayGoldenPigEventConfiguration;
    return dynamic_cast<const GoldenPig*>(GameplayEvent.get()) != nullptr ? GameplayEvent : nullptr;
}

OutOfBirdsOfferContext GameplayEventRunLogic::CreateOfferContext() {
    OutOfBirdsOfferContext context = DefaultRunLogic::CreateOfferContext();
    context.GoldenPigEvent = GoldenPigEvent();
    return context;
}

std::shared_ptr<RunScreens::IContinueCostProvider> GameplayEventRunLogic::CreateCostProvider() {
    auto goldenPig = GoldenPigEvent();
    if (!goldenPig) return DefaultRunLogic::CreateCostProvider();
    return OfferProviders().CreateGoldenPigContinueCostProvider(std::move(goldenPig));
}

std::shared_ptr<RunScreens::IContinueCostProvider> GameplayEventRunLogic::CreateSelectBirdsCostProvider() {
    if (GoldenPigEvent()) return nullptr;
    return DefaultRunLogic::CreateSelectBirdsCostProvider();
}

std::shared_ptr<RunScreens::IOutOfBirdsCardAmountProvider> GameplayEventRunLogic::CreateCardAmountProvider() {
    auto goldenPig = GoldenPigEvent();
    if (!goldenPig) return DefaultRunLogic::CreateCardAmountProvider();
    return OfferProviders().CreateGoldenPigCardAmountProvider(std::move(goldenPig));
}

std::shared_ptr<RunScreens::IOutOfBirdsBirdIdProvider> GameplayEventRunLogic::CreateBirdIdProvider() {
    auto goldenPig = GoldenPigEvent();
    if (!goldenPig) return DefaultRunLogic::CreateBirdIdProvider();
    return OfferProviders().CreateGoldenPigBirdIdProvider(std::move(goldenPig));
}

bool GameplayEventRunLogic::GetAllowUseOfFreeBirdTokens() { return GoldenPigEvent() == nullptr; }

std::vector<std::shared_ptr<Rewards::IReward>> GameplayEventRunLogic::GetRewardsToLose() {
    // The run state converts the golden pig's reward panel (reward source GameplayEvent).
    if (!GoldenPigEvent() || RunState() == nullptr) return {};
    return RunState()->RewardsAtStake();
}

}  // namespace Brask::Tezra::GameStates

namespace Brask::Tezra::GameStates {

// Drops an earlier registration first, so calling Init twice still leaves one handler. The handler
// holds a plain this pointer, so Cleanup has to run before the listener goes away.
void RunFinishedListener::Init() {
    Cleanup();
    auto bus = m_eventManager ? m_eventManager : ::ServiceLocator<IEventManager>::Service();
    if (!bus) {
        Engine::Debug::LogError("There is no event bus to hear the run's end on.");
        return;
    }
    m_handlerKey = bus->RegisterHandler<RunFinishedEventArgs>(
        std::function<void(const RunFinishedEventArgs&)>([this](const RunFinishedEventArgs& e) { OnRunFinished(e); }));
    // Kept because the key belongs to this bus: Cleanup removes it here even if the locator gives
    // another bus by then. It also marks that a registration exists, so a second Cleanup does
    // nothing.
    m_registeredOn = std::move(bus);
}

void RunFinishedListener::Cleanup() {
    if (!m_registeredOn) return;
    m_registeredOn->RemoveHandler<RunFinishedEventArgs>(m_handlerKey);
    m_registeredOn.reset();
}

// ScoreEventCompleted and ClanBattleCompleted leave Victory false, although ScoreRunOutcome counts
// both as a success.
void DefaultRunOutcome::OnRunFinished(const RunFinishedEventArgs& eventArgs) {
    Victory = eventArgs.EventType == RunFinishedEventType::RunCompleted;
}

// Fetches the score logic before registering, so the handler finds it from the first event on.
// Without a validator it is null and the validation is left out.
void ScoreRunOutcome::Init() {
    m_runScoreLogic =
        m_runValidator ? m_runValidator->GetLogic<RunValidation::Common::RunScoreLogicWrapper>() : nullptr;
    RunFinishedListener::Init();
}

// An event without progress counts as score 0 and 0 rooms, and that 0 is also the score handed to
// the validation.
void ScoreRunOutcome::OnRunFinished(const RunFinishedEventArgs& eventArgs) {
    if (eventArgs.EventType != RunFinishedEventType::RunFailed) Success = true;
    m_score = eventArgs.RunProgress ? eventArgs.RunProgress->GetTotalScore() : 0;
    m_roomsCleared = eventArgs.RunProgress ? eventArgs.RunProgress->RoomsCompleted : 0;
    if (m_runScoreLogic) {
        m_runScoreLogic->EndRun();
        m_runScoreLogic->ValidateExpectedScore(m_score);
    }
}

}  // namespace Brask::Tezra::GameStates
