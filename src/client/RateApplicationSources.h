#pragma once
// The rate prompt's sources in this client: its tuning from the master configuration's tuning
// section (the built-in defaults before it is loaded) and the player document of the player data
// controller, as an object of its sections by name in their saved form.
//
// Main thread only.

#include <optional>

#include <nlohmann/json.hpp>

#include "platform/rate_app/RateApplication.h"

namespace Brask::Tezra::Bootstrap {

class RateApplicationSources final : public Platform::IRateApplicationSources {
public:
    Platform::RateApplicationSettings Settings() override;
    std::optional<nlohmann::ordered_json> PlayerDocument() override;
};

}  // namespace Brask::Tezra::Bootstrap
