#include "commons/system/HashStrategy.h"

#include "runtime/Exception.h"
#include "runtime/crypto/Hash.h"

#include <unordered_map>

namespace Brask::Commons::System::Security::Cryptography {
namespace {

std::atomic<uint64_t> g_nextId{1};

// This thread's algorithm objects, by strategy. Freed when the thread ends;
// a disposed strategy drops its entry on the disposing thread at once.
std::unordered_map<uint64_t, std::unique_ptr<Runtime::Crypto::HashAlgorithm>>& HasherPerThread() {
    thread_local std::unordered_map<uint64_t, std::unique_ptr<Runtime::Crypto::HashAlgorithm>> table;
    return table;
}

}  // namespace

HashStrategy::HashStrategy(AlgorithmFactory hashAlgorithmFactory)
    : m_factory(std::move(hashAlgorithmFactory)), m_id(g_nextId.fetch_add(1)) {
    if (!m_factory) throw Runtime::ArgumentNullException("hashAlgorithmFactory");
}

HashStrategy::~HashStrategy() { HasherPerThread().erase(m_id); }

// The shared strategies are never destroyed: a destructor running at exit,
// after the main thread's table is gone, would touch that table.
HashStrategy& HashStrategy::Md5() {
    static HashStrategy* const strategy = new HashStrategy([] { return Runtime::Crypto::CreateMd5(); });
    return *strategy;
}

HashStrategy& HashStrategy::Sha256() {
    static HashStrategy* const strategy = new HashStrategy([] { return Runtime::Crypto::CreateSha256(); });
    return *strategy;
}

void HashStrategy::Dispose() {
    m_disposed.store(true);
    HasherPerThread().erase(m_id);
}

std::vector<uint8_t> HashStrategy::Hash(std::span<const uint8_t> buffer) { return ComputeHash(buffer); }

std::vector<uint8_t> HashStrategy::Hash(std::string_view message) {
    return Hash(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(message.data()), message.size()));
}

std::vector<uint8_t> HashStrategy::ComputeHash(std::span<const uint8_t> buffer) {
    return CurrentAlgorithm().ComputeHash(buffer);
}

Runtime::Crypto::HashAlgorithm& HashStrategy::CurrentAlgorithm() {
    if (m_disposed.load()) throw Runtime::ObjectDisposedException("HashStrategy");
    auto& table = HasherPerThread();
    auto found = table.find(m_id);
    if (found == table.end()) {
        std::unique_ptr<Runtime::Crypto::HashAlgorithm> algorithm = m_factory();
        if (!algorithm) throw Runtime::InvalidOperationException("The hash algorithm factory returned no algorithm.");
        found = table.emplace(m_id, std::move(algorithm)).first;
    }
    return *found->second;
}

}  // namespace Brask::Commons::System::Security::Cryptography
