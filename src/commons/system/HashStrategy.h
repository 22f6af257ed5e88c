#pragma once
// Message digests through a digest algorithm of the runtime, one algorithm
// object per thread (an object must not serve two threads at once), created
// from the factory on a thread's first use. Md5() and Sha256() are the shared
// strategies, created once on first use (safely under concurrent first use)
// and alive for the rest of the process.
//
// Threads: Hash may run on any number of threads at once. Dispose ends the
// strategy: call it when no thread uses it any more; a Hash after it raises
// ObjectDisposedException.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "runtime/IDisposable.h"

namespace Runtime::Crypto {
class HashAlgorithm;
}

namespace Brask::Commons::System::Security::Cryptography {

class HashStrategy : public Runtime::IDisposable {
public:
    using AlgorithmFactory = std::function<std::unique_ptr<Runtime::Crypto::HashAlgorithm>()>;

    explicit HashStrategy(AlgorithmFactory hashAlgorithmFactory);
    ~HashStrategy() override;
    HashStrategy(const HashStrategy&) = delete;
    HashStrategy& operator=(const HashStrategy&) = delete;

    static HashStrategy& Md5();
    static HashStrategy& Sha256();

    // Releases this thread's algorithm object; the others go with their
    // threads. The strategy is not used after this.
    void Dispose() override;
    virtual std::vector<uint8_t> Hash(std::span<const uint8_t> buffer);
    // Hash of the text's bytes (UTF-8, no byte-order mark).
    virtual std::vector<uint8_t> Hash(std::string_view message);

    // The digest by the current thread's algorithm object.
    std::vector<uint8_t> ComputeHash(std::span<const uint8_t> buffer);

private:
    Runtime::Crypto::HashAlgorithm& CurrentAlgorithm();

    AlgorithmFactory m_factory;
    // Keys this strategy's slot in each thread's table; never reused, so a
    // thread never meets the object of a strategy that is gone.
    const uint64_t m_id;
    std::atomic<bool> m_disposed{false};
};

}  // namespace Brask::Commons::System::Security::Cryptography
