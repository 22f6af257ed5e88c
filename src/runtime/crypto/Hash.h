#pragma once
// Message digests over OpenSSL: one-shot MD5, SHA-1 and SHA-256, and reusable
// digest objects for callers that hash often on one thread.
//
// Threads: the one-shot functions may run on any thread at once. A
// HashAlgorithm object keeps its digest state between calls and must not be
// used by two threads at once.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace Runtime::Crypto {

using Md5Digest = std::array<uint8_t, 16>;
using Sha1Digest = std::array<uint8_t, 20>;
using Sha256Digest = std::array<uint8_t, 32>;

Md5Digest Md5(std::span<const uint8_t> data);
// The bytes of the text as they are (UTF-8 for the system's texts).
Md5Digest Md5(std::string_view text);
// SHA-1 only where a stored format demands it; it is not collision resistant.
Sha1Digest Sha1(std::span<const uint8_t> data);
Sha1Digest Sha1(std::string_view text);
Sha256Digest Sha256(std::span<const uint8_t> data);
Sha256Digest Sha256(std::string_view text);

// A digest algorithm object that can be used for many messages in turn.
class HashAlgorithm {
public:
    virtual ~HashAlgorithm() = default;
    // The digest of `data`; each call is independent of the previous ones.
    virtual std::vector<uint8_t> ComputeHash(std::span<const uint8_t> data) = 0;
    // Length of a digest in bytes.
    virtual size_t HashSize() const noexcept = 0;
};

std::unique_ptr<HashAlgorithm> CreateMd5();
std::unique_ptr<HashAlgorithm> CreateSha256();

}  // namespace Runtime::Crypto
