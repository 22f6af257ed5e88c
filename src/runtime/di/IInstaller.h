#pragma once
// A feature's registrations, gathered in one place. The composition root
// creates an installer and calls Install once with the builder of the scope
// being configured.

namespace Runtime::DI {

class IContainerBuilder;

class IInstaller {
public:
    virtual ~IInstaller() = default;
    virtual void Install(IContainerBuilder& builder) = 0;
};

}  // namespace Runtime::DI
