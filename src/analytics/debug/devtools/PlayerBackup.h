#pragma once
// PlayerBackup: a developer's tool that keeps copies of the player's local
// state (the backend SDK's registry, the hashed file system's index, the local
// save folder) in named folders under "Player Backup" in the persistent-data
// folder, and puts one back.
//
// A backup name is one folder name: empty, ".", "..", a name with a path
// separator or a NUL character is refused with ArgumentException (param
// "name"), so no name reaches outside "Player Backup". Copies skip symbolic
// links and deletes remove a link, never what it points to. RestorePlayer
// copies the backup into staging places beside their targets first and
// replaces the current state only once every copy succeeded, so a copy that
// fails leaves the current state as it was. Other file-system errors reach
// the caller.
//
// Development rig: it joins the analytics library only with the development
// option; the tests build it. Main thread only.

#include <string>
#include <vector>

namespace Brask::Tezra::Analytics::Debug {

class PlayerBackup {
public:
    PlayerBackup() = delete;

    static constexpr const char* DELETE_PLAYER_KEY = "PlayerBackup_DeleteOnStartup";
    static constexpr const char* RESTORE_PLAYER_KEY = "PlayerBackup_RestoreOnStartup";
    static constexpr const char* LOCAL_SERVER_KEY = "PlayerBackup_LocalServer";
    static constexpr const char* VANTOR_REGISTRY_KEY = "VantorRegistry";
    static constexpr const char* VANTOR_REGISTRY_FILE = "vantor.registry";
    static constexpr const char* BACKUP_DIRECTORY = "Player Backup";
    static constexpr const char* LOCAL_SAVE_DIRECTORY = "save";
    // The hashed file system's state, kept in the device preferences.
    static constexpr const char* FILE_INDEX_KEY = "fidx";

    static std::string BackupDirectoryPath();
    // Full paths of the backup folders; empty without "Player Backup".
    static std::vector<std::string> GetBackedUpPlayers();
    // Replaces the backup `name` with the current state.
    static void BackupPlayer(const std::string& name);
    // Puts the backup `name` in place of the current state; an unknown name
    // changes nothing.
    static void RestorePlayer(const std::string& name);
    static void DeletePlayer(const std::string& name);
    // Deletes the registry file, every device preference and the local save.
    static void ClearCurrentPlayerState();
    static void ClearCurrentPlayerStateAndUseLocalServer();
    // Only inside the development editor.
    static bool IsUsingLocalServer();
    static void ClearCurrentPlayerStateOnStartup();
    static void RestorePlayerOnStartup(const std::string& name);
    // The SDK's data folder (from the Android bridge) or else the
    // persistent-data folder, joined with "vantor.registry".
    static std::string GetVantorRegistryPath();
    // Copies the regular files of `source` (and, when recursive, its folders)
    // into `destination`, which it creates; files already there are kept.
    // DirectoryNotFoundException "Source directory not found: <full path>"
    // without a source folder.
    static void CopyDirectory(const std::string& source, const std::string& destination, bool recursive);
    static void OnApplicationInit() {}
};

}  // namespace Brask::Tezra::Analytics::Debug
