#pragma once
// A bird or spell card: a template of the catalogue at a level that follows from the card's tokens.
// Cards compare by identity: a deck may hold two cards of one template. The flock subsystem owns
// cards (and announces their token and level changes); this is what the player state and the run
// deck use of them.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "player/controller/RepickDetails.h"
#include "player/sections/flock/config/CardsConfiguration.h"
#include "server/model/rewards/RewardSource.h"
#include "server/model/rewards/RewardType.h"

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
    // The level is the highest one up to maximumLevel whose tokens the card holds (at least 1); the
    // card keeps those levels' token needs to recalculate its level when tokens are added.
    // ArgumentNullException for a missing template or configuration.
    Card(std::shared_ptr<const Cards::CardTemplate> cardTemplate, int32_t maximumLevel, int32_t tokens,
         const Flock::CardsConfiguration* configuration);
    virtual ~Card() = default;

    virtual const Cards::CardTemplate& CardTemplate() const { return *m_template; }
    virtual int32_t Level() const { return m_level; }
    virtual int32_t Tokens() const { return m_tokens; }
    const std::string& CardTemplateIdentifier() const { return CardTemplate().Identifier; }
    const std::string& NameKey() const { return CardTemplate().NameKey; }
    const std::string& DescriptionKey() const { return CardTemplate().DescriptionKey; }
    bool IsSpell() const { return CardTemplate().IsSpell; }
    bool HasRuleBreaking() const { return CardTemplate().HasRuleBreaking; }
    bool HasRuleBreakingTimer() const { return CardTemplate().HasRuleBreakingTimer; }
    const std::string& ShootableTemplatePath() const { return CardTemplate().ShootableTemplatePath; }
    // The destructometer factor of the card's level (of the highest level the card knows when a
    // forced level lies above its maximum level); 1 for a card made without a configuration.
    float DestructometerMultiplier() const;
    // The score multiplier of the card's level, read the same way; 0 for a card made without a
    // configuration.
    virtual int32_t ScoreMultiplier() const;
    void ForceSetLevel(int32_t level) { m_level = level; }
    // A shallow copy: the same template, level, tokens and flags.
    std::shared_ptr<Card> Clone() const { return std::make_shared<Card>(*this); }
    // A plain card of another template (a flagged clone of this one's) at this card's level, tokens
    // and level table. ArgumentNullException for a missing template.
    std::shared_ptr<Card> CloneWithTemplate(std::shared_ptr<const Cards::CardTemplate> cardTemplate) const;

    // Adds the tokens (saturating) and recalculates the level; the flock's cards also announce the
    // token change, and the level change when there is one.
    virtual void AddTokensAndRecalculateLevel(int32_t amount);
    // The same, and the flock's cards also announce the tokens gained for analytics.
    virtual void AddTokensAndRecalculateLevelAnalytics(
        GameServer::Common::Models::Rewards::RewardSource source, int32_t amount,
        GameServer::Common::Models::Rewards::RewardType type, const std::optional<Player::RepickDetails>& repickInfo,
        const std::optional<std::map<std::string, std::string>>& metadata);

    // Set while a card is lent from another panel.
    bool IsBorrowed = false;
    // Set when the card entered a discard pile.
    bool HasBeenDiscarded = false;

    Card(const Card&) = default;
    Card& operator=(const Card&) = default;

protected:
    // For cards that answer their template, level and tokens themselves.
    Card();

private:
    std::shared_ptr<const Cards::CardTemplate> m_template;
    int32_t m_level = 0;
    int32_t m_tokens = 0;
    // Tokens needed for levels 2, 3, ... up to the maximum level.
    std::vector<int32_t> m_tokensForLevel;
    // Destructometer factors of levels 1, 2, ... up to the maximum level.
    std::vector<float> m_destructometerMultiplierForLevel;
    // Score multipliers of levels 1, 2, ... up to the maximum level.
    std::vector<int32_t> m_scoreMultiplierForLevel;
};

}  // namespace Brask::Tezra::Cards
