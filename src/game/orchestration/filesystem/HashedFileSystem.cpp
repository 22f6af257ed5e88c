#include "game/orchestration/filesystem/HashedFileSystem.h"

#include <array>
#include <map>
#include <span>
#include <utility>

#include "bootstrap/commons/persistence/IObjectStore.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "runtime/Exception.h"
#include "runtime/crypto/Hash.h"
#include "runtime/crypto/SecureRandom.h"

namespace Brask::Tezra::FileSystems {

namespace {

using ErrorCodes = HashedFileSystemConstants::ErrorCodes;

constexpr std::string_view kSaveFolder = "save/";

std::string IndexKey() { return std::string(HashedFileSystemState::IndexFileKey); }

// A header needs all 36 bytes; a shorter file that starts with the
// identifier counts as one without a header.
bool HasWholeHeader(const std::vector<uint8_t>& bytes) {
    return bytes.size() >= static_cast<size_t>(FileHeader::Length) && FileHeader::HasFileHeader(bytes);
}

std::vector<uint8_t> TrimHeader(const std::vector<uint8_t>& bytes) {
    return std::vector<uint8_t>(bytes.begin() + FileHeader::Length, bytes.end());
}

GenericDiagnosticsEventArgs Diagnostic(ErrorCodes code, const std::string& path, std::string arg2 = {}) {
    return GenericDiagnosticsEventArgs{std::string(HashedFileSystemConstants::AnalyticsKey),
                                       Runtime::EnumToString(code), path, std::move(arg2)};
}

void RequireConfined(const std::string& path) {
    if (!HashedFileSystemCore::IsConfinedPath(path)) {
        throw Runtime::ArgumentException("[HashedFileSystem]: The path must name a file under save/: " + path);
    }
}

// The files under save/ that carry a whole header, by path: their trace and the hash of their body.
struct HashedFileSystemTracedFile {
    Runtime::Guid Trace;
    std::string Hash;
};

std::map<std::string, HashedFileSystemTracedFile> HashedFileSystemTracedSaveFiles(IFileSystemImpl& impl) {
    const std::string folder(kSaveFolder.substr(0, kSaveFolder.size() - 1));
    std::vector<std::string> names;
    try {
        if (!impl.Exists(folder) || !impl.IsDir(folder)) return {};
        names = impl.GetAllFilesInDir(folder);
    } catch (const std::exception&) {
        return {};
    }
    std::map<std::string, HashedFileSystemTracedFile> files;
    for (const std::string& name : names) {
        const std::string path = std::string(kSaveFolder) + name;
        std::vector<uint8_t> bytes;
        try {
            bytes = impl.ReadAllBytes(path);
        } catch (const std::exception&) {
            continue;
        }
        if (!HasWholeHeader(bytes)) continue;
        files.emplace(path, HashedFileSystemTracedFile{FileHeader::Deserialize(bytes).UniqueTrace,
                                                       HashedFileSystemCore::Sha1Hash(TrimHeader(bytes))});
    }
    return files;
}

// The trace an index made anew over those files keeps: the save index's, else the one most files
// carry; nothing without such files.
std::optional<Runtime::Guid> HashedFileSystemTraceToKeep(
    const std::map<std::string, HashedFileSystemTracedFile>& files) {
    const std::string index = std::string(kSaveFolder) + "index";
    if (const auto found = files.find(index); found != files.end()) return found->second.Trace;
    std::map<Runtime::Guid, int> counts;
    for (const auto& [path, file] : files) ++counts[file.Trace];
    std::optional<Runtime::Guid> most;
    int mostCount = 0;
    for (const auto& [trace, count] : counts) {
        if (count > mostCount) {
            most = trace;
            mostCount = count;
        }
    }
    return most;
}

}  // namespace

HashedFileSystemCore::HashedFileSystemCore(std::shared_ptr<IFileSystemImpl> impl, std::shared_ptr<IObjectStore> store,
                                           std::shared_ptr<GameStates::IEventManager> events)
    : m_impl(std::move(impl)), m_store(std::move(store)), m_events(std::move(events)) {
    if (!HasStateSaved(*m_store)) Create();
}

bool HashedFileSystemCore::HasStateSaved(IObjectStore& store) { return store.HasKey(IndexKey()); }

bool HashedFileSystemCore::IsConfinedPath(const std::string& path) {
    if (path.compare(0, kSaveFolder.size(), kSaveFolder) != 0) return false;
    if (path.find('\\') != std::string::npos || path.find('\0') != std::string::npos) return false;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        const std::string_view segment(path.data() + start, end - start);
        if (segment.empty() || segment == "." || segment == "..") return false;
        start = end + 1;
    }
    return true;
}

std::string HashedFileSystemCore::Sha1Hash(const std::vector<uint8_t>& bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    for (uint8_t byte : Runtime::Crypto::Sha1(std::span<const uint8_t>(bytes))) {
        hex.push_back(kDigits[byte >> 4]);
        hex.push_back(kDigits[byte & 0x0F]);
    }
    return hex;
}

void HashedFileSystemCore::Create() {
    HashedFileSystemState state;
    state.Version = 1;
    // Only a store that lost its values to damage at this start may have held this installation's
    // index; a store that is simply empty (a new installation, the preferences deleted) gets a new
    // trace, which refuses save files of another installation.
    std::map<std::string, HashedFileSystemTracedFile> traced;
    if (m_store->LostToDamage()) traced = HashedFileSystemTracedSaveFiles(*m_impl);
    if (const std::optional<Runtime::Guid> kept = HashedFileSystemTraceToKeep(traced)) {
        // The files of that trace are this installation's: the new index lists them as they are,
        // so they read, are checked and are reverted as if the index had never gone.
        state.UniqueTrace = *kept;
        for (const auto& [path, file] : traced) {
            if (file.Trace == *kept) state.HashedFiles.insert_or_assign(path, HashedFileMetaData{file.Hash});
        }
        Engine::Debug::LogWarning(
            "[HashedFileSystem]: The index of the save files was lost with the damaged "
            "preferences; a new one lists the " +
            std::to_string(state.HashedFiles.size()) + " files of their trace.");
    } else {
        std::array<uint8_t, 16> trace{};
        Runtime::Crypto::SecureRandom::Fill(trace);
        state.UniqueTrace = Runtime::Guid::FromBytes(trace.data(), trace.size());
    }
    state.Disabled = false;
    m_store->SetString(IndexKey(), HashedFileSystemState::Serialize(state));
    Save(state);
    // A new index is on the disk before the first file carrying its trace: a store that waits for
    // the frame's end would leave, after a kill, files whose trace no index names.
    m_store->PersistWaiting();
}

void HashedFileSystemCore::Save(const HashedFileSystemState& state) {
    m_store->SetString(IndexKey(), HashedFileSystemState::Serialize(state));
    m_store->Persist();
}

HashedFileSystemState HashedFileSystemCore::Load() {
    return HashedFileSystemState::Deserialize(m_store->GetString(IndexKey()));
}

std::optional<HashedFileSystemState> HashedFileSystemCore::ActiveState() {
    if (!HasStateSaved(*m_store)) return std::nullopt;
    HashedFileSystemState state = Load();
    if (state.Disabled) return std::nullopt;
    return state;
}

void HashedFileSystemCore::Fail(ErrorCodes code, const std::string& path, const std::string& message) {
    auto events = m_events ? m_events : ::ServiceLocator<GameStates::IEventManager>::Service();
    if (events) events->Send(Diagnostic(code, path));
    throw Runtime::IOException(message);
}

void HashedFileSystemCore::WriteAllBytes(const std::string& path, const std::vector<uint8_t>& data) {
    auto state = ActiveState();
    if (!state) {
        m_impl->WriteAllBytes(path, data);
        return;
    }
    RequireConfined(path);
    // The store may write the index at the end of the frame. Until then a listed file replaced
    // fails its checksum, which the start-up check lets pass for one file alone: before a second
    // listed file is replaced, the index of the first is written.
    const bool listed = state->HashedFiles.contains(path);
    if (listed && m_replacedUnsaved && *m_replacedUnsaved != path) m_store->PersistWaiting();
    std::vector<uint8_t> file = FileHeader::Serialize(FileHeader{state->UniqueTrace});
    file.insert(file.end(), data.begin(), data.end());
    m_impl->WriteAllBytes(path, file);
    state->HashedFiles.insert_or_assign(path, HashedFileMetaData{Sha1Hash(data)});
    Save(*state);
    if (listed) m_replacedUnsaved = path;
}

std::vector<uint8_t> HashedFileSystemCore::ReadAllBytes(const std::string& path) {
    auto state = ActiveState();
    if (!state) return m_impl->ReadAllBytes(path);
    RequireConfined(path);
    std::vector<uint8_t> raw = m_impl->ReadAllBytes(path);
    const bool hasHeader = HasWholeHeader(raw);
    const auto entry = state->HashedFiles.find(path);
    if (entry == state->HashedFiles.end()) {
        if (!hasHeader) return raw;
        if (FileHeader::Deserialize(raw).UniqueTrace == state->UniqueTrace) return TrimHeader(raw);
        Fail(ErrorCodes::UnknownFileHadFileHeader, path,
             "[HashedFileSystem]: Unknown file contained file header with unknown trace.");
    }
    if (!hasHeader) {
        // A file a revert cut short (a full disk) turned back into its body before the index went.
        if (Sha1Hash(raw) == entry->second.Hash) return raw;
        Fail(ErrorCodes::FileHeaderDoesNotExist, path, "[HashedFileSystem]: File did not contain file header.");
    }
    if (FileHeader::Deserialize(raw).UniqueTrace != state->UniqueTrace) {
        Fail(ErrorCodes::TraceCheckFailed, path, "[HashedFileSystem]: Unique file trace mismatch.");
    }
    std::vector<uint8_t> body = TrimHeader(raw);
    if (Sha1Hash(body) != entry->second.Hash) {
        Fail(ErrorCodes::ChecksumFailed, path, "[HashedFileSystem]: Checksum failed for " + path + ".");
    }
    return body;
}

void HashedFileSystemCore::DeleteFile(const std::string& path) {
    if (auto state = ActiveState()) {
        RequireConfined(path);
        if (state->HashedFiles.erase(path) != 0) {
            Save(*state);
            // The index leaves the entry before the file goes: a listed file that is missing
            // stops the start-up check, an unlisted one of this trace reads as it stands.
            m_store->PersistWaiting();
        }
    }
    m_impl->DeleteFile(path);
}

IntegrityCheckResult HashedFileSystemCore::CheckFileSystemIntegrity() {
    IntegrityCheckResult result;
    if (!HasStateSaved(*m_store)) return result;
    const std::string failed = Runtime::EnumToString(ErrorCodes::IntegrityCheckFailed);
    auto report = [&](ErrorCodes code, const std::string& path) {
        result.IsSuccessful = false;
        result.Diagnostics.push_back(Diagnostic(code, path, failed));
    };
    HashedFileSystemState state;
    try {
        state = Load();
    } catch (const Runtime::FormatException&) {
        report(ErrorCodes::IntegrityCheckFailed, IndexKey());
        return result;
    }
    if (state.Disabled) return result;
    for (const auto& [path, meta] : state.HashedFiles) {
        if (!IsConfinedPath(path)) {
            report(ErrorCodes::IntegrityCheckFailed, path);
            continue;
        }
        if (!m_impl->Exists(path)) {
            report(ErrorCodes::FileDoesNotExist, path);
            continue;
        }
        const std::vector<uint8_t> raw = m_impl->ReadAllBytes(path);
        if (!HasWholeHeader(raw)) {
            report(ErrorCodes::FileHeaderDoesNotExist, path);
            continue;
        }
        if (Sha1Hash(TrimHeader(raw)) != meta.Hash) report(ErrorCodes::ChecksumFailed, path);
        if (FileHeader::Deserialize(raw).UniqueTrace != state.UniqueTrace) report(ErrorCodes::TraceCheckFailed, path);
    }
    return result;
}

void HashedFileSystemCore::RevertAndDisable() {
    if (!HasStateSaved(*m_store)) return;
    const HashedFileSystemState state = Load();
    for (const auto& [path, meta] : state.HashedFiles) {
        // An entry outside the save folder names nothing this layer wrote; a
        // file that is gone has nothing to revert.
        if (!IsConfinedPath(path) || !m_impl->Exists(path)) continue;
        std::vector<uint8_t> raw;
        try {
            raw = m_impl->ReadAllBytes(path);
        } catch (const std::exception& error) {
            // A file no read can take (over the size bound, no regular file) stays as it is: its
            // reader keeps it aside as unreadable, and the other files are reverted all the same.
            Engine::Debug::LogWarning("[HashedFileSystem]: " + path + " could not be read to revert it (" +
                                      error.what() + "); it is left as it is.");
            continue;
        }
        if (HasWholeHeader(raw)) m_impl->WriteAllBytes(path, TrimHeader(raw));
    }
    m_store->DeleteKey(IndexKey());
    m_store->Persist();
}

void UseHashedFileSystemForSaves() {
    SetHashedFileSystemMaker([](std::shared_ptr<IFileSystemImpl> impl, std::shared_ptr<IObjectStore> store) {
        return std::make_shared<HashedFileSystem<IFileSystemImpl>>(std::move(impl), std::move(store));
    });
}

}  // namespace Brask::Tezra::FileSystems
