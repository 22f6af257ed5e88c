#pragma once
// The device store's file system: seven operations on paths relative to the
// implementation's root, "/" as separator. IFileSystemImpl is the raw device
// layer; FileSystem<T> offers one implementation as IFileSystem, and the
// hashed file system (owned by the game-state subsystem) derives from it to
// add a header and a checksum index (formats in HashedFileFormats.h).
//
// These are not the commons library's file-system interface.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "runtime/File.h"

class IFileSystemImpl {
public:
    virtual ~IFileSystemImpl() = default;
    // Creates or replaces the file; a reader sees the old bytes or the new, never a mix.
    virtual void WriteAllBytes(const std::string& relativePath, const std::vector<uint8_t>& data) = 0;
    // The same, without waiting for the device: a killed process still leaves the old bytes or the
    // new, but a power cut may leave anything, so only what carries its own check is written so.
    virtual void WriteAllBytesUnflushed(const std::string& relativePath, const std::vector<uint8_t>& data) {
        WriteAllBytes(relativePath, data);
    }
    virtual std::vector<uint8_t> ReadAllBytes(const std::string& relativePath) = 0;
    // True for a file or a folder.
    virtual bool Exists(const std::string& relativePath) = 0;
    virtual bool IsDir(const std::string& relativePath) = 0;
    virtual void CreateDir(const std::string& relativePath) = 0;
    // The last name component of each file in the folder.
    virtual std::vector<std::string> GetAllFilesInDir(const std::string& relativePath) = 0;
    virtual void DeleteFile(const std::string& relativePath) = 0;
};

class IFileSystem {
public:
    virtual ~IFileSystem() = default;
    virtual void WriteAllBytes(const std::string& relativePath, const std::vector<uint8_t>& data) = 0;
    virtual std::vector<uint8_t> ReadAllBytes(const std::string& relativePath) = 0;
    virtual bool Exists(const std::string& relativePath) = 0;
    virtual bool IsDir(const std::string& relativePath) = 0;
    virtual void CreateDir(const std::string& relativePath) = 0;
    virtual std::vector<std::string> GetAllFilesInDir(const std::string& relativePath) = 0;
    virtual void DeleteFile(const std::string& relativePath) = 0;
};

// Forwards every operation unchanged to its implementation.
template <class T>
class FileSystem : public IFileSystem {
public:
    explicit FileSystem(std::shared_ptr<T> impl) : m_impl(std::move(impl)) {}

    void WriteAllBytes(const std::string& relativePath, const std::vector<uint8_t>& data) override {
        m_impl->WriteAllBytes(relativePath, data);
    }
    std::vector<uint8_t> ReadAllBytes(const std::string& relativePath) override {
        return m_impl->ReadAllBytes(relativePath);
    }
    bool Exists(const std::string& relativePath) override { return m_impl->Exists(relativePath); }
    bool IsDir(const std::string& relativePath) override { return m_impl->IsDir(relativePath); }
    void CreateDir(const std::string& relativePath) override { m_impl->CreateDir(relativePath); }
    std::vector<std::string> GetAllFilesInDir(const std::string& relativePath) override {
        return m_impl->GetAllFilesInDir(relativePath);
    }
    void DeleteFile(const std::string& relativePath) override { m_impl->DeleteFile(relativePath); }

    const std::shared_ptr<T>& Impl() const { return m_impl; }

protected:
    std::shared_ptr<T> m_impl;
};

// Real files under an absolute root folder. Every write is atomic (through a
// flushed temporary file renamed over the target; the folder is flushed when
// the name is new, Runtime::File::Sync::Whole). A path that is absolute or
// has a ".." component is refused with ArgumentException, so nothing leaves
// the root. Folders it creates are owner-only (0700), new files 0600. The
// platform's file errors reach the caller unchanged.
class DefaultFileSystemImpl : public IFileSystemImpl {
public:
    explicit DefaultFileSystemImpl(std::string persistentPath);

    void WriteAllBytes(const std::string& relativePath, const std::vector<uint8_t>& data) override;
    void WriteAllBytesUnflushed(const std::string& relativePath, const std::vector<uint8_t>& data) override;
    std::vector<uint8_t> ReadAllBytes(const std::string& relativePath) override;
    bool Exists(const std::string& relativePath) override;
    bool IsDir(const std::string& relativePath) override;
    // Creates the folder and its parents.
    void CreateDir(const std::string& relativePath) override;
    std::vector<std::string> GetAllFilesInDir(const std::string& relativePath) override;
    // Deletes only an existing file; silent otherwise.
    void DeleteFile(const std::string& relativePath) override;

    const std::string& Root() const { return m_persistentRoot; }

private:
    std::string FullPath(const std::string& relativePath) const;
    void Write(const std::string& relativePath, const std::vector<uint8_t>& data, Runtime::File::Sync sync);

    std::string m_persistentRoot;
};

// The default file system rooted at the persistent application-data folder.
class StagebindFileSystemImpl final : public DefaultFileSystemImpl {
public:
    StagebindFileSystemImpl();
};

// Files in memory. ReadAllBytes of an unknown path raises
// FileNotFoundException; CreateDir of a listed folder raises IOException
// "Dir already exists."; DeleteFile of an unknown path raises
// FileNotFoundException "File does not exist"; GetAllFilesInDir is not offered.
class MemoryFileSystemImpl final : public IFileSystemImpl {
public:
    void WriteAllBytes(const std::string& relativePath, const std::vector<uint8_t>& data) override;
    std::vector<uint8_t> ReadAllBytes(const std::string& relativePath) override;
    bool Exists(const std::string& relativePath) override;
    bool IsDir(const std::string& relativePath) override;
    void CreateDir(const std::string& relativePath) override;
    std::vector<std::string> GetAllFilesInDir(const std::string& relativePath) override;
    void DeleteFile(const std::string& relativePath) override;

private:
    std::unordered_map<std::string, std::vector<uint8_t>> m_store;
    std::vector<std::string> m_dirs;
};
