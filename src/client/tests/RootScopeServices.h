#pragma once
// The service lookup's slots that the client's code fills from the root scope on their first read.
// A filled slot keeps its service after that scope is gone (the application builds one root scope
// per run), so in one test program a later test would be served by an earlier test's torn-down
// scope. A test that builds a root scope empties them before and after it runs; the next read then
// asks the scope in force. Emptying them also withdraws the root scope from the lookup, so the
// teardown of the scene objects that follows cannot fill a slot again from the scope that is ending.

namespace ClientTests {

void ForgetRootScopeServices();

}  // namespace ClientTests
