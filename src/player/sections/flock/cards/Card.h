#pragma once
// What the player state reads of a bird or spell card made by the card
// provider: its template and level. The flock subsystem owns the full card.

#include <cstdint>
#include <string>

namespace Brask::Tezra::Cards {

struct CardTemplate {
    bool IsSpell = false;
    std::string Identifier;
};

class Card {
public:
    virtual ~Card() = default;
    virtual const Cards::CardTemplate& CardTemplate() const = 0;
    virtual int32_t Level() const = 0;
};

// A card level's description: the level and the tokens it needs.
struct BirdLevelDescription {
    int32_t Level = 0;
    int32_t Tokens = 0;
};

}  // namespace Brask::Tezra::Cards
