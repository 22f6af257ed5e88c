/*
 * Turns an old stored reward list into reward data maps and removes the stored entry on request.
 * LoadUnclaimedRewards fetches the text and hands it to the deserializer, which keeps the usable
 * elements and drops the others without a log line. Loading does not delete anything, so the
 * caller calls DeleteUnclaimedRewards once it has secured the rewards; loading again before that
 * reads the same entry.
 */
#include "rewards/legacy/LegacyRewards.h"

#include <limits>

#include <nlohmann/json.hpp>

namespace Brask::Tezra::Rewards {

namespace {

using LegacyRewardsJson = nlohmann::ordered_json;

constexpr size_t kLoggedTextLength = 1024;

// At most kLoggedTextLength bytes, never cutting a UTF-8 sequence.
std::string Shortened(std::string_view text) {
    if (text.size() <= kLoggedTextLength) return std::string(text);
    // The text is longer than the limit here, so text[end] is a valid byte. A three-byte character
    // that starts at byte 1023 moves end back from 1024 to 1023 and is left out whole.
    size_t end = kLoggedTextLength;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return std::string(text.substr(0, end));
}

bool TryReadAmount(const LegacyRewardsJson& value, int32_t& amount) {
    // is_number_integer also holds for unsigned values. Without the second test,
    // 18446744073709551615 would be read as int64_t -1 and pass the range check.
    if (value.is_number_integer() && !value.is_number_unsigned()) {
        const auto v = value.get<int64_t>();
        if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) return false;
        amount = static_cast<int32_t>(v);
        return true;
    }
    if (value.is_number_unsigned()) {
        const auto v = value.get<uint64_t>();
        if (v > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) return false;
        amount = static_cast<int32_t>(v);
        return true;
    }
    return false;
}

}  // namespace

std::vector<RewardData> LegacyRewardDeserializer::Deserialize(std::string_view text) {
    std::vector<RewardData> rewards;
    // The false turns parse exceptions off, so broken text comes back as a discarded value. That
    // is tested first, because a discarded value is not an array either and would get the wrong
    // message.
    LegacyRewardsJson parsed = LegacyRewardsJson::parse(text, nullptr, false);
    const char* problem = parsed.is_discarded() ? "the text is not valid JSON"
                          : !parsed.is_array()  ? "the stored value is not a JSON array"
                                                : nullptr;
    if (problem) {
        if (m_logger)
            m_logger->LogError("Can't deserialize '" + Shortened(text) + "' stored in memory. Exception: " + problem);
        return rewards;
    }
    for (const LegacyRewardsJson& element : parsed) {
        if (!element.is_object()) continue;
        const auto reward = element.find(REWARD_KEY);
        if (reward == element.end() || !reward->is_object()) continue;
        const auto amountValue = reward->find(AMOUNT_KEY);
        const auto typeValue = reward->find(REWARD_TYPE_KEY);
        int32_t amount = 0;
        if (amountValue == reward->end() || !TryReadAmount(*amountValue, amount)) continue;
        if (typeValue == reward->end() || !typeValue->is_string()) continue;
        // The source is optional: a missing or non-text one does not drop the element, unlike a
        // bad amount or type.
        const auto sourceValue = element.find(REWARD_SOURCE_KEY);
        const std::string source =
            sourceValue != element.end() && sourceValue->is_string() ? sourceValue->get<std::string>() : "Empty";
        RewardData data;
        data.insert_or_assign(REWARD_TYPE_KEY, Box(typeValue->get<std::string>()));
        data.insert_or_assign(AMOUNT_KEY, Box(amount));
        data.insert_or_assign(REWARD_SOURCE_KEY, Box(source));
        rewards.push_back(std::move(data));
    }
    return rewards;
}

std::vector<RewardData> LegacyRewardStorage::LoadUnclaimedRewards() {
    std::string text;
    if (!m_storageProvider->LoadSync(UNCLAIMED_REWARD_STORAGE_KEY, text, true)) return {};
    return m_deserializer->Deserialize(text);
}

void LegacyRewardStorage::DeleteUnclaimedRewards() { m_storageProvider->DeleteSync(UNCLAIMED_REWARD_STORAGE_KEY); }

}  // namespace Brask::Tezra::Rewards
