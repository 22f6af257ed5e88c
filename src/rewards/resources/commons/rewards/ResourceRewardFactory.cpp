/*
 * Converts between rewards and flat resource identifiers, which consist of the type name followed
 * by the data texts, separated by ResourceIdDelimiter. CreateResourceId builds an identifier and
 * ConvertResourceIdToTypeAndData takes it apart again for CreateReward and CreateRewardItem.
 * Conversions that take or build a reward pass it through ValidateReward, which throws on a
 * refusal. The Try forms with an out parameter run the throwing forms inside TryInto.
 */
#include "rewards/resources/commons/rewards/ResourceRewardFactory.h"

#include <algorithm>
#include <cctype>

#include "runtime/Enum.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::Resources::Commons::Rewards {

namespace {

// Runs `create` and stores its result; any failure answers false with the
// out value empty.
template <class T, class F>
bool TryInto(std::optional<T>& out, F create) {
    out.reset();
    // The cause of a failure is dropped here; a caller that needs the validator's messages has to
    // use the throwing form.
    try {
        out = create();
        return true;
    } catch (...) {
        // The two-result forms report every failure as false.
        out.reset();
        return false;
    }
}

// Separators go only between texts, and empty texts still count: {"a", "b"} with "," gives "a,b",
// {"a", ""} gives "a,", and an empty list gives an empty string.
std::string Joined(const std::vector<std::string>& texts, const std::string& separator) {
    std::string joined;
    for (size_t i = 0; i < texts.size(); ++i) {
        if (i > 0) joined += separator;
        joined += texts[i];
    }
    return joined;
}

}  // namespace

// With validation switched off the validator is not consulted and every reward passes. Otherwise a
// refusal becomes one exception carrying all error messages, joined by commas.
void ResourceRewardFactory::ValidateReward(const Reward& reward) {
    if (!_rewardValidationEnabled) return;
    const auto result = _validator->Validate(reward, {}, "");
    if (result.Success) return;
    throw Runtime::InvalidOperationException("Invalid Reward! " + Joined(result.ErrorMessages(), ","));
}

std::string ResourceRewardFactory::CreateResourceId(const Reward& reward) {
    ValidateReward(reward);
    std::string resourceId = Runtime::EnumToString(reward.Type);
    // Without data the identifier is the bare type name, with no trailing delimiter. Data {"a",
    // "b"} adds delimiter, a, delimiter, b. Texts are not escaped, so the identifier parses back
    // to the same data only if no text contains the delimiter.
    if (!reward.RewardData.empty()) {
        resourceId += ResourceIdDelimiter;
        resourceId += Joined(reward.RewardData, std::string(1, ResourceIdDelimiter));
    }
    return resourceId;
}

// Goes through the same validation as a full reward, with quantity 1 and no data, so a type the
// validator refuses without data throws here.
std::string ResourceRewardFactory::CreateResourceId(RewardType rewardType) {
    Reward reward;
    reward.Type = rewardType;
    reward.Quantity = 1;
    return CreateResourceId(reward);
}

std::pair<RewardType, std::vector<std::string>> ResourceRewardFactory::ConvertResourceIdToTypeAndData(
    const std::string& resourceId) {
    std::vector<std::string> parts;
    size_t start = 0;
    // The piece is stored before the exit test, so parts has at least one entry, even for an empty
    // identifier; parts.front() and begin() + 1 below rely on that. Empty pieces between or after
    // delimiters are kept as empty data texts.
    while (true) {
        const size_t delimiter = resourceId.find(ResourceIdDelimiter, start);
        // On the last piece delimiter is npos, and npos - start is still a huge count that substr
        // cuts to the end of the text. After a trailing delimiter start equals the length, which
        // substr accepts and answers with an empty string.
        parts.push_back(resourceId.substr(start, delimiter - start));
        if (delimiter == std::string::npos) break;
        start = delimiter + 1;
    }
    // The enumeration's parser would also trim padding and combine a list of
    // names into a value that is no member; an identifier holds one name.
    const std::string& name = parts.front();
    // The parameter is unsigned char because std::isspace is undefined for negative char values.
    if (std::any_of(name.begin(), name.end(), [](unsigned char c) { return c == ',' || std::isspace(c) != 0; }))
        throw Runtime::ArgumentException("Requested value '" + name + "' was not found.");
    const RewardType type = Runtime::EnumParse<RewardType>(name, false);
    return {type, std::vector<std::string>(parts.begin() + 1, parts.end())};
}

// The identifier carries no quantity, so the amount comes from the caller and is validated
// together with the parsed type and data.
Reward ResourceRewardFactory::CreateReward(const std::string& resourceId, int32_t amount) {
    auto [type, data] = ConvertResourceIdToTypeAndData(resourceId);
    Reward reward;
    reward.Type = type;
    reward.Quantity = amount;
    reward.RewardData = std::move(data);
    ValidateReward(reward);
    return reward;
}

Reward ResourceRewardFactory::CreateReward(const PlayerResource& playerResource) {
    return CreateReward(playerResource.ResourceId(), static_cast<int32_t>(playerResource.Amount()));
}

Reward ResourceRewardFactory::CreateReward(const ResourceQuantity& resourceQuantity) {
    return CreateReward(resourceQuantity.ResourceId, resourceQuantity.Quantity);
}

ShopItem ResourceRewardFactory::CreateRewardItem(const std::string& resourceId, int32_t amount) {
    auto [type, data] = ConvertResourceIdToTypeAndData(resourceId);
    ShopItem item;
    // Copied, not moved, because the same data is still needed for the reward below.
    item.RewardData = data;
    item.Type = type;
    item.Quantity = amount;
    // This reward exists only to be validated: ValidateReward takes a Reward, not a ShopItem. If
    // it throws, the item is never returned.
    Reward reward;
    reward.Type = type;
    reward.Quantity = amount;
    reward.RewardData = std::move(data);
    ValidateReward(reward);
    return item;
}

ShopItem ResourceRewardFactory::CreateRewardItem(const ResourceQuantity& resourceQuantity) {
    return CreateRewardItem(resourceQuantity.ResourceId, resourceQuantity.Quantity);
}

// The quantity travels beside the identifier, which has no place for it; CreateReward for a
// ResourceQuantity is the way back.
ResourceQuantity ResourceRewardFactory::CreateResourceQuantity(const Reward& reward) {
    ValidateReward(reward);
    return ResourceQuantity{CreateResourceId(reward), reward.Quantity};
}

bool ResourceRewardFactory::TryCreateResourceId(const Reward& reward, std::optional<std::string>& resourceId) {
    // Capturing by reference works because TryInto runs the lambda before it returns.
    return TryInto(resourceId, [&] { return CreateResourceId(reward); });
}

bool ResourceRewardFactory::TryCreateResourceId(RewardType rewardType, std::optional<std::string>& resourceId) {
    return TryInto(resourceId, [&] { return CreateResourceId(rewardType); });
}

bool ResourceRewardFactory::TryCreateReward(const PlayerResource& playerResource, std::optional<Reward>& reward) {
    return TryInto(reward, [&] { return CreateReward(playerResource); });
}

bool ResourceRewardFactory::TryCreateReward(const ResourceQuantity& resourceQuantity, std::optional<Reward>& reward) {
    return TryInto(reward, [&] { return CreateReward(resourceQuantity); });
}

bool ResourceRewardFactory::TryCreateRewardItem(const ResourceQuantity& resourceQuantity,
                                                std::optional<ShopItem>& item) {
    return TryInto(item, [&] { return CreateRewardItem(resourceQuantity); });
}

bool ResourceRewardFactory::TryCreateRewardItem(const std::string& resourceId, int32_t amount,
                                                std::optional<ShopItem>& item) {
    return TryInto(item, [&] { return CreateRewardItem(resourceId, amount); });
}

bool ResourceRewardFactory::TryCreateResourceQuantity(const Reward& reward,
                                                      std::optional<ResourceQuantity>& resourceQuantity) {
    return TryInto(resourceQuantity, [&] { return CreateResourceQuantity(reward); });
}

// Returns a plain string with no empty state, so a failure leaves as the exception of
// CreateResourceId, unlike in the overload with an out parameter.
std::string ResourceRewardFactory::TryCreateResourceId(const Reward& reward) { return CreateResourceId(reward); }

std::string ResourceRewardFactory::TryCreateResourceId(RewardType rewardType) { return CreateResourceId(rewardType); }

std::optional<Reward> ResourceRewardFactory::TryCreateReward(const PlayerResource& playerResource) {
    std::optional<Reward> reward;
    // The returned bool can be ignored: on failure the optional is left empty, which tells the
    // caller the same.
    TryCreateReward(playerResource, reward);
    return reward;
}

std::optional<Reward> ResourceRewardFactory::TryCreateReward(const ResourceQuantity& resourceQuantity) {
    std::optional<Reward> reward;
    TryCreateReward(resourceQuantity, reward);
    return reward;
}

std::optional<ShopItem> ResourceRewardFactory::TryCreateRewardItem(const ResourceQuantity& resourceQuantity) {
    std::optional<ShopItem> item;
    TryCreateRewardItem(resourceQuantity, item);
    return item;
}

// Throws on a refused reward, as the result type has no empty state.
ResourceQuantity ResourceRewardFactory::TryCreateResourceQuantity(const Reward& reward) {
    return CreateResourceQuantity(reward);
}

}  // namespace Brask::Tezra::Resources::Commons::Rewards
