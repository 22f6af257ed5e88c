/*
 * Draws bytes from OpenSSL's generator into a caller's buffer or a new vector, and turns a failed
 * draw into an exception.
 */
#include "runtime/crypto/SecureRandom.h"

#include <openssl/err.h>
#include <openssl/rand.h>

#include <algorithm>
#include <climits>

#include "runtime/crypto/CryptographicException.h"

namespace Runtime::Crypto::SecureRandom {

void Fill(std::span<uint8_t> buffer) {
    // RAND_bytes takes an int count; larger buffers go in chunks.
    while (!buffer.empty()) {
        const size_t count = std::min<size_t>(buffer.size(), INT_MAX);
        if (RAND_bytes(buffer.data(), static_cast<int>(count)) != 1) {
            // Left in the queue, the error could be taken for that of a later OpenSSL call on this
            // thread.
            ERR_clear_error();
            throw CryptographicException("The secure random source failed.");
        }
        buffer = buffer.subspan(count);
    }
}

std::vector<uint8_t> GetBytes(size_t count) {
    std::vector<uint8_t> bytes(count);
    Fill(bytes);
    return bytes;
}

}  // namespace Runtime::Crypto::SecureRandom
