/*
 * Converts the three exclusion flags to and from boxed reward data. Writing always yields real
 * bools, while reading goes through one tolerant helper that accepts several value types, so data
 * from other sources can be read as well.
 */
#include "rewards/ports/events/ExcludeEventConfiguration.h"

#include "runtime/text/StringUtil.h"

namespace Brask::Tezra::Events {

namespace {

bool ReadFlag(const Rewards::RewardData& data, const char* key) {
    const auto found = data.find(key);
    if (found == data.end() || !found->second) return false;
    const Rewards::Object& value = found->second;
    if (const auto flag = value.As<bool>()) return *flag;
    if (const auto number = value.As<int32_t>()) return *number != 0;
    if (const auto number = value.As<int64_t>()) return *number != 0;
    if (const auto text = value.As<std::string>()) {
        // Blanks around the word are ignored, so " TRUE " is true. Digits are not accepted as
        // text: the string "1" throws, although the integer 1 is true.
        if (Runtime::EqualsOrdinalIgnoreCase(Runtime::Trim(*text), "true")) return true;
        if (Runtime::EqualsOrdinalIgnoreCase(Runtime::Trim(*text), "false")) return false;
        throw Runtime::FormatException("String '" + *text + "' was not recognized as a valid Boolean.");
    }
    // Reached when the box holds none of the four types above. The call has to throw, as no return
    // value follows it.
    Rewards::ThrowInvalidCast(value, typeid(bool));
}

}  // namespace

Rewards::RewardData ExcludeEventConfiguration::ToDictionary() const {
    Rewards::RewardData data;
    // These keys must stay identical to those in FromDictionary; a mismatch would go unnoticed,
    // because a missing key reads as false.
    data.insert_or_assign("ExcludeFeatherSwap", Rewards::Box(ExcludeFeatherSwap));
    data.insert_or_assign("ExcludeMutableAmount", Rewards::Box(ExcludeMutableAmount));
    data.insert_or_assign("IgnoreRewardReplacementEvents", Rewards::Box(IgnoreRewardReplacementEvents));
    return data;
}

ExcludeEventConfiguration ExcludeEventConfiguration::FromDictionary(const Rewards::RewardData& data) {
    ExcludeEventConfiguration configuration;
    configuration.ExcludeFeatherSwap = ReadFlag(data, "ExcludeFeatherSwap");
    configuration.ExcludeMutableAmount = ReadFlag(data, "ExcludeMutableAmount");
    configuration.IgnoreRewardReplacementEvents = ReadFlag(data, "IgnoreRewardReplacementEvents");
    return configuration;
}

}  // namespace Brask::Tezra::Events
