#pragma once
// The start-up units of the clans, home and social features, each in its place in the start-up
// order (its group and the units it runs after). None does its work yet: each completes at once
// until the clans, home and social features fill it in.

#include <memory>
#include <tuple>

#include "bootstrap/IAsyncInitializable.h"
#include "bootstrap/ports/social/FeatureUnlocksInitializer.h"
#include "runtime/TypeRegistry.h"
#include "runtime/tasks/Fwd.h"

namespace Brask::Tezra::Social::Initializers {

// Starts the feats controller: the proxy builds it from the feats configuration and the saved
// feats.
class FeatsInitializer final : public Bootstrap::IAsyncInitializable {
public:
    using Interfaces = std::tuple<Bootstrap::IAsyncInitializable>;
    using Dependencies = std::tuple<Runtime::DI::IObjectResolver&>;

    explicit FeatsInitializer(Runtime::DI::IObjectResolver& resolver) : m_resolver(&resolver) {}

    static void DescribeType(Runtime::TypeDescription<FeatsInitializer>& type);

    Runtime::Task<void> InitializeAsync() override;

private:
    Runtime::DI::IObjectResolver* m_resolver;
};

}  // namespace Brask::Tezra::Social::Initializers

namespace Brask::Tezra::Mailbox {
class MailboxController;
}

namespace Brask::Tezra::Mailbox::Initializers {

// Starts the mailbox controller: its segment groups and its picture downloader.
class MailboxInitializer final : public Bootstrap::IAsyncInitializable {
public:
    using Interfaces = std::tuple<Bootstrap::IAsyncInitializable>;
    using Dependencies = std::tuple<std::shared_ptr<MailboxController>>;

    explicit MailboxInitializer(std::shared_ptr<MailboxController> controller) : m_controller(std::move(controller)) {}

    static void DescribeType(Runtime::TypeDescription<MailboxInitializer>& type);

    Runtime::Task<void> InitializeAsync() override;

private:
    std::shared_ptr<MailboxController> m_controller;
};

}  // namespace Brask::Tezra::Mailbox::Initializers
