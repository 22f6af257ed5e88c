#pragma once
// Seeds from a cryptographically secure source, one source per calling
// thread (created on the thread's first GetSeed), so GetSeed may be called
// from any thread. The default source is the system's secure random bytes.
// After Dispose, GetSeed raises ObjectDisposedException.

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <thread>
#include <unordered_map>

#include "commons/math/random/ISeedGenerator.h"
#include "runtime/IDisposable.h"

namespace Brask::Commons::System::Math::Random {

class SeedGenerator final : public ISeedGenerator, public Runtime::IDisposable {
public:
    // Fills the bytes given; used by one thread only.
    using Source = std::function<void(std::span<uint8_t>)>;

    SeedGenerator();
    explicit SeedGenerator(std::function<Source()> factory);

    // Four bytes of the calling thread's source as a little-endian signed integer.
    int32_t GetSeed() override;
    void Dispose() override;

    // Process-wide, created once on first use from any thread.
    static const std::shared_ptr<SeedGenerator>& Instance();

private:
    std::shared_ptr<Source> SourceOfThisThread();

    std::function<Source()> m_factory;
    std::mutex m_mutex;  // guards m_rng and m_disposed
    std::unordered_map<std::thread::id, std::shared_ptr<Source>> m_rng;
    bool m_disposed = false;
};

}  // namespace Brask::Commons::System::Math::Random
