#include "runtime/tasks/ExecutionContext.h"

#include <algorithm>
#include <atomic>

namespace Runtime {

namespace {
// Accessed only from functions of this file, never inlined into coroutine
// bodies, so a resumed coroutine always reaches its current thread's slot.
thread_local ExecutionContext::Ptr t_current;
std::atomic<uint64_t> g_nextKey{1};
}  // namespace

ExecutionContext::Ptr ExecutionContext::Capture() noexcept { return t_current; }

void ExecutionContext::Restore(Ptr context) noexcept {
    // Mostly the flow is the one already current (nothing set a value): the
    // slot is then left untouched.
    if (t_current != context) t_current = std::move(context);
}

ExecutionContext::Scope::Scope(Ptr context) noexcept : m_saved(std::move(t_current)) { t_current = std::move(context); }

ExecutionContext::Scope::~Scope() { t_current = std::move(m_saved); }

uint64_t ExecutionContext::NewKey() noexcept { return g_nextKey.fetch_add(1, std::memory_order_relaxed); }

std::shared_ptr<const void> ExecutionContext::GetValue(uint64_t key) noexcept {
    const ExecutionContext* context = t_current.get();
    if (!context) return nullptr;
    auto it = std::lower_bound(context->m_values.begin(), context->m_values.end(), key,
                               [](const auto& entry, uint64_t k) { return entry.first < k; });
    return it != context->m_values.end() && it->first == key ? it->second : nullptr;
}

void ExecutionContext::SetValue(uint64_t key, std::shared_ptr<const void> value) {
    auto next = std::make_shared<ExecutionContext>();
    if (t_current) next->m_values = t_current->m_values;
    auto& values = next->m_values;
    auto it = std::lower_bound(values.begin(), values.end(), key,
                               [](const auto& entry, uint64_t k) { return entry.first < k; });
    if (it != values.end() && it->first == key) it->second = std::move(value);
    else values.emplace(it, key, std::move(value));
    t_current = std::move(next);
}

}  // namespace Runtime
