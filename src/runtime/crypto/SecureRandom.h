#pragma once
// Bytes from the cryptographically secure random source of the crypto
// library (seeded from the operating system). For keys, nonces and anything
// else an attacker must not predict; seeded game draws have their own
// generators.
//
// Threads: any thread, at once.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace Runtime::Crypto::SecureRandom {

// Fills the whole buffer. CryptographicException when the source fails.
void Fill(std::span<uint8_t> buffer);
std::vector<uint8_t> GetBytes(size_t count);

}  // namespace Runtime::Crypto::SecureRandom
