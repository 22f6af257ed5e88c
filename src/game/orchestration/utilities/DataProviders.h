#pragma once
// Read access to one piece of saved data, and two providers of it that need
// no player document: one over an object built elsewhere, one over a fresh
// default object (for tests and tools).

#include <memory>
#include <utility>

#include "runtime/Exception.h"

namespace Brask::Tezra::GameStates {

template <class T>
class IPersistentDataProvider {
public:
    virtual ~IPersistentDataProvider() = default;
    virtual std::shared_ptr<T> Value() const = 0;
};

template <class T>
class ReferenceDataProvider final : public IPersistentDataProvider<T> {
public:
    // ArgumentNullException naming "data" when `data` is null.
    explicit ReferenceDataProvider(std::shared_ptr<T> data) : m_data(std::move(data)) {
        if (!m_data) throw Runtime::ArgumentNullException("data");
    }
    std::shared_ptr<T> Value() const override { return m_data; }
    void SetValue(std::shared_ptr<T> data) { m_data = std::move(data); }

private:
    std::shared_ptr<T> m_data;
};

template <class T>
class FakePersistentDataProvider final : public IPersistentDataProvider<T> {
public:
    FakePersistentDataProvider() : m_data(std::make_shared<T>()) {}
    // The same object every time.
    std::shared_ptr<T> Value() const override { return m_data; }

private:
    std::shared_ptr<T> m_data;
};

}  // namespace Brask::Tezra::GameStates
