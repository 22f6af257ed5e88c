/*
 * Writes an arena recording as readable log text and holds the JSON definitions of its record
 * types.
 */
#include "game/ports/competitive/ArenaRunRecording.h"

#include "runtime/json/JsonRecord.h"
#include "runtime/text/NumberFormatting.h"

namespace Brask::Tezra::Competitive {

namespace {

// The card at `index`, or nothing for an index outside the list (a malformed
// recording from the server must not take the log line down with it).
std::string CardAt(const std::vector<CardPlayed>& cards, int32_t index) {
    if (index < 0 || static_cast<size_t>(index) >= cards.size()) return {};
    return cards[static_cast<size_t>(index)].BirdId;
}

}  // namespace

std::string ArenaRunRecording::ToString() const {
    // The card lines already end in a line break, so a blank line precedes the bird backs when any
    // card was played.
    return "Recording: Total Score: " + std::to_string(TotalScore) + "\nCards Played: " + PrintCardsPlayed() +
           "\n Bird backs:" + PrintBirdBackData();
}

std::string ArenaRunRecording::PrintCardsPlayed() const {
    std::string out;
    for (const CardPlayed& card : CardsPlayed) {
        // The progress is a float and is written culture-independently, so its decimal separator
        // does not change with the player's language.
        out += card.BirdId + " in room " + std::to_string(card.Room) + " for score " +
               std::to_string(card.ScoreAfterPlaying) + " and bird back " +
               ::Runtime::ToStringInvariant(card.BirdBackProgressAfterPlaying) + "\n";
    }
    return out;
}

std::string ArenaRunRecording::PrintBirdBackData() const {
    std::string out;
    for (const BirdBackData& back : BirdBacks) {
        // The card given back is the one at PlayedAtIndex: with indices 0 and 2 the line reads
        // "Got (card 0) from throwing (card 2)". An index outside the list leaves the name empty,
        // but its number is still printed.
        out += "Got " + CardAt(CardsPlayed, back.PlayedAtIndex) + " from throwing " +
               CardAt(CardsPlayed, back.DrawnAtIndex) + ". Thrown at: " + std::to_string(back.PlayedAtIndex) +
               ". Drawn at " + std::to_string(back.DrawnAtIndex) + "\n";
    }
    return out;
}

TEZRA_JSON_RECORD_IMPL(ArenaBirdData)
TEZRA_JSON_RECORD_IMPL(CardPlayed)
TEZRA_JSON_RECORD_IMPL(BirdBackData)
TEZRA_JSON_RECORD_IMPL(ArenaRunRecording)

}  // namespace Brask::Tezra::Competitive
