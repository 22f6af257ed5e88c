#pragma once
// A custom branded advertisement whose data arrives as JSON. The
// advertisement service hands the ad's bytes to Parse; the ad service's side
// (identifier, readiness, refresh) joins with the platform subsystem.
//
// The bytes come from outside: data above MaxDataBytes, or nested deeper
// than MaxDepth, is refused before it is read. Any failure is logged and
// gives the default T; Parse never raises.

#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Debug.h"
#include "runtime/json/JsonFwd.h"

namespace Brask::Tezra::GameStates {

template <class T>
class CustomJsonAd {
public:
    static constexpr std::size_t MaxDataBytes = 256 * 1024;
    static constexpr int32_t MaxDepth = 32;

    // Empty data gives the default T.
    static T Parse(const std::vector<uint8_t>& data) {
        if (data.empty()) return T{};
        if (data.size() > MaxDataBytes) {
            Engine::Debug::LogError("The custom ad data of " + std::to_string(data.size()) +
                                    " bytes is above the limit of " + std::to_string(MaxDataBytes) + " bytes.");
            return T{};
        }
        try {
            Runtime::Json::JsonSettings settings;
            settings.MaxDepth = MaxDepth;
            const std::string_view text(reinterpret_cast<const char*>(data.data()), data.size());
            return Runtime::Json::Deserialize<T>(text, settings);
        } catch (const std::exception& error) {
            Engine::Debug::LogException(error);
            return T{};
        }
    }
};

}  // namespace Brask::Tezra::GameStates
