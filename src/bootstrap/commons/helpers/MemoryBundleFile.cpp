/*
 * Ties a temporary file to an object's lifetime: the constructor creates the folder and writes the
 * bytes under a new name, and the destructor deletes that file.
 */
#include "bootstrap/commons/helpers/MemoryBundleFile.h"

#include "engine/Application.h"
#include "engine/Debug.h"
#include "runtime/Exception.h"
#include "runtime/File.h"
#include "runtime/Guid.h"

namespace Brask::Tezra::Commons::AssetBundles {

MemoryBundleFile::MemoryBundleFile(const std::vector<uint8_t>& bytes) {
    const std::string folder = Runtime::File::Combine(Engine::Application::TemporaryCachePath(), "memory-bundles");
    Runtime::File::CreateDirectory(folder);
    m_path = Runtime::File::Combine(folder, Runtime::Guid::NewGuid().ToString("N"));
    Runtime::File::WriteAllBytes(m_path, bytes);
}

MemoryBundleFile::~MemoryBundleFile() {
    // Destructors are noexcept by default, so an exception escaping here would terminate the
    // program; a failed delete is logged instead.
    try {
        Runtime::File::Delete(m_path);
    } catch (const std::exception& error) {
        Engine::Debug::LogError("The temporary bundle file " + m_path +
                                " was not deleted: " + Runtime::MessageOf(error));
    }
}

}  // namespace Brask::Tezra::Commons::AssetBundles
