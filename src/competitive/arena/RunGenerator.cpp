/*
 * Simulates arena runs and searches for one whose score comes close to a requested share of the
 * perfect score. Generate first plays the deck at full destruction to get the target, then
 * repeatedly nudges a set of destruction rates and replays, keeping the closest run. Each replay
 * draws cards from the card game and reports every destroyed object to the bird-back meter, which
 * may put a card back and so lengthen the run. The card game and the meter are shared, mutable
 * state, so Simulate resets both before it plays. Finally the running scores get some noise, and
 * the total and difficulty are derived from them again.
 */
#include "competitive/arena/RunGenerator.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "runtime/Exception.h"

namespace Brask::Tezra::Competitive::Arena {

namespace Random = Brask::Commons::System::Math::Random;

namespace {

// Order matters: GetBirdBack hands out the first spell that is not among the cards and falls back
// to the last entry.
constexpr std::array<const char*, 4> BirdBackSpells{"Blizzard", "PigInflater", "Chili", "MagicDuck"};
// Thirty seeds of fifty passes bound the search at 1500 simulations after the perfect run.
constexpr int32_t SearchSeedFirst = 1000;
constexpr int32_t SearchSeedLast = 1029;
constexpr int32_t SearchPasses = 50;
constexpr size_t SearchRates = 8;
constexpr int32_t MutationsPerPass = 4;
constexpr int32_t NoiseSwaps = 20;
constexpr int32_t DeckSeed = 32;

// Levels start at 1; a lower one reads the first entry.
size_t TableIndex(int32_t cardLevel) { return static_cast<size_t>(std::max(cardLevel, 1) - 1); }

}  // namespace

// Levels 1 to 8 use the listed multipliers. From level 9 the value starts at 3.75 and grows by
// 0.05 a level, which gives 5.80 at level 50.
ClientConfig::ClientConfig() {
    constexpr std::array<double, 8> first{1.0, 1.8, 2.2, 2.5, 2.8, 3.1, 3.4, 3.7};
    for (size_t i = 0; i < m_destructometer.size(); ++i) {
        m_destructometer[i] = i < first.size() ? static_cast<float>(first[i])
                                               : static_cast<float>(3.75 + static_cast<double>(i - 8) * 0.05);
        m_score[i] = static_cast<float>(i + 1);
    }
}

float ClientConfig::GetDestructometerMultiplier(int32_t cardLevel) const {
    // Carries the table's last slope on without a jump: level 52 gives 5.80 + 2 * 0.05 = 5.90.
    if (cardLevel > LEGACY_CARD_LEVELS)
        return m_destructometer.back() + static_cast<float>(cardLevel - LEGACY_CARD_LEVELS) * 0.05f;
    return m_destructometer[TableIndex(cardLevel)];
}

float ClientConfig::GetScoreMultiplier(int32_t cardLevel) const {
    if (cardLevel > LEGACY_CARD_LEVELS) return m_score.back() + static_cast<float>(cardLevel - LEGACY_CARD_LEVELS);
    return m_score[TableIndex(cardLevel)];
}

BirdBack::BirdBack(std::shared_ptr<const IBirdBackClientConfig> config) : m_config(std::move(config)) { Reset(); }

// The flag set together with a share of 0 makes ReportDestruction ignore everything until a card
// is reported as used. The limit also returns to its starting value, undoing the growth from
// earlier bird backs.
void BirdBack::Reset() {
    _percentageAtLastThrow = 0.0;
    _hasGottenBirdBackThisCard = true;
    _progress = 0.0;
    _totalSummedProgress = 0.0;
    _limit = m_config->GetBirdBackLimit();
}

// Must run before the card's destructions: it stores how full the meter is now, which caps what
// this card may add after it has earned a bird back.
void BirdBack::ReportNewCardUsed() {
    _hasGottenBirdBackThisCard = false;
    _percentageAtLastThrow = _progress / _limit;
}

// With the built-in tuning a level 1 card gains 1.0 * 0.9 * 1000 = 900 per object, so from an
// empty meter the 78th object (70200) passes the limit of 70000. The limit then becomes 140000. A
// card that began at half a meter could go on filling to about 70000 of that; one that began at
// zero adds nothing more.
bool BirdBack::ReportDestruction(int32_t cardLevel, int32_t progress) {
    // After a bird back the card keeps filling the meter only up to its share at play time.
    if (_hasGottenBirdBackThisCard && _progress / _limit >= _percentageAtLastThrow) return false;
    const float gain = m_config->GetDestructometerMultiplier(cardLevel) * m_config->GlobalDestructometerMultiplier() *
                       static_cast<float>(progress);
    const double share = static_cast<double>(gain / static_cast<float>(_limit));
    // Counts no more than the meter still lacked, so a full meter adds 1 in all. In the example
    // the last object counts 700 of its 900.
    _totalSummedProgress += std::min(share, (_limit - _progress) / _limit);
    _progress += gain;
    if (_progress < _limit) return false;
    // Progress beyond the limit is dropped, not carried into the next meter.
    _progress = 0.0;
    _limit = SaturatingTruncate(m_config->MultiplierForEachFollowingBirdBack() * static_cast<float>(_limit));
    _hasGottenBirdBackThisCard = true;
    return true;
}

// Clearing the discard pile lets the same object be dealt anew for every simulation.
void CardGame::SetInitialDeck(const std::vector<std::string>& cards, std::shared_ptr<Random::IRandom> random) {
    _cards = cards;
    _discardPile.clear();
    _random = std::move(random);
}

std::string CardGame::TakeNext() {
    if (_cards.empty()) throw Runtime::InvalidOperationException("No card left to take.");
    size_t index = static_cast<size_t>(_random->Next() % 3);
    // With fewer than three cards left, a pick past the end becomes the last card. With two left,
    // remainders 1 and 2 both take the second.
    if (index >= _cards.size()) index = _cards.size() - 1;
    std::string card = std::move(_cards[index]);
    // Closing the gap moves the next card of the draw pile into the hand.
    _cards.erase(_cards.begin() + static_cast<std::ptrdiff_t>(index));
    // Spells skip the discard pile, so a bird back cannot draw them from there.
    if (!IsSpellId(card)) _discardPile.push_back(card);
    return card;
}

std::string CardGame::GetBirdBack() {
    std::string card;
    if (_discardPile.empty()) {
        card = BirdBackSpells.back();
        for (const char* spell : BirdBackSpells) {
            if (std::find(_cards.begin(), _cards.end(), spell) == _cards.end()) {
                card = spell;
                break;
            }
        }
    } else {
        const size_t index = static_cast<size_t>(_random->Next()) % _discardPile.size();
        card = std::move(_discardPile[index]);
        _discardPile.erase(_discardPile.begin() + static_cast<std::ptrdiff_t>(index));
    }
    _cards.push_back(card);
    return card;
}

// The score per destructible reads m_config, because the parameter is already moved from; m_config
// must therefore stay declared before it. The built-in tuning gives 100000 / 100 = 1000.
RunGenerator::RunGenerator(std::shared_ptr<IBirdBack> birdBack, std::shared_ptr<const IClientRunConfig> config,
                           std::shared_ptr<ICardGame> cardGame, std::shared_ptr<Random::IRandomFactory> randomFactory)
    : m_birdBack(std::move(birdBack)),
      m_config(std::move(config)),
      m_cardGame(std::move(cardGame)),
      m_randomFactory(std::move(randomFactory)),
      m_scorePerDestructible(SaturatingTruncate(ROOM_SCORE / static_cast<float>(m_config->DestructiblesPerRoom()))) {}

// Needs at least one destruction rate, since the first is read directly and the index wraps by
// their number.
ArenaRunRecording RunGenerator::Simulate(const FakeProfileStats& stats, const std::vector<std::string>& flockOfTheDay,
                                         const std::vector<float>& destructionRate) {
    // The same seed is requested every time, so that runs in a search differ by their rates and
    // not by a new deal.
    m_cardGame->SetInitialDeck(flockOfTheDay, m_randomFactory->Create(DeckSeed));
    m_birdBack->Reset();
    const int32_t perRoom = m_config->DestructiblesPerRoom();
    int32_t room = 0;
    int32_t carry = 0;
    size_t rateIndex = 0;
    int32_t total = 0;
    ArenaRunRecording recording;
    std::vector<UnfiredBirdBack> unfired;
    for (int32_t i = 0; m_cardGame->HasNext(); ++i) {
        const std::string card = m_cardGame->TakeNext();
        const int32_t level = FlockPowerHelper::CardLevel(stats, card);
        const int32_t objects = SaturatingTruncate(destructionRate[rateIndex] * static_cast<float>(perRoom));
        m_birdBack->ReportNewCardUsed();
        // A level 10 card scores 10 * 1000 = 10000 per object with the built-in tuning.
        const int32_t objectScore =
            SaturatingTruncate(m_config->GetScoreMultiplier(level) * static_cast<float>(m_scorePerDestructible));
        for (int32_t object = 0; object < objects; ++object) {
            if (m_birdBack->ReportDestruction(level, m_config->DestructometerProgressPerDestructible()))
                unfired.push_back({i, m_cardGame->GetBirdBack()});
            total += objectScore;
        }
        // A bird back is recorded when its card is played again, with both the playing and the
        // drawing index. One drawn during this very card has to wait, even if it returned the same
        // card. Walking backwards keeps the remaining indices valid across the erase.
        for (size_t entry = unfired.size(); entry-- > 0;) {
            if (unfired[entry].DrawnAtIndex != i && unfired[entry].CardId == card) {
                recording.BirdBacks.push_back({i, unfired[entry].DrawnAtIndex});
                unfired.erase(unfired.begin() + static_cast<std::ptrdiff_t>(entry));
            }
        }
        // Score and cards left are taken after this card's destruction, but the room is the one it
        // was played in.
        recording.CardsPlayed.push_back({card, total, room, m_cardGame->CardsLeftInHandAndDrawPile(),
                                         static_cast<float>(m_birdBack->TotalSummedProgress())});
        // With 70 objects carried and 50 more, 120 clears a room of 100 and carries 20. Rates up
        // to 1 clear at most one room per card.
        const int32_t reached = carry + objects;
        if (reached >= perRoom) {
            ++room;
            carry = reached - perRoom;
        } else {
            carry = reached;
        }
        rateIndex = (rateIndex + 1) % destructionRate.size();
    }
    recording.Version = 2;
    recording.AllBirds = stats.Birds;
    recording.HatchlingLevel = stats.HatchlingLevel;
    recording.SlingshotLevel = stats.SlingshotLevel;
    recording.TotalScore = total;
    // The original deck, without the cards that bird backs added.
    recording.BirdsBroughtIntoRun = flockOfTheDay;
    return recording;
}

// Only the sign of delta counts: it moves all picks up or down. The same rate may be picked more
// than once, and the clamp keeps it a valid share of a room. The order of the two random calls is
// part of what a seed reproduces.
void RunGenerator::Mutate(std::vector<float>& rates, Random::IRandom& random, int32_t delta) const {
    for (int32_t pass = 0; pass < MutationsPerPass; ++pass) {
        const size_t k = static_cast<size_t>(random.Next()) % rates.size();
        const float step = static_cast<float>(random.NextDouble()) * 0.2f;
        rates[k] = std::clamp(delta >= 0 ? rates[k] + step : rates[k] - step, 0.0f, 1.0f);
    }
}

void RunGenerator::AddNoise(ArenaRunRecording& best, const FakeProfileStats& stats) {
    auto& cards = best.CardsPlayed;
    if (cards.empty()) return;
    auto random = m_randomFactory->Create();
    const auto count = static_cast<int32_t>(cards.size());
    for (int32_t swap = 0; swap < NoiseSwaps; ++swap) {
        const auto a = static_cast<size_t>(random->Next(0, count));
        const auto b = static_cast<size_t>(random->Next(0, count));
        int32_t amount = std::min(cards[b].ScoreAfterPlaying, FlockPowerHelper::CardLevel(stats, cards[a].BirdId));
        // Scores are running totals, so the entry before is what the run had before this card.
        const int32_t prev = b >= 1 ? cards[b - 1].ScoreAfterPlaying : 0;
        cards[b].ScoreAfterPlaying -= amount;
        if (cards[b].ScoreAfterPlaying < prev + m_scorePerDestructible) {
            amount += prev + m_scorePerDestructible - cards[b].ScoreAfterPlaying;
            cards[b].ScoreAfterPlaying = prev;
        }
        cards[a].ScoreAfterPlaying += amount;
    }
}

// For a perfect score of 2000000 and difficulty 0.5 the target is 1000000, and no further seed is
// tried once the best run is within 10000 of it. That check sits between seeds, so a seed that has
// begun runs all its passes.
ArenaRunRecording RunGenerator::Generate(const FakeProfileStats& stats, const std::vector<std::string>& flockOfTheDay,
                                         float difficulty) {
    const ArenaRunRecording perfect = Simulate(stats, flockOfTheDay, {1.0f});
    const int32_t target = SaturatingTruncate(static_cast<float>(perfect.TotalScore) * difficulty);
    ArenaRunRecording best = perfect;
    bool bestIsPerfect = true;
    int64_t bestDiff = std::llabs(static_cast<int64_t>(perfect.TotalScore) - target);
    for (int32_t seed = SearchSeedFirst; seed <= SearchSeedLast && bestDiff > target / 100; ++seed) {
        std::vector<float> rates(SearchRates, difficulty);
        auto random = m_randomFactory->Create(seed);
        // The first nudge heads from the best score so far towards the target; later ones follow
        // the latest run. Rates are kept even when a run was no improvement.
        int64_t delta = static_cast<int64_t>(target) - best.TotalScore;
        for (int32_t pass = 0; pass < SearchPasses; ++pass) {
            Mutate(rates, *random, delta >= 0 ? 1 : -1);
            ArenaRunRecording run = Simulate(stats, flockOfTheDay, rates);
            delta = static_cast<int64_t>(target) - run.TotalScore;
            if (std::llabs(delta) < bestDiff) {
                best = std::move(run);
                bestIsPerfect = false;
                bestDiff = std::llabs(delta);
            }
        }
    }
    if (difficulty < 0.999f) AddNoise(best, stats);
    // The noise may have changed the last running score, so the total is taken from it again.
    if (!best.CardsPlayed.empty()) best.TotalScore = best.CardsPlayed.back().ScoreAfterPlaying;
    // The best run may still be the perfect one itself, which the noise changed alike.
    const int32_t perfectTotal = bestIsPerfect ? best.TotalScore : perfect.TotalScore;
    // Stores the share actually reached, not the one requested: 990000 of 2000000 gives 0.495. A
    // perfect total of zero would divide by zero and yields 0.
    best.Difficulty = perfectTotal == 0 ? 0.0f : static_cast<float>(best.TotalScore) / static_cast<float>(perfectTotal);
    return best;
}

ArenaRunRecording FakeRunGenerator::Generate(const FakeProfileStats&, const std::vector<std::string>&, float) {
    throw Runtime::NotImplementedException();
}

}  // namespace Brask::Tezra::Competitive::Arena
