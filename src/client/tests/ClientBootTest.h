#pragma once
// Base of the tests that start the whole client from its root scope: each runs in a fresh
// persistent-data folder, with the scene components registered and the root scope's service
// lookup slots empty before and after it (see RootScopeServices.h).
//
// Include after the game-server model headers.

#include <string>

#include "bootstrap/commons/time/IServerTime.h"
#include "bootstrap/tests/AsyncTestSupport.h"
#include "client/SceneComponents.h"
#include "client/tests/PersistentFolder.h"
#include "client/tests/RootScopeServices.h"
#include "commons/system/ServiceLocator.h"
#include "server/client/status/IConnectionChecker.h"

namespace ClientTests {

class ClientBootTest : public ClientCommonsTests::FrameTest {
protected:
    explicit ClientBootTest(const std::string& folderName) : m_folder(folderName) {
        Brask::Tezra::Bootstrap::RegisterSceneComponents();
        ForgetRootScopeServices();
    }
    ~ClientBootTest() override {
        using namespace Brask::Tezra;
        ForgetRootScopeServices();
        ::ServiceLocator<Brask::Tezra::Online::IConnectionChecker>::SetService(nullptr);
        ::ServiceLocator<Commons::ServerTime::IServerTime>::SetService(nullptr);
    }

    const PersistentFolder& Folder() const { return m_folder; }

private:
    PersistentFolder m_folder;
};

}  // namespace ClientTests
