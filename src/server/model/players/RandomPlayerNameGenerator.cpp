/*
 * Turns a player id into a name and an avatar number by hashing the id. For names the hash seeds a
 * generator whose first draw indexes FirstNames and whose second indexes SurNames; the avatar is
 * taken from the hash directly. No result is stored, so an id keeps its name only while the hash,
 * the draw order and both tables stay as they are.
 */
#include "server/model/players/RandomPlayerNameGenerator.h"

#include <cstdlib>
#include <memory>

#include "commons/math/random/IRandom.h"
#include "commons/math/random/MT64RandomFactory.h"
#include "runtime/text/Utf.h"

namespace Brask::Tezra::GameServer::Common::Models::Players {

namespace Random = Brask::Commons::System::Math::Random;

// The position and the table's size both decide which name an id yields, so adding, removing or
// moving an entry renames existing ids. The size is written by hand: with fewer than 67 entries
// the rest would be null pointers, from which no std::string can be built.
const std::array<const char*, 67> RandomPlayerNameGenerator::FirstNames{
    "Oink",   "Squeek", "Porky",  "Snouty", "Birdy",  "Beaky",  "Boom",   "Blast",  "Crash",   "Swoosh",
    "Tweet",  "Smash",  "Eggy",   "Nestor", "Owlie",  "Fury",   "Cross",  "Sulky",  "Fowl",    "Turkey",
    "Soar",   "Zoom",   "Misty",  "Jet",    "Dash",   "Rush",   "Lola",   "Buster", "Phoenix", "Raven",
    "Boar",   "Dooky",  "Flight", "Blinky", "Bolo",   "Snappy", "Flappy", "Buck",   "Bonnie",  "Krissy",
    "Falcon", "Tori",   "Monty",  "Speedy", "Max",    "Vogel",  "Ibis",   "Ave",    "Iggy",    "Buzz",
    "Hamlet", "Babe",   "Terry",  "Token",  "Peppy",  "Slippy", "Shiggy", "Jinx",   "Wobbly",  "Loopy",
    "Bossy",  "Tricky", "Nifty",  "Dodgy",  "Floppy", "Shaggy", "Vaunty"};

// Some entries contain a space ("von Squeek", "of Prey"), so a full name can't be split at its
// last space. There are 67 * 62 = 4154 pairs, so different ids can share a name.
const std::array<const char*, 62> RandomPlayerNameGenerator::SurNames{
    "BaconBuster", "McPork",    "McFly",    "von Squeek", "EagleBeak",  "of Prey",   "Angerson", "Wingman", "Beakboxer",
    "Screamer",    "Goosebump", "Hatcher",  "Fearsome",   "Fierce",     "Swanson",   "Birdson",  "McOwl",   "Turkey",
    "Birdface",    "Boink",     "Flocker",  "McGlide",    "Krash",      "Boom",      "Phoenix",  "Bonkers", "Thrush",
    "Sparrow",     "Faster",    "Smaxx",    "Feathers",   "Buttstomp",  "Hawkins",   "Aquila",   "Irwing",  "Thunders",
    "Topple",      "Zevad",     "Lynch",    "Starling",   "Biggles",    "Oink",      "Quilla",   "Strike",  "Soar",
    "Takedown",    "Falcon",    "Porkster", "Piggums",    "Schnitzel",  "Hamchop",   "Booster",  "Rooster", "Star",
    "McCloud",     "Glider",    "Loops",    "Wings",      "Barrelroll", "Hamingway", "Goose",    "Maverick"};

namespace {

// Seeded from the id's hash, or from the factory's seed source without one.
std::shared_ptr<Random::IRandom> CreateGenerator(const std::optional<std::string>& playerId) {
    const std::shared_ptr<Random::IRandomFactory>& factory = Random::MT64RandomFactory::Instance();
    if (!playerId) return factory->Create();
    // The cast keeps the hash's 32 bits as a non-negative value (-1 becomes 4294967295), so
    // widening it can't extend the sign.
    return factory->Create(static_cast<uint32_t>(RandomPlayerNameGenerator::GetStringHash(*playerId)));
}

}  // namespace

// Units at even positions go into h1 and those at odd positions into h2; unsigned arithmetic makes
// overflow wrap. For "A", h1 is (5381 * 33) ^ 65 = 177636, h2 stays 5381, and the result is
// 372029405.
int32_t RandomPlayerNameGenerator::GetStringHash(std::string_view text) {
    const std::u16string units = Runtime::Utf8ToUtf16(text);
    uint32_t h1 = 5381;
    uint32_t h2 = 5381;
    for (size_t i = 0; i < units.size() && units[i] != 0; ++i) {
        if (i % 2 == 0) {
            h1 = (h1 * 33u) ^ units[i];
        } else {
            h2 = (h2 * 33u) ^ units[i];
        }
    }
    return static_cast<int32_t>(h1 + h2 * 1566083941u);
}

std::string RandomPlayerNameGenerator::GetRandomFullName(const std::optional<std::string>& playerId) {
    // Both words must come from this one generator: a second one made from the same id would start
    // over and repeat the first draw for the surname.
    std::shared_ptr<Random::IRandom> random = CreateGenerator(playerId);
    std::string name = GetRandomFirstName(*random);
    name += ' ';
    name += GetRandomSurName(*random);
    return name;
}

std::string RandomPlayerNameGenerator::GetRandomFirstName(const std::optional<std::string>& playerId) {
    return GetRandomFirstName(*CreateGenerator(playerId));
}

std::string RandomPlayerNameGenerator::GetRandomFirstName(Random::IRandom& random) {
    return FirstNames[static_cast<size_t>(random.Next(static_cast<int32_t>(FirstNames.size())))];
}

std::string RandomPlayerNameGenerator::GetRandomSurName(Random::IRandom& random) {
    return SurNames[static_cast<size_t>(random.Next(static_cast<int32_t>(SurNames.size())))];
}

int32_t RandomPlayerNameGenerator::GetRandomAvatar(const std::optional<std::string>& playerId) {
    if (!playerId) return 1;
    // The remainder is taken before abs, which bounds it to -30..30; abs of the smallest int32_t
    // would overflow. "A" hashes to 372029405, leaves 17 and gets avatar 18.
    return std::abs(GetStringHash(*playerId) % 31) + 1;
}

}  // namespace Brask::Tezra::GameServer::Common::Models::Players
