#pragma once
// Reads a bundle manifest file. Synchronous despite its name.

#include <memory>
#include <string>
#include <utility>

namespace Brask::Frameworks::Assets::AssetBundles {

struct BundleManifest;

class BundleManifestLoader {
public:
    // (true, the manifest) when a file exists at the path; otherwise the
    // warning "Could not find manifest file at path: <path>" and (false, null).
    // Malformed JSON raises JsonException.
    std::pair<bool, std::shared_ptr<BundleManifest>> TryLoadManifestAsync(const std::string& manifestPath);
};

}  // namespace Brask::Frameworks::Assets::AssetBundles
