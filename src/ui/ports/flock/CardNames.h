#pragma once
// The card identifiers of the built-in birds and spells, and which identifiers name the released
// core and guest birds (CoreBirds, GuestBirds) and the spells. The localised bird name of a card
// is the flock's bird-name service (flock/birds/BirdLocalizationHelper.h).

#include <string>

namespace Brask::Tezra::Flock {

class CardNames {
public:
    CardNames() = delete;

    static constexpr const char* DarEzid = "DarEzid";
    static constexpr const char* ZoruDevu = "ZoruDevu";
    static constexpr const char* VudariZizu = "VudariZizu";
    static constexpr const char* DazizOvev = "DazizOvev";
    static constexpr const char* PurpleBird = "PurpleBird";
    static constexpr const char* RadirEvar = "RadirEvar";
    static constexpr const char* BrumbleBird = "BrumbleBird";
    static constexpr const char* PinkBird = "PinkBird";
    static constexpr const char* GreenBird = "GreenBird";
    static constexpr const char* OrangeBird = "OrangeBird";
    static constexpr const char* SnortleyBird = "SnortleyBird";
    static constexpr const char* LyssaBird = "LyssaBird";
    static constexpr const char* MagicDuck = "MagicDuck";
    static constexpr const char* Blizzard = "Blizzard";
    static constexpr const char* Chili = "Chili";
    static constexpr const char* PigInflater = "PigInflater";
    static constexpr const char* AquilorCaller = "AquilorCaller";
    static constexpr const char* BrandedDuck = "BrandedDuck";
    static constexpr const char* EmptyCard = "EmptyCard";

    static bool IsCoreBird(const std::string& identifier);
    static bool IsGuestBird(const std::string& identifier);
    // "Blizzard", "AquilorCaller", "PigInflater", "Chili", "MagicDuck" or "BrandedDuck".
    static bool IsSpell(const std::string& identifier);
};

}  // namespace Brask::Tezra::Flock
