#pragma once
// Makes the device store over the file system the preferences ask for: the
// hashed file system when "EnableHashedFileSystem" is 1 (the default) and a
// hashed file system is bound (HashedFileSystemMaker), else the plain one. A
// store made with the preference off first reverts any hashed state left
// from an earlier run (headers stripped, "fidx" deleted).
//
// Main thread only.

#include <memory>
#include <string>

class IFileSystem;
class IObjectStore;

namespace Brask::Tezra::Commons::Logging {
class IDebugLogger;
}

namespace Brask::Tezra::Player::Storage {

class LocalClientStorageProvider;

class LocalStorageProviderFactory final {
public:
    // `preferences` defaults to the device preferences; `root` to the
    // persistent application-data folder.
    explicit LocalStorageProviderFactory(std::shared_ptr<Commons::Logging::IDebugLogger> debugLogger,
                                         std::shared_ptr<IObjectStore> preferences = nullptr, std::string root = {});

    std::shared_ptr<LocalClientStorageProvider> Create();
    bool IsHashedFileSystemEnabled();
    // False when a saved state is left because its revert failed (a full disk): its files keep
    // their headers and are read through the hashed layer for this run.
    bool EraseStateIfExists();

private:
    std::shared_ptr<Commons::Logging::IDebugLogger> m_debugLogger;
    std::shared_ptr<IObjectStore> m_preferences;
    std::string m_root;
};

}  // namespace Brask::Tezra::Player::Storage
