/*
 * Creates GUIDs through a provider held per thread. NewGuid takes the provider from the slot and
 * calls its virtual GenerateNew, so a derived class installed with SetGuid decides the values
 * until Reset.
 */
#include "commons/system/GuidProvider.h"

#include "runtime/Exception.h"

namespace Brask::Commons::System {
namespace {

std::shared_ptr<GuidProvider>& GuidProviderInstancePerThread() {
    thread_local std::shared_ptr<GuidProvider> instance = std::make_shared<GuidProvider>();
    return instance;
}

}  // namespace

Runtime::Guid GuidProvider::GenerateNew() { return Runtime::Guid::NewGuid(); }

Runtime::Guid GuidProvider::NewGuid() {
    // A local copy keeps the provider alive should GenerateNew replace it.
    const std::shared_ptr<GuidProvider> provider = GuidProviderInstancePerThread();
    return provider->GenerateNew();
}

std::shared_ptr<GuidProvider> GuidProvider::Guid() { return GuidProviderInstancePerThread(); }

void GuidProvider::SetGuid(std::shared_ptr<GuidProvider> provider) {
    // Checked before the assignment: a refused null leaves the old provider in place, and NewGuid
    // can dereference the slot unchecked.
    if (!provider) throw Runtime::ArgumentNullException("value");
    GuidProviderInstancePerThread() = std::move(provider);
}

void GuidProvider::Reset() { GuidProviderInstancePerThread() = std::make_shared<GuidProvider>(); }

}  // namespace Brask::Commons::System
