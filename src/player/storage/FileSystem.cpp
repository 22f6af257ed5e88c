/*
 * Gives root-relative paths two back ends: real files under a root folder, and byte vectors held
 * in memory. On disk, each operation passes its path through FullPath, which checks it before
 * joining it to the root, so a refused path reaches no file call. The two public write methods
 * meet in Write and differ only in the sync mode they hand on. In memory, the path text itself is
 * the key, neither checked nor normalised, and files and folders sit in separate containers that
 * are not kept in step.
 */
#include "player/storage/FileSystem.h"

#include <algorithm>

#include <sys/stat.h>

#include "engine/Application.h"
#include "runtime/Exception.h"
#include "runtime/File.h"

namespace {

// Refuses what would leave the root: an absolute path or a ".." component
// (either separator).
void CheckRelative(const std::string& relativePath) {
    if (!relativePath.empty() && (relativePath.front() == '/' || relativePath.front() == '\\')) {
        throw Runtime::ArgumentException("The path must be relative to the file system's root: " + relativePath);
    }
    // Looks at one component per turn: "a/../b" gives "a" and then "..", which throws, while
    // "a..b" is a single component and passes. An empty path is one empty component, so it is
    // accepted.
    size_t start = 0;
    while (start <= relativePath.size()) {
        size_t end = relativePath.find_first_of("/\\", start);
        if (end == std::string::npos) end = relativePath.size();
        if (relativePath.compare(start, end - start, "..") == 0 && end - start == 2) {
            throw Runtime::ArgumentException("The path must stay under the file system's root: " + relativePath);
        }
        // After the last component this is size + 1, which ends the loop. After a trailing
        // separator it equals size, and one last empty component is checked.
        start = end + 1;
    }
}

}  // namespace

DefaultFileSystemImpl::DefaultFileSystemImpl(std::string persistentPath)
    : m_persistentRoot(std::move(persistentPath)) {}

std::string DefaultFileSystemImpl::FullPath(const std::string& relativePath) const {
    CheckRelative(relativePath);
    return Runtime::File::Combine(m_persistentRoot, relativePath);
}

void DefaultFileSystemImpl::WriteAllBytes(const std::string& relativePath, const std::vector<uint8_t>& data) {
    Write(relativePath, data, Runtime::File::Sync::Whole);
}

void DefaultFileSystemImpl::WriteAllBytesUnflushed(const std::string& relativePath, const std::vector<uint8_t>& data) {
    Write(relativePath, data, Runtime::File::Sync::Unflushed);
}

void DefaultFileSystemImpl::Write(const std::string& relativePath, const std::vector<uint8_t>& data,
                                  Runtime::File::Sync sync) {
    const std::string path = FullPath(relativePath);
    // Must be asked before the write: afterwards the file is there in either case, and a replaced
    // file would have its mode reset.
    const bool isNew = !Runtime::File::Exists(path);
    Runtime::File::WriteAllBytes(path, data, sync);
    // A replaced file keeps its bits; the save folder is owner-only, so a new
    // file is never readable by others in between.
    if (isNew) ::chmod(path.c_str(), S_IRUSR | S_IWUSR);
}

std::vector<uint8_t> DefaultFileSystemImpl::ReadAllBytes(const std::string& relativePath) {
    return Runtime::File::ReadAllBytes(FullPath(relativePath));
}

bool DefaultFileSystemImpl::Exists(const std::string& relativePath) {
    const std::string path = FullPath(relativePath);
    return Runtime::File::Exists(path) || Runtime::File::DirectoryExists(path);
}

bool DefaultFileSystemImpl::IsDir(const std::string& relativePath) {
    return Runtime::File::DirectoryExists(FullPath(relativePath));
}

void DefaultFileSystemImpl::CreateDir(const std::string& relativePath) {
    const std::string path = FullPath(relativePath);
    // Every folder this call creates, the parents included, is owner-only.
    std::vector<std::string> created;
    // Walks up from the target to the nearest folder that exists, before anything is made, because
    // later the new folders could not be told from the old. With "/data" present and "/data/a/b"
    // wanted, it collects "/data/a/b" and "/data/a"; "/data" keeps its mode.
    for (std::string part = path; !part.empty() && !Runtime::File::DirectoryExists(part);) {
        created.push_back(part);
        const size_t slash = part.find_last_of('/');
        if (slash == std::string::npos || slash == 0) break;
        part.resize(slash);
    }
    Runtime::File::CreateDirectory(path);
    for (const std::string& folder : created) ::chmod(folder.c_str(), S_IRWXU);
}

std::vector<std::string> DefaultFileSystemImpl::GetAllFilesInDir(const std::string& relativePath) {
    std::vector<std::string> names;
    for (const std::string& file : Runtime::File::GetFiles(FullPath(relativePath))) {
        // Cuts at the last separator of either kind: "/data/save/index" becomes "index". A name
        // without a separator is kept whole.
        const size_t slash = file.find_last_of("/\\");
        names.push_back(slash == std::string::npos ? file : file.substr(slash + 1));
    }
    return names;
}

void DefaultFileSystemImpl::DeleteFile(const std::string& relativePath) {
    const std::string path = FullPath(relativePath);
    if (Runtime::File::Exists(path)) Runtime::File::Delete(path);
}

StagebindFileSystemImpl::StagebindFileSystemImpl() : DefaultFileSystemImpl(Engine::Application::PersistentDataPath()) {}

void MemoryFileSystemImpl::WriteAllBytes(const std::string& relativePath, const std::vector<uint8_t>& data) {
    // Adds or replaces the entry; the parent folder need not have been created first.
    m_store[relativePath] = data;
}

std::vector<uint8_t> MemoryFileSystemImpl::ReadAllBytes(const std::string& relativePath) {
    auto found = m_store.find(relativePath);
    if (found == m_store.end()) throw Runtime::FileNotFoundException("Could not find file '" + relativePath + "'.");
    return found->second;
}

// Folders come only from CreateDir: after a write to "a/b" alone, "a" does not exist here.
bool MemoryFileSystemImpl::Exists(const std::string& relativePath) {
    return m_store.contains(relativePath) || IsDir(relativePath);
}

bool MemoryFileSystemImpl::IsDir(const std::string& relativePath) {
    return std::find(m_dirs.begin(), m_dirs.end(), relativePath) != m_dirs.end();
}

void MemoryFileSystemImpl::CreateDir(const std::string& relativePath) {
    if (IsDir(relativePath)) throw Runtime::IOException("Dir already exists.");
    // Lists just this path; unlike the disk version, it adds no parents.
    m_dirs.push_back(relativePath);
}

std::vector<std::string> MemoryFileSystemImpl::GetAllFilesInDir(const std::string&) {
    throw Runtime::NotImplementedException();
}

void MemoryFileSystemImpl::DeleteFile(const std::string& relativePath) {
    // Looks only among the files, so a folder listed by CreateDir stays listed.
    if (m_store.erase(relativePath) == 0) throw Runtime::FileNotFoundException("File does not exist");
}
