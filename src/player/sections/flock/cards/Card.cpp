/*
 * Levels are derived from token totals here: LevelForTokens turns the total into a level, and
 * RecalculateLevel stores a changed result and sends the level event. Token additions and SetLevel
 * go through that path, while the constructors and ForceSetLevel write the level directly and send
 * nothing. The static empty-card functions share a single slot.
 */
#include "player/sections/flock/cards/Card.h"

#include <algorithm>
#include <limits>

#include "bootstrap/localization/LocalizationStore.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "player/sections/flock/cards/CardEvents.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::Cards {

namespace {

// A function-local static is built on first use, so the slot exists however early a caller asks.
// Replacing the pointer leaves holders of an earlier empty card with theirs.
std::shared_ptr<Card>& EmptyCardSlot() {
    static std::shared_ptr<Card> emptyCard;
    return emptyCard;
}

// The null check sits here because the delegating constructor dereferences the pointer before the
// main constructor's checks can run.
Card::ConfigurationPtr CopyOf(const Flock::CardsConfiguration* configuration) {
    if (configuration == nullptr)
        throw Runtime::ArgumentNullException("cardsConfiguration",
                                             "Can't create a card with a null cards configuration!");
    return std::make_shared<const Flock::CardsConfiguration>(*configuration);
}

}  // namespace

// The blank template keeps CardTemplate() from dereferencing null, and the maximum level of 0
// makes LevelForTokens return before it touches the absent configuration.
Card::Card() : m_template(std::make_shared<const Cards::CardTemplate>()) {}

Card::Card(std::shared_ptr<const Cards::CardTemplate> cardTemplate, int32_t maximumLevel, int32_t tokens,
           ConfigurationPtr cardsConfiguration, EventManagerPtr eventManager)
    : m_template(std::move(cardTemplate)),
      m_cardsConfiguration(std::move(cardsConfiguration)),
      m_eventManager(std::move(eventManager)),
      m_maxLevel(maximumLevel),
      m_tokens(tokens) {
    // The parameters have been moved from by now, so the checks must look at the members.
    if (!m_template) throw Runtime::ArgumentNullException("cardTemplate");
    if (!m_cardsConfiguration)
        throw Runtime::ArgumentNullException("cardsConfiguration",
                                             "Can't create a card with a null cards configuration!");
    // Reads the maximum level, tokens and configuration, so it comes last. RecalculateLevel would
    // send an event with a null card here, because weak_from_this is still empty during
    // construction.
    m_level = LevelForTokens();
}

Card::Card(std::shared_ptr<const Cards::CardTemplate> cardTemplate, int32_t maximumLevel, int32_t tokens,
           const Flock::CardsConfiguration* configuration, EventManagerPtr eventManager)
    : Card(std::move(cardTemplate), maximumLevel, tokens, CopyOf(configuration), std::move(eventManager)) {}

std::shared_ptr<Card> Card::EmptyCard() { return EmptyCardSlot(); }

void Card::InitializeEmptyCard(ConfigurationPtr configuration) {
    // A null configuration throws before the slot is assigned, so the previous empty card stays in
    // place.
    EmptyCardSlot() = std::make_shared<Card>(
        std::make_shared<const Cards::CardTemplate>(Flock::CardsConfiguration::EmptyCardTemplate()), 0, 0,
        std::move(configuration));
}

void Card::ResetEmptyCardForTests() { EmptyCardSlot().reset(); }

std::shared_ptr<Card> Card::CloneWithTemplate(std::shared_ptr<const Cards::CardTemplate> cardTemplate) const {
    if (!cardTemplate) throw Runtime::ArgumentNullException("cardTemplate");
    auto card = std::make_shared<Card>(*this);
    // A derived card built with Card() leaves the base level and tokens at 0, so the copy takes
    // both from the virtual getters.
    card->m_level = Level();
    card->m_tokens = Tokens();
    card->m_template = std::move(cardTemplate);
    card->IsBorrowed = false;
    card->HasBeenDiscarded = false;
    return card;
}

Cards::BirdLevelDescription Card::GetCardLevelDescription(int32_t level) const {
    if (!m_cardsConfiguration)
        throw Runtime::NullReferenceException("The card configuration for this card has been destroyed!");
    return m_cardsConfiguration->GetBirdLevelDesc(level);
}

float Card::DestructometerMultiplier() const {
    return m_cardsConfiguration ? GetCardLevelDescription(Level()).DestructometerMultiplier : 1.0f;
}

int32_t Card::ScoreMultiplier() const {
    return m_cardsConfiguration ? GetCardLevelDescription(Level()).ScoreMultiplier : 0;
}

// Unlike the two multipliers above, this has no fallback and throws for a card without a
// configuration.
std::string Card::CardLevelIdentifier() const { return GetCardLevelDescription(Level()).Identifier; }

std::string Card::GetLocalizedLevelName(int32_t levelIndex) const {
    return Frameworks::Localization::LocalizationStore::Get(GetCardLevelDescription(levelIndex + 1).LocalizationKey,
                                                            true);
}

int32_t Card::LevelForTokens() const {
    if (m_maxLevel < 2) return 1;
    const Flock::CardsConfiguration& configuration = *m_cardsConfiguration;
    constexpr int32_t TableLevels = Flock::CardsConfiguration::LEGACY_CARD_LEVELS;
    int32_t level = 1;
    // Stops at the first threshold not met. With the default rows and both limits at 5 or more,
    // 1000 tokens pass 100, 350 and 900 but not 1850, which gives level 4; a maximum level of 3
    // gives 3.
    while (level + 1 <= std::min(m_maxLevel, TableLevels) &&
           m_tokens >= configuration.GetBirdLevelDesc(level + 1).Tokens)
        ++level;
    if (level < TableLevels || m_maxLevel <= TableLevels) return level;
    // Past the table the thresholds step evenly from the last row, so the level follows by
    // division rather than a walk up to a maximum level that may be very large.
    const int64_t base =
        configuration.CardLevelDescriptions.empty() ? 0 : configuration.CardLevelDescriptions.back().Tokens;
    const int64_t step = configuration.TokensAfterLastLevelDescription;
    int64_t extra = 0;
    // With a step of 0 or less no later threshold is higher than the first one past the table, so
    // reaching that one reaches them all and the level jumps to the maximum.
    if (step <= 0) {
        extra = m_tokens >= base + step ? static_cast<int64_t>(m_maxLevel) - TableLevels : 0;
    } else if (m_tokens >= base) {
        // Only whole steps count: with a step of 100, 250 tokens above the base give 2 extra
        // levels.
        extra = (static_cast<int64_t>(m_tokens) - base) / step;
    }
    return static_cast<int32_t>(std::min<int64_t>(TableLevels + extra, m_maxLevel));
}

void Card::RecalculateLevel() {
    const int32_t level = LevelForTokens();
    if (level == m_level) return;
    m_level = level;
    // The card in the event is null when no shared_ptr owns this object.
    if (m_eventManager) m_eventManager->Send(Flock::CardLevelChangedEventArgs{weak_from_this().lock(), m_level});
}

void Card::AddTokensAndRecalculateLevel(int32_t numTokens) {
    const int64_t sum = static_cast<int64_t>(m_tokens) + numTokens;
    m_tokens = static_cast<int32_t>(
        std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
    RecalculateLevel();
    // The total is read at this point, so tokens added by a handler of the level event are
    // included.
    if (m_eventManager) m_eventManager->Send(Flock::TokenChangedEventArgs{m_tokens, weak_from_this().lock()});
}

void Card::AddTokensAndRecalculateLevelAnalytics(GameServer::Common::Models::Rewards::RewardSource source,
                                                 int32_t numTokens,
                                                 GameServer::Common::Models::Rewards::RewardType type,
                                                 const std::optional<Player::RepickDetails>& repickInfo,
                                                 const std::optional<std::map<std::string, std::string>>& metadata) {
    AddTokensAndRecalculateLevel(numTokens);
    if (m_eventManager)
        m_eventManager->Send(
            Flock::AnalyticsGainedTokensEventArgs{weak_from_this().lock(), numTokens, source, type, repickInfo,
                                                  metadata.value_or(std::map<std::string, std::string>{})});
}

void Card::SetLevel(int32_t newLevel) {
    if (newLevel <= Level()) return;
    // The tokens are not capped, only the level is: with the default rows and a maximum level of
    // 3, SetLevel(5) on a level 1 card stores 1850 tokens and level 3.
    m_tokens = GetCardLevelDescription(newLevel).Tokens;
    RecalculateLevel();
}

void Card::ForceSetLevel(int32_t newLevel) {
    if (m_cardsConfiguration) m_tokens = m_cardsConfiguration->GetBirdLevelDesc(newLevel).Tokens;
    // A level forced past the maximum lasts only until the next RecalculateLevel, which applies
    // the cap again.
    m_level = newLevel;
}

}  // namespace Brask::Tezra::Cards
