#pragma once
// What the launch asks of the season pass: setting the pass up with its configuration, the assets
// each season's blueprint names (in the seasonal blueprint provider's order), and the season-pass
// asset downloader. The season pass's LaunchSeasonPass (core/SeasonPassInitializerPorts.h) serves
// it: the set-up through the season pass's initializer, the seasonal blueprint provider's
// seasons, and the season pass's skin downloader.
//
// Main thread only.

#include <string>
#include <vector>

#include "player/sections/season_pass/config/SeasonPassConfiguration.h"
#include "runtime/tasks/Cancellation.h"
#include "runtime/tasks/Fwd.h"

namespace Brask::Tezra::SeasonPass {

// A season blueprint's assets; either may be empty.
struct SeasonAssets {
    std::string SkinAsset;
    std::string SparkleId;
};

class ILaunchSeasonPass {
public:
    virtual ~ILaunchSeasonPass() = default;
    // The token may be none (the set-up cannot be cancelled then).
    virtual Runtime::Task<void> InitializeSeasonPassAsync(SeasonPassConfiguration configuration,
                                                          Runtime::CancellationToken cancellationToken) = 0;
    virtual std::vector<SeasonAssets> GetAllSeasonAssets() = 0;
    // Downloads the season's skin asset.
    virtual Runtime::Task<void> DownloadSeasonAssetAsync(std::string skinAsset) = 0;
};

}  // namespace Brask::Tezra::SeasonPass
