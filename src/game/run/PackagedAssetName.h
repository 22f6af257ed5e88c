#pragma once
// Asset paths that come from server data name packaged assets only: relative, forward slashes, and
// no empty, "." or ".." segment, no drive or scheme.

#include <string_view>

namespace Brask::Tezra::Run {

bool IsPackagedAssetName(std::string_view path);

}  // namespace Brask::Tezra::Run
