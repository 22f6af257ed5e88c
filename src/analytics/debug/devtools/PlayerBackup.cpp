/*
 * Copies the player's local state into one folder per backup name and puts it back. The state is
 * partly device preferences and partly files; a backup writes the preference texts to files named
 * after their keys, and a restore looks them up by the same names. RestorePlayer runs in three
 * steps that must keep their order: read and stage the backup, clear the current state, move the
 * staged copies into place. Copying and deleting share helpers that look at an entry itself and
 * not at a link's target.
 */
#include "analytics/debug/devtools/PlayerBackup.h"

#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>

#include "bootstrap/ports/engine/AndroidBridge.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/PlayerPrefs.h"
#include "runtime/Exception.h"
#include "runtime/File.h"

namespace Brask::Tezra::Analytics::Debug {

namespace fs = std::filesystem;

namespace {

// Appended to the target's own path, so "save" is staged as "save.restoring" in the same parent
// folder and the last step is a rename, not another copy.
constexpr const char* kStagingSuffix = ".restoring";

// A name that stays one folder below "Player Backup".
void RequireFolderName(const std::string& name) {
    // The explicit length 3 keeps the NUL among the searched characters; built from the bare
    // literal, the view would end before it.
    const bool refused = name.empty() || name == "." || name == ".." ||
                         name.find_first_of(std::string_view("/\\\0", 3)) != std::string::npos;
    if (refused) {
        throw Runtime::ArgumentException("A backup name must be a single folder name: '" + name + "'.", "name");
    }
}

fs::path PersistentData() { return fs::path(Engine::Application::PersistentDataPath()); }

fs::path BackupFolder(const std::string& name) {
    RequireFolderName(name);
    return fs::path(PlayerBackup::BackupDirectoryPath()) / name;
}

fs::path LocalSaveFolder() { return PersistentData() / PlayerBackup::LOCAL_SAVE_DIRECTORY; }

// The entry itself, a link not followed.
fs::file_status StatusOf(const fs::path& path) {
    // This overload reports failure through the status instead of throwing, so a missing or
    // unreadable entry makes the checks below answer false.
    std::error_code ignored;
    return fs::symlink_status(path, ignored);
}

bool IsRealDirectory(const fs::path& path) { return fs::is_directory(StatusOf(path)); }
bool IsRealFile(const fs::path& path) { return fs::is_regular_file(StatusOf(path)); }

// Removes the entry and, for a real folder, what it holds; a link goes, its
// target stays.
void RemoveTree(const fs::path& path) {
    if (fs::exists(StatusOf(path))) {
        fs::remove_all(path);
    }
}

// An existing destination is kept without an error, so callers that want a fresh copy must remove
// it first.
void CopyFileOnce(const fs::path& source, const fs::path& destination) {
    fs::copy_file(source, destination, fs::copy_options::skip_existing);
}

}  // namespace

std::string PlayerBackup::BackupDirectoryPath() { return (PersistentData() / BACKUP_DIRECTORY).string(); }

std::vector<std::string> PlayerBackup::GetBackedUpPlayers() {
    std::vector<std::string> players;
    const fs::path root(BackupDirectoryPath());
    if (!IsRealDirectory(root)) {
        return players;
    }
    for (const auto& entry : fs::directory_iterator(root)) {
        // is_directory follows links, so the second test is what drops a link to a folder.
        if (entry.is_directory() && !entry.is_symlink()) {
            players.push_back(entry.path().string());
        }
    }
    return players;
}

void PlayerBackup::BackupPlayer(const std::string& name) {
    const fs::path folder = BackupFolder(name);
    // The copies below keep files already present, so without this a file from the earlier backup
    // would survive in the new one.
    RemoveTree(folder);
    fs::create_directories(folder);

    // Written even when the preference is empty; a restore then sets an empty preference.
    Runtime::File::WriteAllText((folder / VANTOR_REGISTRY_KEY).string(),
                                Engine::PlayerPrefs::GetString(VANTOR_REGISTRY_KEY));
    const fs::path registry(GetVantorRegistryPath());
    if (IsRealFile(registry)) {
        CopyFileOnce(registry, folder / VANTOR_REGISTRY_FILE);
    }
    const std::string fileIndex = Engine::PlayerPrefs::GetString(FILE_INDEX_KEY);
    // Without an index no file is written, and a restore leaves the key absent.
    if (!fileIndex.empty()) {
        Runtime::File::WriteAllText((folder / FILE_INDEX_KEY).string(), fileIndex);
    }
    if (IsRealDirectory(LocalSaveFolder())) {
        CopyDirectory(LocalSaveFolder().string(), (folder / LOCAL_SAVE_DIRECTORY).string(), true);
    }
    if (Engine::Application::IsEditor() && IsUsingLocalServer()) {
        // The folder is a mark: nothing is put in it, and RestorePlayer only asks whether it
        // exists.
        fs::create_directories(folder / LOCAL_SERVER_KEY);
    }
    Engine::Debug::Log("Player saved: " + name);
}

void PlayerBackup::RestorePlayer(const std::string& name) {
    const fs::path folder = BackupFolder(name);
    if (!IsRealDirectory(folder)) {
        return;
    }

    // Everything that can fail on the backup's side happens before the
    // current state is touched: the texts are read and the copies made
    // beside their targets.
    const fs::path registryText = folder / VANTOR_REGISTRY_KEY;
    const fs::path registryCopy = folder / VANTOR_REGISTRY_FILE;
    const fs::path fileIndexText = folder / FILE_INDEX_KEY;
    const fs::path savedFolder = folder / LOCAL_SAVE_DIRECTORY;
    const fs::path registry(GetVantorRegistryPath());
    const fs::path stagedRegistry = registry.string() + kStagingSuffix;
    const fs::path stagedSave = LocalSaveFolder().string() + kStagingSuffix;

    // Unset means the backup has no such file, which differs from an empty text: that one is
    // written back as "".
    std::optional<std::string> registryPreference;
    std::optional<std::string> fileIndex;
    const bool hasRegistryCopy = IsRealFile(registryCopy);
    const bool hasSave = IsRealDirectory(savedFolder);
    try {
        if (IsRealFile(registryText)) {
            registryPreference = Runtime::File::ReadAllText(registryText.string());
        }
        if (IsRealFile(fileIndexText)) {
            fileIndex = Runtime::File::ReadAllText(fileIndexText.string());
        }
        if (hasRegistryCopy) {
            // A leftover from an interrupted restore would otherwise be kept by CopyFileOnce and
            // moved into place as if it came from this backup.
            RemoveTree(stagedRegistry);
            if (!registry.parent_path().empty()) {
                fs::create_directories(registry.parent_path());
            }
            CopyFileOnce(registryCopy, stagedRegistry);
        }
        if (hasSave) {
            RemoveTree(stagedSave);
            CopyDirectory(savedFolder.string(), stagedSave.string(), true);
        }
    } catch (...) {
        // The error code keeps a file-system error during cleanup from replacing the exception
        // rethrown below.
        std::error_code ignored;
        fs::remove_all(stagedRegistry, ignored);
        fs::remove_all(stagedSave, ignored);
        throw;
    }

    // Has to come before the writes and renames: it deletes all preferences, and a folder cannot
    // be renamed onto one that still holds files.
    ClearCurrentPlayerState();
    if (registryPreference) {
        Engine::PlayerPrefs::SetString(VANTOR_REGISTRY_KEY, *registryPreference);
    }
    if (hasRegistryCopy) {
        fs::rename(stagedRegistry, registry);
    }
    if (fileIndex) {
        Engine::PlayerPrefs::SetString(FILE_INDEX_KEY, *fileIndex);
    }
    if (hasSave) {
        fs::rename(stagedSave, LocalSaveFolder());
    }
    if (Engine::Application::IsEditor() && IsRealDirectory(folder / LOCAL_SERVER_KEY)) {
        Engine::PlayerPrefs::SetInt(LOCAL_SERVER_KEY, 1);
        Engine::PlayerPrefs::SetString("ServerEnvironment", "dev");
    }
    Engine::PlayerPrefs::Save();
    Engine::Debug::Log("Loaded player: " + name);
}

void PlayerBackup::DeletePlayer(const std::string& name) { RemoveTree(BackupFolder(name)); }

void PlayerBackup::ClearCurrentPlayerState() {
    const fs::path registry(GetVantorRegistryPath());
    // Looks at the entry itself, so a link whose target is gone is removed too.
    if (fs::exists(StatusOf(registry))) {
        fs::remove(registry);
    }
    Engine::PlayerPrefs::DeleteAll();
    RemoveTree(LocalSaveFolder());
}

void PlayerBackup::ClearCurrentPlayerStateAndUseLocalServer() {
    // The switch is set after the clearing, which would delete it with the other preferences.
    ClearCurrentPlayerState();
    Engine::PlayerPrefs::SetInt(LOCAL_SERVER_KEY, 1);
    Engine::PlayerPrefs::Save();
}

bool PlayerBackup::IsUsingLocalServer() {
    return Engine::Application::IsEditor() && Engine::PlayerPrefs::GetInt(LOCAL_SERVER_KEY, 0) > 0;
}

void PlayerBackup::ClearCurrentPlayerStateOnStartup() {
    Engine::PlayerPrefs::SetInt(DELETE_PLAYER_KEY, 1);
    Engine::PlayerPrefs::Save();
}

void PlayerBackup::RestorePlayerOnStartup(const std::string& name) {
    Engine::PlayerPrefs::SetString(RESTORE_PLAYER_KEY, name);
}

std::string PlayerBackup::GetVantorRegistryPath() {
    std::string dataPath;
    // Without a bridge, or when it returns an empty path, the persistent-data folder is used.
    if (const auto bridge = Engine::AndroidBridge::Current()) {
        dataPath = bridge->CallStaticString("com.brask.vantor.DeviceInfo", "getDataPath");
    }
    if (dataPath.empty()) {
        dataPath = Engine::Application::PersistentDataPath();
    }
    return (fs::path(dataPath) / VANTOR_REGISTRY_FILE).string();
}

void PlayerBackup::CopyDirectory(const std::string& source, const std::string& destination, bool recursive) {
    const fs::path from(source);
    if (!IsRealDirectory(from)) {
        throw Runtime::DirectoryNotFoundException("Source directory not found: " + fs::absolute(from).string());
    }
    const fs::path to(destination);
    fs::create_directories(to);
    for (const auto& entry : fs::directory_iterator(from)) {
        const fs::file_status status = entry.symlink_status();
        // Links must be dropped here: their status is not a directory, so they would reach the
        // file copy, which follows them.
        if (fs::is_symlink(status)) {
            continue;
        }
        const fs::path target = to / entry.path().filename();
        if (fs::is_directory(status)) {
            if (recursive) {
                CopyDirectory(entry.path().string(), target.string(), true);
            }
        } else {
            // Anything that is neither link nor folder arrives here. copy_file throws on a special
            // file such as a pipe, and that ends the whole copy.
            CopyFileOnce(entry.path(), target);
        }
    }
}

}  // namespace Brask::Tezra::Analytics::Debug
