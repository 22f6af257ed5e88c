/*
 * Computes message digests through the library's EVP interface in two ways. The one-shot functions
 * pass through Digest, which returns a fixed-size array and keeps no state between calls. The
 * factory functions return an object that owns one digest context and starts it afresh for each
 * message. Both ways report a library failure through HashFail.
 */
#include "runtime/crypto/Hash.h"

#include "runtime/Exception.h"

#include <openssl/err.h>
#include <openssl/evp.h>

#include <string>

namespace Runtime::Crypto {
namespace {

// The reason is read before the queue is cleared, and it goes into the message. With nothing
// queued, the text reads like "EVP_Digest failed: unknown error".
[[noreturn]] void HashFail(const char* what) {
    const unsigned long code = ERR_get_error();
    char reason[256] = "unknown error";
    if (code != 0) ERR_error_string_n(code, reason, sizeof reason);
    ERR_clear_error();
    throw InvalidOperationException(std::string(what) + " failed: " + reason);
}

// N must be the algorithm's own digest size, since the library writes into the array before the
// length is compared.
template <size_t N>
std::array<uint8_t, N> Digest(const EVP_MD* algorithm, const void* data, size_t size) {
    std::array<uint8_t, N> digest{};
    unsigned int length = 0;
    if (EVP_Digest(data, size, digest.data(), &length, algorithm, nullptr) != 1 || length != N) {
        HashFail("EVP_Digest");
    }
    return digest;
}

class EvpHashAlgorithm final : public HashAlgorithm {
public:
    explicit EvpHashAlgorithm(const EVP_MD* algorithm) : m_algorithm(algorithm), m_context(EVP_MD_CTX_new()) {
        // A throw here skips the destructor, but there is no context to free yet.
        if (!m_context) HashFail("EVP_MD_CTX_new");
    }
    ~EvpHashAlgorithm() override { EVP_MD_CTX_free(m_context); }
    // A copy would free the same context twice.
    EvpHashAlgorithm(const EvpHashAlgorithm&) = delete;
    EvpHashAlgorithm& operator=(const EvpHashAlgorithm&) = delete;

    std::vector<uint8_t> ComputeHash(std::span<const uint8_t> data) override {
        std::vector<uint8_t> digest(HashSize());
        unsigned int length = 0;
        // Initialising on every call discards whatever state an earlier message left, even one
        // that failed midway.
        if (EVP_DigestInit_ex(m_context, m_algorithm, nullptr) != 1 ||
            EVP_DigestUpdate(m_context, data.data(), data.size()) != 1 ||
            EVP_DigestFinal_ex(m_context, digest.data(), &length) != 1 || length != digest.size()) {
            HashFail("digest");
        }
        return digest;
    }

    size_t HashSize() const noexcept override { return static_cast<size_t>(EVP_MD_get_size(m_algorithm)); }

private:
    // Points to the library's own static description of the algorithm, so it is not freed here.
    const EVP_MD* m_algorithm;
    EVP_MD_CTX* m_context;
};

}  // namespace

Md5Digest Md5(std::span<const uint8_t> data) { return Digest<16>(EVP_md5(), data.data(), data.size()); }

Md5Digest Md5(std::string_view text) { return Digest<16>(EVP_md5(), text.data(), text.size()); }

Sha1Digest Sha1(std::span<const uint8_t> data) { return Digest<20>(EVP_sha1(), data.data(), data.size()); }

Sha1Digest Sha1(std::string_view text) { return Digest<20>(EVP_sha1(), text.data(), text.size()); }

Sha256Digest Sha256(std::span<const uint8_t> data) { return Digest<32>(EVP_sha256(), data.data(), data.size()); }

Sha256Digest Sha256(std::string_view text) { return Digest<32>(EVP_sha256(), text.data(), text.size()); }

std::unique_ptr<HashAlgorithm> CreateMd5() { return std::make_unique<EvpHashAlgorithm>(EVP_md5()); }

std::unique_ptr<HashAlgorithm> CreateSha256() { return std::make_unique<EvpHashAlgorithm>(EVP_sha256()); }

}  // namespace Runtime::Crypto
