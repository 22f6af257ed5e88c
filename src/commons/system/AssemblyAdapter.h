#pragma once
// Loading a code module by name, behind a replaceable object (one per thread,
// as the other adapters). This build loads no code by name: the default
// adapter refuses every request with NotSupportedException.

#include <memory>
#include <string>

namespace Brask::Commons::System::Reflection {

class AssemblyAdapter {
public:
    virtual ~AssemblyAdapter() = default;

    virtual void Load(const std::string& assemblyName);

    // Load on the current thread's adapter.
    static void LoadAssembly(const std::string& assemblyName);
    static std::shared_ptr<AssemblyAdapter> Assembly();
    // Null raises ArgumentNullException.
    static void SetAssembly(std::shared_ptr<AssemblyAdapter> adapter);
    // Installs a new default adapter for the current thread.
    static void Reset();
};

}  // namespace Brask::Commons::System::Reflection
