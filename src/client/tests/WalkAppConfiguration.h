#pragma once
// The backend platform's app configuration as a walk hands it to the client: the platform is not
// on this machine, and its local binding delivers none. The text is a master configuration (its
// sections replace the client's built-in ones), taken in at start-up as a fetched one is.

#include <functional>
#include <string>
#include <utility>

#include "backend/vantor/IAppConfigProvider.h"

namespace ClientTests {

class WalkAppConfiguration final : public Brask::Tezra::Backend::Vantor::IAppConfigProvider {
public:
    explicit WalkAppConfiguration(std::string configuration) : m_configuration(std::move(configuration)) {}
    void Fetch(std::function<void(Brask::Tezra::Backend::Vantor::FetchResult)> callback) override {
        if (callback) callback(Brask::Tezra::Backend::Vantor::FetchResult::Success);
    }
    bool HasCachedAppConfiguration() override { return true; }
    std::string GetCachedAppConfiguration() override { return m_configuration; }
    void LoadLocalConfig() override {}

private:
    std::string m_configuration;
};

}  // namespace ClientTests
