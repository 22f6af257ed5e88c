#pragma once
// A player's card collection for the run set-up tests: owned cards by identifier, in the order
// they were added (core birds, guest birds and spells by the catalogue's kinds).

#include <memory>
#include <string>
#include <vector>

#include "game/deck/tests/DeckTestSupport.h"
#include "player/sections/flock/cards/GameCardRepository.h"

namespace Brask::Tezra::Run::Testing {

class MemoryCardRepository final : public Cards::IGameCardRepository {
public:
    std::shared_ptr<Cards::Card> Add(const std::string& id,
                                     Cardgame::Testing::Kind kind = Cardgame::Testing::Kind::Bird) {
        auto card = std::make_shared<Cards::Card>(Cardgame::Testing::MakeTemplate(id, kind), 10, 0,
                                                  &Cardgame::Testing::Configuration());
        cards.push_back(card);
        return card;
    }

    // Core birds, then guest birds, then spells, each in the order added.
    std::vector<std::shared_ptr<Cards::Card>> GetCards(Cards::CardTypes types) override {
        std::vector<std::shared_ptr<Cards::Card>> result;
        for (Cards::CardTypes kind :
             {Cards::CardTypes::CoreBirds, Cards::CardTypes::GuestBirds, Cards::CardTypes::Spells}) {
            if ((static_cast<int>(types) & static_cast<int>(kind)) == 0) continue;
            for (const auto& card : cards) {
                const auto cardKind = card->IsSpell()                ? Cards::CardTypes::Spells
                                      : card->CardTemplate().IsGuest ? Cards::CardTypes::GuestBirds
                                                                     : Cards::CardTypes::CoreBirds;
                if (cardKind == kind) result.push_back(card);
            }
        }
        return result;
    }

    std::shared_ptr<Cards::Card> GetCard(const std::string& identifier) override {
        for (const auto& card : cards) {
            if (card->CardTemplateIdentifier() == identifier) return card;
        }
        return nullptr;
    }

    std::vector<std::shared_ptr<Cards::Card>> cards;
};

class FixedGuestBirds final : public Cards::IGuestBirds {
public:
    explicit FixedGuestBirds(std::vector<std::string> ids) : ids(std::move(ids)) {}
    std::vector<std::string> All() const override { return ids; }
    std::vector<std::string> ids;
};

}  // namespace Brask::Tezra::Run::Testing
