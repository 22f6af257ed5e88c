#pragma once
// The IFileSystem the system hands out: paths in the top-level folder
// "secure" go to the secure (encrypted) file system, every other path to the
// plain one. "secure/" is matched exactly and case-sensitively: "Secure/a",
// "data/secure/a", "secure\a" and the bare "secure" are plain.

#include <memory>
#include <string>

#include "commons/filesystem/IFileSystem.h"

namespace Brask::Frameworks::FileSystem {

class CompositeFileSystem : public IFileSystem {
public:
    CompositeFileSystem(std::shared_ptr<IFileSystem> secureFileSystem, std::shared_ptr<IFileSystem> unsecureFileSystem);

    void Delete(const std::string& relativePath) override;
    void WriteAllBytes(const std::string& relativePath, const std::vector<uint8_t>& content) override;
    std::vector<uint8_t> ReadAllBytes(const std::string& relativePath) override;
    bool Exists(const std::string& relativePath) override;

private:
    IFileSystem& SelectFileSystem(const std::string& relativePath) const;

    std::shared_ptr<IFileSystem> m_secureFileSystem;
    std::shared_ptr<IFileSystem> m_unsecureFileSystem;
};

}  // namespace Brask::Frameworks::FileSystem
