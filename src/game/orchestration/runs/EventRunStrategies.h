#pragma once
// The strategy objects the event-run providers put into an event run's
// description, with what each is built from. Their behaviour comes with the
// run logics and outcomes, the post-run popups and the setup HUDs of the
// event run states; until then each only keeps what it was given.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/orchestration/events/GameEvents.h"
#include "game/orchestration/runs/EventRunSetupHUDs.h"
#include "game/orchestration/runs/PostRunPopupHandlers.h"
#include "game/orchestration/runs/RunStrategies.h"
#include "game/orchestration/validation/RunValidatorLogicWrappers.h"
#include "game/run/entry/SpellUseRules.h"
#include "game/screens/OutOfBirdsOfferProviders.h"
#include "runtime/Guid.h"

namespace Brask::Tezra::Events {
struct EventDefinition;
}
namespace Brask::Tezra::GameServer::Common::Models::Events {
class GameplayEventConfiguration;
}
namespace Brask::Tezra::GameServer::Common::Models::Players {
struct PlayerProfile;
}
namespace Brask::Tezra::Rewards {
class IReward;
}
namespace Brask::Tezra::CardRefill {
class ICardsRefillExtraRewardController;
}

namespace Brask::Tezra::GameStates {

class IEventManager;
using EventDefinitionPtr = std::shared_ptr<const Events::EventDefinition>;

// What the out-of-birds offer of a failed event run shows.
struct OutOfBirdsOfferContext {
    bool CardsRefillForFree = false;
    bool HideFreeCardExitButton = false;
    bool HasWatchedVideoAdThisRun = false;
    bool ShowVideoAd = false;
    // False: the offer has no select-birds option.
    bool HasSelectBirdsOption = true;
    bool AllowUseOfFreeBirdTokens = true;
    // The golden-pig challenge whose costs, card amounts, birds and reward panel the offer uses;
    // none: the standard offer.
    std::shared_ptr<const GameServer::Common::Models::Events::GameplayEventConfiguration> GoldenPigEvent;
    std::shared_ptr<RunScreens::IContinueCostProvider> ContinueCostProvider;
    // None: the offer has no select-birds option.
    std::shared_ptr<RunScreens::IContinueCostProvider> SelectBirdsContinueCostProvider;
    std::shared_ptr<RunScreens::IOutOfBirdsCardAmountProvider> CardAmountProvider;
    std::shared_ptr<RunScreens::IOutOfBirdsBirdIdProvider> BirdIdProvider;
    std::vector<std::shared_ptr<Rewards::IReward>> RewardsToLose;
    // Set by the popup's factory: the energy-loss bubble may show (not in a treasure trove event run).
    bool ShowEnergyDeductionSpeechBubble = false;
    // Empty: the bottom label keeps its text.
    std::string BottomMessage;
    std::string ConfirmPopupSubtitle;
    PopupVisualDifficulty VisualDifficulty = PopupVisualDifficulty::Normal;
    // None: the popup shows only its own content.
    std::shared_ptr<RunScreens::IOutOfBirdsCustomContentProvider> CustomContentProvider;
    std::shared_ptr<RunScreens::IOutOfBirdsCustomContentProvider> CustomConfirmationContentProvider;
    // None when the master data has no extra-reward configuration.
    std::shared_ptr<CardRefill::ICardsRefillExtraRewardController> CardsRefillExtraRewardController;
};

enum class OutOfBirdsResultType : int32_t { None = 0, MoreBirdsPurchased = 1, OutOfBirdsPopupClosed = 2 };

struct OutOfBirdsResult {
    OutOfBirdsResultType Type = OutOfBirdsResultType::None;
    int32_t Cost = 0;
    int32_t CardsPurchased = 0;
    bool AdditionalChili = false;
    std::vector<std::shared_ptr<Cards::Card>> CustomCards;
    int32_t CurrencyType = 0;
};

// The out-of-birds popup (in-run screens): shows the offer and yields the player's answer.
class IOutOfBirdsOffer {
public:
    virtual ~IOutOfBirdsOffer() = default;
    virtual Runtime::Task<OutOfBirdsResult> ShowAsync(OutOfBirdsOfferContext context) = 0;
};

// The run logics. The default one finishes the run with its result (or the forced type); a failed
// run of an event that allows refills first gets the out-of-birds offer: a purchase refills the
// hand and the run goes on, anything else finishes it.
class DefaultRunLogic : public IRunLogic {
public:
    DefaultRunLogic(EventDefinitionPtr definition, std::optional<RunFinishedEventType> forcedFinishType,
                    bool showVideoButton);

    void Init(EventRunState& state) override { m_runState = &state; }
    void EndRun(RunFinishedEventType gameRunState) override;
    void Cleanup() override {}

    // The offer of the service lookup when none is set.
    void SetOutOfBirdsOffer(std::shared_ptr<IOutOfBirdsOffer> offer) { m_offer = std::move(offer); }
    // The bus of the service lookup when none is set.
    void SetEventManager(std::shared_ptr<IEventManager> eventManager) { m_eventManager = std::move(eventManager); }
    // The providers of the service lookup when none are set, else the in-run screens' stand-ins.
    void SetOfferProviders(std::shared_ptr<RunScreens::IOutOfBirdsOfferProviders> providers) {
        m_offerProviders = std::move(providers);
    }

    EventDefinitionPtr m_eventDefinition;
    std::optional<RunFinishedEventType> m_onlyAllowedRunFinishedEventType;
    bool m_showVideoAdButtonForOutOfBirdsPopup;

protected:
    virtual OutOfBirdsOfferContext CreateOfferContext();
    // The offer's providers, each a new object per call.
    virtual std::shared_ptr<RunScreens::IContinueCostProvider> CreateCostProvider();
    virtual std::shared_ptr<RunScreens::IContinueCostProvider> CreateSelectBirdsCostProvider();
    virtual std::shared_ptr<RunScreens::IOutOfBirdsCardAmountProvider> CreateCardAmountProvider();
    virtual std::shared_ptr<RunScreens::IOutOfBirdsBirdIdProvider> CreateBirdIdProvider();
    virtual bool GetAllowUseOfFreeBirdTokens() { return true; }
    virtual std::vector<std::shared_ptr<Rewards::IReward>> GetRewardsToLose() { return {}; }
    // Sends the run-finished event of the run state's run.
    virtual void FinishRun(RunFinishedEventType type);
    EventRunState* RunState() const noexcept { return m_runState; }
    // The set bus, else the service lookup's; null without either.
    std::shared_ptr<IEventManager> ResolveEventManager() const;
    RunScreens::IOutOfBirdsOfferProviders& OfferProviders();

    bool m_hasWatchedVideoThisRun = false;

private:
    Runtime::Task<void> ShowOutOfBirdsAndFinish(RunFinishedEventType finishType);

    EventRunState* m_runState = nullptr;
    std::shared_ptr<IOutOfBirdsOffer> m_offer;
    std::shared_ptr<IEventManager> m_eventManager;
    std::shared_ptr<RunScreens::IOutOfBirdsOfferProviders> m_offerProviders;
};

class ClanBattleRunLogic final : public DefaultRunLogic {
public:
    explicit ClanBattleRunLogic(EventDefinitionPtr definition);
    void EndRun(RunFinishedEventType type) override;
};

class ScoreEventRunLogic final : public DefaultRunLogic {
public:
    explicit ScoreEventRunLogic(EventDefinitionPtr definition);
    void EndRun(RunFinishedEventType type) override;
};

class GameplayEventRunLogic final : public DefaultRunLogic {
public:
    GameplayEventRunLogic(EventDefinitionPtr definition,
                          std::shared_ptr<const GameServer::Common::Models::Events::GameplayEventConfiguration> event)
        : DefaultRunLogic(std::move(definition), std::nullopt, false), GameplayEvent(std::move(event)) {}
    std::shared_ptr<const GameServer::Common::Models::Events::GameplayEventConfiguration> GameplayEvent;

    // The gameplay event when it is a golden-pig challenge; none otherwise.
    std::shared_ptr<const GameServer::Common::Models::Events::GameplayEventConfiguration> GoldenPigEvent() const;

protected:
    OutOfBirdsOfferContext CreateOfferContext() override;
    // A golden-pig challenge prices, counts and picks the birds of its offer itself, has no
    // select-birds option nor free bird tokens, and puts its reward panel at stake.
    std::shared_ptr<RunScreens::IContinueCostProvider> CreateCostProvider() override;
    std::shared_ptr<RunScreens::IContinueCostProvider> CreateSelectBirdsCostProvider() override;
    std::shared_ptr<RunScreens::IOutOfBirdsCardAmountProvider> CreateCardAmountProvider() override;
    std::shared_ptr<RunScreens::IOutOfBirdsBirdIdProvider> CreateBirdIdProvider() override;
    bool GetAllowUseOfFreeBirdTokens() override;
    std::vector<std::shared_ptr<Rewards::IReward>> GetRewardsToLose() override;
};

class BracketTournamentEventRunLogic final : public DefaultRunLogic {
public:
    BracketTournamentEventRunLogic(EventDefinitionPtr definition,
                                   std::shared_ptr<const GameServer::Common::Models::Players::PlayerProfile> opponent,
                                   int32_t opponentScore)
        : DefaultRunLogic(std::move(definition), RunFinishedEventType::BracketTournamentCompleted, true),
          OpponentProfile(std::move(opponent)),
          OpponentScore(opponentScore) {}
    std::shared_ptr<const GameServer::Common::Models::Players::PlayerProfile> OpponentProfile;
    int32_t OpponentScore;
};

// The run outcomes.
// Listens for the run's end between Init and Cleanup (on the bus of the service lookup unless one
// is set).
class RunFinishedListener : public virtual IRunOutcome {
public:
    void Init() override;
    void Cleanup() override;
    void SetEventManager(std::shared_ptr<IEventManager> eventManager) { m_eventManager = std::move(eventManager); }

protected:
    virtual void OnRunFinished(const RunFinishedEventArgs& eventArgs) = 0;

private:
    std::shared_ptr<IEventManager> m_eventManager;
    std::shared_ptr<IEventManager> m_registeredOn;
    uint64_t m_handlerKey = 0;
};

// Victory: the run finished as RunCompleted.
class DefaultRunOutcome final : public RunFinishedListener {
public:
    bool Victory = false;

protected:
    void OnRunFinished(const RunFinishedEventArgs& eventArgs) override;
};

// Any finish but RunFailed is a success (never taken back); the score and rooms cleared of the run,
// checked against the run's validation log when it has a score log.
class ScoreRunOutcome final : public RunFinishedListener, public IScoreRunOutcome {
public:
    explicit ScoreRunOutcome(std::shared_ptr<IRunValidationManager> validator) : m_runValidator(std::move(validator)) {}
    void Init() override;
    int32_t Score() const override { return m_score; }
    int32_t RoomsCleared() const override { return m_roomsCleared; }

    std::shared_ptr<IRunValidationManager> m_runValidator;
    bool Success = false;

protected:
    void OnRunFinished(const RunFinishedEventArgs& eventArgs) override;

private:
    std::shared_ptr<RunValidation::Common::RunScoreLogicWrapper> m_runScoreLogic;
    int32_t m_score = 0;
    int32_t m_roomsCleared = 0;
};

// Cleans the event run up at every run change and leaves it, except for a clean-up-only change.
class DefaultGameRunChangeHandler final : public IGameRunChangeEventHandler {
public:
    void OnGameRunChange(EventRunState& state, const RunFinishedEventArgs& eventArgs) override;
};

}  // namespace Brask::Tezra::GameStates
