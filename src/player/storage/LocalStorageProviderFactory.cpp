/*
 * Chooses the file layer once per Create call and builds the store on top of it. The preference is
 * read first; only when it is off does the erase step run, and its result feeds back into the
 * choice, so a failed revert still selects the hashed layer. The preference store passed to the
 * hashed layer also goes to the provider.
 */
#include "player/storage/LocalStorageProviderFactory.h"

#include <exception>
#include <string>

#include "bootstrap/commons/logging/IDebugLogger.h"
#include "bootstrap/commons/persistence/PlayerPrefsObjectStore.h"
#include "engine/Application.h"
#include "player/storage/FileSystem.h"
#include "player/storage/HashedFileFormats.h"
#include "player/storage/LocalClientStorageProvider.h"

namespace Brask::Tezra::Player::Storage {

LocalStorageProviderFactory::LocalStorageProviderFactory(std::shared_ptr<Commons::Logging::IDebugLogger> debugLogger,
                                                         std::shared_ptr<IObjectStore> preferences, std::string root)
    : m_debugLogger(std::move(debugLogger)),
      m_preferences(preferences ? std::move(preferences)
                                : std::make_shared<Commons::Persistence::PlayerPrefsObjectStore>()),
      m_root(root.empty() ? Engine::Application::PersistentDataPath() : std::move(root)) {}

bool LocalStorageProviderFactory::IsHashedFileSystemEnabled() {
    // An unset preference counts as on; a stored value other than 1, such as 0 or 2, counts as
    // off.
    return m_preferences->GetInt(std::string(HashedFileSystemConstants::PlayerPrefsEnabledKey), 1) == 1;
}

bool LocalStorageProviderFactory::EraseStateIfExists() {
    // The index entry in the preferences marks leftover state, so without it no hashed layer is
    // built here.
    if (!m_preferences->HasKey(std::string(HashedFileSystemState::IndexFileKey))) return true;
    if (m_debugLogger) {
        m_debugLogger->Log("HashedFileSystem was disabled in prefs and had existing state, reverting and disabling.");
    }
    const auto& maker = GetHashedFileSystemMaker();
    if (!maker) {
        if (m_debugLogger) {
            m_debugLogger->LogError("[HashedFileSystem]: No hashed file system is available to revert the state.");
        }
        // True although the state remains: with no maker, Create can only use the plain layer.
        return true;
    }
    auto hashed = maker(std::make_shared<DefaultFileSystemImpl>(m_root), m_preferences);
    try {
        if (auto revertible = std::dynamic_pointer_cast<IHashedFileSystem>(hashed)) revertible->RevertAndDisable();
    } catch (const std::exception& error) {
        if (m_debugLogger) {
            m_debugLogger->LogError("[HashedFileSystem]: The state could not be reverted (" +
                                    std::string(error.what()) + "); the saves are read as they are.");
        }
        return false;
    }
    return true;
}

std::shared_ptr<LocalClientStorageProvider> LocalStorageProviderFactory::Create() {
    auto impl = std::make_shared<DefaultFileSystemImpl>(m_root);
    std::shared_ptr<IFileSystem> fileSystem;
    const auto& maker = GetHashedFileSystemMaker();
    const bool enabled = IsHashedFileSystemEnabled();
    // The order matters: with the preference on, the short circuit keeps the state from being
    // reverted. With it at 0 and a revert that throws, the erase answers false and this branch is
    // taken.
    if (maker && (enabled || !EraseStateIfExists())) {
        fileSystem = maker(impl, m_preferences);
    } else {
        if (!enabled && !maker) EraseStateIfExists();
        fileSystem = std::make_shared<::FileSystem<DefaultFileSystemImpl>>(impl);
    }
    // The provider gets the same raw implementation that lies under the chosen layer, so both work
    // on one root.
    return std::make_shared<LocalClientStorageProvider>(fileSystem, m_preferences, m_debugLogger, impl);
}

}  // namespace Brask::Tezra::Player::Storage
