#include <gtest/gtest.h>

#include <memory>

#include "bootstrap/IAsyncInitializable.h"
#include "bootstrap/UICoreInitializer.h"
#include "client/FeatureInstallers.h"
#include "bootstrap/tests/AsyncTestSupport.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "runtime/di/ContainerBuilder.h"
#include "runtime/di/LifetimeScope.h"
#include "runtime/tasks/Task.h"
#include "ui/core/UICore.h"

namespace {

using namespace Brask::Tezra;

class FeatureInstallerTests : public ClientCommonsTests::FrameTest {};

TEST_F(FeatureInstallerTests, UICoreIsOneObjectForItsInterfacesAndItsStartUpUnitBuildsTheRootOnce) {
    Runtime::DI::ContainerBuilder builder;
    Bootstrap::Wirework::UICoreInstaller().Install(builder);
    auto container = builder.Build();

    auto core = container->Resolve<UI::UICore>();
    EXPECT_EQ(container->Resolve<UI::IUICore>().get(), static_cast<UI::IUICore*>(core.get()));
    EXPECT_EQ(container->Resolve<UI::IUICoreInitializer>().get(), static_cast<UI::IUICoreInitializer*>(core.get()));
    EXPECT_FALSE(core->IsInitialized());
    EXPECT_EQ(core->UIRoot(), nullptr);

    auto initializers = container->ResolveAll<Bootstrap::IAsyncInitializable>();
    ASSERT_EQ(initializers.size(), 1u);
    EXPECT_NE(dynamic_cast<Bootstrap::UICoreInitializer*>(initializers[0].get()), nullptr);
    initializers[0]->InitializeAsync().Wait();
    ASSERT_TRUE(core->IsInitialized());
    Engine::Transform* root = core->UIRoot();
    ASSERT_NE(root, nullptr);

    core->Initialize();
    EXPECT_EQ(core->UIRoot(), root) << "the root is made once";
    Engine::Object::DestroyImmediate(root->GameObject());
    EXPECT_EQ(core->UIRoot(), nullptr) << "a destroyed root reads as none";
}

}  // namespace
