#pragma once
// Sections of the player document this feature owns. Until the feature
// declares their members, each keeps the members it is read with and writes
// them back, and a merge keeps the local copy. The delayed purchases have a
// header of their own.

#include "bootstrap/commons/persistence/PersistedRecord.h"
#include "player/sections/store/billing/DelayedPurchasePersistentData.h"

namespace Brask::Tezra::Store::Billing {

class PiggyBankPersistentData final : public Commons::Persistence::KeptMembersSection<PiggyBankPersistentData> {};
class AdUsagePersistentData final : public Commons::Persistence::KeptMembersSection<AdUsagePersistentData> {};

}  // namespace Brask::Tezra::Store::Billing
