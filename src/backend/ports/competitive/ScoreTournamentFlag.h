#pragma once
// Where the backend session controller hands whether the score tournament needs the player's
// attention. The competitive modes implement and bind it.

namespace Brask::Tezra::Competitive {

class IScoreTournamentActionable {
public:
    virtual ~IScoreTournamentActionable() = default;
    virtual void SetIsScoreTournamentActionable(bool actionable) = 0;
};

}  // namespace Brask::Tezra::Competitive
