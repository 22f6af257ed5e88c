#pragma once
// The cards of the game as the run deck deals them; the game data provider hands out the one the
// service locator holds.

namespace Brask::Tezra::Cards {

class ICardProvider {
public:
    virtual ~ICardProvider() = default;
};

}  // namespace Brask::Tezra::Cards
