#include "commons/filesystem/CompositeFileSystem.h"

#include <string_view>

#include "runtime/Exception.h"

namespace Brask::Frameworks::FileSystem {
namespace {

constexpr std::string_view SecurePrefix = "secure/";

}  // namespace

CompositeFileSystem::CompositeFileSystem(std::shared_ptr<IFileSystem> secureFileSystem,
                                         std::shared_ptr<IFileSystem> unsecureFileSystem)
    : m_secureFileSystem(std::move(secureFileSystem)), m_unsecureFileSystem(std::move(unsecureFileSystem)) {
    if (!m_secureFileSystem) throw Runtime::ArgumentNullException("secureFileSystem");
    if (!m_unsecureFileSystem) throw Runtime::ArgumentNullException("unsecureFileSystem");
}

IFileSystem& CompositeFileSystem::SelectFileSystem(const std::string& relativePath) const {
    return relativePath.starts_with(SecurePrefix) ? *m_secureFileSystem : *m_unsecureFileSystem;
}

void CompositeFileSystem::Delete(const std::string& relativePath) {
    SelectFileSystem(relativePath).Delete(relativePath);
}

void CompositeFileSystem::WriteAllBytes(const std::string& relativePath, const std::vector<uint8_t>& content) {
    SelectFileSystem(relativePath).WriteAllBytes(relativePath, content);
}

std::vector<uint8_t> CompositeFileSystem::ReadAllBytes(const std::string& relativePath) {
    return SelectFileSystem(relativePath).ReadAllBytes(relativePath);
}

bool CompositeFileSystem::Exists(const std::string& relativePath) {
    return SelectFileSystem(relativePath).Exists(relativePath);
}

}  // namespace Brask::Frameworks::FileSystem
