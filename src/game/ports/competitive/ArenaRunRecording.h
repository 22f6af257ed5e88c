#pragma once
// An arena run as recorded for an opponent to play against: the recorded
// player's birds with their levels and costumes, the flock taken into the run,
// the cards in the order played with the score after each, and the birds given
// back. Shared with the game server; the opponent card slot and the arena run
// read it, the fake-opponent run generator writes it.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "runtime/OrderedDictionary.h"
#include "runtime/json/JsonFwd.h"
#include "server/model/costumes/CostumeId.h"

namespace Brask::Tezra::Competitive {

struct ArenaBirdData {
    // Absent when the bird wears no costume.
    std::optional<std::string> CostumeId;
    GameServer::Common::Models::Costumes::CostumeEvolutionTier CostumeEvolutionTier =
        GameServer::Common::Models::Costumes::CostumeEvolutionTier::Basic;
    int32_t CardLevel = 0;
    // Added to the card level in a run (the costume's multiplier).
    int32_t BonusMultiplier = 0;
    // Boosted by a running bird-fever event.
    bool IsBoosted = false;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("CostumeId", s.CostumeId);
        v("CostumeEvolutionTier", s.CostumeEvolutionTier);
        v("CardLevel", s.CardLevel);
        v("BonusMultiplier", s.BonusMultiplier);
        v("IsBoosted", s.IsBoosted);
    }
};
TEZRA_JSON_RECORD(ArenaBirdData);
using BirdData = ArenaBirdData;

struct CardPlayed {
    // A bird id or a spell id.
    std::string BirdId;
    int32_t ScoreAfterPlaying = 0;
    // From 0.
    int32_t Room = 0;
    int32_t CardsLeftInHandAndDrawPile = 0;
    // Summed get-bird-back progress, in units of one bird back.
    float BirdBackProgressAfterPlaying = 0.0f;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("BirdId", s.BirdId);
        v("ScoreAfterPlaying", s.ScoreAfterPlaying);
        v("Room", s.Room);
        v("CardsLeftInHandAndDrawPile", s.CardsLeftInHandAndDrawPile);
        v("BirdBackProgressAfterPlaying", s.BirdBackProgressAfterPlaying);
    }
};
TEZRA_JSON_RECORD(CardPlayed);

// A bird given back: both are indices into the recording's CardsPlayed.
struct BirdBackData {
    // The play of the given-back card.
    int32_t PlayedAtIndex = 0;
    // The card whose destruction earned it.
    int32_t DrawnAtIndex = 0;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("PlayedAtIndex", s.PlayedAtIndex);
        v("DrawnAtIndex", s.DrawnAtIndex);
    }
};
TEZRA_JSON_RECORD(BirdBackData);

struct ArenaRunRecording {
    Runtime::OrderedDictionary<std::string, ArenaBirdData> AllBirds;
    // In deck order.
    std::vector<std::string> BirdsBroughtIntoRun;
    int32_t HatchlingLevel = 0;
    int32_t SlingshotLevel = 0;
    std::vector<CardPlayed> CardsPlayed;
    int32_t TotalScore = 0;
    // The share of a perfect run's score reached (generated runs).
    float Difficulty = 0.0f;
    // Generated runs carry 2.
    int32_t Version = 0;
    std::vector<BirdBackData> BirdBacks;

    // "Recording: Total Score: ...", the card lines and the bird-back lines.
    std::string ToString() const;
    // "{BirdId} in room {Room} for score {Score} and bird back {Progress}", one line per card.
    std::string PrintCardsPlayed() const;
    // "Got {given back} from throwing {earning card}. Thrown at: {i}. Drawn at {j}", one line each.
    std::string PrintBirdBackData() const;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("AllBirds", s.AllBirds);
        v("BirdsBroughtIntoRun", s.BirdsBroughtIntoRun);
        v("HatchlingLevel", s.HatchlingLevel);
        v("SlingshotLevel", s.SlingshotLevel);
        v("CardsPlayed", s.CardsPlayed);
        v("TotalScore", s.TotalScore);
        v("Difficulty", s.Difficulty);
        v("Version", s.Version);
        v("BirdBacks", s.BirdBacks);
    }
};
TEZRA_JSON_RECORD(ArenaRunRecording);

}  // namespace Brask::Tezra::Competitive
