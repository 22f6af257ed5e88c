#pragma once
// The test double of a configuration section: it answers `value`, which a test
// sets (at construction or at any time), and counts the reads in `reads`. A test
// whose section is changed while other threads read it changes it through
// Set(), which holds the lock every read takes.

#include <functional>
#include <mutex>
#include <utility>

#include "bootstrap/commons/engine/IConfigurationDataProvider.h"

namespace Brask::Tezra::Commons::Configuration::Testing {

template <class T>
class FakeConfigurationDataProvider : public IConfigurationDataProvider<T> {
public:
    FakeConfigurationDataProvider() = default;
    explicit FakeConfigurationDataProvider(T configuration) : value(std::move(configuration)) {}

    T GetConfiguration() override {
        std::lock_guard lock(m_mutex);
        ++reads;
        return value;
    }

    void Set(const std::function<void(T&)>& change) {
        std::lock_guard lock(m_mutex);
        change(value);
    }

    T value{};
    int reads = 0;

private:
    std::mutex m_mutex;
};

}  // namespace Brask::Tezra::Commons::Configuration::Testing
