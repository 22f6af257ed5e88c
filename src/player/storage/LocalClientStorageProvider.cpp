#include "player/storage/LocalClientStorageProvider.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "bootstrap/commons/logging/IDebugLogger.h"
#include "bootstrap/commons/persistence/IObjectStore.h"
#include "engine/SaveHealth.h"
#include "player/storage/FileSystem.h"
#include "runtime/Exception.h"
#include "runtime/crypto/Hash.h"
#include "runtime/crypto/SecureRandom.h"
#include "runtime/text/Utf.h"

#ifndef TEZRA_SAVE_MASK_TABLE
#error "TEZRA_SAVE_MASK_TABLE (512 hexadecimal digits) must be set by the build"
#endif

namespace Brask::Tezra::Player::Storage {

namespace {

constexpr std::string_view LocalClientStorageProviderTag = "[LocalClientStorageProvider] ";
constexpr int16_t IndexVersion = 1;
constexpr uint8_t Signature0 = 0x7D;
constexpr uint8_t Signature1 = 0x4E;

std::vector<uint8_t> ParseMaskTable() {
    constexpr std::string_view text = TEZRA_SAVE_MASK_TABLE;
    static_assert(text.size() == 512, "TEZRA_SAVE_MASK_TABLE must hold 256 bytes as 512 hexadecimal digits");
    auto digit = [](char c) -> uint8_t {
        if (c >= '0' && c <= '9') return static_cast<uint8_t>(c - '0');
        if (c >= 'a' && c <= 'f') return static_cast<uint8_t>(c - 'a' + 10);
        if (c >= 'A' && c <= 'F') return static_cast<uint8_t>(c - 'A' + 10);
        throw Runtime::FormatException("TEZRA_SAVE_MASK_TABLE holds a character that is not a hexadecimal digit.");
    };
    std::vector<uint8_t> table(256);
    for (size_t i = 0; i < table.size(); ++i) {
        table[i] = static_cast<uint8_t>(digit(text[2 * i]) << 4 | digit(text[2 * i + 1]));
    }
    return table;
}

std::string IndexPath() { return std::string(LocalClientStorageProvider::SaveDirectory) + "/index"; }

// The last good copy of a file beside it, written before the file itself, so never older than it.
std::string LastGoodPath(const std::string& path) { return path + ".last-good"; }

// A last good copy carries its own check: this mark, the SHA-256 of the stored bytes, then the
// bytes. It is written below the file layer and without waiting for the device, so a copy torn
// by a power cut, or damaged later, fails its check and never takes the place of its file. A copy
// without the mark (written before copies were sealed) holds the stored bytes as they are.
constexpr std::array<uint8_t, 8> LocalClientCopyMark{0x89, 'T', 'Z', 'C', 'P', 0x0D, 0x0A, 0x1A};
constexpr size_t LocalClientCopyHeaderLength = LocalClientCopyMark.size() + 32;

std::vector<uint8_t> LocalClientSealCopy(const std::vector<uint8_t>& bytes) {
    std::vector<uint8_t> sealed(LocalClientCopyMark.begin(), LocalClientCopyMark.end());
    const auto digest = Runtime::Crypto::Sha256(std::span<const uint8_t>(bytes));
    sealed.insert(sealed.end(), digest.begin(), digest.end());
    sealed.insert(sealed.end(), bytes.begin(), bytes.end());
    return sealed;
}

bool LocalClientHasCopyMark(const std::vector<uint8_t>& raw) {
    return raw.size() >= LocalClientCopyMark.size() &&
           std::equal(LocalClientCopyMark.begin(), LocalClientCopyMark.end(), raw.begin());
}

// The stored bytes of a sealed copy; nothing when its check fails.
std::optional<std::vector<uint8_t>> LocalClientUnsealCopy(const std::vector<uint8_t>& raw) {
    if (raw.size() < LocalClientCopyHeaderLength) return std::nullopt;
    std::vector<uint8_t> bytes(raw.begin() + static_cast<std::ptrdiff_t>(LocalClientCopyHeaderLength), raw.end());
    const auto digest = Runtime::Crypto::Sha256(std::span<const uint8_t>(bytes));
    if (!std::equal(digest.begin(), digest.end(),
                    raw.begin() + static_cast<std::ptrdiff_t>(LocalClientCopyMark.size()))) {
        return std::nullopt;
    }
    return bytes;
}

int16_t ReadInt16(const std::vector<uint8_t>& bytes, size_t offset) {
    return static_cast<int16_t>(bytes[offset] | bytes[offset + 1] << 8);
}

void AppendInt16(std::vector<uint8_t>& bytes, int16_t value) {
    bytes.push_back(static_cast<uint8_t>(value & 0xFF));
    bytes.push_back(static_cast<uint8_t>((static_cast<uint16_t>(value) >> 8) & 0xFF));
}

// Vector and key of an index file, or nothing when it does not read as valid.
bool TryReadIndex(std::vector<uint8_t> bytes, std::vector<uint8_t>& iv, Runtime::Crypto::SecretBytes& key) {
    if (bytes.size() < 8) return false;
    LocalClientStorageProvider::MaskIndex(bytes);
    if (bytes[0] != Signature0 || bytes[1] != Signature1 || ReadInt16(bytes, 2) != IndexVersion) return false;
    const int16_t ivLength = ReadInt16(bytes, 4);
    const int16_t keyLength = ReadInt16(bytes, 6);
    if (ivLength != 16 || (keyLength != 16 && keyLength != 24 && keyLength != 32)) return false;
    if (static_cast<size_t>(ivLength) + static_cast<size_t>(keyLength) + 8 != bytes.size()) return false;
    iv.assign(bytes.begin() + 8, bytes.begin() + 8 + ivLength);
    key = Runtime::Crypto::SecretBytes(std::span<const uint8_t>(bytes.data() + 8 + ivLength, keyLength));
    std::fill(bytes.begin(), bytes.end(), 0);
    return true;
}

std::vector<uint8_t> Encipher(const Runtime::Crypto::Aes& aes, const std::string& value) {
    if (value.empty()) return {};
    const std::u16string units = Runtime::Utf8ToUtf16(value);
    std::vector<uint8_t> plain;
    plain.reserve(units.size() * 2);
    for (char16_t unit : units) {
        plain.push_back(static_cast<uint8_t>(unit & 0xFF));
        plain.push_back(static_cast<uint8_t>(unit >> 8));
    }
    std::vector<uint8_t> body;
    body.reserve(plain.size() + Runtime::Crypto::Aes::BlockSize);
    auto encryptor = aes.CreateEncryptor();
    encryptor->Update(plain, body);
    encryptor->Final(body);
    return body;
}

// The text of an enciphered body; raises CryptographicException for a body
// that does not decipher and FormatException for an odd byte count.
std::string Decipher(const Runtime::Crypto::Aes& aes, const std::vector<uint8_t>& body) {
    if (body.empty()) return {};
    std::vector<uint8_t> plain;
    plain.reserve(body.size());
    auto decryptor = aes.CreateDecryptor();
    decryptor->Update(body, plain);
    decryptor->Final(plain);
    if (plain.size() % 2 != 0) throw Runtime::FormatException("The deciphered value has an odd number of bytes.");
    std::u16string units(plain.size() / 2, u'\0');
    for (size_t i = 0; i < units.size(); ++i) {
        units[i] = static_cast<char16_t>(plain[2 * i] | plain[2 * i + 1] << 8);
    }
    return Runtime::Utf16ToUtf8(units);
}

}  // namespace

const std::vector<uint8_t>& LocalClientStorageProvider::SaveMaskTable() {
    static const std::vector<uint8_t> table = ParseMaskTable();
    return table;
}

void LocalClientStorageProvider::MaskIndex(std::vector<uint8_t>& bytes) {
    const auto& mask = SaveMaskTable();
    for (size_t i = HeaderLength; i < bytes.size(); ++i) bytes[i] ^= mask[(i - HeaderLength) % mask.size()];
}

std::string LocalClientStorageProvider::NameOfKey(std::string_view key) {
    if (key.empty()) return {};
    std::vector<uint8_t> input = SaveMaskTable();
    for (char16_t unit : Runtime::Utf8ToUtf16(key)) {
        input.push_back(static_cast<uint8_t>(unit & 0xFF));
        input.push_back(static_cast<uint8_t>(unit >> 8));
    }
    const auto digest = Runtime::Crypto::Sha256(std::span<const uint8_t>(input));
    static constexpr char Digits[] = "0123456789ABCDEF";
    std::string name;
    name.reserve(digest.size() * 2);
    for (uint8_t byte : digest) {
        name.push_back(Digits[byte >> 4]);
        name.push_back(Digits[byte & 0x0F]);
    }
    return name;
}

std::string LocalClientStorageProvider::PathOfKey(std::string_view key) {
    return std::string(SaveDirectory) + "/" + NameOfKey(key);
}

LocalClientStorageProvider::LocalClientStorageProvider(std::shared_ptr<IFileSystem> fileSystem,
                                                       std::shared_ptr<IObjectStore> preferences,
                                                       std::shared_ptr<Commons::Logging::IDebugLogger> logger,
                                                       std::shared_ptr<IFileSystemImpl> rawFiles)
    : m_fileSystem(std::move(fileSystem)),
      m_preferences(std::move(preferences)),
      m_logger(std::move(logger)),
      m_rawFiles(std::move(rawFiles)) {
    if (!m_fileSystem) throw Runtime::ArgumentNullException("fileSystem");
    const std::string directory(SaveDirectory);
    if (!m_fileSystem->Exists(directory)) {
        m_fileSystem->CreateDir(directory);
    } else if (!m_fileSystem->IsDir(directory)) {
        // A file where the folder belongs: kept aside, and the folder made in its place.
        if (!CopyAside(directory, "The save folder is a file; it is replaced by an empty folder.")) {
            throw Runtime::InvalidOperationException("Save dir exists but is a File!");
        }
        if (m_rawFiles) {
            m_rawFiles->DeleteFile(directory);
        } else {
            m_fileSystem->DeleteFile(directory);
        }
        m_fileSystem->CreateDir(directory);
    }
    PrepareIndex();
}

LocalClientStorageProvider::~LocalClientStorageProvider() = default;

void LocalClientStorageProvider::LogError(const std::string& message) const {
    if (m_logger) m_logger->LogError(std::string(LocalClientStorageProviderTag) + message);
}

std::optional<std::vector<uint8_t>> LocalClientStorageProvider::ReadRaw(const std::string& path) {
    try {
        if (m_rawFiles) return m_rawFiles->ReadAllBytes(path);
        return m_fileSystem->ReadAllBytes(path);
    } catch (const std::exception& error) {
        LogError("Could not read " + path + ": " + Runtime::MessageOf(error));
        return std::nullopt;
    }
}

bool LocalClientStorageProvider::CopyAside(const std::string& path, std::string_view why, std::string* kept) {
    auto bytes = ReadRaw(path);
    if (!bytes) return false;
    for (int n = 1; n <= 1000; ++n) {
        const std::string aside = path + ".unreadable-" + std::to_string(n);
        if (m_fileSystem->Exists(aside)) continue;
        try {
            if (m_rawFiles) {
                m_rawFiles->WriteAllBytes(aside, *bytes);
            } else {
                m_fileSystem->WriteAllBytes(aside, *bytes);
            }
            if (kept) {
                *kept = aside;
            } else {
                LogError(std::string(why) + " Kept a copy of " + path + " as " + aside + ".");
            }
            return true;
        } catch (const std::exception& error) {
            LogError(std::string(why) + " Could not keep a copy of " + path + ": " + Runtime::MessageOf(error));
        }
        return false;
    }
    LogError(std::string(why) + " No free name to keep a copy of " + path + ".");
    return false;
}

std::optional<std::vector<uint8_t>> LocalClientStorageProvider::ReadStored(const std::string& path,
                                                                           std::string* error) {
    try {
        if (!m_fileSystem->Exists(path) || m_fileSystem->IsDir(path)) return std::nullopt;
        return m_fileSystem->ReadAllBytes(path);
    } catch (const std::exception& failure) {
        if (error) *error = Runtime::MessageOf(failure);
        return std::nullopt;
    }
}

void LocalClientStorageProvider::WriteCopy(const std::string& path, const std::vector<uint8_t>& bytes) {
    const std::string copy = LastGoodPath(path);
    if (!m_rawFiles) {
        m_fileSystem->WriteAllBytes(copy, LocalClientSealCopy(bytes));
        return;
    }
    // A copy of an older form may be listed by the file layer; it leaves that list before the
    // sealed copy, which the layer does not list, takes its place.
    if (!m_sealedCopies.contains(copy) && m_fileSystem->Exists(copy)) m_fileSystem->DeleteFile(copy);
    m_rawFiles->WriteAllBytesUnflushed(copy, LocalClientSealCopy(bytes));
    m_sealedCopies.insert(copy);
}

void LocalClientStorageProvider::WriteWithLastGood(const std::string& path, const std::vector<uint8_t>& bytes) {
    WriteCopy(path, bytes);
    m_fileSystem->WriteAllBytes(path, bytes);
}

LocalClientStorageProvider::Copy LocalClientStorageProvider::ReadCopy(const std::string& path) {
    const std::string copy = LastGoodPath(path);
    Copy result;
    std::optional<std::vector<uint8_t>> raw;
    try {
        if (!m_fileSystem->Exists(copy) || m_fileSystem->IsDir(copy)) return result;
        raw = m_rawFiles ? m_rawFiles->ReadAllBytes(copy) : m_fileSystem->ReadAllBytes(copy);
    } catch (const std::exception&) {
        result.state = Copy::State::Damaged;
        return result;
    }
    if (LocalClientHasCopyMark(*raw)) {
        result.bytes = LocalClientUnsealCopy(*raw);
        result.state = result.bytes ? Copy::State::Sealed : Copy::State::Damaged;
        if (result.bytes) m_sealedCopies.insert(copy);
        return result;
    }
    // A copy of the older form: the stored bytes as the file layer reads them.
    result.bytes = ReadStored(copy, nullptr);
    result.state = result.bytes ? Copy::State::Plain : Copy::State::Damaged;
    return result;
}

bool LocalClientStorageProvider::HoldsBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    if (bytes.empty()) return false;
    std::optional<std::vector<uint8_t>> raw;
    try {
        raw = m_rawFiles ? m_rawFiles->ReadAllBytes(path) : m_fileSystem->ReadAllBytes(path);
    } catch (const std::exception&) {
        return false;
    }
    // The file layer may put a header of its own before the bytes.
    return raw->size() >= bytes.size() && raw->size() - bytes.size() <= 64 &&
           std::equal(bytes.rbegin(), bytes.rend(), raw->rbegin());
}

void LocalClientStorageProvider::ReplaceDamagedCopy(const std::string& path, const std::vector<uint8_t>& bytes,
                                                    const std::string& what) {
    const std::string copy = LastGoodPath(path);
    if (m_fileSystem->Exists(copy) && !m_fileSystem->IsDir(copy)) {
        CopyAside(copy, "The last good copy of " + what + " is damaged; the file itself is used.");
    }
    try {
        WriteCopy(path, bytes);
    } catch (const std::exception& failure) {
        LogError("Could not write the last good copy of " + what + " again: " + Runtime::MessageOf(failure));
    }
}

void LocalClientStorageProvider::PrepareIndex() {
    const std::string path = IndexPath();
    std::vector<uint8_t> iv;
    Runtime::Crypto::SecretBytes key;
    std::string error;
    const std::optional<std::vector<uint8_t>> stored = ReadStored(path, &error);
    const bool valid = stored && TryReadIndex(*stored, iv, key);
    const Copy copy = ReadCopy(path);
    std::vector<uint8_t> copyIv;
    Runtime::Crypto::SecretBytes copyKey;
    const bool copyValid = copy.bytes && TryReadIndex(*copy.bytes, copyIv, copyKey);
    // A new index is written only where none reads, so a valid index other than its valid copy is
    // damage to one of them. A sealed copy passes its check, so the index is the damaged one; a
    // copy of the older form carries no check, and the index that reads wins over it.
    const bool plainCopyDiffers = valid && copy.state == Copy::State::Plain && copyValid && *copy.bytes != *stored;
    if (valid && (!copyValid || *copy.bytes == *stored || plainCopyDiffers)) {
        m_aes = std::make_unique<Runtime::Crypto::Aes>(key.Span(), iv);
        if (copy.state != Copy::State::Absent && (!copyValid || plainCopyDiffers)) {
            // A copy that does not open, or one of the older form holding another index: the index
            // that reads wins; the copy is kept aside and made again, sealed.
            ReplaceDamagedCopy(path, *stored, "the index");
        } else if (copy.state == Copy::State::Plain) {
            // A copy of the older form is sealed now, so that damage to it is seen from now on.
            try {
                WriteCopy(path, *stored);
            } catch (const std::exception& failure) {
                LogError("Could not seal the copy of the index: " + Runtime::MessageOf(failure));
            }
        } else if (!copyValid) {
            // A folder from before the copies were kept gets one now.
            try {
                WriteCopy(path, *stored);
            } catch (const std::exception& failure) {
                LogError("Could not keep a copy of the index: " + Runtime::MessageOf(failure));
            }
        }
        return;
    }
    const bool present = m_fileSystem->Exists(path) && !m_fileSystem->IsDir(path);
    if (copyValid) {
        if (present && !error.empty() && HoldsBytes(path, *copy.bytes)) {
            // The file holds the copy's bytes but the layer below refuses it: a save cut short
            // before that layer recorded it. Nothing is damaged.
            if (m_logger) {
                m_logger->Log(std::string(LocalClientStorageProviderTag) +
                              "The index was saved but not recorded by the file layer; its last good copy is used.");
            }
        } else if (present && (!error.empty() || !valid)) {
            CopyAside(path, !error.empty() ? "The index could not be read (" + error + "); its last good copy is used."
                                           : "The index is damaged; its last good copy is used.");
        } else if (m_logger) {
            // A valid index other than its sealed copy, or none: the copy, which passes its check,
            // is what was written.
            m_logger->Log(std::string(LocalClientStorageProviderTag) +
                          "The index differs from its last good copy; the copy is used.");
        }
        m_aes = std::make_unique<Runtime::Crypto::Aes>(copyKey.Span(), copyIv);
        try {
            m_fileSystem->WriteAllBytes(path, *copy.bytes);
        } catch (const std::exception& failure) {
            LogError("Could not restore the index from its copy: " + Runtime::MessageOf(failure));
        }
        return;
    }
    if (!error.empty()) LogError("The index could not be read: " + error);
    if (present) CopyAside(path, "The index is not valid; values enciphered under it cannot be read.");
    WriteNewIndex();
}

void LocalClientStorageProvider::WriteNewIndex() {
    const std::vector<uint8_t> iv = Runtime::Crypto::SecureRandom::GetBytes(16);
    Runtime::Crypto::SecretBytes key(32);
    Runtime::Crypto::SecureRandom::Fill(std::span<uint8_t>(key.data(), key.size()));

    std::vector<uint8_t> bytes{Signature0, Signature1};
    bytes.reserve(IndexLength);
    AppendInt16(bytes, IndexVersion);
    AppendInt16(bytes, static_cast<int16_t>(iv.size()));
    AppendInt16(bytes, static_cast<int16_t>(key.size()));
    bytes.insert(bytes.end(), iv.begin(), iv.end());
    bytes.insert(bytes.end(), key.data(), key.data() + key.size());
    MaskIndex(bytes);
    m_aes = std::make_unique<Runtime::Crypto::Aes>(key.Span(), iv);
    m_unsavedIndex = std::move(bytes);
    SaveNewIndex();
}

bool LocalClientStorageProvider::SaveNewIndex() {
    if (!m_unsavedIndex) return true;
    const std::string path = IndexPath();
    try {
        WriteWithLastGood(path, *m_unsavedIndex);
    } catch (const std::exception& error) {
        // The key stays in memory: this run goes on, and every save tries the index first.
        LogError("Saving the index failed: " + Runtime::MessageOf(error));
        Engine::SaveHealth::Failed(path, Runtime::MessageOf(error));
        return false;
    }
    m_unsavedIndex.reset();
    Engine::SaveHealth::Saved(path);
    return true;
}

bool LocalClientStorageProvider::SaveSync(const std::string& key, const std::string& value, bool encrypt) {
    const std::string name = NameOfKey(key);
    if (name.empty()) {
        LogError("Cannot save under the empty key.");
        return false;
    }
    const std::vector<uint8_t> body =
        encrypt ? Encipher(*m_aes, value) : std::vector<uint8_t>(value.begin(), value.end());
    // A value enciphered under an index that is not saved could never be read again.
    if (encrypt && !SaveNewIndex()) {
        LogError("Saving " + key + " failed: the index it is enciphered under is not saved.");
        Engine::SaveHealth::Failed(key, "the index is not saved");
        return false;
    }
    try {
        WriteWithLastGood(PathOfKey(key), body);
        if (m_preferences) {
            if (m_preferences->HasKey(name)) m_preferences->DeleteKey(name);
            if (m_preferences->HasKey(key)) m_preferences->DeleteKey(key);
        }
        Engine::SaveHealth::Saved(key);
        return true;
    } catch (const std::exception& error) {
        LogError("Saving " + key + " failed: " + Runtime::MessageOf(error));
        Engine::SaveHealth::Failed(key, Runtime::MessageOf(error));
        return false;
    }
}

void LocalClientStorageProvider::Save(const std::string& key, const std::string& value, SaveSuccessDelegate saveSuccess,
                                      SaveErrorDelegate saveError, bool encrypt) {
    if (SaveSync(key, value, encrypt)) {
        if (saveSuccess) saveSuccess(key);
    } else if (saveError) {
        saveError(key, ErrorCode::Unknown, value, value);
    }
}

LocalClientStorageProvider::ReadResult LocalClientStorageProvider::Read(const std::string& key, std::string& value,
                                                                        bool encrypted) {
    const std::string path = PathOfKey(key);
    auto decode = [&](const std::vector<uint8_t>& body) {
        return encrypted ? Decipher(*m_aes, body) : std::string(body.begin(), body.end());
    };
    bool present = false;
    std::string error;
    std::optional<std::vector<uint8_t>> body;
    try {
        present = m_fileSystem->Exists(path) && !m_fileSystem->IsDir(path);
        if (present) {
            body = m_fileSystem->ReadAllBytes(path);
            value = decode(*body);
        }
    } catch (const std::exception& failure) {
        error = Runtime::MessageOf(failure);
    }
    // The copy is written first: when the file cannot be read, differs from it or is missing
    // (a save cut short), a copy that passes its check holds the last value saved. A copy that
    // fails its check never takes the file's place.
    std::string copied;
    bool copyReads = false;
    const Copy copy = ReadCopy(path);
    if (copy.state == Copy::State::Plain && present && error.empty()) {
        // A copy of the older form carries no check of its own, so it cannot tell a save cut short
        // from damage: a file that reads wins over it. It is sealed now; one that differs is kept
        // aside first.
        if (*copy.bytes != *body) {
            ReplaceDamagedCopy(path, *body, "the value of " + key);
        } else {
            try {
                WriteCopy(path, *body);
            } catch (const std::exception& failure) {
                LogError("Could not seal the copy of " + key + ": " + Runtime::MessageOf(failure));
            }
        }
        return ReadResult::Found;
    }
    // An empty copy of the older form beside a file with bytes is an emptied copy.
    const bool copyEmptied =
        copy.state == Copy::State::Plain && copy.bytes->empty() && present && body && !body->empty();
    bool copyDamaged = copy.state == Copy::State::Damaged || copyEmptied;
    if (copy.bytes && !copyEmptied && (!error.empty() || !present || *copy.bytes != *body)) {
        try {
            copied = decode(*copy.bytes);
            copyReads = true;
        } catch (const std::exception&) {
            copyDamaged = true;
        }
    }
    if (copyReads) {
        if (!error.empty() && HoldsBytes(path, *copy.bytes)) {
            // The file holds the copy's bytes but the layer below refuses them: a save cut short
            // before that layer recorded it. Nothing is damaged.
            if (m_logger) {
                m_logger->Log(std::string(LocalClientStorageProviderTag) + "The value of " + key +
                              " was saved but not recorded by the file layer; its last good copy is used.");
            }
        } else if (!error.empty()) {
            CopyAside(path, "The value of " + key + " cannot be read (" + error + "); its last good copy is used.");
        } else if (m_logger) {
            // A value that reads but is not the copy's, or none: a save cut short between the copy
            // and the file. Nothing saved is lost.
            m_logger->Log(std::string(LocalClientStorageProviderTag) + "The value of " + key +
                          (present ? " differs from" : " is missing beside") +
                          " its last good copy; the copy is used.");
        }
        try {
            m_fileSystem->WriteAllBytes(path, *copy.bytes);
        } catch (const std::exception& failure) {
            LogError("Could not restore " + key + " from its copy: " + Runtime::MessageOf(failure));
        }
        value = std::move(copied);
        return ReadResult::Found;
    }
    if (copyDamaged && present && error.empty()) ReplaceDamagedCopy(path, *body, "the value of " + key);
    if (!error.empty()) {
        LogError("The value of " + key + " cannot be read: " + error);
        return ReadResult::Unreadable;
    }
    if (present) return ReadResult::Found;
    if (m_preferences && m_preferences->HasKey(key)) {
        value = m_preferences->GetString(key);
        return ReadResult::Found;
    }
    return ReadResult::Absent;
}

bool LocalClientStorageProvider::LoadSync(const std::string& key, std::string& value, bool encrypted) {
    std::string read;
    if (Read(key, read, encrypted) != ReadResult::Found) return false;
    value = std::move(read);
    return true;
}

void LocalClientStorageProvider::Load(const std::string& key, LoadSuccessDelegate loadSuccess,
                                      LoadErrorDelegate loadError, bool encrypted) {
    std::string value;
    switch (Read(key, value, encrypted)) {
        case ReadResult::Found:
            if (loadSuccess) loadSuccess(key, value);
            return;
        case ReadResult::Absent:
            if (loadError) loadError(key, ErrorCode::NoSuchKeyError);
            return;
        case ReadResult::Unreadable:
            if (loadError) loadError(key, ErrorCode::Unknown);
            return;
    }
}

void LocalClientStorageProvider::DeleteSync(const std::string& key) {
    if (NameOfKey(key).empty()) return;
    const std::string copy = LastGoodPath(PathOfKey(key));
    if (m_fileSystem->Exists(copy)) m_fileSystem->DeleteFile(copy);
    m_fileSystem->DeleteFile(PathOfKey(key));
}

void LocalClientStorageProvider::LoadFromUsers(const std::vector<std::string>&, const std::string&,
                                               LoadFromUsersSuccessDelegate, LoadFromUsersErrorDelegate) {
    throw Runtime::NotImplementedException();
}

void LocalClientStorageProvider::KeepStoredValueAside(const std::string& key) {
    if (NameOfKey(key).empty()) return;
    const std::string path = PathOfKey(key);
    // The copy too: the file was read from it when it could be. One line names both.
    const std::string why = "The value of " + key + " could not be read.";
    std::string kept;
    for (const std::string& file : {path, LastGoodPath(path)}) {
        std::string aside;
        if (m_fileSystem->Exists(file) && !m_fileSystem->IsDir(file) && CopyAside(file, why, &aside)) {
            kept += (kept.empty() ? " Kept a copy of " : ", of ") + file + " as " + aside;
        }
    }
    if (!kept.empty()) LogError(why + kept + ".");
}

#if !defined(NDEBUG)
std::string LocalClientStorageProvider::Debug_DecryptString(const std::vector<uint8_t>& data) {
    if (data.empty()) return {};
    ::FileSystem<StagebindFileSystemImpl> files(std::make_shared<StagebindFileSystemImpl>());
    std::vector<uint8_t> iv;
    Runtime::Crypto::SecretBytes key;
    try {
        if (!TryReadIndex(files.ReadAllBytes(IndexPath()), iv, key)) return {};
        return Decipher(Runtime::Crypto::Aes(key.Span(), iv), data);
    } catch (const std::exception&) {
        return {};
    }
}
#endif

}  // namespace Brask::Tezra::Player::Storage
