#pragma once
// The service lookup's slots keep what they were given, and what the client's code read through
// them from the root scope, after that scope is gone (the application builds one root scope per
// run), so in one test program a later test would be served by an earlier test's torn-down scope.
// A test that builds a root scope empties them all before and after it runs; the next read then
// asks the scope in force. Emptying them also withdraws the root scope from the lookup first, so
// the services released on the way, and the teardown of the scene objects that follows, cannot
// fill a slot again from the scope that is ending.
// The UI template map goes with them: the root scope's start-up reads it (its UI core makes the
// loading screen) and it keeps only the component types registered at that moment, so a scope
// started before the scene components were registered would leave every later test a map
// without the client's popups, and that test's start-up would stop at its first popup.

namespace ClientTests {

void ForgetRootScopeServices();

}  // namespace ClientTests
