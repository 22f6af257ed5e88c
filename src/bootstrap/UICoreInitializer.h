#pragma once
// Brings up the UI core early in start-up; the overlays that need the UI
// root run after it.

#include <memory>
#include <tuple>

#include "bootstrap/IAsyncInitializable.h"
#include "runtime/TypeRegistry.h"

namespace Brask::Tezra::UI {
class IUICoreInitializer;
}

namespace Brask::Tezra::Bootstrap {

class UICoreInitializer final : public IAsyncInitializable {
public:
    using Dependencies = std::tuple<std::shared_ptr<UI::IUICoreInitializer>>;
    using Interfaces = std::tuple<IAsyncInitializable>;

    explicit UICoreInitializer(std::shared_ptr<UI::IUICoreInitializer> uiCore);

    static void DescribeType(Runtime::TypeDescription<UICoreInitializer>& type);

    Runtime::Task<void> InitializeAsync() override;

private:
    std::shared_ptr<UI::IUICoreInitializer> m_uiCore;
};

}  // namespace Brask::Tezra::Bootstrap
