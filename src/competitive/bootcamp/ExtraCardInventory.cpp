/*
 * Keeps the extra cards in the player document and turns them into cards for a run. Adding a card
 * checks its bird, stamps it with server time, puts the whole list through Validated and saves;
 * ValidateExtraCards applies the same rules without saving. Reading does not validate, so the
 * getters return whatever was stored last. The section is fetched anew for each operation and is
 * the only place the cards are held.
 */
#include "competitive/bootcamp/ExtraCardInventory.h"

#include <algorithm>
#include <utility>

#include "bootstrap/commons/time/IServerTime.h"
#include "engine/Debug.h"
#include "game/birds/rulebreaking/RuleBreakingConfiguration.h"
#include "player/sections/flock/cards/Card.h"
#include "player/sections/flock/cards/GameCardRepository.h"
#include "runtime/Exception.h"
#include "runtime/text/Format.h"

namespace Brask::Tezra::ScoreTournament {

using Competitive::ExtraCardData;
using GameServer::Common::Models::Costumes::BirdType;

// Cards and RuleBreaking may be empty here, because only GetExtraCards needs them. It throws
// without a card repository and treats missing rule breaking as switched off.
ExtraCardInventory::ExtraCardInventory(Services services) : m_services(std::move(services)) {
    if (!m_services.Section) throw Runtime::ArgumentNullException("persistentDataProvider");
    if (!m_services.SaveToLocalStorage) throw Runtime::ArgumentNullException("playerDataStorageController");
    if (!m_services.ServerTime) throw Runtime::ArgumentNullException("serverTime");
    if (!m_services.TournamentInformation) throw Runtime::ArgumentNullException("tournamentInformationProvider");
    if (!m_services.BirdIds) throw Runtime::ArgumentNullException("birdIdRepository");
}

std::shared_ptr<Competitive::PersistentExtraCardsData> ExtraCardInventory::Section() const {
    auto section = m_services.Section();
    if (!section) throw Runtime::InvalidOperationException("The extra cards have no player document section.");
    return section;
}

// A clan battle accepts any identifier without a lookup, even an empty one. The switch has no
// default, so a number outside the enum, such as one read from stored data, reaches the exception
// below.
bool ExtraCardInventory::IsValidBirdIdentifierForSource(const std::string& birdIdentifier, ExtraCardSource source) {
    auto has = [&](BirdType type) {
        const auto birds = m_services.BirdIds->Get(type);
        return std::any_of(birds.begin(), birds.end(), [&](const auto& bird) { return bird.Id == birdIdentifier; });
    };
    switch (source) {
        case ExtraCardSource::DailyChallenge:
            return has(BirdType::Core);
        case ExtraCardSource::GruntharPanic:
            return has(BirdType::Guest);
        case ExtraCardSource::ClanBattle:
            return true;
    }
    throw Runtime::NotImplementedException(
        Runtime::Format("Implement bird identifier validation for source {0}", static_cast<int32_t>(source)));
}

std::vector<ExtraCardData> ExtraCardInventory::Validated(std::vector<ExtraCardData> cards) {
    // Invalid birds go first, so they cannot push out a valid card: with a valid daily card from
    // 10:00 and an invalid one from 12:00, the 10:00 card stays.
    std::erase_if(cards, [this](const ExtraCardData& card) {
        return !IsValidBirdIdentifierForSource(card.BirdIdentifier, card.Source);
    });
    std::vector<ExtraCardData> newest;
    for (const ExtraCardData& card : cards) {
        auto held = std::find_if(newest.begin(), newest.end(),
                                 [&card](const ExtraCardData& kept) { return kept.Source == card.Source; });
        if (held == newest.end()) {
            newest.push_back(card);
        } else if (held->ActivationTimestamp < card.ActivationTimestamp) {
            *held = card;
        }
    }
    if (auto start = m_services.TournamentInformation->GetCurrentTournamentStartDate()) {
        // A card stamped exactly at the start is kept. Filtering after the newest was picked loses
        // nothing, since a source whose newest card is too old has only older ones besides.
        std::erase_if(newest, [&start](const ExtraCardData& card) { return card.ActivationTimestamp < *start; });
    }
    return newest;
}

void ExtraCardInventory::ValidateExtraCards() {
    auto section = Section();
    section->AqbExtraCards = Validated(std::move(section->AqbExtraCards));
}

// Returns a copy of the stored list; cards from before the current tournament can still be in it
// until ValidateExtraCards has run.
std::vector<ExtraCardData> ExtraCardInventory::GetExtraCardData() { return Section()->AqbExtraCards; }

bool ExtraCardInventory::HasExtraCards() const { return !Section()->AqbExtraCards.empty(); }

std::vector<std::shared_ptr<Cards::Card>> ExtraCardInventory::GetExtraCards() {
    std::shared_ptr<Cards::IGameCardRepository> cards = m_services.Cards ? m_services.Cards() : nullptr;
    if (!cards) throw Runtime::InvalidOperationException("The extra cards have no card repository.");
    std::shared_ptr<Gameplay::RuleBreaking::RuleBreakingConfigurationProvider> ruleBreaking =
        m_services.RuleBreaking ? m_services.RuleBreaking() : nullptr;
    const bool ruleBreakingOn = ruleBreaking && ruleBreaking->IsRuleBreakingEnabled(AVAILABILITY_FEATURE_NAME);
    std::vector<std::shared_ptr<Cards::Card>> runCards;
    for (const ExtraCardData& stored : Section()->AqbExtraCards) {
        std::shared_ptr<Cards::Card> card = cards->GetCard(stored.BirdIdentifier);
        if (!card) {
            Engine::Debug::LogError("[ExtraCardInventory] No card for the extra card's bird " + stored.BirdIdentifier +
                                    ".");
            continue;
        }
        // Both the card's own flag and the feature must be on; otherwise the run gets the player's
        // card itself and not a copy.
        if (!stored.HasRuleBreaking || !ruleBreakingOn) {
            runCards.push_back(std::move(card));
            continue;
        }
        const Cards::CardTemplate& from = card->CardTemplate();
        // The change goes into a new template, so the player's card keeps its normal shootable
        // outside the bootcamp. The fields are copied one by one: a field added to CardTemplate
        // has to be added here too, or the copy loses it.
        auto copy = std::make_shared<Cards::CardTemplate>();
        copy->Identifier = from.Identifier;
        copy->NameKey = from.NameKey;
        copy->DescriptionKey = from.DescriptionKey;
        copy->VisualTemplatePath = from.VisualTemplatePath;
        copy->IsSpell = from.IsSpell;
        copy->IsGuest = from.IsGuest;
        copy->IsRedrawable = from.IsRedrawable;
        copy->ShootableTemplatePath =
            ruleBreaking->GetShootablePrefab(AVAILABILITY_FEATURE_NAME, stored.BirdIdentifier);
        copy->HasRuleBreaking = stored.HasRuleBreaking;
        runCards.push_back(card->CloneWithTemplate(std::move(copy)));
    }
    return runCards;
}

void ExtraCardInventory::Add(const std::string& birdIdentifier, ExtraCardSource source, bool ruleBreaking) {
    if (!IsValidBirdIdentifierForSource(birdIdentifier, source)) {
        throw Runtime::ArgumentException("The birdIdentifier " + birdIdentifier + " is invalid");
    }
    auto section = Section();
    // Works on a copy, so if validation throws, the section still has its old list and nothing is
    // saved.
    std::vector<ExtraCardData> cards = section->AqbExtraCards;
    // Server time makes the stamps comparable with the tournament start, whatever the device clock
    // says.
    cards.push_back(ExtraCardData{source, birdIdentifier, m_services.ServerTime->Now(), ruleBreaking});
    section->AqbExtraCards = Validated(std::move(cards));
    m_services.SaveToLocalStorage();
}

void ExtraCardInventory::AddExtraCard(const std::string& birdIdentifier, ExtraCardSource source) {
    Add(birdIdentifier, source, false);
}

void ExtraCardInventory::AddExtraCardRuleBreaking(const std::string& birdIdentifier, ExtraCardSource source) {
    Add(birdIdentifier, source, true);
}

}  // namespace Brask::Tezra::ScoreTournament
