#pragma once
// Applies a criteria expression to a value of the player's data, named by an identifier:
// - "PlayerPrefs.<type>.<key>": the device preference <key> read as "String", "Int" or "Float"
//   (exact names); another type or a missing preference reads as nothing. Only the third segment
//   is the key.
// - otherwise a document path: the first segment names a section of the player document, every
//   further one a member of what was reached so far. Paths go only through the document's
//   serialised members (its JSON form, as the saves write it), never through anything else; a
//   missing member at the last segment reads as nothing, before it the path fails.
// What was read becomes an integer: nothing 0, booleans 1/0, numbers truncated toward zero
// (saturating; +infinity the smallest integer, NaN 0), text parsed as an invariant number
// (1 when it is not one), objects and arrays 0.
// Every failure (a short preference identifier, a missing section, a broken path, a tree nested
// too deeply) answers false with the value -1337; nothing escapes.
//
// Main thread only.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/rate_app/SimpleExpressionLanguage.h"

namespace Brask::Tezra::Platform {

class PlayerDataEvaluater {
public:
    static constexpr int32_t FailureValue = -1337;

    // `playerData`: the player document as an object of its sections by name (null: none).
    // A null `operation` passes with the value 0.
    static bool EvaulatePlayerData(const nlohmann::ordered_json* playerData, std::string_view identifier,
                                   const SimpleExpressionLanguage::Operation* operation, int32_t& value);
    static bool EvaulatePlayerData(const nlohmann::ordered_json* playerData, std::string_view identifier,
                                   const SimpleExpressionLanguage::Operation* operation);

    // The member named by `ids` from `current` on: null for nothing (a missing last member);
    // InvalidOperationException when the path breaks before its last segment.
    static const nlohmann::ordered_json* GetObjectFromStringPath(const nlohmann::ordered_json& parent,
                                                                 const std::vector<std::string>& ids, size_t current);

    // The integer a read value tests as.
    static int32_t ToTestedInteger(const nlohmann::ordered_json* read);
};

}  // namespace Brask::Tezra::Platform
