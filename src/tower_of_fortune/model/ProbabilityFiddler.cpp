/*
 * Decides which card lies under the player's finger by swapping positions in the hand; no card is
 * created or removed. Fiddle first sorts the hand into classes, then lets the event hat try its
 * own roll, which ends the call if it wins. After that a configured floor range takes precedence
 * over the jackpot and first-time rules. Both of those paths end in the same step, where Classify
 * turns a pig chance and a roll into a class and Exchange moves that card.
 */
#include "tower_of_fortune/model/ProbabilityFiddler.h"

#include <algorithm>
#include <utility>

#include "bootstrap/commons/system/IRandom.h"
#include "player/document/PlayerProgress.h"
#include "player/sections/tower_of_fortune/config/RezidEdUrereruConfiguration.h"
#include "rewards/core/RewardExtensions.h"
#include "server/model/events/Event.h"
#include "server/model/events/IEventConfiguration.h"
#include "tower_of_fortune/model/ICostumeStatusHandler.h"
#include "tower_of_fortune/model/RezidEdUrereruExtensions.h"
#include "tower_of_fortune/widgets/JackpotFloorHelper.h"

namespace Brask::Tezra::RezidEdUrereru {

namespace {

using GameServer::Common::Models::Rewards::RewardType;

// Uses at(), so an index outside the hand raises std::out_of_range instead of touching foreign
// memory.
void Exchange(Cards::CardList& cards, int32_t chosen, int32_t selected) {
    if (chosen == selected) return;
    std::swap(cards.at(static_cast<size_t>(chosen)), cards.at(static_cast<size_t>(selected)));
}

std::string Text(float value) { return std::to_string(value); }

}  // namespace

// Nothing is checked here. Fiddle copes with a null costume controller, costume status or progress
// provider, but the configuration, the random source and a callable log must be present.
ProbabilityFiddler::ProbabilityFiddler(std::shared_ptr<ITowerCostumeEventHats> costumeController,
                                       std::shared_ptr<ICostumeStatusHandler> costumeStatus,
                                       std::shared_ptr<ProgressProvider> progress,
                                       std::shared_ptr<const RezidEdUrereruConfiguration> config,
                                       std::shared_ptr<Brask::Tezra::Commons::System::IRandom> random, Log log)
    : m_costumeController(std::move(costumeController)),
      m_costumeStatus(std::move(costumeStatus)),
      m_progress(std::move(progress)),
      m_config(std::move(config)),
      m_random(std::move(random)),
      m_log(std::move(log)) {}

// Scales the fraction in double and narrows once at the end: a fraction of 0.5 between 1 and 100
// gives 50.5.
float ProbabilityFiddler::RandomRange(float min, float max) {
    return static_cast<float>(m_random->NextDouble() * static_cast<double>(max - min) + static_cast<double>(min));
}

// The share is a factor of the pig chance, not a percentage in its own right. With a pig chance of
// 20 and a factor of 0.5, rolls up to 20 give the pig, up to 30 the best card, and the rest an
// ordinary one.
int32_t ProbabilityFiddler::Classify(float pigChance, float roll) const {
    if (roll <= pigChance) return 0;
    if (roll <= pigChance + pigChance * m_config->BestChanceAsPercentOfPigChance) return 1;
    return 2;
}

void ProbabilityFiddler::Fiddle(const CardSelectionContext& outcome, float jackpotFloorsPassed) {
    Cards::CardList& cards = *outcome.CardContentListAtTimeOfSelect;
    const RezidEdUrereruConfiguration& config = *m_config;
    const int32_t selected = outcome.SelectedCardIndex;
    const int32_t floor = outcome.FloorNumber;

    int32_t hat = -1;
    int32_t indexes[3] = {0, 0, 0};  // pig, best, ordinary
    for (int32_t i = 0; i < static_cast<int32_t>(cards.size()); ++i) {
        const Cards::Card* card = cards[static_cast<size_t>(i)].get();
        const auto* reward = dynamic_cast<const Cards::RewardCard*>(card);
        // The hat test comes first so that a hat is never also counted as a lucky draw or an
        // ordinary card. When several cards share a class, the last one is remembered.
        if (reward && reward->IsEventHat()) hat = i;
        else if (dynamic_cast<const Cards::PigCard*>(card)) indexes[0] = i;
        else if (card->IsLuckyDraw()) indexes[1] = i;
        else indexes[2] = i;
    }

    // Drawn before looking for a hat, so the number of draws does not depend on whether the hand
    // holds one.
    const float hatRoll = RandomRange(1, 100);
    if (hat != -1) {
        const auto& hatCard = dynamic_cast<const Cards::RewardCard&>(*cards[static_cast<size_t>(hat)]);
        // No tower costume event, no hat: a stale mark hands nothing out.
        Events::LiveEventPtr event = m_costumeController ? m_costumeController->GetRunningTOFCostumeEvent() : nullptr;
        // Rolls start at 1, so a chance left at 0 cannot win.
        float dropChance = 0;
        if (event) {
            dropChance = hatCard.HatEventDropInfo() ? static_cast<float>(hatCard.HatEventDropInfo()->DropChance) : 0;
            const Rewards::RewardPtr reward = hatCard.Reward();
            // A costume the player already has swaps the card's own chance for the event's
            // duplicate chance.
            if (reward && reward->RewardType() == RewardType::Costume && m_costumeStatus &&
                m_costumeStatus->IsRewardAnOwnedCostume(Rewards::CostumeRewardExtensions::GetCostumePartId(*reward))) {
                dropChance = static_cast<float>(RezidEdUrereruExtensions::GetDropChanceForDuplicateHatEvent(event));
            }
        }
        m_log("Floor " + std::to_string(floor) + ": hat drop chance " + Text(dropChance) + ", roll " + Text(hatRoll));
        if (hatRoll <= dropChance) {
            Exchange(cards, hat, selected);
            m_log("Event hat handed out");
            return;
        }
    }

    auto steer = [&](float pigChance, float roll) {
        const int32_t kind = Classify(pigChance, roll);
        static const char* const names[] = {"pig", "best", "ordinary"};
        m_log("Floor " + std::to_string(floor) + ": pig chance " + Text(pigChance) + ", best chance " +
              Text(pigChance * config.BestChanceAsPercentOfPigChance) + ", roll " + Text(roll) + ", outcome " +
              names[kind]);
        Exchange(cards, indexes[kind], selected);
    };

    for (const PigDataSequence& sequence : config.OverridingPigChanceSequences) {
        // Both ends are inclusive, so a range from 3 to 5 covers floors 3, 4 and 5. The first
        // matching range decides, and later ones are not looked at.
        if (sequence.StartLevel > floor || floor > sequence.EndLevel) continue;
        const float pigChance = sequence.OverridingPigChance;
        steer(pigChance, RandomRange(1, 100));
        return;
    }

    const int64_t period = config.RegularJackpotPeriod;
    // With a period of 5, floors 4 and 9 come before a jackpot and floors 1 and 6 after one. The
    // test for 0 avoids a modulo by zero.
    const int64_t place = period == 0 ? -1 : static_cast<int64_t>(floor) % period;
    const bool beforeJackpot = period != 0 && place == period - 1;
    const bool afterJackpot = period != 0 && place == 1;
    const bool firstTime = m_progress && m_progress->Value() && !m_progress->Value()->HasPlayedToFBefore &&
                           config.UseFtueFloors && floor <= config.AmountOfFtueGraceFloors;
    if (!beforeJackpot && !afterJackpot && !firstTime) return;

    const float roll = RandomRange(1, 100);
    float pigChance = 0;
    // Overrides the jackpot chances: with 0 the best share is 0 too, and as rolls start at 1, the
    // outcome is an ordinary card.
    if (firstTime) pigChance = 0;
    else if (beforeJackpot)
        pigChance = std::min(config.PigChanceCap, config.PigChanceOnLastFloorBeforeJackpot +
                                                      config.PigChanceIncreasePerJackpotFloor * jackpotFloorsPassed);
    else pigChance = config.PigChanceOnFirstFloorAfterJackpot;
    steer(pigChance, roll);
}

}  // namespace Brask::Tezra::RezidEdUrereru
