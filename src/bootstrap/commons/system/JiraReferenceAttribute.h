#pragma once
// Names the issue-tracker ticket that brought a class or a member ("TEZRA-"
// and the ticket number, or the bare number). Documentation only: nothing
// reads it at run time.

#include <string>
#include <utility>

#include "runtime/TypeRegistry.h"

namespace Brask::Tezra::Commons::Jira {

class JiraReferenceAttribute final : public Runtime::Annotation {
public:
    explicit JiraReferenceAttribute(std::string jiraId) : m_jiraId(std::move(jiraId)) {}
    const std::string& JiraId() const noexcept { return m_jiraId; }

private:
    std::string m_jiraId;
};

}  // namespace Brask::Tezra::Commons::Jira
