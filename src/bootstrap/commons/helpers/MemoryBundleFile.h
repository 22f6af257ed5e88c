#pragma once
// The engine's bundles open from files only, so a bundle held in memory is written to a file of its
// own under the temporary cache folder, opened from there and the file deleted once the load has
// ended (an archive bundle is read whole when it loads). Each file has a fresh GUID name, which is
// also the loaded bundle's name. Main thread only.

#include <cstdint>
#include <string>
#include <vector>

namespace Brask::Tezra::Commons::AssetBundles {

class MemoryBundleFile {
public:
    // Writes the bytes; IOException when the file cannot be written.
    explicit MemoryBundleFile(const std::vector<uint8_t>& bytes);
    // Deletes the file; a failure is logged.
    ~MemoryBundleFile();
    MemoryBundleFile(const MemoryBundleFile&) = delete;
    MemoryBundleFile& operator=(const MemoryBundleFile&) = delete;

    const std::string& Path() const noexcept { return m_path; }

private:
    std::string m_path;
};

}  // namespace Brask::Tezra::Commons::AssetBundles
