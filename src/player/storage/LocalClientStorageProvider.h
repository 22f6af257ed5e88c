#pragma once
// The device store: every value the game keeps on the device, above all the
// whole player document. Each key is one file in the folder "save" whose name
// is the SHA-256 of the build's mask table and the key's UTF-16LE units (64
// upper-case hexadecimal digits). A value is kept as UTF-8, or enciphered:
// its UTF-16LE units under AES-256-CBC with PKCS#7 padding, with the key and
// initialisation vector of this installation, which live in "save/index"
// (56 bytes: 7D 4E, version 1, the two lengths, vector, key; everything after
// the first four bytes XOR the mask table). An empty enciphered value is an
// empty file. The mask table is a build setting (TEZRA_SAVE_MASK_TABLE) that
// must stay the same across releases that read each other's saves; it
// obscures the save, it does not protect it. Key and vector are never logged.
//
// Unreadable is not absent: a value that does not decipher or decode, or
// whose file the file system refuses to read, answers Unknown (logged); only a
// value that is not there answers NoSuchKeyError. An index that does not read
// as valid is copied aside and logged before a new one replaces it; values
// enciphered under the lost key then answer Unknown.
//
// Every value and the index keep a last good copy beside them ("<name>.last-good"), written
// first, so the copy is never older than its file. The copy is sealed: a mark, the SHA-256 of the
// stored bytes, then the bytes; it is written to the raw files (below a file layer that adds
// headers or an index) without waiting for the device, since a copy torn by a power cut fails its
// check. Copies written before they were sealed (the stored bytes as they are) are still read. A
// file that cannot be read while its copy passes is copied aside (an error), written again from
// the copy and read from it; a readable file that differs from its copy, or is missing beside it
// (a write cut short between the two), is replaced by the copy with a plain log line, as is a file
// that holds the copy's bytes but is refused by the layer below (its record cut short). A copy
// that fails its check (or an unsealed copy emptied beside a file with bytes, or one that does
// not decipher) never takes the place of a file that reads: it is copied aside and written again
// from the file. An index made for a new installation that cannot be written stays in memory,
// reported to SaveHealth; every enciphered save tries it first and fails while it cannot be.
//
// Writes go through the file system, which writes atomically; a failed write
// answers Unknown with the value as both texts. Values of an older storage,
// kept in the preference store under the plain key, are still read (never
// deciphered) and removed when the key is next written.
//
// Main thread only; every operation completes inside the call.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "bootstrap/commons/persistence/IStorageProvider.h"
#include "player/storage/StorageProvider.h"
#include "runtime/crypto/Aes.h"

class IFileSystem;
class IFileSystemImpl;
class IObjectStore;

namespace Brask::Tezra::Commons::Logging {
class IDebugLogger;
}

namespace Brask::Tezra::Player::Storage {

class LocalClientStorageProvider final : public StorageProvider, public Commons::Persistence::IStorageProvider {
public:
    static constexpr std::string_view SaveDirectory = "save";
    static constexpr int32_t HeaderLength = 4;
    static constexpr size_t IndexLength = 56;

    // Prepares the folder and the cipher: creates "save" when missing (a file
    // of that name is first kept aside as "save.unreadable-<n>", logged;
    // InvalidOperationException "Save dir exists but is a File!" when it cannot
    // be), then reads the index or writes a new one. `preferences` holds
    // the legacy values; `rawFiles`, when given, is the implementation under
    // `fileSystem`, used to copy unreadable files aside byte for byte.
    LocalClientStorageProvider(std::shared_ptr<IFileSystem> fileSystem, std::shared_ptr<IObjectStore> preferences,
                               std::shared_ptr<Commons::Logging::IDebugLogger> logger,
                               std::shared_ptr<IFileSystemImpl> rawFiles = nullptr);
    ~LocalClientStorageProvider() override;

    const std::shared_ptr<IFileSystem>& FileSystem() const { return m_fileSystem; }

    // True once written; false (logged) when the write or the removal of a
    // legacy value failed, or the key is empty.
    bool SaveSync(const std::string& key, const std::string& value, bool encrypt);
    void Save(const std::string& key, const std::string& value, SaveSuccessDelegate saveSuccess,
              SaveErrorDelegate saveError, bool encrypt) override;
    // True with the value; false when there is none or it cannot be read.
    bool LoadSync(const std::string& key, std::string& value, bool encrypted) override;
    void Load(const std::string& key, LoadSuccessDelegate loadSuccess, LoadErrorDelegate loadError,
              bool encrypted) override;
    void DeleteSync(const std::string& key) override;
    // Not offered.
    void LoadFromUsers(const std::vector<std::string>& users, const std::string& key,
                       LoadFromUsersSuccessDelegate loadSuccess, LoadFromUsersErrorDelegate loadError) override;
    // Copies the key's file and its last good copy to "<name>.unreadable-<n>"
    // beside them (the first free n), so that no later save loses them.
    void KeepStoredValueAside(const std::string& key) override;

    // "save/" + the key's name.
    static std::string PathOfKey(std::string_view key);
    // 64 upper-case hexadecimal digits; the empty text for the empty key.
    static std::string NameOfKey(std::string_view key);
    static const std::vector<uint8_t>& SaveMaskTable();
    // XOR of every byte from offset 4 with the mask; applying it twice restores the bytes.
    static void MaskIndex(std::vector<uint8_t>& bytes);

#if !defined(NDEBUG)
    // Debug builds only: deciphers `data` with the index of the persistent
    // application-data folder; the empty text when `data` is empty or the
    // index is invalid.
    static std::string Debug_DecryptString(const std::vector<uint8_t>& data);
#endif

private:
    enum class ReadResult { Found, Absent, Unreadable };
    ReadResult Read(const std::string& key, std::string& value, bool encrypted);
    void PrepareIndex();
    void WriteNewIndex();
    // True once the copy is made. With `aside`, its path goes there and the line is the caller's.
    bool CopyAside(const std::string& path, std::string_view why, std::string* aside = nullptr);
    // The stored bytes of `path`; nothing when it is absent or cannot be read (`error` then says why).
    std::optional<std::vector<uint8_t>> ReadStored(const std::string& path, std::string* error);
    // Its last good copy first, then the file: a write cut short leaves a copy as new as the file.
    void WriteWithLastGood(const std::string& path, const std::vector<uint8_t>& bytes);
    // The sealed copy of `bytes` beside `path`.
    void WriteCopy(const std::string& path, const std::vector<uint8_t>& bytes);
    struct Copy {
        enum class State { Absent, Sealed, Plain, Damaged };
        State state = State::Absent;
        // The stored bytes (Sealed and Plain).
        std::optional<std::vector<uint8_t>> bytes;
    };
    Copy ReadCopy(const std::string& path);
    // True when the raw file ends with `bytes` (what a layer below that adds a header stores).
    bool HoldsBytes(const std::string& path, const std::vector<uint8_t>& bytes);
    // Keeps a copy that fails its check aside and writes it again from `bytes`.
    void ReplaceDamagedCopy(const std::string& path, const std::vector<uint8_t>& bytes, const std::string& what);
    // Writes an index made in this run that is not saved yet; true when there is none left.
    bool SaveNewIndex();
    std::optional<std::vector<uint8_t>> ReadRaw(const std::string& path);
    void LogError(const std::string& message) const;

    std::shared_ptr<IFileSystem> m_fileSystem;
    std::shared_ptr<IObjectStore> m_preferences;
    std::shared_ptr<Commons::Logging::IDebugLogger> m_logger;
    std::shared_ptr<IFileSystemImpl> m_rawFiles;
    std::unique_ptr<Runtime::Crypto::Aes> m_aes;
    std::optional<std::vector<uint8_t>> m_unsavedIndex;
    // Copies known to be sealed, which the file layer does not list.
    std::unordered_set<std::string> m_sealedCopies;
};

}  // namespace Brask::Tezra::Player::Storage
