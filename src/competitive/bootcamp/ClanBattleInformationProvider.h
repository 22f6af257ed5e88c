#pragma once
// Whether a clan battle can give the bootcamp's clan-battle extra card, as the extra-card panel
// asks it. Clan battles give no bootcamp extra card: the answer is always no, at once.
//
// Main thread only.

#include "runtime/tasks/Task.h"

namespace Brask::Tezra::ScoreTournament {

class IClanBattleInformationProvider {
public:
    virtual ~IClanBattleInformationProvider() = default;
    virtual Runtime::Task<bool> IsClanBattleAvailable() = 0;
};

class ClanBattleInformationProvider final : public IClanBattleInformationProvider {
public:
    Runtime::Task<bool> IsClanBattleAvailable() override { return Runtime::FromResult(false); }
};

}  // namespace Brask::Tezra::ScoreTournament
