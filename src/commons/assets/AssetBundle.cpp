/*
 * Opens asset bundles, which are either a folder of files or a single archive, and keeps a
 * process-wide list of those loaded. Open turns either form into entries, LoadFromFile adds the
 * bundle to the list, and LoadAsset finds an entry and hands its bytes to the factory of the
 * requested AssetType. Unload takes the bundle off the list and makes later loads from it fail.
 * The async forms post the same synchronous calls to the main thread dispatcher and report through
 * a request object. WriteArchive produces the archive form that Open reads.
 */
#include "commons/assets/AssetBundle.h"

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "engine/Debug.h"
#include "runtime/Exception.h"
#include "runtime/File.h"
#include "runtime/tasks/MainThreadDispatcher.h"
#include "runtime/text/StringUtil.h"

namespace Brask::Frameworks::Assets::AssetBundles {

namespace {

// Holds exactly eight characters with no terminating null, so sizeof gives the length that is both
// written and compared.
constexpr char kArchiveMagic[8] = {'T', 'Z', 'B', 'U', 'N', 'D', 'L', '1'};

// The bundles loaded in this process, in load order.
std::vector<std::shared_ptr<AssetBundle>>& Loaded() {
    static std::vector<std::shared_ptr<AssetBundle>> loaded;
    return loaded;
}

bool SameName(const std::string& a, const std::string& b) {
    return Runtime::Equals(a, b, Runtime::StringComparison::InvariantCultureIgnoreCase);
}

std::string NameOfPath(const std::string& path) {
    // Trailing separators go first because the filename of a path ending in one is empty:
    // "bundles/ui/" becomes "bundles/ui" and then "ui". An extension stays part of the name.
    std::string trimmed = path;
    while (trimmed.size() > 1 && (trimmed.back() == '/' || trimmed.back() == '\\')) trimmed.pop_back();
    return std::filesystem::path(trimmed).filename().string();
}

// Keeps a reference to the buffer, so the buffer must outlive the reader.
class ArchiveReader {
public:
    explicit ArchiveReader(const std::vector<uint8_t>& bytes) : m_bytes(bytes) {}

    bool Take(void* out, size_t count) {
        // The offset never passes the size, so this subtraction cannot wrap, whereas offset plus a
        // huge count could. A failed take leaves the offset where it was.
        if (count > m_bytes.size() - m_offset) return false;
        if (count == 0) return true;  // an empty asset's buffer may be null: no memcpy
        std::memcpy(out, m_bytes.data() + m_offset, count);
        m_offset += count;
        return true;
    }
    template <class U>
    bool TakeLittleEndian(U& value) {
        uint8_t raw[sizeof(U)];
        if (!Take(raw, sizeof(U))) return false;
        value = 0;
        // Assembling by shifts gives the same value on any host byte order: the bytes 2C 01 00 00
        // read as 0x2C + (1 << 8) = 300.
        for (size_t i = 0; i < sizeof(U); ++i) value |= static_cast<U>(raw[i]) << (8 * i);
        return true;
    }
    bool AtEnd() const { return m_offset == m_bytes.size(); }

private:
    const std::vector<uint8_t>& m_bytes;
    size_t m_offset = 0;
};

template <class U>
void PutLittleEndian(std::vector<uint8_t>& out, U value) {
    for (size_t i = 0; i < sizeof(U); ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

}  // namespace

// The result is stored before Complete, so it is in place once the operation counts as complete. A
// null bundle means the load failed.
void AssetBundleCreateRequest::Finish(std::shared_ptr<AssetBundles::AssetBundle> bundle) {
    m_bundle = std::move(bundle);
    SetProgress(1.0f);
    Complete();
}

void AssetBundleRequest::Finish(std::shared_ptr<Assets::Asset> asset) {
    m_asset = std::move(asset);
    SetProgress(1.0f);
    Complete();
}

AssetBundle::AssetBundle(std::string name, std::vector<Entry> entries)
    : m_name(std::move(name)), m_entries(std::move(entries)) {
    // Directory iteration has no specified order; sorting by name makes listings, and the choice
    // between similar names in Find, repeatable.
    std::sort(m_entries.begin(), m_entries.end(), [](const Entry& a, const Entry& b) { return a.name < b.name; });
}

AssetBundle::~AssetBundle() = default;

// Returns null with the reason in failure when the bundle is rejected; exceptions from reading
// pass through to LoadFromFile.
std::shared_ptr<AssetBundle> AssetBundle::Open(const std::string& path, std::string& failure) {
    std::error_code error;
    const std::filesystem::path location(path);
    std::vector<Entry> entries;
    if (std::filesystem::is_directory(location, error)) {
        for (auto it = std::filesystem::recursive_directory_iterator(location, error);
             !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
            if (!it->is_regular_file(error)) continue;
            // Folder entries record only the path, and their content is read when the asset is
            // loaded. Names are relative with forward slashes, so "root/ui/icon.png" in the bundle
            // "root" is "ui/icon.png".
            entries.push_back(Entry{it->path().lexically_relative(location).generic_string(), it->path().string(), {}});
        }
        if (error) {
            failure = "its folder could not be read (" + error.message() + ")";
            return nullptr;
        }
    } else if (Runtime::File::Exists(path)) {
        std::vector<uint8_t> bytes = Runtime::File::ReadAllBytes(path);
        ArchiveReader reader(bytes);
        char magic[sizeof(kArchiveMagic)];
        uint32_t count = 0;
        if (!reader.Take(magic, sizeof(magic)) || std::memcmp(magic, kArchiveMagic, sizeof(magic)) != 0 ||
            !reader.TakeLittleEndian(count)) {
            failure = "it is not an asset bundle";
            return nullptr;
        }
        for (uint32_t i = 0; i < count; ++i) {
            uint32_t nameLength = 0;
            uint64_t dataLength = 0;
            Entry entry;
            // Each length is checked against the file size before the resize, so a damaged field
            // cannot demand a buffer larger than the file itself.
            bool read = reader.TakeLittleEndian(nameLength) && nameLength > 0 && nameLength <= bytes.size();
            if (read) {
                entry.name.resize(nameLength);
                read = reader.Take(entry.name.data(), nameLength) && reader.TakeLittleEndian(dataLength) &&
                       dataLength <= bytes.size();
            }
            if (read) {
                entry.data.resize(static_cast<size_t>(dataLength));
                read = reader.Take(entry.data.data(), entry.data.size());
            }
            if (!read) {
                failure = "its asset table is damaged";
                return nullptr;
            }
            entries.push_back(std::move(entry));
        }
        if (!reader.AtEnd()) {
            failure = "it has bytes after its last asset";
            return nullptr;
        }
    } else {
        failure = "nothing exists there";
        return nullptr;
    }
    return std::shared_ptr<AssetBundle>(new AssetBundle(NameOfPath(path), std::move(entries)));
}

std::shared_ptr<AssetBundle> AssetBundle::LoadFromFile(const std::string& path) {
    std::string failure;
    std::shared_ptr<AssetBundle> bundle;
    const std::string name = NameOfPath(path);
    auto& loaded = Loaded();
    // Only the last path component counts, ignoring case, so "a/ui" and "b/UI" cannot be loaded
    // together. The test comes before Open, so a duplicate costs no file access.
    if (std::any_of(loaded.begin(), loaded.end(),
                    [&name](const std::shared_ptr<AssetBundle>& other) { return SameName(other->Name(), name); })) {
        failure = "a bundle named '" + name + "' is already loaded";
    } else {
        try {
            bundle = Open(path, failure);
        } catch (const std::exception& error) {
            failure = Runtime::MessageOf(error);
        }
    }
    if (!bundle) {
        Engine::Debug::LogError("Unable to load the asset bundle at '" + path + "': " + failure + ".");
        return nullptr;
    }
    bundle->m_loaded = true;
    loaded.push_back(bundle);
    return bundle;
}

std::shared_ptr<AssetBundleCreateRequest> AssetBundle::LoadFromFileAsync(const std::string& path) {
    // An empty path throws straight to the caller, while a bundle that cannot be opened shows up
    // later as a null result on the request.
    if (path.empty()) throw Runtime::ArgumentException("The bundle path is empty.", "path");
    auto request = std::make_shared<AssetBundleCreateRequest>();
    Runtime::MainThreadDispatcher::Post([request, path] { request->Finish(LoadFromFile(path)); });
    return request;
}

std::vector<std::shared_ptr<AssetBundle>> AssetBundle::GetAllLoadedAssetBundles() { return Loaded(); }

void AssetBundle::UnloadAllAssetBundles(bool unloadAllObjects) {
    // Iterates over a copy because Unload erases from the shared list, which would invalidate the
    // iterators of this loop.
    std::vector<std::shared_ptr<AssetBundle>> loaded = Loaded();
    for (const auto& bundle : loaded) bundle->Unload(unloadAllObjects);
}

// The layout is the magic, a 32-bit count, then for each asset a 32-bit name length, the name, a
// 64-bit data length and the data. One asset "a" with 3 bytes takes 8 + 4 + 4 + 1 + 8 + 3 = 28
// bytes.
void AssetBundle::WriteArchive(const std::string& path, const std::vector<ArchiveEntry>& assets) {
    std::vector<uint8_t> out(std::begin(kArchiveMagic), std::end(kArchiveMagic));
    PutLittleEndian(out, static_cast<uint32_t>(assets.size()));
    for (const auto& [name, data] : assets) {
        // Open rejects a zero name length as damage. Throwing here happens before the file is
        // written, so the target stays untouched.
        if (name.empty()) throw Runtime::ArgumentException("An asset of a bundle needs a name.", "assets");
        PutLittleEndian(out, static_cast<uint32_t>(name.size()));
        out.insert(out.end(), name.begin(), name.end());
        PutLittleEndian(out, static_cast<uint64_t>(data.size()));
        out.insert(out.end(), data.begin(), data.end());
    }
    Runtime::File::WriteAllBytes(path, out);
}

std::vector<std::string> AssetBundle::GetAllAssetNames() const {
    std::vector<std::string> names;
    for (const Entry& entry : m_entries) names.push_back(entry.name);
    return names;
}

// The full name is tried over all entries before any shorter form, so an exact match wins. After
// that "icon.png" or "icon" finds "ui/icon.png"; between "a/icon.png" and "b/icon.png" the first
// in sorted order is returned. The pointer refers into m_entries.
const AssetBundle::Entry* AssetBundle::Find(const std::string& assetName) const {
    if (assetName.empty()) return nullptr;
    for (const Entry& entry : m_entries) {
        if (SameName(entry.name, assetName)) return &entry;
    }
    for (const Entry& entry : m_entries) {
        const std::filesystem::path last = std::filesystem::path(entry.name).filename();
        if (SameName(last.string(), assetName) || SameName(last.stem().string(), assetName)) return &entry;
    }
    return nullptr;
}

bool AssetBundle::Contains(const std::string& assetName) const { return Find(assetName) != nullptr; }

std::shared_ptr<Asset> AssetBundle::LoadAsset(const std::string& assetName, AssetType type) const {
    if (!m_loaded) {
        Engine::Debug::LogError("The asset bundle '" + m_name + "' has been unloaded; '" + assetName +
                                "' cannot be loaded from it.");
        return nullptr;
    }
    const Entry* entry = Find(assetName);
    // A name that is not in the bundle gives null without a log entry, unlike an unloaded bundle
    // or a failed read.
    if (entry == nullptr) return nullptr;
    try {
        // Archive data is copied rather than moved out, so the same asset can be loaded again; a
        // folder's file is read anew on each call.
        std::vector<uint8_t> bytes = entry->file.empty() ? entry->data : Runtime::File::ReadAllBytes(entry->file);
        std::shared_ptr<Asset> asset = type.Create(entry->name, std::move(bytes));
        return asset && type.IsInstance(*asset) ? asset : nullptr;
    } catch (const std::exception& error) {
        Engine::Debug::LogError("The asset '" + entry->name + "' of the bundle '" + m_name +
                                "' could not be loaded: " + Runtime::MessageOf(error));
        return nullptr;
    }
}

std::shared_ptr<AssetBundleRequest> AssetBundle::LoadAssetAsync(const std::string& assetName, AssetType type) const {
    auto request = std::make_shared<AssetBundleRequest>();
    // Holding self keeps the bundle alive until the posted work runs. The loaded check happens
    // then, so an Unload in between makes the request finish with null.
    std::shared_ptr<const AssetBundle> self = shared_from_this();
    Runtime::MainThreadDispatcher::Post(
        [request, self, assetName, type] { request->Finish(self->LoadAsset(assetName, type)); });
    return request;
}

// The flag has no effect, since assets own their bytes and remain usable after the bundle is gone.
// A second call does nothing.
void AssetBundle::Unload(bool) {
    if (!m_loaded) return;
    m_loaded = false;
    auto& loaded = Loaded();
    // The temporary from shared_from_this lives to the end of the statement, so the bundle cannot
    // be destroyed while the list drops its reference. Its name can then be loaded again.
    loaded.erase(std::remove(loaded.begin(), loaded.end(), shared_from_this()), loaded.end());
}

std::shared_ptr<Engine::AsyncOperation> AssetBundle::UnloadAsync(bool unloadAllLoadedObjects) {
    auto operation = std::make_shared<Engine::AsyncOperation>();
    std::shared_ptr<AssetBundle> self = shared_from_this();
    Runtime::MainThreadDispatcher::Post([operation, self, unloadAllLoadedObjects] {
        self->Unload(unloadAllLoadedObjects);
        operation->SetProgress(1.0f);
        operation->Complete();
    });
    return operation;
}

}  // namespace Brask::Frameworks::Assets::AssetBundles
