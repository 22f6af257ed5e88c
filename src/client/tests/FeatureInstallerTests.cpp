/*
 * Checks what the installers put into a dependency container. The asset test installs into a
 * recording builder and counts registrations by implementation type, so nothing is built there.
 * The UI test builds a real container, resolves the core through its interfaces, runs its one
 * start-up unit and then follows the root through a second initialisation and its destruction. Its
 * steps depend on their order, since the root and the popup stack are null until the start-up unit
 * has run.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "bootstrap/IAsyncInitializable.h"
#include "bootstrap/UICoreInitializer.h"
#include "client/FeatureInstallers.h"
#include "client/SceneComponents.h"
#include "commons/assets/AssetBundleLoader.h"
#include "commons/assets/BundleManifestLoader.h"
#include "commons/assets/BundledAssetLocator.h"
#include "commons/assets/BundledAssetProvider.h"
#include "backend/assets/VantorAssets.h"
#include "shell/ShellInstallers.h"
#include "bootstrap/tests/AsyncTestSupport.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "runtime/di/ContainerBuilder.h"
#include "runtime/di/LifetimeScope.h"
#include "runtime/tasks/Task.h"
#include "engine/ui/widgets/EventSystem.h"
#include "ui/core/FullScreenPopupStack.h"
#include "ui/core/UICoordinator.h"
#include "ui/core/UICore.h"

namespace {

using namespace Brask::Tezra;

class FeatureInstallerTests : public ClientCommonsTests::FrameTest {};

// Keeps what the installers register, in order, without building anything.
class RecordingBuilder final : public Runtime::DI::IContainerBuilder {
public:
    void RegisterEntryPointExceptionHandler(std::function<void(std::exception_ptr)>) override {}
    // Compares addresses, so a registration counts only when its implementation is that very type;
    // one registered twice gives 2.
    size_t CountOf(const Runtime::TypeInfo& implementation) const {
        size_t count = 0;
        for (const auto& registration : registrations) count += registration->implementation == &implementation ? 1 : 0;
        return count;
    }
    std::vector<std::unique_ptr<Runtime::DI::Detail::Registration>> registrations;

protected:
    // The returned reference is to the heap object, not to the vector's slot, so it stays valid
    // when later registrations make the vector grow.
    Runtime::DI::Detail::Registration& Add(std::unique_ptr<Runtime::DI::Detail::Registration> registration) override {
        registrations.push_back(std::move(registration));
        return *registrations.back();
    }
};

// Each installer gets its own builder, so the counts show which of them made a registration. With
// 0 from one and 1 from the other, a container that takes both holds each bundle service once.
TEST(AssetInstallersTest, TheBundleServicesAreRegisteredOnceByTheAssetFrameworkAlone) {
    namespace Bundles = ::Brask::Frameworks::Assets::AssetBundles;
    RecordingBuilder cloudAssets;
    Bootstrap::Wirework::VantorAssetsInstaller().Install(cloudAssets);
    RecordingBuilder framework;
    ::Brask::Frameworks::Assets::Wirework::AssetsFrameworkInstaller().Install(framework);
    for (const Runtime::TypeInfo* bundleService :
         {&Runtime::TypeOf<Bundles::BundleManifestLoader>(), &Runtime::TypeOf<Bundles::AssetBundleLoader>(),
          &Runtime::TypeOf<Bundles::BundledAssetLocator>(), &Runtime::TypeOf<Bundles::BundledAssetProvider>()}) {
        // The type's name goes into the message because a failure inside the loop would not
        // otherwise say which service it was.
        EXPECT_EQ(cloudAssets.CountOf(*bundleService), 0u) << bundleService->Name();
        EXPECT_EQ(framework.CountOf(*bundleService), 1u) << bundleService->Name();
    }
    // Shows that the zeros above do not come from an installer that registered nothing.
    EXPECT_EQ(cloudAssets.CountOf(Runtime::TypeOf<Backend::Assets::VantorBundledAssetProvider>()), 1u);
}

TEST_F(FeatureInstallerTests, UICoreIsOneObjectForItsInterfacesAndItsStartUpUnitBuildsTheRootOnce) {
    Bootstrap::RegisterSceneComponents();
    Runtime::DI::ContainerBuilder builder;
    Bootstrap::Wirework::UICoreInstaller().Install(builder);
    auto container = builder.Build();

    auto core = container->Resolve<UI::UICore>();
    // The casts matter: with several base classes, an interface's address can differ from the
    // core's own, so both sides are compared as the same interface type.
    EXPECT_EQ(container->Resolve<UI::IUICore>().get(), static_cast<UI::IUICore*>(core.get()));
    EXPECT_EQ(container->Resolve<UI::IUICoreInitializer>().get(), static_cast<UI::IUICoreInitializer*>(core.get()));
    EXPECT_EQ(container->Resolve<UI::IUIInteractionProvider>().get(),
              static_cast<UI::IUIInteractionProvider*>(core.get()));
    EXPECT_EQ(container->Resolve<UI::IUIRootProvider>().get(), static_cast<UI::IUIRootProvider*>(core.get()));
    EXPECT_EQ(container->Resolve<UI::UICoordinator>(), core->Coordinator());
    EXPECT_EQ(container->Resolve<Engine::Widgets::IInteractionChecker>().get(),
              static_cast<Engine::Widgets::IInteractionChecker*>(core->Coordinator().get()));
    EXPECT_FALSE(core->IsInitialized());
    EXPECT_EQ(core->UIRoot(), nullptr);
    // Before the core is initialised it has no popup stack; a read then must not stand for later ones.
    EXPECT_EQ(container->Resolve<UI::IFullScreenPopupStack>(), nullptr);

    auto initializers = container->ResolveAll<Bootstrap::IAsyncInitializable>();
    // Stops the test here on an empty list, since the next lines index element 0.
    ASSERT_EQ(initializers.size(), 1u);
    EXPECT_NE(dynamic_cast<Bootstrap::UICoreInitializer*>(initializers[0].get()), nullptr);
    initializers[0]->InitializeAsync().Wait();
    ASSERT_TRUE(core->IsInitialized());
    ASSERT_NE(core->PopupStack(), nullptr);
    EXPECT_EQ(container->Resolve<UI::IFullScreenPopupStack>().get(),
              static_cast<UI::IFullScreenPopupStack*>(core->PopupStack().get()));
    // Kept to compare with after the second initialisation.
    Engine::Transform* root = core->UIRoot();
    ASSERT_NE(root, nullptr);
    // The shipped UI root: the toolkit's input on, the UI camera under it.
    EXPECT_TRUE(core->IsGUIInteractionOn());
    EXPECT_NE(core->PanewareCamera(), nullptr);

    core->Initialize();
    EXPECT_EQ(core->UIRoot(), root) << "the root is made once";
    // Destroyed at once, with no frame in between, so the core can be asked on the next line. The
    // local pointer is not used after this.
    Engine::Object::DestroyImmediate(root->GameObject());
    EXPECT_EQ(core->UIRoot(), nullptr) << "a destroyed root reads as none";
}

}  // namespace
