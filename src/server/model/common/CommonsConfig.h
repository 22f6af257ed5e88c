#pragma once
// Built-in limits and identifier lists that client and server share. Ranges
// are inclusive; text ranges bound the trimmed length. Each All is a new lazy
// sequence per call.

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "runtime/tasks/Generator.h"
#include "server/model/common/Range.h"

namespace Brask::Tezra::GameServer::Common {

struct CommonsConfig {
    struct PlayerConfig {
        static constexpr Range<int32_t> Name{3, 15};
        static constexpr Range<int32_t> ChineseName{1, 128};
        static constexpr Range<int32_t> ChinesePhoneNumber{1, 32};
        static constexpr Range<int32_t> ChineseIdNumber{18, 18};
        static constexpr Range<int32_t> Avatar{0, std::numeric_limits<int32_t>::max()};
        static constexpr Range<int32_t> Frame{0, std::numeric_limits<int32_t>::max()};
        static constexpr Range<int32_t> Age{1, 120};
        static constexpr Range<int32_t> FlockPower{1, 10000};
        // Length of a region identifier.
        static constexpr Range<int32_t> Region{2, 13};
        // Avatar ids from here up are special avatars.
        static constexpr int32_t AnimatedAvatarBase = 5000;
    };

    struct ClanConfig {
        static constexpr Range<int32_t> Name{3, 15};
        static constexpr Range<int32_t> Description{0, 90};
        static constexpr Range<int32_t> Members{1, 50};
        static constexpr Range<int32_t> Message{0, 50};
        static constexpr Range<int32_t> Banner{0, std::numeric_limits<int32_t>::max()};
        static constexpr Range<int32_t> ClanRating{0, 25000};
        static constexpr Range<double> ClanBattleWinRate{0.0, 1.0};
    };

    // Deprecated.
    struct BirdIdentifiers {
        static constexpr std::string_view Korrin = "DarEzid";
        static constexpr std::string_view Zipp = "VudariZizu";
        static constexpr std::string_view Trivo = "ZoruDevu";
        static constexpr std::string_view Dunmor = "RadirEvar";
        static constexpr std::string_view Quilla = "PurpleBird";
        static constexpr std::string_view Wrenna = "DazizOvev";
        static constexpr std::string_view Brumble = "BrumbleBird";
        // Korrin, Trivo, Zipp, Wrenna, Quilla, Dunmor, Brumble.
        static Runtime::Generator<std::string> All();
    };

    // Deprecated.
    struct GuestBirdIdentifiers {
        static constexpr std::string_view Pinka = "PinkBird";
        static constexpr std::string_view Porrik = "GreenBird";
        static constexpr std::string_view Pellow = "OrangeBird";
        static constexpr std::string_view Snortley = "SnortleyBird";
        static Runtime::Generator<std::string> All();
    };

    struct Spelldentifiers {
        static constexpr std::string_view Blizzard = "Blizzard";
        static constexpr std::string_view Aquilor = "AquilorCaller";
        static constexpr std::string_view PigInflater = "PigInflater";
        static constexpr std::string_view Chili = "Chili";
        static constexpr std::string_view MagicDuck = "MagicDuck";
        static Runtime::Generator<std::string> All();
    };

    struct CostumeTiers {
        // The costume tier names in ascending value order.
        static Runtime::Generator<std::string> All();
    };
};

}  // namespace Brask::Tezra::GameServer::Common
