/*
 * Maps event types to recipes that build the matching configuration validator. The constructor
 * fills the table with closures and builds no event validator itself; Create looks up the type and
 * runs its recipe, so services are resolved from the validation context at that moment. Small
 * helper closures hold the shared ways of obtaining a dependency, and the recipes copy them. The
 * reward replacement validator is the exception: it is resolved once, in the constructor, and
 * shared by the recipes that need it.
 */
#include "events/core/validation/EventConfigValidatorFactory.h"

#include "events/core/validation/CostumeConfigValidators.h"
#include "events/core/validation/CurrencyEventConfigValidator.h"
#include "events/core/validation/FirstGroupConfigValidators.h"
#include "events/core/validation/GameplayEventConfigValidators.h"
#include "events/core/validation/OtherConfigValidators.h"
#include "events/core/validation/PowerGrindEventConfigValidator.h"
#include "events/core/validation/TowerOfFortuneConfigValidators.h"
#include "game/orchestration/validation/RunSettingsValidators.h"
#include "rewards/resources/commons/repository/BuiltInRewardRepositories.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::GameServer::Events::Commons {

using namespace ConfigValidators;
using Models::Events::EventType;
using ValidationHelpers::IEventCloudAssetValidator;

// The context is kept by address, not owned, so it must outlive the factory as well as any created
// validator that was given a reference to it.
EventConfigValidatorFactory::EventConfigValidatorFactory(IValidationContext& context)
    : _context(context), _rewardReplacementConfigValidator(context.Resolve<RewardReplacementConfigValidator>()) {
    // The validators' services come from the validation context, never from the container.
    IValidationContext* validationContext = &_context;
    // These helpers return a dependency when called, not now. They capture the local pointer by
    // value, so the stored recipes depend neither on this constructor's stack frame nor on the
    // factory's own address.
    auto assets = [validationContext] { return validationContext->Resolve<IEventCloudAssetValidator>(); };
    auto birds = [validationContext] { return validationContext->Resolve<Models::Costumes::IBirdIdRepository>(); };
    // Calls birds when it runs, so the repository is looked up at creation time, and wraps it in a
    // new validator on each call.
    auto hatDrops = [birds] { return std::make_shared<EventConfigHatDropsValidator>(birds()); };
    auto costumeId = [validationContext] {
        return std::make_shared<EventConfigCostumeIdValidator>(*validationContext);
    };
    auto runTypes = [] { return std::make_shared<EventConfigRequiredRunTypesValidator>(); };
    // A local copy of the shared pointer, so that the [=] recipes below capture the pointer
    // itself. Using the member there would capture this instead.
    auto replacement = _rewardReplacementConfigValidator;

    // Registers validators whose constructor needs nothing but the cloud asset validator. The
    // outer lambda may capture by reference because it is called only inside this constructor; the
    // inner one is stored and must copy assets, or it would refer to a dead local.
    auto plain = [&]<class V>(EventType type) {
        _validators[type] = [assets] { return std::make_unique<V>(assets()); };
    };
    // The type V cannot be deduced from the arguments, so it has to be given through an explicit
    // operator() call.
    plain.operator()<FeatherFrenzyEventConfigValidator>(EventType::FeatherFrenzyEvent);
    plain.operator()<BigDayEventConfigValidator>(EventType::BigDayEvent);
    plain.operator()<BlackPearlPartyEventConfigValidator>(EventType::BlackPearlParty);
    plain.operator()<BossSwapEventConfigValidator>(EventType::BossSwapEvent);
    plain.operator()<BringTheAngerEventConfigValidator>(EventType::BringTheAngerEvent);
    plain.operator()<MiniMetaEventConfigValidator>(EventType::MiniMetaEvent);
    plain.operator()<GruntharEventConfigValidator>(EventType::GruntharEvent);
    plain.operator()<RuleBreakingEventConfigValidator>(EventType::RuleBreakingEvent);
    plain.operator()<GruntharPanicMultiplierEventConfigValidator>(EventType::GruntharPanicMultiplierEvent);
    plain.operator()<RuleBreakingExtraCardEventConfigValidator>(EventType::RuleBreakingExtraCardEvent);

    // From here on the recipes capture with [=], which copies just the helpers each one names. A
    // new recipe must do the same, since it runs after these locals are gone.
    _validators[EventType::SuperStreakEvent] = [=] {
        return std::make_unique<SuperStreakEventConfigValidator>(assets(), *validationContext);
    };
    _validators[EventType::TOFCostumeEvent] = [=] {
        return std::make_unique<TofCostumeEventConfigValidator>(assets(), hatDrops(), costumeId());
    };
    _validators[EventType::HatchlingFever] = [=] {
        return std::make_unique<HatchlingFeverEventConfigValidator>(
            assets(), validationContext->Resolve<ValidationHelpers::IEventHatchlingConfigValidator>());
    };
    _validators[EventType::FeatherSwapEvent] = [=] {
        return std::make_unique<FeatherSwapEventConfigValidator>(assets(), birds());
    };
    _validators[EventType::JetpackRun] = [=] {
        return std::make_unique<JetpackRunEventConfigValidator>(
            assets(), validationContext->Resolve<TicketableEventConfigValidator>());
    };
    _validators[EventType::BracketTournament] = [=] {
        return std::make_unique<BracketTournamentEventConfigValidator>(assets(), *validationContext);
    };
    _validators[EventType::PickYourFlockEvent] = [=] {
        return std::make_unique<PickYourFlockEventConfigValidator>(assets(), runTypes(), birds());
    };
    _validators[EventType::ExtraBirdChallenge] = [=] {
        return std::make_unique<ExtraBirdChallengeEventConfigValidator>(assets(), runTypes());
    };
    // Receives the same reward replacement validator as the TowerMania and RewardReplacement
    // recipes, so state kept in that object would be shared between them.
    _validators[EventType::CurrencyEvent] = [=] {
        return std::make_unique<CurrencyEventConfigValidator>(assets(), *validationContext, replacement);
    };
    _validators[EventType::AQBCoinRushEvent] = [=] {
        return std::make_unique<AqbCoinRushEventConfigValidator>(assets(), *validationContext);
    };
    _validators[EventType::BirdFever] = [=] {
        return std::make_unique<BirdFeverEventConfigValidator>(assets(), birds());
    };
    _validators[EventType::TowerMania] = [=] {
        return std::make_unique<TowerManiaEventConfigValidator>(assets(), *validationContext, replacement);
    };
    _validators[EventType::ArenaCoinRush] = [=] {
        return std::make_unique<ArenaCoinRushConfigValidator>(
            assets(), validationContext->Resolve<Competitive::IArenaSeasonRepository>());
    };
    _validators[EventType::EvolutionCostumeMultiplierEvent] = [=] {
        return std::make_unique<EvolutionCostumeMultiplierEventConfigValidator>(assets(), costumeId());
    };
    // Gets the context itself and can look services up later, during validation.
    _validators[EventType::CostumeChestEvent] = [=] {
        return std::make_unique<CostumeChestEventConfigValidator>(assets(), *validationContext);
    };
    // Gets its repository resolved here, at creation, so the validator needs no context
    // afterwards.
    _validators[EventType::CostumeShopEvent] = [=] {
        return std::make_unique<CostumeShopEventConfigValidator>(
            assets(), validationContext->Resolve<Models::Costumes::IReadOnlyCostumeRepository>());
    };
    // The order in which function arguments are evaluated is unspecified in C++, so these lookups
    // must not rely on one running before another.
    _validators[EventType::PowerGrind] = [=] {
        return std::make_unique<PowerGrindEventConfigValidator>(
            assets(), birds(), validationContext->Resolve<RunValidation::Common::RunSettingsValidator>(),
            validationContext->Resolve<Resources::Commons::Repository::IReadOnlyCompositeRewardRepository>());
    };
    _validators[EventType::JackpotEggShards] = [=] {
        return std::make_unique<JackpotEggShardsEventConfigValidator>(
            assets(), validationContext->Resolve<TowerOfFortune::IReadOnlyRezidEdUrereruRepository>());
    };
    _validators[EventType::ClanClimbEvent] = [=] {
        return std::make_unique<ClanClimbEventConfigValidator>(
            assets(), validationContext->Resolve<Resources::Commons::Repository::IReadOnlyCompositeRewardRepository>(),
            validationContext->Resolve<Flock::IReadOnlyFeatherRewardRepository>());
    };
    // Builds a new gameplay validator per call, with run settings checks resolved at that time. It
    // is declared ahead of replayable and the gameplay recipes because they copy it.
    auto board = [validationContext] {
        return std::make_shared<GamePlayEventConfigValidator>(
            *validationContext, validationContext->Resolve<RunValidation::Common::RunSettingsValidator>());
    };
    // Wraps a fresh board validator. Recipes choose between the two: GameplayCostumeEvent takes
    // replayable, while TenthAnniversaryEvent and GameplayGoldenPigEvent take board directly.
    auto replayable = [board] { return std::make_shared<ReplayableGamePlayEventConfigValidator>(board()); };
    _validators[EventType::GameplayTOFCostumeEvent] = [=] {
        return std::make_unique<GameplayTofCostumeEventConfigValidator>(assets(), hatDrops(), costumeId(),
                                                                        replayable());
    };
    _validators[EventType::GameplayCostumeEvent] = [=] {
        return std::make_unique<GameplayCostumeEventConfigValidator>(assets(), replayable(), costumeId());
    };
    _validators[EventType::GameplaySingleBirdEvent] = [=] {
        return std::make_unique<GameplaySingleBirdEventConfigValidator>(assets(), replayable());
    };
    _validators[EventType::TenthAnniversaryEvent] = [=] {
        return std::make_unique<TenthAnniversaryEventConfigValidator>(assets(), board());
    };
    _validators[EventType::GameplayTOFEvolutionEvent] = [=] {
        return std::make_unique<GameplayTofEvolutionEventConfigValidator>(assets(), hatDrops(), costumeId(),
                                                                          replayable());
    };
    _validators[EventType::GameplayGuestBirdsEvent] = [=] {
        return std::make_unique<GameplayGuestBirdsEventConfigValidator>(assets(), replayable());
    };
    _validators[EventType::GamePlayFeatherMeter] = [=] {
        return std::make_unique<GamePlayFeatherMeterEventConfigValidator>(assets(), replayable(), birds(),
                                                                          *validationContext);
    };
    _validators[EventType::GameplayGoldenPigEvent] = [=] {
        return std::make_unique<GameplayGoldenPigEventConfigValidator>(assets(), board(), birds(), *validationContext);
    };
    _validators[EventType::RewardReplacement] = [=] {
        return std::make_unique<RewardReplacementEventConfigValidator>(assets(), replacement);
    };
}

// Runs the recipe on each call, so the caller owns a new validator every time and two calls for
// the same type do not return the same object.
std::unique_ptr<IEventConfigValidator> EventConfigValidatorFactory::Create(EventType type) {
    auto found = _validators.find(type);
    // An event type without a registration raises an exception naming the type, so adding a type
    // means adding a recipe in the constructor. Using find keeps the lookup from inserting an
    // empty entry, as operator[] would.
    if (found == _validators.end()) {
        throw Runtime::InvalidOperationException("Validator for event type " + ToString(type) + " not found!");
    }
    return found->second();
}

}  // namespace Brask::Tezra::GameServer::Events::Commons
