/*
 * Keeps no state: both answers ignore the player id, and GetLastReset ignores the resource too, so
 * only GetCap refuses a null one.
 */
#include "rewards/resources/commons/resource_caps/ResourceCapResolver.h"

#include "runtime/Exception.h"

namespace Brask::Tezra::Resources::Commons::ResourceCaps {

int64_t ResourceCapResolver::GetCap(const std::shared_ptr<Resource>& resource, Runtime::Guid) {
    if (!resource) throw Runtime::ArgumentNullException("resource");
    return resource->DefaultCap;
}

Runtime::DateTime ResourceCapResolver::GetLastReset(const std::shared_ptr<Resource>&, Runtime::Guid) {
    return Runtime::DateTime::MinValue();
}

}  // namespace Brask::Tezra::Resources::Commons::ResourceCaps
