#pragma once
// The master configuration's starting content of a new player document
// (section "PlayerDataConfiguration"): the wallet, progress, cards, guest
// birds and spells a new player begins with. A new document takes copies of
// these sections, so documents made from one configuration share nothing.

#include <memory>

#include "player/sections/game/deck/CardSpecificationCollection.h"
#include "player/document/PlayerProgress.h"
#include "player/document/SpellCollection.h"
#include "player/document/Wallet.h"

namespace Brask::Tezra::Player {

class PlayerDataConfiguration {
public:
    // 70 gems and 90 black pearls; progress defaults with the historical
    // stars stored (0); the one card "DarEzid" at level 1; no guest birds or
    // spells.
    PlayerDataConfiguration();

    std::shared_ptr<Player::Wallet> Wallet;
    std::shared_ptr<PlayerProgress> Progress;
    std::shared_ptr<Cards::CardSpecificationCollection> CardSpecifications;
    std::shared_ptr<Cards::CardSpecificationCollection> GuestBirdSpecifications;
    std::shared_ptr<Cards::CardSpecificationCollection> Spells;
    std::shared_ptr<SpellCollection> NewSpells;

    // A configuration for the card cheats: 1000 gems, fresh progress, the
    // seven core birds and the two guest birds at level 1.
    static std::shared_ptr<PlayerDataConfiguration> GetAllCardsConfiguration();

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Wallet", s.Wallet);
        v("Progress", s.Progress);
        v("CardSpecifications", s.CardSpecifications);
        v("GuestBirdSpecifications", s.GuestBirdSpecifications);
        v("Spells", s.Spells);
        v("NewSpells", s.NewSpells);
    }
};

}  // namespace Brask::Tezra::Player
