// A bundle archive file as it arrives from a download: loaded, every asset
// loaded as bytes and as text, then unloaded.

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "QuietLog.h"
#include "commons/assets/AssetBundle.h"
#include "runtime/File.h"

namespace Bundles = Brask::Frameworks::Assets::AssetBundles;
namespace Assets = Brask::Frameworks::Assets;

namespace {

// Keeps the archive path for the whole process: set once at start-up, rewritten as a file for each
// input, removed at exit.
std::string& ArchivePath() {
    static std::string path;
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::SilenceLog();
    const char* folder = std::getenv("TMPDIR");
    ArchivePath() = std::string(folder && *folder ? folder : "/tmp") + "/fuzz_bundle_" + std::to_string(::getpid());
    // The static string already exists at this point, so it outlives the handler that reads it.
    std::atexit([] { std::remove(ArchivePath().c_str()); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Loading takes a path, so the input has to be on disk first.
    Runtime::File::WriteAllBytes(ArchivePath(), std::vector<uint8_t>(data, data + size));
    const std::shared_ptr<Bundles::AssetBundle> bundle = Bundles::AssetBundle::LoadFromFile(ArchivePath());
    // A null bundle is the accepted outcome for an archive that does not load.
    if (!bundle) return 0;
    for (const std::string& name : bundle->GetAllAssetNames()) {
        // Each listed name is requested as both types, whatever the archive holds under it.
        bundle->LoadAsset(name, Assets::AssetType::Of<Assets::Asset>());
        bundle->LoadAsset(name, Assets::AssetType::Of<Assets::TextAsset>());
    }
    // Asks for a fixed name whether or not the archive lists it, which covers the failed lookup
    // too.
    bundle->LoadAsset("missing", Assets::AssetType::Of<Assets::Asset>());
    bundle->Unload(true);
    return 0;
}
