#pragma once
// Where the backend session controller hands whether the score tournament needs the player's
// attention. The competitive modes implement it; until they do, a stand-in answers
// (backend/session/BackendSessionStandIns.h).

namespace Brask::Tezra::Competitive {

class IScoreTournamentActionable {
public:
    virtual ~IScoreTournamentActionable() = default;
    virtual void SetIsScoreTournamentActionable(bool actionable) = 0;
};

}  // namespace Brask::Tezra::Competitive
