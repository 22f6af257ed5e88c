#pragma once
// A bird or spell card: a template of the catalogue at a level that follows from the card's tokens.
// Cards compare by identity: a deck may hold two cards of one template. The flock subsystem owns
// cards; this is what the player state and the run deck use of them.

#include <cstdint>
#include <memory>
#include <string>

#include "player/sections/flock/config/CardsConfiguration.h"

namespace Brask::Tezra::Cards {

// A template of the card catalogue. One that is neither a spell nor a guest is a core bird. The two
// rule-breaking flags are set only on clones of templates.
struct CardTemplate {
    bool IsSpell = false;
    std::string Identifier;
    std::string NameKey;
    std::string DescriptionKey;
    std::string VisualTemplatePath;
    std::string ShootableTemplatePath;
    bool IsGuest = false;
    bool IsRedrawable = false;
    bool HasRuleBreaking = false;
    bool HasRuleBreakingTimer = false;
};

class Card {
public:
    // The level is the highest one up to maximumLevel whose tokens the card holds (at least 1).
    // ArgumentNullException for a missing template or configuration.
    Card(std::shared_ptr<const Cards::CardTemplate> cardTemplate, int32_t maximumLevel, int32_t tokens,
         const Flock::CardsConfiguration* configuration);
    virtual ~Card() = default;

    virtual const Cards::CardTemplate& CardTemplate() const { return *m_template; }
    virtual int32_t Level() const { return m_level; }
    const std::string& CardTemplateIdentifier() const { return CardTemplate().Identifier; }
    const std::string& NameKey() const { return CardTemplate().NameKey; }
    const std::string& DescriptionKey() const { return CardTemplate().DescriptionKey; }
    bool IsSpell() const { return CardTemplate().IsSpell; }
    int32_t Tokens() const { return m_tokens; }
    void ForceSetLevel(int32_t level) { m_level = level; }
    // A shallow copy: the same template, level, tokens and flags.
    std::shared_ptr<Card> Clone() const { return std::make_shared<Card>(*this); }

    // Set while a card is lent from another panel.
    bool IsBorrowed = false;
    // Set when the card entered a discard pile.
    bool HasBeenDiscarded = false;

    Card(const Card&) = default;
    Card& operator=(const Card&) = default;

protected:
    // For cards that answer their template and level themselves.
    Card();

private:
    std::shared_ptr<const Cards::CardTemplate> m_template;
    int32_t m_level = 0;
    int32_t m_tokens = 0;
};

}  // namespace Brask::Tezra::Cards
