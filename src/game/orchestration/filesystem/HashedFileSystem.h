#pragma once
// The save files' integrity layer. Every file it writes gets a 36-byte header
// (identifier, version 1, this installation's random trace) before the body,
// and the SHA-1 of the body (lower-case hex) goes into an index kept Base64
// under "fidx" of a preference store (formats in
// player/storage/HashedFileFormats.h). A read checks header, trace and hash
// and fails with IOException, after an "hfs_error" diagnostic on the event
// bus, when they do not match; the start-up check verifies every indexed
// file; and RevertAndDisable turns everything back into plain files.
//
// Every operation loads the index afresh. A write puts header and body in
// place atomically first (the device layer writes through a flushed
// temporary file), then saves the index. So a crash between the two leaves a
// whole new body: a new file then reads as an unindexed file of this
// installation (returned as its body), a replaced one fails its checksum on
// that one path only. A store that gathers a frame's persists into one write
// (the preferences) is made to write the waiting index before a second
// listed file is replaced, so that stays one path; a new index, and one that
// leaves a deleted file's entry, is written at once (before the first file of
// its trace, before the file goes).
//
// A store without an index gets a new index with a random trace, so header-carrying files of
// another installation (a save folder copied in) fail their reads: an unlisted one as a file of an
// unknown trace, a listed one its trace check. One case gives way: the store reports that the
// values it held were there at this start but could not be read (the preferences and their copy
// damaged). The index was then lost with them, and the save files with a header are most likely
// this installation's own; refusing them would cost the player's progress for damage to a file
// of settings. Only then does the new index keep the trace of those files (the save index's, else
// the one most files carry) and list each file of that trace with the hash of its body, with one
// warning: the files read, are checked and are reverted as before. Preferences that are simply
// absent (never written, or deleted) are no damage: the files with a header found beside them fail
// their reads as in a new installation, as a foreign folder's do beside an index that reads. (The
// layer alone decides none of this for copies that bypass it, and RevertAndDisable takes the
// header off every listed file whatever its trace.)
//
// The index can be edited on the device, so an entry is used only when it
// names a file under "save/" (relative, no "." or ".." or empty segment, no
// backslash); the integrity check reports every other entry and nothing
// touches its path. Callers' paths must be under "save/" as well.
//
// Main thread only; two instances over one store overwrite each other's index.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "player/storage/FileSystem.h"
#include "player/storage/HashedFileFormats.h"

class IObjectStore;

namespace Brask::Tezra::GameStates {
class IEventManager;
}

namespace Brask::Tezra::FileSystems {

// The work of the hashed layer over any device implementation.
class HashedFileSystemCore {
public:
    // `events` null: the diagnostics go to the event bus of the service lookup.
    HashedFileSystemCore(std::shared_ptr<IFileSystemImpl> impl, std::shared_ptr<IObjectStore> store,
                         std::shared_ptr<GameStates::IEventManager> events);

    static bool HasStateSaved(IObjectStore& store);
    // Under "save/", relative, and no segment that is empty, "." or "..".
    static bool IsConfinedPath(const std::string& relativePath);

    void WriteAllBytes(const std::string& relativePath, const std::vector<uint8_t>& data);
    std::vector<uint8_t> ReadAllBytes(const std::string& relativePath);
    void DeleteFile(const std::string& relativePath);
    IntegrityCheckResult CheckFileSystemIntegrity();
    void RevertAndDisable();

    static std::string Sha1Hash(const std::vector<uint8_t>& bytes);

private:
    void Create();
    void Save(const HashedFileSystemState& state);
    HashedFileSystemState Load();
    // The loaded index when it is active (saved and not disabled).
    std::optional<HashedFileSystemState> ActiveState();
    [[noreturn]] void Fail(HashedFileSystemConstants::ErrorCodes code, const std::string& path,
                           const std::string& message);

    std::shared_ptr<IFileSystemImpl> m_impl;
    std::shared_ptr<IObjectStore> m_store;
    std::shared_ptr<GameStates::IEventManager> m_events;
    // The last listed file replaced, whose index the store may not have written yet.
    std::optional<std::string> m_replacedUnsaved;
};

template <class T>
class HashedFileSystem final : public ::FileSystem<T>, public IHashedFileSystem {
public:
    // Creates a new index (with a new trace) when the store has none.
    HashedFileSystem(std::shared_ptr<T> impl, std::shared_ptr<IObjectStore> store,
                     std::shared_ptr<GameStates::IEventManager> events = nullptr)
        : ::FileSystem<T>(impl), m_core(impl, std::move(store), std::move(events)) {}

    static bool HasStateSaved(IObjectStore& store) { return HashedFileSystemCore::HasStateSaved(store); }

    void WriteAllBytes(const std::string& relativePath, const std::vector<uint8_t>& data) override {
        m_core.WriteAllBytes(relativePath, data);
    }
    std::vector<uint8_t> ReadAllBytes(const std::string& relativePath) override {
        return m_core.ReadAllBytes(relativePath);
    }
    void DeleteFile(const std::string& relativePath) override { m_core.DeleteFile(relativePath); }
    IntegrityCheckResult CheckFileSystemIntegrity() override { return m_core.CheckFileSystemIntegrity(); }
    void RevertAndDisable() override { m_core.RevertAndDisable(); }

private:
    HashedFileSystemCore m_core;
};

// Binds the device store's maker of hashed file systems to this layer.
void UseHashedFileSystemForSaves();

}  // namespace Brask::Tezra::FileSystems
