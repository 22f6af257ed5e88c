/*
 * GetSeed finds or creates the calling thread's source under the lock, then draws from it outside
 * the lock. Threads therefore wait for each other during lookup and creation, not while bytes are
 * produced.
 */
#include "commons/math/random/SeedGenerator.h"

#include <openssl/rand.h>

#include "runtime/Exception.h"

namespace Brask::Commons::System::Math::Random {

namespace {

void FillSecure(std::span<uint8_t> bytes) {
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) {
        throw Runtime::InvalidOperationException("The secure random number generator failed.");
    }
}

}  // namespace

SeedGenerator::SeedGenerator() : SeedGenerator([] { return Source(&FillSecure); }) {}

SeedGenerator::SeedGenerator(std::function<Source()> factory) : m_factory(std::move(factory)) {}

std::shared_ptr<SeedGenerator::Source> SeedGenerator::SourceOfThisThread() {
    std::lock_guard lock(m_mutex);
    if (m_disposed) throw Runtime::ObjectDisposedException("SeedGenerator");
    std::shared_ptr<Source>& source = m_rng[std::this_thread::get_id()];
    if (!source) source = std::make_shared<Source>(m_factory());
    // The caller gets shared ownership, so a Dispose that clears the map meanwhile does not
    // destroy a source in use.
    return source;
}

int32_t SeedGenerator::GetSeed() {
    uint8_t bytes[4] = {};
    (*SourceOfThisThread())(bytes);
    // Widened to unsigned before shifting, so a high top byte cannot overflow a signed int: bytes
    // 01 00 00 80 give 0x80000001, returned as -2147483647.
    const uint32_t value = static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
                           static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
    return static_cast<int32_t>(value);
}

void SeedGenerator::Dispose() {
    std::lock_guard lock(m_mutex);
    m_disposed = true;
    m_rng.clear();
}

const std::shared_ptr<SeedGenerator>& SeedGenerator::Instance() {
    static const std::shared_ptr<SeedGenerator> instance = std::make_shared<SeedGenerator>();
    return instance;
}

}  // namespace Brask::Commons::System::Math::Random
