#include "commons/data_access/JsonRepositoryConfig.h"

#include <utility>

namespace Brask::Commons::System::DataAccess::Json {

JsonContextResolver::JsonContextResolver(std::function<std::optional<std::string>()> factory)
    : m_factory(std::move(factory)) {}

std::optional<std::string> JsonContextResolver::CurrentContext() const {
    if (!m_factory) return std::nullopt;
    return m_factory();
}

}  // namespace Brask::Commons::System::DataAccess::Json
