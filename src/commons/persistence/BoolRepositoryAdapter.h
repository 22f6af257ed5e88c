#pragma once
// One stored Boolean over a keyed flag store: reads and writes the store's value under one key.

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include "commons/persistence/IBoolRepository.h"
#include "commons/persistence/IRepository.h"

namespace Brask::Tezra::Commons::Repositories {

class BoolRepositoryAdapter final : public IBoolRepository {
public:
    // std::invalid_argument without a store.
    BoolRepositoryAdapter(std::shared_ptr<IRepository<bool>> repository, std::string key)
        : m_repository(std::move(repository)), m_key(std::move(key)) {
        if (!m_repository) throw std::invalid_argument("repository");
    }

    bool Get() override { return m_repository->GetValue(m_key); }
    void Set(bool value) override { m_repository->SetValue(m_key, value); }
    const std::string& Key() const noexcept { return m_key; }

private:
    std::shared_ptr<IRepository<bool>> m_repository;
    std::string m_key;
};

}  // namespace Brask::Tezra::Commons::Repositories
