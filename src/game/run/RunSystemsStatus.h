#pragma once
// Whether the run systems are ready: the launch marks them ready once it has set up the game's
// systems; the run states wait for it before they load a run. The container holds one instance.
//
// Main thread only.

#include <tuple>

namespace Brask::Tezra::Run {

class IRunSystemsStatusProvider {
public:
    virtual ~IRunSystemsStatusProvider() = default;
    virtual bool Ready() const = 0;
};

// Goes from not ready to ready once per application run and never back.
class RunSystemsStatus final : public IRunSystemsStatusProvider {
public:
    using Interfaces = std::tuple<IRunSystemsStatusProvider>;

    bool Ready() const noexcept override { return m_ready; }
    void SetReady() noexcept { m_ready = true; }

private:
    bool m_ready = false;
};

}  // namespace Brask::Tezra::Run
