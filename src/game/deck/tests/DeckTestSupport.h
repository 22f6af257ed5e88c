/*
 * Builds card templates, cards and card lists from plain identifiers and turns lists of cards back
 * into identifiers, so tests can compare piles as strings. MakeCards goes through MakeCard, which
 * picks a kind by name and has MakeTemplate set the flags. The cards it makes point at one shared
 * configuration.
 */
#pragma once
// Cards of a small catalogue for the deck tests, and piles' contents as identifier lists.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "player/sections/flock/cards/Card.h"
#include "player/sections/flock/cards/ICardTemplateRepository.h"

namespace Brask::Tezra::Cardgame::Testing {

enum class Kind { Bird, Guest, Spell, FixedSpell };

// Maps a kind to the three flags: FixedSpell is a spell that cannot be redrawn, and Guest is
// redrawable but no spell.
inline std::shared_ptr<Cards::CardTemplate> MakeTemplate(const std::string& id, Kind kind) {
    auto t = std::make_shared<Cards::CardTemplate>();
    t->Identifier = id;
    t->IsSpell = kind == Kind::Spell || kind == Kind::FixedSpell;
    t->IsGuest = kind == Kind::Guest;
    t->IsRedrawable = kind != Kind::FixedSpell;
    return t;
}

// Static, so the address given to the cards stays valid however long they live.
inline const Flock::CardsConfiguration& Configuration() {
    static const Flock::CardsConfiguration configuration;
    return configuration;
}

// Spells are the ones named so in the game; every card is redrawable.
inline std::shared_ptr<Cards::Card> MakeCard(const std::string& id) {
    static const char* const spells[] = {"Blizzard", "Chili", "MagicDuck", "PigInflater", "AquilorCaller"};
    Kind kind = Kind::Bird;
    for (const char* spell : spells) {
        if (id == spell) kind = Kind::Spell;
    }
    return std::make_shared<Cards::Card>(MakeTemplate(id, kind), 1, 0, &Configuration());
}

inline std::vector<std::shared_ptr<Cards::Card>> MakeCards(const std::vector<std::string>& ids) {
    std::vector<std::shared_ptr<Cards::Card>> cards;
    for (const auto& id : ids) cards.push_back(MakeCard(id));
    return cards;
}

inline std::vector<std::string> Ids(const std::vector<std::shared_ptr<Cards::Card>>& cards) {
    std::vector<std::string> ids;
    // A null card keeps its place in the list as a marker, so positions still match.
    for (const auto& card : cards) ids.push_back(card ? card->CardTemplateIdentifier() : "<none>");
    return ids;
}

class MemoryTemplateRepository final : public Cards::ICardTemplateRepository {
public:
    std::vector<std::shared_ptr<const Cards::CardTemplate>> GetAll() const override { return m_all; }
    std::shared_ptr<const Cards::CardTemplate> Get(const std::string& id) const override {
        for (const auto& t : m_all) {
            if (t->Identifier == id) return t;
        }
        return nullptr;
    }
    // A taken id leaves the list unchanged. Lookup compares the template's own Identifier, so id
    // has to equal it.
    bool Insert(const std::string& id, std::shared_ptr<const Cards::CardTemplate> t) override {
        if (Get(id)) return false;
        m_all.push_back(std::move(t));
        return true;
    }

private:
    std::vector<std::shared_ptr<const Cards::CardTemplate>> m_all;
};

}  // namespace Brask::Tezra::Cardgame::Testing
