#include "commons/system/AssemblyAdapter.h"

#include "runtime/Exception.h"

namespace Brask::Commons::System::Reflection {
namespace {

std::shared_ptr<AssemblyAdapter>& InstancePerThread() {
    thread_local std::shared_ptr<AssemblyAdapter> instance = std::make_shared<AssemblyAdapter>();
    return instance;
}

}  // namespace

void AssemblyAdapter::Load(const std::string& assemblyName) {
    // Running code named by a text would let whoever controls the text choose
    // what runs; nothing in the system needs it.
    throw Runtime::NotSupportedException("Loading a code module by name is not supported (requested '" + assemblyName +
                                         "').");
}

void AssemblyAdapter::LoadAssembly(const std::string& assemblyName) {
    const std::shared_ptr<AssemblyAdapter> adapter = InstancePerThread();
    adapter->Load(assemblyName);
}

std::shared_ptr<AssemblyAdapter> AssemblyAdapter::Assembly() { return InstancePerThread(); }

void AssemblyAdapter::SetAssembly(std::shared_ptr<AssemblyAdapter> adapter) {
    if (!adapter) throw Runtime::ArgumentNullException("value");
    InstancePerThread() = std::move(adapter);
}

void AssemblyAdapter::Reset() { InstancePerThread() = std::make_shared<AssemblyAdapter>(); }

}  // namespace Brask::Commons::System::Reflection
