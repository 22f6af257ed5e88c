#pragma once
// A custom branded advertisement whose data arrives as JSON. The
// advertisement service hands the ad's bytes to Parse; the ad service's side
// (identifier, readiness, refresh) joins with the platform subsystem.
//
// The reading is the ad holders' (backend/partners/CustomBrandedAd.h): data
// above MaxDataBytes, or nested deeper than MaxDepth, is refused before it is
// read; any failure is logged and gives the default T; Parse never raises.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "backend/partners/CustomBrandedAd.h"

namespace Brask::Tezra::GameStates {

template <class T>
class CustomJsonAd {
public:
    static constexpr std::size_t MaxDataBytes = Ads::CustomJsonContent::MaxDataBytes;
    static constexpr int32_t MaxDepth = Ads::CustomJsonContent::MaxDepth;

    // Empty data gives the default T.
    static T Parse(const std::vector<uint8_t>& data) { return Ads::CustomJsonContent::Parse<T>(data); }
};

}  // namespace Brask::Tezra::GameStates
