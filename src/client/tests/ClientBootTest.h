#pragma once
// Base of the tests that start the whole client from its root scope: each runs in a fresh
// persistent-data folder, prepared as the application prepares its start (PrepareClientStart: the
// scene components, the automation actions, the input system) in each of its loops, with the root
// scope's service lookup slots empty before and after it (see RootScopeServices.h).
//
// Include after the game-server model headers.

#include <string>

#include "bootstrap/commons/time/IServerTime.h"
#include "bootstrap/tests/AsyncTestSupport.h"
#include "client/ClientStart.h"
#include "client/tests/PersistentFolder.h"
#include "client/tests/RootScopeServices.h"
#include "commons/system/ServiceLocator.h"
#include "server/client/status/IConnectionChecker.h"

namespace ClientTests {

class ClientBootTest : public ClientCommonsTests::FrameTest {
protected:
    explicit ClientBootTest(const std::string& folderName) : m_folder(folderName) {
        Brask::Tezra::Bootstrap::PrepareClientStart();
        ForgetRootScopeServices();
    }
    ~ClientBootTest() override {
        using namespace Brask::Tezra;
        ForgetRootScopeServices();
        ::ServiceLocator<Brask::Tezra::Online::IConnectionChecker>::SetService(nullptr);
        ::ServiceLocator<Commons::ServerTime::IServerTime>::SetService(nullptr);
    }

    const PersistentFolder& Folder() const { return m_folder; }

    // The application ends and the program starts anew: a new loop, prepared as the program
    // prepares its own (the ended loop took the input system and the other objects of the host's
    // preparation with it, so a start-up in it would take no button of the remote).
    void RestartLoop() {
        FrameTest::RestartLoop();
        Brask::Tezra::Bootstrap::PrepareClientStart();
    }

private:
    PersistentFolder m_folder;
};

}  // namespace ClientTests
