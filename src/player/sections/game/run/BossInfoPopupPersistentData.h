#pragma once
// Sections of the player document this feature owns. Until the feature
// declares their members, each keeps the members it is read with and writes
// them back, and a merge keeps the local copy.

#include "bootstrap/commons/persistence/PersistedRecord.h"

namespace Brask::Tezra::Game::Run {

class BossInfoPopupPersistentData final : public Commons::Persistence::KeptMembersSection<BossInfoPopupPersistentData> {
};

}  // namespace Brask::Tezra::Game::Run
