#pragma once
// IFileSystem over the device's files below the persistent-data folder, in
// plain bytes. This is where relative paths are checked (see IFileSystem).

#include <memory>
#include <string>

#include "commons/filesystem/IFileSystem.h"

namespace Brask::Frameworks::FileSystem {

class PersistentDataPathProvider;

class FileSystemAdapter : public IFileSystem {
public:
    explicit FileSystemAdapter(std::shared_ptr<PersistentDataPathProvider> persistentDataPathProvider);

    void Delete(const std::string& relativePath) override;
    void WriteAllBytes(const std::string& relativePath, const std::vector<uint8_t>& content) override;
    std::vector<uint8_t> ReadAllBytes(const std::string& relativePath) override;
    bool Exists(const std::string& relativePath) override;

private:
    // The persistent-data folder joined with a checked relative path.
    std::string GetFullPath(const std::string& relativePath) const;
    static void HandleDirectoryCreation(const std::string& fullPath);

    std::shared_ptr<PersistentDataPathProvider> m_persistentDataPathProvider;
};

}  // namespace Brask::Frameworks::FileSystem
