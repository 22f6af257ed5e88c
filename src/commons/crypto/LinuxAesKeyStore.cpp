#include "commons/crypto/LinuxAesKeyStore.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/Debug.h"
#include "runtime/Exception.h"
#include "runtime/File.h"
#include "runtime/crypto/Aes.h"
#include "runtime/crypto/CryptographicException.h"
#include "runtime/crypto/SecureRandom.h"

namespace Brask::Frameworks::Security::Cryptography {
namespace {

using Runtime::Crypto::AesGcm;
using Runtime::Crypto::SecretBytes;

std::string Quoted(const std::string& text) { return "'" + text + "'"; }

[[noreturn]] void ThrowFor(int error, const std::string& path) {
    if (error == EACCES || error == EPERM) {
        throw Runtime::UnauthorizedAccessException("Access to the path " + Quoted(path) + " is denied.");
    }
    throw Runtime::IOException(std::string(std::strerror(error)) + " : " + Quoted(path));
}

void ValidateAlias(const std::string& keyAlias) {
    bool valid = !keyAlias.empty() && keyAlias.size() <= 200 && keyAlias.front() != '.';
    for (char c : keyAlias) {
        valid = valid && ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                          c == '_' || c == '-');
    }
    if (!valid) {
        throw Runtime::ArgumentException(
            "A key alias holds only letters, digits, '.', '_' and '-' and does not begin with '.'.", "keyAlias");
    }
}

class Descriptor {
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor() {
        if (m_fd >= 0) ::close(m_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return m_fd; }
    int Close() {
        const int result = ::close(m_fd);
        m_fd = -1;
        return result == 0 ? 0 : errno;
    }

private:
    int m_fd;
};

// The key in `path`, or nothing when there is no such file.
std::optional<SecretBytes> ReadKey(const std::string& path, const std::string& keyAlias) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return std::nullopt;
        ThrowFor(errno, path);
    }
    Descriptor file(fd);
    // One byte more than a key, to see a file that is too long.
    SecretBytes key(AesGcmKeyStore::KeySize + 1);
    size_t length = 0;
    while (length < key.size()) {
        const ssize_t count = ::read(fd, key.data() + length, key.size() - length);
        if (count < 0) {
            if (errno == EINTR) continue;
            ThrowFor(errno, path);
        }
        if (count == 0) break;
        length += static_cast<size_t>(count);
    }
    if (length != AesGcmKeyStore::KeySize) {
        throw Runtime::Crypto::CryptographicException("The key stored under the alias " + Quoted(keyAlias) +
                                                      " is damaged.");
    }
    return SecretBytes(std::span<const uint8_t>(key.data(), AesGcmKeyStore::KeySize));
}

void WriteAll(int fd, const SecretBytes& bytes, const std::string& path) {
    size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t count = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (count < 0) {
            if (errno == EINTR) continue;
            ThrowFor(errno, path);
        }
        written += static_cast<size_t>(count);
    }
}

std::string TemporaryName() {
    const auto unique = Runtime::Crypto::SecureRandom::GetBytes(8);
    std::string name = ".";
    for (uint8_t byte : unique) {
        char pair[3];
        std::snprintf(pair, sizeof pair, "%02x", byte);
        name += pair;
    }
    return name + ".tmp";
}

}  // namespace

LinuxAesKeyStore::LinuxAesKeyStore(std::string directory) : m_directory(std::move(directory)) {
    while (m_directory.size() > 1 && m_directory.back() == '/') m_directory.pop_back();
}

std::string LinuxAesKeyStore::DefaultDirectory() {
    if (const char* set = std::getenv("TEZRA_KEYSTORE_DIR"); set && *set) return set;
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config == '/') {
        return Runtime::File::Combine(config, "tezra-keystore");
    }
    std::string home;
    if (const char* fromEnvironment = std::getenv("HOME"); fromEnvironment && *fromEnvironment) {
        home = fromEnvironment;
    } else if (const passwd* user = ::getpwuid(::getuid()); user && user->pw_dir && *user->pw_dir) {
        home = user->pw_dir;
    }
    return home.empty() ? std::string() : Runtime::File::Combine(home, ".config/tezra-keystore");
}

std::string LinuxAesKeyStore::KeyPath(const std::string& keyAlias) const {
    if (m_directory.empty()) throw Runtime::InvalidOperationException("The key store has no folder.");
    ValidateAlias(keyAlias);
    return Runtime::File::Combine(m_directory, keyAlias + ".key");
}

void LinuxAesKeyStore::EnsureDirectory() const {
    if (m_directory.empty()) throw Runtime::InvalidOperationException("The key store has no folder.");
    const auto slash = m_directory.find_last_of('/');
    if (slash != std::string::npos && slash > 0) Runtime::File::CreateDirectory(m_directory.substr(0, slash));
    if (::mkdir(m_directory.c_str(), 0700) != 0 && errno != EEXIST) ThrowFor(errno, m_directory);
    struct stat info {};
    if (::lstat(m_directory.c_str(), &info) != 0) ThrowFor(errno, m_directory);
    if (!S_ISDIR(info.st_mode) || info.st_uid != ::geteuid()) {
        throw Runtime::UnauthorizedAccessException("The key store folder " + Quoted(m_directory) +
                                                   " is not a folder of this user.");
    }
    if ((info.st_mode & 077) != 0 && ::chmod(m_directory.c_str(), 0700) != 0) ThrowFor(errno, m_directory);
}

std::optional<AesGcm> LinuxAesKeyStore::FindKey(const std::string& keyAlias) {
    std::optional<SecretBytes> key = ReadKey(KeyPath(keyAlias), keyAlias);
    if (!key) return std::nullopt;
    return AesGcm(key->Span());
}

AesGcm LinuxAesKeyStore::GetOrCreateKey(const std::string& keyAlias) {
    const std::string path = KeyPath(keyAlias);
    EnsureDirectory();
    if (std::optional<SecretBytes> existing = ReadKey(path, keyAlias)) return AesGcm(existing->Span());

    SecretBytes key(KeySize);
    Runtime::Crypto::SecureRandom::Fill(std::span(key.data(), key.size()));
    const std::string temporary = Runtime::File::Combine(m_directory, TemporaryName());
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) ThrowFor(errno, temporary);
    struct Remove {
        const std::string& path;
        ~Remove() { ::unlink(path.c_str()); }
    } removeTemporary{temporary};
    {
        Descriptor file(fd);
        WriteAll(fd, key, temporary);
        if (::fsync(fd) != 0) ThrowFor(errno, temporary);
        if (const int error = file.Close(); error != 0) ThrowFor(error, temporary);
    }
    // A hard link publishes the whole file at once and never replaces one
    // that another process published first; that one is then the key.
    if (::link(temporary.c_str(), path.c_str()) != 0) {
        if (errno != EEXIST) ThrowFor(errno, path);
        std::optional<SecretBytes> first = ReadKey(path, keyAlias);
        if (!first) ThrowFor(ENOENT, path);
        return AesGcm(first->Span());
    }
    const int folder = ::open(m_directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        (void)::fsync(folder);
        ::close(folder);
    }
    return AesGcm(key.Span());
}

bool LinuxAesKeyStore::RevokeKey(const std::string& keyAlias) {
    const std::string path = KeyPath(keyAlias);
    if (::unlink(path.c_str()) == 0) return true;
    if (errno == ENOENT || errno == ENOTDIR) return false;
    ThrowFor(errno, path);
}

bool LinuxAesKeyStore::IsKeyStoreAvailable() {
    try {
        EnsureDirectory();
        if (::access(m_directory.c_str(), R_OK | W_OK | X_OK) != 0) ThrowFor(errno, m_directory);
        return true;
    } catch (const Runtime::Exception& error) {
        Engine::Debug::LogError("[LinuxAesKeyStore] The key store cannot be used: " + error.Message());
        return false;
    }
}

}  // namespace Brask::Frameworks::Security::Cryptography
