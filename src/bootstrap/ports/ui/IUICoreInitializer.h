#pragma once
// Brings up the UI root and its parts, once. The UI core implements it; the
// start-up error handler uses it when an error comes before the UI exists.
//
// Main thread only.

namespace Brask::Tezra::UI {

class IUICoreInitializer {
public:
    virtual ~IUICoreInitializer() = default;
    virtual bool IsInitialized() const = 0;
    // Creates the UI root and its parts; later calls do nothing.
    virtual void Initialize() = 0;
};

}  // namespace Brask::Tezra::UI
