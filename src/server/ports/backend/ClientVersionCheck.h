#pragma once
// What the gateway client factory reads of the backend services' version information: whether
// this is the first start of a new client version (the blueprint copies of the old version are
// then erased). The backend services implement it (the composition root adapts their version
// information).

namespace Brask::Tezra::Commons::Vantor {

class INewClientVersionCheck {
public:
    virtual ~INewClientVersionCheck() = default;
    virtual bool IsNewClientVersion() const = 0;
};

}  // namespace Brask::Tezra::Commons::Vantor
