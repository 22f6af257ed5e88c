#include "commons/system/SimpleContainer.h"

#include "runtime/Exception.h"

namespace Brask::Commons::System::DependencyInjection {

SimpleContainer::SimpleContainer() = default;

void SimpleContainer::CheckFactory(bool present) {
    if (!present) throw Runtime::ArgumentNullException("factory");
}

void SimpleContainer::Add(const Runtime::TypeInfo& type, Factory factory) {
    if (!m_container.try_emplace(&type, std::move(factory)).second) {
        throw Runtime::ArgumentException("An item with the same key has already been added. Key: " + type.FullName());
    }
}

const SimpleContainer::Factory& SimpleContainer::Find(const Runtime::TypeInfo& type) const {
    auto entry = m_container.find(&type);
    if (entry == m_container.end()) {
        throw Runtime::KeyNotFoundException("The given key '" + type.FullName() +
                                            "' was not present in the dictionary.");
    }
    return entry->second;
}

}  // namespace Brask::Commons::System::DependencyInjection
