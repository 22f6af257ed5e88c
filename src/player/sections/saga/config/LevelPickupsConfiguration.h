#pragma once
// A section of the master configuration (key "LevelPickupsConfiguration"): rewards the server
// places on saga levels, keyed by the total level number in decimal ("12").

#include <cstdint>
#include <string>

#include "player/sections/saga/ILevelResources.h"
#include "runtime/OrderedDictionary.h"

namespace Brask::Tezra::Saga {

struct LevelPickupsConfiguration {
    struct Item {
        Levels::LevelPickupType Type = Levels::LevelPickupType::Card;
        int32_t Amount = 0;
        std::string Identifier;

        template <class V, class Self>
        static void JsonFields(V& v, Self& s) {
            v("Type", s.Type);
            v("Amount", s.Amount);
            v("Identifier", s.Identifier);
        }
    };

    // Whether configured level pickups are given at all.
    bool Enabled = false;
    Runtime::OrderedDictionary<std::string, Item> Pickups;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Enabled", s.Enabled);
        v("Pickups", s.Pickups);
    }
};

}  // namespace Brask::Tezra::Saga
