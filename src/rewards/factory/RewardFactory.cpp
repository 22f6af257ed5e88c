/*
 * Builds rewards from a type, an amount and a dictionary of reward data by dispatching to the
 * inner factory mapped to the type. The dictionary route runs through replacement, validation and
 * then dispatch, and the typed CreateReward joins it after writing its arguments into a
 * dictionary. The variants that ignore replacements go straight to dispatch. Merging and
 * subtracting turn existing rewards back into dictionaries, adjust the amount and rebuild, without
 * consulting the replacement controller. The type map is filled in the constructor and only read
 * afterwards, while the aggregate multiplier controller can change between calls.
 */
#include "rewards/factory/RewardFactory.h"

#include "runtime/Enum.h"
#include "runtime/Exception.h"
#include "runtime/text/Format.h"

namespace Brask::Tezra::Rewards {

using RewardModels::RewardSource;
using RewardModels::RewardType;

namespace {

std::string TypeText(RewardType type) { return Runtime::EnumToString(type); }

// Overwrites an ExcludeEvents entry already in the data, so flags carried over from the source
// reward's dictionary don't survive.
void SetExcludeAll(RewardData& data) {
    data.insert_or_assign(RewardDataKeys::ExcludeEvents,
                          Box(Events::ExcludeEventConfiguration::CreateExcludeAll().ToDictionary()));
}

// Reads the amount as stored in the dictionary, which merge and subtract use instead of Amount()
// for rewards that implement IMutableAmountReward.
int32_t AmountEntry(const RewardData& data) {
    const auto found = data.find(RewardDataKeys::Amount);
    if (found == data.end())
        throw Runtime::KeyNotFoundException("The given key 'Amount' was not present in the dictionary.");
    return Unbox<int32_t>(found->second);
}

}  // namespace

Events::ExcludeEventConfiguration ExcludeEventConfigurationRewardProvider::GetExcludeEventConfiguration(
    const RewardData& rewardConfiguration) {
    const auto found = rewardConfiguration.find(RewardDataKeys::ExcludeEvents);
    if (found == rewardConfiguration.end()) return Events::ExcludeEventConfiguration();
    return Events::ExcludeEventConfiguration::FromDictionary(Unbox<RewardData>(found->second));
}

RewardFactory::RewardFactory(std::shared_ptr<Core::Rewards::IRewardReplacementController> rewardReplacementController,
                             const std::vector<std::shared_ptr<UI::IInnerRewardFactory>>& innerRewardFactories)
    : m_rewardReplacementController(std::move(rewardReplacementController)) {
    if (!m_rewardReplacementController) throw Runtime::ArgumentNullException("rewardReplacementController");
    for (const auto& factory : innerRewardFactories) {
        if (!factory) continue;
        const UI::IInnerRewardFactory& newFactory = *factory;
        for (RewardType type : factory->RewardTypes()) {
            // emplace leaves an existing entry untouched and reports it through `added`, so the
            // message below can name the factory that came first. A single factory that lists the
            // same type twice ends up here too, naming itself on both sides.
            const auto [entry, added] = m_innerRewardFactories.emplace(type, factory);
            if (!added) {
                const auto& registered = *entry->second;
                throw Runtime::ArgumentException(
                    Runtime::Format("Can't register {0} for {1}, ", Object::SafeTypeName(typeid(newFactory)),
                                    TypeText(type)) +
                    Runtime::Format("{0} was already registered.", Object::SafeTypeName(typeid(registered))));
            }
        }
    }
}

std::pair<RewardType, int32_t> RewardFactory::ValidateAmountAndRewardType(const RewardData& data) {
    const auto typeEntry = data.find(RewardDataKeys::RewardType);
    if (typeEntry == data.end())
        throw Runtime::InvalidOperationException("Reward data must contain a reward type key RewardType");
    const Object& typeValue = typeEntry->second;
    const auto typeText = typeValue.As<std::string>();
    const auto amountEntry = data.find(RewardDataKeys::Amount);
    if (amountEntry == data.end())
        throw Runtime::InvalidOperationException("Reward " + (typeText ? *typeText : std::string()) +
                                                 " must contain amount with key Amount");
    // Only a starting value: past this point the type is either overwritten, from the boxed enum
    // or the parsed text, or the method throws.
    RewardType type = RewardType::HardCurrency;
    if (const auto boxed = typeValue.As<RewardType>()) {
        type = *boxed;
    } else if (!typeText || !Runtime::EnumTryParse(*typeText, type)) {
        const std::string text = ValueText(typeValue);
        throw Runtime::InvalidOperationException(Runtime::Format(
            "{0} is not a reward type, did you accidentally pass the enum? RewardType is only supported as a string "
            "right now, use RewardType.{1}.ToString()",
            text, text));
    }
    return {type, Unbox<int32_t>(amountEntry->second)};
}

// Common end of every path that builds a reward. It trusts the type and amount passed in and
// doesn't compare them with the entries in `data`. The inner factory also receives this factory,
// so it can build further rewards through it.
RewardPtr RewardFactory::CreateRewardInternal(RewardType type, int32_t amount, const RewardData& data,
                                              RewardSource source,
                                              IRewardMultiplierProvider& rewardMultiplierProvider) {
    const auto found = m_innerRewardFactories.find(type);
    if (found == m_innerRewardFactories.end())
        throw Runtime::ArgumentException(
            Runtime::Format("Can't create {0} reward, no inner factory has been registered.", TypeText(type)));
    return found->second->Create(type, amount, data, source, rewardMultiplierProvider, *this);
}

RewardPtr RewardFactory::CreateValidated(const RewardData& data, RewardSource source,
                                         IRewardMultiplierProvider& rewardMultiplierProvider) {
    const auto [type, amount] = ValidateAmountAndRewardType(data);
    return CreateRewardInternal(type, amount, data, source, rewardMultiplierProvider);
}

RewardPtr RewardFactory::CreateReward(const RewardData& metadata, RewardSource source) {
    // The flag is read from the original metadata, before any replacement. When it is set, the
    // replacement controller isn't called at all, but the added multipliers are still passed on.
    if (ExcludeEventConfigurationRewardProvider::GetExcludeEventConfiguration(metadata).IgnoreRewardReplacementEvents)
        return CreateValidated(metadata, source, m_rewardMultiplierController);
    // Validation comes after the swap, so the type and amount that count are those of the replaced
    // description, not of the metadata passed in.
    const RewardData replaced = m_rewardReplacementController->TryGetReplacementConfiguration(metadata, source);
    return CreateValidated(replaced, source, m_rewardMultiplierController);
}

RewardPtr RewardFactory::CreateReward(RewardType type, int32_t amount, RewardSource source,
                                      const RewardData* metadata) {
    // Works on a copy, so the caller's metadata stays unchanged. The arguments win over entries
    // already there: metadata with Amount 5 and an `amount` of 20 gives 20.
    RewardData data = metadata ? *metadata : RewardData();
    data.insert_or_assign(RewardDataKeys::RewardType, Box(TypeText(type)));
    data.insert_or_assign(RewardDataKeys::Amount, Box(amount));
    return CreateReward(data, source);
}

RewardPtr RewardFactory::CreateRewardAndApplyReplacements(RewardType type, int32_t amount, RewardSource source,
                                                          const RewardData* metadata) {
    // Two kinds of replacement meet here. CreateReward has already let the controller swap the
    // description; the finished reward may then offer a substitute of its own, as a costume or a
    // currency reward. Without one, the reward is returned as built. A costume is never also asked
    // as a currency.
    RewardPtr reward = CreateReward(type, amount, source, metadata);
    if (const auto* costume = dynamic_cast<const ICostumeReward*>(reward.get())) {
        if (RewardPtr replacement = costume->ReplacementReward()) return replacement;
    } else if (const auto* currency = dynamic_cast<const ICurrencyReward*>(reward.get())) {
        if (RewardPtr replacement = currency->ReplacementReward()) return replacement;
    }
    return reward;
}

RewardPtr RewardFactory::CreateRewardIgnoringEventCurrencyReplacements(RewardType type, int32_t amount,
                                                                       RewardSource source,
                                                                       const RewardData* metadata) {
    const RewardData empty;
    // Skips both the replacement controller and the validation, so RewardType and Amount entries
    // in the metadata are neither required nor checked here.
    return CreateRewardInternal(type, amount, metadata ? *metadata : empty, source, m_rewardMultiplierController);
}

RewardPtr RewardFactory::CreateRewardIgnoringReplacements(RewardType type, int32_t amount, RewardSource source,
                                                          RewardData* metadata) {
    RewardData own;
    // With metadata given, this is the caller's own dictionary, and the IgnoreReplacements mark
    // stays in it after the call. Passing the same dictionary a second time therefore throws, so
    // callers need a fresh one for each reward.
    RewardData& data = metadata ? *metadata : own;
    if (data.contains(RewardDataKeys::IgnoreReplacements))
        throw Runtime::ArgumentException("An item with the same key has already been added. Key: IgnoreReplacements");
    data.insert_or_assign(RewardDataKeys::IgnoreReplacements, Box(true));
    return CreateRewardInternal(type, amount, data, source, m_rewardMultiplierController);
}

RewardList RewardFactory::CreateRewards(const std::vector<RewardData>& data, RewardSource source) {
    RewardList rewards;
    rewards.reserve(data.size());
    // Results keep the order of the input, one reward per entry. An exception from any entry ends
    // the whole call and no partial list is returned.
    for (const RewardData& entry : data) rewards.push_back(CreateReward(entry, source));
    return rewards;
}

bool RewardFactory::TryCreateReward(const std::string& rewardTypeString, int32_t amount, RewardSource source,
                                    const RewardData* data, RewardPtr& reward) {
    RewardType type = RewardType::HardCurrency;
    // Only text that names no reward type gives false. A type that parses but has no inner factory
    // still throws, as do errors from the inner factory itself.
    if (!Runtime::EnumTryParse(rewardTypeString, type)) {
        reward = nullptr;
        return false;
    }
    reward = CreateRewardIgnoringEventCurrencyReplacements(type, amount, source, data);
    return true;
}

// Added providers affect the create methods, which pass m_rewardMultiplierController on.
// MergeRewards and SubtractFromReward use the default controller and don't see them.
void RewardFactory::AddRewardMultipliers(std::shared_ptr<IRewardMultiplierProvider> rewardMultiplierProvider) {
    m_rewardMultiplierController.Add(std::move(rewardMultiplierProvider));
}

void RewardFactory::RemoveRewardMultipliers(
    const std::shared_ptr<IRewardMultiplierProvider>& rewardMultiplierProvider) {
    m_rewardMultiplierController.Remove(rewardMultiplierProvider);
}

// Folds `right` into `left`: the left reward's dictionary is the base of the result, and from the
// right one only the amount and any food claim ids are taken over. Both must be non-null and of
// the same type.
RewardPtr RewardFactory::MergeRewards(const RewardPtr& left, const RewardPtr& right, RewardSource source,
                                      bool excludeEventRewards) {
    if (!left) throw Runtime::ArgumentNullException("left");
    if (!right) throw Runtime::ArgumentNullException("right");
    if (left->RewardType() != right->RewardType())
        throw Runtime::InvalidOperationException(Runtime::Format("Cannot merge rewards with different types! {0}, {1}",
                                                                 TypeText(left->RewardType()),
                                                                 TypeText(right->RewardType())));
    RewardData data = left->ToDictionary();
    data.insert_or_assign(RewardDataKeys::RewardType, Box(TypeText(left->RewardType())));

    // Event currency is merged in place: `right` itself grows by the left amount and is returned,
    // so no new reward is built and other holders of `right` see the change.
    if (auto* eventCurrency = dynamic_cast<IEventCurrencyReward*>(right.get())) {
        eventCurrency->AddAmount(left->Amount());
        return right;
    }

    // Must run before the Amount entry is overwritten below, since AmountEntry(data) still reads
    // the left reward's own value. The sum is taken in 64 bits: 2,000,000,000 + 2,000,000,000
    // reaches SaturateRewardAmount as 4,000,000,000 instead of overflowing int32_t.
    const int64_t sum = dynamic_cast<const IMutableAmountReward*>(left.get())
                            ? int64_t{AmountEntry(data)} + AmountEntry(right->ToDictionary())
                            : int64_t{left->Amount()} + right->Amount();
    data.insert_or_assign(RewardDataKeys::Amount, Box(SaturateRewardAmount(sum, "Merging rewards")));

    // Claim ids of both sides are joined with commas, left first, so that the merged food still
    // carries each claim. Two ids on the left and one on the right give a text of three ids with
    // two commas.
    if (const auto* food = dynamic_cast<const IFoodReward*>(left.get())) {
        std::string claimIds;
        auto append = [&claimIds](const std::vector<Runtime::Guid>& ids) {
            for (const Runtime::Guid& id : ids) {
                if (!claimIds.empty()) claimIds += ',';
                claimIds += id.ToString();
            }
        };
        append(food->ClaimIds());
        if (const auto* rightFood = dynamic_cast<const IFoodReward*>(right.get())) append(rightFood->ClaimIds());
        data.insert_or_assign(RewardDataKeys::ClaimIds, Box(std::move(claimIds)));
    }
    // The result carries the left identifier; the right one isn't looked at.
    if (const auto* identified = dynamic_cast<const IRewardWithIdentifier*>(left.get()))
        data.insert_or_assign(RewardDataKeys::Identifier, Box(identified->Identifier()));
    if (excludeEventRewards) SetExcludeAll(data);
    // The default controller keeps the added multipliers from being applied to an amount that is
    // already final.
    return CreateValidated(data, source, m_defaultRewardMultiplierController);
}

RewardPtr RewardFactory::SubtractFromReward(const RewardPtr& reward, int32_t amount, RewardSource source,
                                            bool excludeEventRewards) {
    if (!reward) throw Runtime::ArgumentNullException("reward");
    RewardData data = reward->ToDictionary();
    // Same choice of amount source as in MergeRewards, again read before the entry is replaced.
    // Widening `amount` keeps the difference exact until it is saturated: 10 minus 3 stores 7, and
    // a negative `amount` adds.
    const int64_t start =
        dynamic_cast<const IMutableAmountReward*>(reward.get()) ? AmountEntry(data) : reward->Amount();
    data.insert_or_assign(RewardDataKeys::Amount,
                          Box(SaturateRewardAmount(start - int64_t{amount}, "Subtracting from a reward")));
    if (excludeEventRewards) SetExcludeAll(data);
    return CreateValidated(data, source, m_defaultRewardMultiplierController);
}

}  // namespace Brask::Tezra::Rewards
