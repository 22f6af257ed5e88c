/*
 * Builds rewards in two stages. Map offers the id to the handlers in turn, and the one that claims
 * it finds its record, validates it and hands a type, an amount and a small data dictionary to the
 * reward factory. MapWithReplacement runs that stage for the primary and for a usable explicit
 * replacement, then lets the sorted replacers decide whether the primary is given up. The handler
 * tables are the shared state: InitializeAsync has to fill them before the first Map, since a
 * handler without a table claims nothing.
 */
#include "rewards/mapping/RewardMapper.h"

#include <algorithm>
#include <climits>

#include "engine/Debug.h"
#include "runtime/Enum.h"
#include "runtime/TypeRegistry.h"
#include "runtime/text/Format.h"
#include "runtime/text/StringUtil.h"
#include "server/model/events/EventConfigurations.h"

namespace Brask::Tezra::Rewards::Mapping {

using RewardModels::RewardSource;
using RewardModels::RewardType;

// Fills a local table and hands it over in one step at the end. A load that fails halfway leaves
// m_rewards as it was: still unset after a first attempt, or holding the earlier table after a
// repeated one.
template <class T>
Runtime::Task<void> RewardHandlerBase<T>::InitializeAsync() {
    try {
        std::vector<std::shared_ptr<T>> records =
            co_await m_blueprintRepository->GetAllAsync(Runtime::CancellationToken());
        std::unordered_map<RewardModels::RewardId, std::shared_ptr<T>> table;
        for (const auto& record : records) {
            // emplace leaves an existing entry alone and reports false. The throw lands in the
            // catch below, so a single duplicate id costs this handler its whole table, not just
            // the one record.
            if (!table.emplace(record->Id(), record).second)
                throw Runtime::ArgumentException("An item with the same key has already been added. Key: " +
                                                 record->Id().ToString());
        }
        m_rewards = std::move(table);
    } catch (...) {
        // The exception ends here, so the loop in RewardMapper::InitializeAsync goes on to the
        // next handler.
        Engine::Debug::LogError(Runtime::Format("Failed to initialize reward handler {0} \n{1}",
                                                Runtime::TypeOf<T>().Name(),
                                                Runtime::MessageOf(std::current_exception())));
    }
}

template <class T>
std::shared_ptr<T> RewardHandlerBase<T>::GetReward(RewardModels::RewardId rewardId) {
    // Must come before the lookup: m_rewards may still be unset, and dereferencing an unset
    // optional is undefined. CanHandle, which this calls, tests both the table and the id.
    ValidateRewardId(rewardId);
    std::shared_ptr<T> record = m_rewards->at(rewardId);
    // Records are validated when they are asked for, not when they are loaded. An invalid record
    // therefore still claims its id, and the request ends in this exception instead of passing to
    // a later handler.
    if (!ValidateReward(*record))
        throw Runtime::ArgumentException(
            Runtime::Format("Got invalid reward {0} {1}", rewardId.ToString(), Runtime::TypeOf<T>().Name()));
    return record;
}

// The last step shared by the typed CreateReward overrides. The factory is fetched from the
// provider on each call, so no handler holds on to one.
template <class T>
RewardPtr RewardHandlerBase<T>::CreateReward(RewardType type, RewardSource source, int32_t amount,
                                             std::optional<RewardData> data) {
    std::shared_ptr<IRewardFactory> factory = m_rewardFactoryProvider->Get();
    if (!factory) throw Runtime::InvalidOperationException("No reward factory is registered");
    // Absent data becomes an empty dictionary, so the factory gets a valid pointer either way. The
    // dictionary is a local and the pointer is good only during the call.
    RewardData metadata = data ? std::move(*data) : RewardData();
    // The factory takes the amount before the source, the reverse of this method's own parameters.
    return factory->CreateRewardIgnoringReplacements(type, amount, source, &metadata);
}

namespace {

// When a key is listed twice, the later entry wins.
RewardData DataOf(std::initializer_list<std::pair<std::string, Object>> entries) {
    RewardData data;
    for (const auto& entry : entries) data.insert_or_assign(entry.first, entry.second);
    return data;
}

// The second "-" part, or ArgumentException naming `field` when there is none.
std::string SecondPart(const std::string& text, const std::string& message, const std::string& field) {
    // "Spell-Blizzard" gives "Blizzard", and "a-b-c" gives "b" with the rest dropped. The first
    // part is not checked, so the caller has to know what kind of text it passes.
    std::vector<std::string> parts = Runtime::Split(text, '-');
    if (parts.size() < 2) throw Runtime::ArgumentException(message, field);
    return parts[1];
}

// The type the text names exactly (by name or number) when it is one of `allowed`.
std::optional<RewardType> AllowedType(const std::string& text, std::initializer_list<RewardType> allowed) {
    RewardType type{};
    if (!Runtime::EnumTryParse(text, type)) return std::nullopt;
    // Parsing alone is not enough: "Costume" is a valid RewardType but no wallet type, so it gives
    // nullopt for kWalletTypes. The same test stops a number that matches no listed type.
    if (std::find(allowed.begin(), allowed.end(), type) == allowed.end()) return std::nullopt;
    return type;
}

// Validation and creation of wallet rewards both read this list, so a type added here is accepted
// and built without further changes in the handler. The gacha list below works the same way.
constexpr std::initializer_list<RewardType> kWalletTypes{
    RewardType::HardCurrency,   RewardType::ArenaTicket,      RewardType::BlackPearl, RewardType::FreeBirdToken,
    RewardType::TOFEntryTicket, RewardType::TOFExpressTicket, RewardType::BirdKey,    RewardType::ExtraBirdKey};
constexpr std::initializer_list<RewardType> kGachaTypes{RewardType::LegendaryGacha, RewardType::PremiumGacha,
                                                        RewardType::FreeGacha};

// Both costume handlers go through here, so a costume and a costume evolution carry the part id
// under the same key and in the same form.
RewardData CostumePartData(const Brask::Tezra::Costumes::CostumePartId& part) {
    return DataOf({{RewardDataKeys::CostumePartId, Box(Flock::CostumePartIdDictionary::ToDictionary(part))}});
}

}  // namespace

// Both bounds are strict: a multiplier of exactly 1 or a zero duration is rejected.
bool ArenaCoinBoostRewardHandler::ValidateReward(const RewardModels::ArenaCoinBoostReward& reward) {
    return reward.Multiplier > 1.0f && reward.Duration > Runtime::TimeSpan();
}
RewardPtr ArenaCoinBoostRewardHandler::CreateReward(const RewardModels::ArenaCoinBoostReward& reward,
                                                    RewardSource source, int32_t amount) {
    // The casts drop any fraction: a multiplier of 2.5 is stored as 2 and a duration of 90.5
    // minutes as 90.
    return CreateReward(RewardType::ArenaCoinBoost, source, amount,
                        DataOf({{"Multiplier", Box(static_cast<int32_t>(reward.Multiplier))},
                                {"DurationMinutes", Box(static_cast<int32_t>(reward.Duration.TotalMinutes()))}}));
}

// Both halves are required because CreateReward builds the part id from the set and the bird
// together.
bool CostumeRewardHandler::ValidateReward(const RewardModels::CostumeReward& reward) {
    return !reward.CostumeSet.Value.empty() && !reward.Bird.Value.empty();
}
RewardPtr CostumeRewardHandler::CreateReward(const RewardModels::CostumeReward& reward, RewardSource source,
                                             int32_t amount) {
    return CreateReward(RewardType::Costume, source, amount,
                        CostumePartData(Brask::Tezra::Costumes::CostumePartId(reward.CostumeSet, reward.Bird)));
}

bool CostumeEvolutionRewardHandler::ValidateReward(const RewardModels::CostumeEvolutionReward& reward) {
    return !reward.CostumeSet.Value.empty() && !reward.Bird.Value.empty();
}
RewardPtr CostumeEvolutionRewardHandler::CreateReward(const RewardModels::CostumeEvolutionReward& reward,
                                                      RewardSource source, int32_t amount) {
    RewardData data = CostumePartData(Brask::Tezra::Costumes::CostumePartId(reward.CostumeSet, reward.Bird));
    // The tier travels as text next to the part id, so the data of an evolution is that of a
    // costume plus this entry.
    data.insert_or_assign("Evolution", Box(GameServer::Common::Models::Costumes::ToString(reward.EvolutionTier)));
    return CreateReward(RewardType::CostumeEvolution, source, amount, std::move(data));
}

// Tests only for an empty text. A text without a dash, such as "Spell", passes here and is refused
// by SecondPart during creation.
bool SpellRewardHandler::ValidateReward(const RewardModels::SpellReward& reward) {
    return !reward.SpellRewardType.empty();
}
RewardPtr SpellRewardHandler::CreateReward(const RewardModels::SpellReward& reward, RewardSource source,
                                           int32_t amount) {
    std::string identifier =
        SecondPart(reward.SpellRewardType, "SpellReward does not contain an identifier", "SpellRewardType");
    return CreateReward(RewardType::Spell, source, amount,
                        DataOf({{RewardDataKeys::Identifier, Box(std::move(identifier))}}));
}

// The text only has to be present; creation does not read the record, as the reward is fully
// described by its type and amount.
bool RainbowFeatherRewardHandler::ValidateReward(const RewardModels::RainbowFeatherReward& reward) {
    return !reward.FeatherRewardType.empty();
}
RewardPtr RainbowFeatherRewardHandler::CreateReward(const RewardModels::RainbowFeatherReward&, RewardSource source,
                                                    int32_t amount) {
    return CreateReward(RewardType::RainbowFeathers, source, amount);
}

bool FeatherRewardHandler::ValidateReward(const RewardModels::FeatherReward& reward) {
    return !reward.BirdId.Value.empty();
}
RewardPtr FeatherRewardHandler::CreateReward(const RewardModels::FeatherReward& reward, RewardSource source,
                                             int32_t amount) {
    return CreateReward(RewardType::Feathers, source, amount,
                        DataOf({{RewardDataKeys::Identifier, Box(reward.BirdId.Value)}}));
}

// The record's text chooses the reward type itself: "HardCurrency" yields a HardCurrency reward.
// Text that names no listed type makes the record invalid.
bool WalletRewardHandler::ValidateReward(const RewardModels::WalletReward& reward) {
    return AllowedType(reward.WalletRewardType, kWalletTypes).has_value();
}
RewardPtr WalletRewardHandler::CreateReward(const RewardModels::WalletReward& reward, RewardSource source,
                                            int32_t amount) {
    // The dereference relies on ValidateReward having passed the same text against the same list.
    // The public CreateReward ensures this by going through GetReward first; a direct call with an
    // unchecked record would break it.
    return CreateReward(*AllowedType(reward.WalletRewardType, kWalletTypes), source, amount);
}

bool GachaRewardHandler::ValidateReward(const RewardModels::GachaReward& reward) {
    return AllowedType(reward.GachaRewardType, kGachaTypes).has_value();
}
RewardPtr GachaRewardHandler::CreateReward(const RewardModels::GachaReward& reward, RewardSource source,
                                           int32_t amount) {
    // Relies on prior validation in the same way as the wallet handler.
    return CreateReward(*AllowedType(reward.GachaRewardType, kGachaTypes), source, amount);
}

bool AvatarRewardHandler::ValidateReward(const RewardModels::AvatarReward& reward) {
    return !reward.AvatarRewardType.empty();
}
RewardPtr AvatarRewardHandler::CreateReward(const RewardModels::AvatarReward& reward, RewardSource source,
                                            int32_t amount) {
    // Follows the spell rule: the part after the first dash is the identifier, and a text without
    // one throws even though ValidateReward accepted it.
    std::string identifier =
        SecondPart(reward.AvatarRewardType, "AvatarReward does not contain an identifier", "AvatarRewardType");
    return CreateReward(RewardType::Avatar, source, amount,
                        DataOf({{RewardDataKeys::Identifier, Box(std::move(identifier))}}));
}

// Both fields are needed, since each becomes an entry of the reward data.
bool SparklesRewardHandler::ValidateReward(const Sparkles::Rewards::SparkleReward& reward) {
    return !reward.Bird.Value.empty() && !reward.Sparkle.empty();
}
RewardPtr SparklesRewardHandler::CreateReward(const Sparkles::Rewards::SparkleReward& reward, RewardSource source,
                                              int32_t amount) {
    return CreateReward(RewardType::Sparkles, source, amount,
                        DataOf({{"BirdId", Box(reward.Bird.Value)}, {"PackName", Box(reward.Sparkle)}}));
}

bool SagaEnergyRewardHandler::ValidateReward(const RewardModels::SagaEnergyReward& reward) {
    return !reward.SagaEnergyRewardType.empty();
}
RewardPtr SagaEnergyRewardHandler::CreateReward(const RewardModels::SagaEnergyReward&, RewardSource source,
                                                int32_t amount) {
    return CreateReward(RewardType::SagaEnergy, source, amount);
}

// A default Guid stands for a record without a season.
bool SeasonPointsRewardHandler::ValidateReward(const RewardModels::SeasonPassPointsReward& reward) {
    return reward.SeasonId != Runtime::Guid();
}
RewardPtr SeasonPointsRewardHandler::CreateReward(const RewardModels::SeasonPassPointsReward&, RewardSource source,
                                                  int32_t amount) {
    // The amount goes out twice, as the reward's amount and inside the data: 50 points give 50 in
    // both places.
    return CreateReward(RewardType::SeasonPassPoints, source, amount, DataOf({{"CurrentSeasonPoints", Box(amount)}}));
}

bool RandomFeatherRewardHandler::ValidateReward(const RewardModels::RandomFeatherReward& reward) {
    return !reward.FeatherRewardType.empty();
}
RewardPtr RandomFeatherRewardHandler::CreateReward(const RewardModels::RandomFeatherReward&, RewardSource source,
                                                   int32_t amount) {
    return CreateReward(RewardType::RandomFeathers, source, amount);
}

bool OwnedCostumeReplacer::TryGetReplacement(const RewardPtr& primary, RewardSource, RewardPtr&) {
    auto costume = std::dynamic_pointer_cast<ICostumeReward>(primary);
    return costume && IsPartOwned(costume->CostumePartId());
}

// Two interfaces are asked for: ICostumeReward supplies the part id, and ICostumeEvolutionReward
// tells an evolution from other costumes.
bool OwnedCostumeEvolutionReplacer::TryGetReplacement(const RewardPtr& primary, RewardSource, RewardPtr&) {
    auto costume = std::dynamic_pointer_cast<ICostumeReward>(primary);
    return costume && std::dynamic_pointer_cast<ICostumeEvolutionReward>(primary) &&
           IsEvolutionOwned(costume->CostumePartId());
}

namespace {

// Used by the replacers that create a reward themselves, so a missing factory surfaces as an
// exception rather than a null call.
std::shared_ptr<IRewardFactory> FactoryOf(IRewardFactoryProvider& provider) {
    std::shared_ptr<IRewardFactory> factory = provider.Get();
    if (!factory) throw Runtime::InvalidOperationException("No reward factory is registered");
    return factory;
}

}  // namespace

// Runs before RainbowRaveReplacer because its priority is lower, and the first replacer that
// applies ends the search. Feathers for a locked bird are thus never turned into rainbow feathers.
bool LockedBirdReplacer::TryGetReplacement(const RewardPtr& primary, RewardSource source, RewardPtr& replacement) {
    if (primary->RewardType() != RewardType::Feathers) return false;
    auto identified = std::dynamic_pointer_cast<IRewardWithIdentifier>(primary);
    if (!identified || m_unlockedBirds->UnlockedBird(identified->Identifier())) return false;
    // An explicit replacement is kept untouched. The fallback ignores the primary's amount: 50
    // feathers for a locked bird still become a single black pearl.
    if (!replacement) {
        Engine::Debug::LogError("Tried to give a feather for a locked bird, need replacement");
        replacement = FactoryOf(*m_rewardFactoryProvider)->CreateReward(RewardType::BlackPearl, 1, source);
    }
    return true;
}

bool RainbowRaveReplacer::TryGetReplacement(const RewardPtr& primary, RewardSource source, RewardPtr& replacement) {
    if (primary->RewardType() != RewardType::Feathers) return false;
    using GameServer::Common::Models::Events::FeatherSwapEventConfiguration;
    std::vector<Events::LiveEventPtr> running = m_eventController->GetRunningEvents<FeatherSwapEventConfiguration>();
    // Guards the front() below, which is undefined on an empty vector.
    if (running.empty()) return false;
    std::shared_ptr<FeatherSwapEventConfiguration> configuration;
    const Events::LiveEvent& first = *running.front();
    // Only the first event is consulted; if its configuration cannot be read or does not ask for
    // rainbow feathers, later events are not tried. The order of the two tests matters, as
    // configuration is null until the first succeeds.
    if (!first.TryGetConfiguration(first, configuration) || !configuration->IsRainbowFeather) return false;
    // Overwrites an explicit replacement and carries the amount over: 30 feathers become 30
    // rainbow feathers.
    replacement =
        FactoryOf(*m_rewardFactoryProvider)->CreateReward(RewardType::RainbowFeathers, primary->Amount(), source);
    return true;
}

bool ArenaCoinBoostReplacer::TryGetReplacement(const RewardPtr& primary, RewardSource, RewardPtr& replacement) {
    if (primary->RewardType() != RewardType::ArenaCoinBoost) return false;
    // Checked before the gate, so a boost without a replacement throws even for a player whose
    // arena is open, and the data error does not depend on progress.
    if (!replacement)
        throw Runtime::InvalidOperationException("ArenaCoinBoost is missing a replacement reward, check CSV");
    std::shared_ptr<Saga::IFeatureGate> gate = m_featureGates->GetGate(FeatureUnlock::FeatureUnlock::Arena);
    // No gate counts as locked, so the replacement is given in that case too.
    return !gate || !gate->RequestAccess().IsUnlocked;
}

// When the replacing reward is not consumable by the system, nothing happens and onConsume is not
// called.
void CostumeReplacementContext::Consume(RewardSourceInfoPtr info, std::function<void(RewardPtr, bool)> onConsume) {
    if (auto consumable = std::dynamic_pointer_cast<IRewardConsumableBySystem>(m_to))
        consumable->Consume(std::move(info), std::move(onConsume));
}

// Not a coroutine: it returns the replacing reward's own task, or a finished one so that an
// awaiting caller goes straight on.
Runtime::Task<void> CostumeReplacementContext::PreVisualizeAsync(RewardSourceInfoPtr info,
                                                                 Runtime::CancellationToken token) {
    if (auto consumable = std::dynamic_pointer_cast<IRewardConsumableByUserAction>(m_to))
        return consumable->PreVisualizeAsync(std::move(info), token);
    return Runtime::CompletedTask();
}

// The returned reference may outlive the local pointer because m_to still holds the reward.
// Otherwise the caller gets this object's own event, which the class never raises, so subscribing
// works but brings no call.
Runtime::EventSource<>& CostumeReplacementContext::OnUserConsumeReward() {
    if (auto consumable = std::dynamic_pointer_cast<IRewardConsumableByUserAction>(m_to))
        return consumable->OnUserConsumeReward();
    return m_noUserConsume;
}

RewardMapper::RewardMapper(std::vector<std::shared_ptr<IRewardHandler>> rewardHandlers,
                           std::vector<std::shared_ptr<IRewardReplacer>> rewardReplacers)
    : m_rewardHandlers(std::move(rewardHandlers)), m_rewardReplacers(std::move(rewardReplacers)) {
    auto priorityOf = [](const std::shared_ptr<IRewardReplacer>& replacer) {
        auto priority = std::dynamic_pointer_cast<IReplacementPriority>(replacer);
        // The smallest value puts replacers without a priority ahead of those that state one.
        return priority ? priority->Priority() : INT32_MIN;
    };
    // Sorted once, so later changes of a priority have no effect. Given RainbowRave (1),
    // ArenaCoinBoost (none) and LockedBird (0), the order becomes ArenaCoinBoost, LockedBird,
    // RainbowRave.
    std::stable_sort(m_rewardReplacers.begin(), m_rewardReplacers.end(),
                     [&](const auto& a, const auto& b) { return priorityOf(a) < priorityOf(b); });
}

Runtime::Task<void> RewardMapper::InitializeAsync() {
    for (const auto& handler : m_rewardHandlers) co_await handler->InitializeAsync();
}

RewardPtr RewardMapper::Map(RewardModels::RewardId rewardId, RewardSource source, int32_t amount) {
    // Zero and negative amounts are refused before any handler is asked.
    if (amount < 1) throw Runtime::ArgumentException("Amount must be greater than 0", "amount");
    for (const auto& handler : m_rewardHandlers) {
        // The first claim is final: if that handler then throws, for example on an invalid record,
        // the exception reaches the caller and no other handler is tried.
        if (handler->CanHandle(rewardId)) return handler->CreateReward(rewardId, source, amount);
    }
    // Also reached for an id whose handler failed to load its table.
    throw InvalidProgramException("No reward handler found for reward " + rewardId.ToString());
}

// The explicit replacement is only a candidate and is dropped when no replacer applies. With 10
// feathers and an explicit 5 HardCurrency, a locked bird yields the 5 HardCurrency; an unlocked
// one, with no feather-swap event running, yields the 10 feathers.
RewardPtr RewardMapper::MapWithReplacement(const RewardQuantity& primary, RewardSource source,
                                           const std::optional<RewardQuantity>& explicitReplacement) {
    RewardPtr mapped = Map(primary.Id, source, primary.Quantity);
    RewardPtr replacement;
    // Mapped before any replacer is asked, so an unknown id or an amount below 1 here throws even
    // if the primary would have been kept.
    if (explicitReplacement && explicitReplacement->Id.Value() != Runtime::Guid())
        replacement = Map(explicitReplacement->Id, source, explicitReplacement->Quantity);
    for (const auto& replacer : m_rewardReplacers) {
        // The replacers share one replacement variable. A replacer that declines must leave it
        // unchanged, or the next one would take its value for the caller's explicit replacement.
        if (!replacer->TryGetReplacement(mapped, source, replacement)) continue;
        if (std::dynamic_pointer_cast<ICostumeReward>(replacement))
            return std::make_shared<CostumeReplacementContext>(mapped, replacement);
        return replacement;
    }
    return mapped;
}

}  // namespace Brask::Tezra::Rewards::Mapping
