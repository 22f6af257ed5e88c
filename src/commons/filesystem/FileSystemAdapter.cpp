#include "commons/filesystem/FileSystemAdapter.h"

#include "commons/filesystem/PersistentDataPathProvider.h"
#include "runtime/Exception.h"
#include "runtime/File.h"

namespace Brask::Frameworks::FileSystem {
namespace {

// Callers name files by fixed relative paths; anything that could reach
// outside the data folder is refused rather than resolved. A "." segment is
// refused too: the secure area is chosen by the path's text, so "./secure/x"
// would land in the secure folder in plain bytes.
void CheckRelativePath(const std::string& relativePath) {
    if (relativePath.empty()) throw Runtime::ArgumentException("Empty path name is not legal.", "relativePath");
    bool escapes = relativePath.front() == '/' || relativePath.find('\0') != std::string::npos;
    size_t start = 0;
    while (!escapes && start <= relativePath.size()) {
        size_t end = relativePath.find('/', start);
        if (end == std::string::npos) end = relativePath.size();
        escapes =
            relativePath.compare(start, end - start, "..") == 0 || relativePath.compare(start, end - start, ".") == 0;
        start = end + 1;
    }
    if (escapes) {
        throw Runtime::ArgumentException(
            "The path '" + relativePath + "' is not a relative path inside the data folder.", "relativePath");
    }
}

std::string ParentOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos || slash == 0 ? std::string() : path.substr(0, slash);
}

}  // namespace

FileSystemAdapter::FileSystemAdapter(std::shared_ptr<PersistentDataPathProvider> persistentDataPathProvider)
    : m_persistentDataPathProvider(std::move(persistentDataPathProvider)) {
    if (!m_persistentDataPathProvider) throw Runtime::ArgumentNullException("persistentDataPathProvider");
}

std::string FileSystemAdapter::GetFullPath(const std::string& relativePath) const {
    CheckRelativePath(relativePath);
    return Runtime::File::Combine(m_persistentDataPathProvider->Get(), relativePath);
}

void FileSystemAdapter::HandleDirectoryCreation(const std::string& fullPath) {
    const std::string parent = ParentOf(fullPath);
    if (!parent.empty() && !Runtime::File::DirectoryExists(parent)) Runtime::File::CreateDirectory(parent);
}

void FileSystemAdapter::Delete(const std::string& relativePath) {
    const std::string fullPath = GetFullPath(relativePath);
    // A file in a folder that was never made does not exist either.
    const std::string parent = ParentOf(fullPath);
    if (!parent.empty() && !Runtime::File::DirectoryExists(parent)) return;
    Runtime::File::Delete(fullPath);
}

void FileSystemAdapter::WriteAllBytes(const std::string& relativePath, const std::vector<uint8_t>& content) {
    const std::string fullPath = GetFullPath(relativePath);
    HandleDirectoryCreation(fullPath);
    Runtime::File::WriteAllBytes(fullPath, content);
}

std::vector<uint8_t> FileSystemAdapter::ReadAllBytes(const std::string& relativePath) {
    return Runtime::File::ReadAllBytes(GetFullPath(relativePath));
}

bool FileSystemAdapter::Exists(const std::string& relativePath) {
    return Runtime::File::Exists(GetFullPath(relativePath));
}

}  // namespace Brask::Frameworks::FileSystem
