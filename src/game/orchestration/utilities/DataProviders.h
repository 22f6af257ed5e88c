#pragma once
// Two providers of one piece of saved data that need no player document: one
// over an object built elsewhere, one over a fresh default object (for tests
// and tools). They serve the same interface as the player document's own
// providers, so a controller takes either.

#include <memory>
#include <utility>

#include "bootstrap/commons/persistence/IPersistentDataProvider.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::GameStates {

template <class T>
class ReferenceDataProvider final : public Commons::Persistence::IPersistentDataProvider<T> {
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
class FakePersistentDataProvider final : public Commons::Persistence::IPersistentDataProvider<T> {
public:
    FakePersistentDataProvider() : m_data(std::make_shared<T>()) {}
    // The same object every time.
    std::shared_ptr<T> Value() const override { return m_data; }

private:
    std::shared_ptr<T> m_data;
};

}  // namespace Brask::Tezra::GameStates
