#pragma once
// A bird or spell card: a template of the catalogue at a level that follows from the card's tokens
// through the cards configuration's level table, capped by the maximum level fixed at construction.
// Cards compare by identity: a deck may hold two cards of one template.
//
// A card made with an event manager announces its changes on it (see CardEvents.h for the order);
// one made without (a card that is only shown) announces nothing. Main thread only: events are
// delivered inside the token and level operations.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "player/controller/RepickDetails.h"
#include "player/sections/flock/config/CardsConfiguration.h"
#include "server/model/rewards/RewardSource.h"
#include "server/model/rewards/RewardType.h"

namespace Brask::Tezra::GameStates {
class IEventManager;
}

namespace Brask::Tezra::Cards {

class Card : public std::enable_shared_from_this<Card> {
public:
    using ConfigurationPtr = std::shared_ptr<const Flock::CardsConfiguration>;
    using EventManagerPtr = std::shared_ptr<GameStates::IEventManager>;

    // The level is the highest one up to maximumLevel whose tokens the card holds (at least 1); no
    // event is sent. ArgumentNullException for a missing template or configuration.
    Card(std::shared_ptr<const Cards::CardTemplate> cardTemplate, int32_t maximumLevel, int32_t tokens,
         ConfigurationPtr cardsConfiguration, EventManagerPtr eventManager = nullptr);
    // The same over a copy of the configuration.
    Card(std::shared_ptr<const Cards::CardTemplate> cardTemplate, int32_t maximumLevel, int32_t tokens,
         const Flock::CardsConfiguration* configuration, EventManagerPtr eventManager = nullptr);
    virtual ~Card() = default;

    // The process-wide empty card: of the empty template, maximum level 0, no tokens (level 1). Null
    // until InitializeEmptyCard ran.
    static std::shared_ptr<Card> EmptyCard();
    static void InitializeEmptyCard(ConfigurationPtr configuration);
    static void ResetEmptyCardForTests();

    virtual const Cards::CardTemplate& CardTemplate() const { return *m_template; }
    virtual int32_t Level() const { return m_level; }
    virtual int32_t Tokens() const { return m_tokens; }
    int32_t MaxLevel() const { return m_maxLevel; }
    const ConfigurationPtr& CardsConfiguration() const { return m_cardsConfiguration; }
    const std::string& CardTemplateIdentifier() const { return CardTemplate().Identifier; }
    const std::string& NameKey() const { return CardTemplate().NameKey; }
    const std::string& DescriptionKey() const { return CardTemplate().DescriptionKey; }
    bool IsSpell() const { return CardTemplate().IsSpell; }
    bool HasRuleBreaking() const { return CardTemplate().HasRuleBreaking; }
    bool HasRuleBreakingTimer() const { return CardTemplate().HasRuleBreakingTimer; }
    const std::string& ShootableTemplatePath() const { return CardTemplate().ShootableTemplatePath; }
    // The destructometer factor of the card's level; 1 for a card made without a configuration.
    float DestructometerMultiplier() const;
    // The score multiplier of the card's level; 0 for a card made without a configuration.
    virtual int32_t ScoreMultiplier() const;
    // The tier name of the card's level ("Elder Gold").
    std::string CardLevelIdentifier() const;
    // The localised name of the card's level.
    std::string LocalizedLevelName() const { return GetLocalizedLevelName(Level() - 1); }
    // The localised name of level levelIndex + 1 (the index is zero-based).
    std::string GetLocalizedLevelName(int32_t levelIndex) const;
    // The configuration's description of a level. NullReferenceException without a configuration.
    Cards::BirdLevelDescription GetCardLevelDescription(int32_t level) const;

    // Adds the tokens (any sign; the total saturates at the 32-bit range), recalculates the level,
    // then announces the new total.
    virtual void AddTokensAndRecalculateLevel(int32_t numTokens);
    // The same, then announces the tokens gained for analytics.
    virtual void AddTokensAndRecalculateLevelAnalytics(
        GameServer::Common::Models::Rewards::RewardSource source, int32_t numTokens,
        GameServer::Common::Models::Rewards::RewardType type, const std::optional<Player::RepickDetails>& repickInfo,
        const std::optional<std::map<std::string, std::string>>& metadata);
    // Applies the level rule; announces a level that changed (up or down).
    void RecalculateLevel();
    // Only above the current level: the tokens become the level's threshold and the level is
    // recalculated (capped by the maximum level). No token event.
    void SetLevel(int32_t newLevel);
    // The tokens become the level's threshold and the level that level, past the maximum level and
    // without events (cards that are only shown). Without a configuration only the level is set.
    void ForceSetLevel(int32_t newLevel);

    // A shallow copy: the same template, level, tokens, configuration, bus and flags.
    std::shared_ptr<Card> Clone() const { return std::make_shared<Card>(*this); }
    // A plain card of another template (a flagged clone of this one's) at this card's level, tokens
    // and configuration. ArgumentNullException for a missing template.
    std::shared_ptr<Card> CloneWithTemplate(std::shared_ptr<const Cards::CardTemplate> cardTemplate) const;

    // Set while a card is lent for the run only.
    bool IsBorrowed = false;
    // Set when the card entered a discard pile.
    bool HasBeenDiscarded = false;

    // A copy is a card of its own (the shared-from-this link is not copied).
    Card(const Card&) = default;
    Card& operator=(const Card&) = default;

protected:
    // For cards that answer their template, level and tokens themselves.
    Card();

private:
    int32_t LevelForTokens() const;

    std::shared_ptr<const Cards::CardTemplate> m_template;
    ConfigurationPtr m_cardsConfiguration;
    EventManagerPtr m_eventManager;
    int32_t m_maxLevel = 0;
    int32_t m_level = 0;
    int32_t m_tokens = 0;
};

}  // namespace Brask::Tezra::Cards
