#pragma once
// Reading the JSON texts that records carry inside them (an event's or a run
// modifier's Data). Thread-safe, no state.

#include <memory>
#include <string_view>

#include "runtime/json/JsonFwd.h"

namespace Brask::Tezra::GameServer::Common {

class JsonPayload {
public:
    // Empty text, white space only, or a JSON null.
    static bool HoldsNothing(std::string_view text);

    // The value the text holds, or null when it holds nothing. Malformed text
    // raises JsonException.
    template <class T>
    static std::shared_ptr<T> Parse(std::string_view text, const Runtime::Json::JsonSettings& settings) {
        if (HoldsNothing(text)) return nullptr;
        return std::make_shared<T>(Runtime::Json::Deserialize<T>(text, settings));
    }
};

}  // namespace Brask::Tezra::GameServer::Common
