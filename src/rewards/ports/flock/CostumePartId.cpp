/*
 * Converts a costume part to reward data and back. Both directions must spell the two keys alike,
 * since a mismatch reads back as an empty id instead of failing.
 */
#include "rewards/ports/flock/CostumePartId.h"

namespace Brask::Tezra::Flock {

namespace {

std::string TextOrEmpty(const Rewards::RewardData& data, const char* key) {
    const auto found = data.find(key);
    if (found == data.end() || !found->second) return std::string();
    return Rewards::Unbox<std::string>(found->second);
}

}  // namespace

Rewards::RewardData CostumePartIdDictionary::ToDictionary(const Costumes::CostumePartId& part) {
    Rewards::RewardData data;
    // An empty id is still boxed and written, so the result holds both keys.
    data.insert_or_assign("SetId", Rewards::Box(part.SetId));
    data.insert_or_assign("BirdId", Rewards::Box(part.BirdId));
    return data;
}

Costumes::CostumePartId CostumePartIdDictionary::FromDictionary(const Rewards::RewardData& data) {
    return Costumes::CostumePartId(TextOrEmpty(data, "SetId"), TextOrEmpty(data, "BirdId"));
}

}  // namespace Brask::Tezra::Flock
