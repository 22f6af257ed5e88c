#pragma once
// The reward model's form of a costume part (Costumes::CostumePartId, the UI's value type): the
// dictionary {"SetId": text, "BirdId": text} of boxed texts that reward data carries under
// "CostumePartId".

#include "rewards/core/RewardData.h"
#include "ui/ports/costumes/CostumePartId.h"

namespace Brask::Tezra::Flock {

class CostumePartIdDictionary {
public:
    CostumePartIdDictionary() = delete;
    static Rewards::RewardData ToDictionary(const Costumes::CostumePartId& part);
    // By key name; a missing key or an empty box leaves that part empty. A value that is not text
    // raises InvalidCastException.
    static Costumes::CostumePartId FromDictionary(const Rewards::RewardData& data);
};

}  // namespace Brask::Tezra::Flock
