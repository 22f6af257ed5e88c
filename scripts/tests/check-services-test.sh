#!/usr/bin/env bash
# Builds small trees and shows that the service check refuses a read that nothing provides and a
# binding of a stand-in, naming the file, the line and the type or class; that it passes a tree
# whose reads are provided by registrations (directly, through an alias, through the interfaces a
# class lists, through a registration for a template parameter, or through a locator write) and
# that reads only in its tests; that emptying a slot provides nothing; that a registering function
# template provides only where it is in sight; that it sees reads through GivenOrLocated and
# reports those whose type it cannot find; that a file counts as
# a stand-in file by the word "StandIn" in its name, not by those letters inside another word; and
# that an allowed platform service passes.
# usage: check-services-test.sh <path of check-services.py>
set -euo pipefail
check=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0

source_file() {  # source_file <tree> <path under src> <lines...>
  local path="$1/src/$2"; shift 2
  mkdir -p "$(dirname "$path")"
  printf '%s\n' "$@" >"$path"
}
sound_tree() {
  source_file "$1" alpha/Clock.h '#pragma once' 'namespace A { class IClock {}; class IRandom {}; }' \
    'template <class T> class IConfig {};' 'template <class T> using Config = IConfig<T>;' \
    'class Dice final : public A::IRandom {' 'public:' '    using Interfaces = std::tuple<A::IRandom>;' '};'
  source_file "$1" alpha/Installer.cpp '#include "alpha/Clock.h"' \
    'using Clock = A::IClock;' \
    'template <class T> void Section(B& builder) { builder.Register<Provider<T>>(L::Singleton).template As<IConfig<T>>(); }' \
    'void Install(B& builder) {' \
    '    builder.Register<A::IClock>([](R& r) { return nullptr; }, L::Singleton);' \
    '    builder.Register<Dice>(L::Singleton).AsImplementedInterfaces();' \
    '    ::ServiceLocator<Weather>::SetService(std::make_shared<Sunny>());' \
    '}'
  source_file "$1" beta/Reader.cpp '#include "alpha/Clock.h"' \
    'void Read(R& resolver) {' \
    '    auto clock = resolver.Resolve<Clock>();' \
    '    auto random = ::ServiceLocator<A::IRandom>::Service();' \
    '    auto config = resolver.Resolve<Config<Speed>>();' \
    '    auto weather = ServiceLocator<Weather>::Service();' \
    '    // ServiceLocator<Commented>::Service() is no read' \
    '}'
  source_file "$1" beta/tests/ReaderTests.cpp 'auto onlyInTests = ServiceLocator<Missing>::Service();'
}
expect() {  # expect <tree> <rc> <text that must appear>...
  local tree=$1 want=$2 out rc=0; shift 2
  out=$(python3 "$check" "$tree" 2>&1) || rc=$?
  if [ "$rc" != "$want" ]; then
    echo "FAIL $tree: exit $rc, expected $want"; echo "$out"; failures=$((failures + 1)); return
  fi
  for text in "$@"; do
    if [[ "$out" != *"$text"* ]]; then
      echo "FAIL $tree: output lacks: $text"; echo "$out"; failures=$((failures + 1))
    fi
  done
}

sound_tree "$tmp/sound"
expect "$tmp/sound" 0

# A new read that nothing provides, through the locator and through the container.
sound_tree "$tmp/unprovided"
source_file "$tmp/unprovided" beta/More.cpp 'void More(R& resolver) {' \
  '    auto table = ::ServiceLocator<Flock::ICardTable>::Service();' \
  '    auto bars = resolver.Resolve<IEnergyBars>();' \
  '    resolver.TryResolve(optional);' '}'
expect "$tmp/unprovided" 1 "src/beta/More.cpp:2: 'ICardTable' is read but nothing provides it" \
  "src/beta/More.cpp:3: 'IEnergyBars' is read but nothing provides it"

# A new binding of a stand-in: by its name, and of a class declared in a stand-in folder.
sound_tree "$tmp/stand-in"
source_file "$tmp/stand-in" beta/standins/Doubles.h 'class LocalDouble final : public A::IClock {};'
source_file "$tmp/stand-in" beta/Bind.cpp 'void Bind(B& builder) {' \
  '    builder.RegisterInstance(std::make_shared<UnavailableWallet>()).As<IWallet>();' \
  '    builder.Register<A::IClock>([](R&) { return std::make_shared<LocalDouble>(); }, L::Singleton);' '}'
expect "$tmp/stand-in" 1 "src/beta/Bind.cpp:2: binds the stand-in 'UnavailableWallet'" \
  "src/beta/Bind.cpp:3: binds the stand-in 'LocalDouble'"

# A file is a stand-in file by the word "StandIn" in its name, not by those letters inside another
# word: owners declared in such files may be bound.
sound_tree "$tmp/word"
source_file "$tmp/word" beta/ScoreTournamentStanding.h 'class ScoreTournamentStanding final : public A::IClock {};'
source_file "$tmp/word" beta/GrandStandInfo.h 'class GrandStandInfo final : public A::IRandom {};'
source_file "$tmp/word" beta/SeasonStandIns.h 'class OpenSeason final : public A::IRandom {};'
source_file "$tmp/word" beta/BindOwners.cpp 'void BindOwners(B& builder) {' \
  '    builder.Register<ScoreTournamentStanding>(L::Singleton).As<A::IClock>();' \
  '    builder.Register<GrandStandInfo>(L::Singleton).As<A::IRandom>();' '}'
expect "$tmp/word" 0
source_file "$tmp/word" beta/BindSeason.cpp 'void BindSeason(B& builder) {' \
  '    builder.Register<OpenSeason>(L::Singleton).As<A::IRandom>();' '}'
expect "$tmp/word" 1 "src/beta/BindSeason.cpp:2: binds the stand-in 'OpenSeason'"

# A read through GivenOrLocated: the type named, or the type of the handed-in member, parameter or
# variable as the file or its header declares it; a function template that registers its
# parameter provides what each call of it names.
sound_tree "$tmp/given"
source_file "$tmp/given" gamma/Popup.h '#pragma once' 'struct Services {' \
  '    std::shared_ptr<Hats::IPowerIcons> PowerIcons;' '    std::shared_ptr<A::IClock> Clock;' '};'
source_file "$tmp/given" gamma/Popup.cpp '#include "gamma/Popup.h"' \
  'Services Resolved(Services s, const std::shared_ptr<IBonus>& bonus) {' \
  '    s.PowerIcons = ::GivenOrLocated(s.PowerIcons);' '    s.Clock = ::GivenOrLocated(s.Clock);' \
  '    auto held = GivenOrLocated(bonus);' '    auto named = GivenOrLocated<IBadge>(nullptr, "the badge");' \
  '    return s;' '}'
source_file "$tmp/given" gamma/Bind.cpp \
  'template <class Service> void Bind(B& builder, std::shared_ptr<Service> instance) {' \
  '    builder.Register<Service>([instance](R&) { return instance; }, L::Singleton);' '}' \
  'void BindAll(B& builder) { Bind<IScreens>(builder, nullptr); }'
source_file "$tmp/given" gamma/Screens.h '#pragma once' 'class Holder { std::shared_ptr<IScreens> m_screens; };'
source_file "$tmp/given" gamma/Screens.cpp '#include "gamma/Screens.h"' \
  'void Show() { auto screens = ::GivenOrLocated(m_screens); }'
expect "$tmp/given" 1 "src/gamma/Popup.cpp:3: 'IPowerIcons' is read but nothing provides it" \
  "src/gamma/Popup.cpp:5: 'IBonus' is read but nothing provides it" \
  "src/gamma/Popup.cpp:6: 'IBadge' is read but nothing provides it"
out=$(python3 "$check" "$tmp/given" 2>&1 || true)
for line in "Popup.cpp:4:" "Screens.cpp:2:"; do
  if [[ "$out" == *"$line"* ]]; then
    echo "FAIL $tmp/given: a provided read reported: $line"; echo "$out"; failures=$((failures + 1))
  fi
done

# Emptying a slot provides nothing: neither a write of an empty value nor a function template that
# only clears its parameter's slot (its calls name what they clear, not what they provide).
sound_tree "$tmp/cleared"
source_file "$tmp/cleared" delta/Clear.cpp \
  'template <class T> void Forget(const std::shared_ptr<T>& service) {' \
  '    if (::ServiceLocator<T>::Service() == service) ::ServiceLocator<T>::SetService(nullptr);' '}' \
  'template <class T> void Empty() { ServiceLocator<T>::SetService(std::shared_ptr<T>()); }' \
  'void Stop(const std::shared_ptr<IFoo>& foo) {' '    Forget<IFoo>(foo);' '    Empty<IBar>();' \
  '    ::ServiceLocator<IBaz>::SetService(nullptr);' '    ServiceLocator<IQux>::SetService({});' '}'
source_file "$tmp/cleared" delta/Use.cpp 'void Use() {' \
  '    auto foo = ServiceLocator<IFoo>::Service();' '    auto bar = ServiceLocator<IBar>::Service();' \
  '    auto baz = ServiceLocator<IBaz>::Service();' '    auto qux = ServiceLocator<IQux>::Service();' '}'
expect "$tmp/cleared" 1 "src/delta/Use.cpp:2: 'IFoo' is read but nothing provides it" \
  "src/delta/Use.cpp:3: 'IBar' is read but nothing provides it" \
  "src/delta/Use.cpp:4: 'IBaz' is read but nothing provides it" \
  "src/delta/Use.cpp:5: 'IQux' is read but nothing provides it"

# A call of a registering function template provides only where that template is in sight (the
# same file or a header it includes, directly or not); another function of the same name elsewhere
# provides nothing.
sound_tree "$tmp/sight"
source_file "$tmp/sight" delta/Binding.h '#pragma once' \
  'template <class Service> void Bind(B& builder, std::shared_ptr<Service> instance) {' \
  '    builder.Register<Service>([instance](R&) { return instance; }, L::Singleton);' '}'
source_file "$tmp/sight" delta/Wiring.h '#pragma once' '#include "delta/Binding.h"'
source_file "$tmp/sight" delta/Wiring.cpp '#include "delta/Wiring.h"' \
  'void Wire(B& builder) { Bind<ISeen>(builder, nullptr); }'
source_file "$tmp/sight" delta/Popup.cpp 'void Buttons() { Bind<IUnseen>(button); Bind<&GaveUp>(button); }'
source_file "$tmp/sight" delta/Use.cpp 'void Use() {' \
  '    auto seen = ServiceLocator<ISeen>::Service();' '    auto unseen = ServiceLocator<IUnseen>::Service();' '}'
expect "$tmp/sight" 1 "src/delta/Use.cpp:3: 'IUnseen' is read but nothing provides it"
out=$(python3 "$check" "$tmp/sight" 2>&1 || true)
if [[ "$out" == *"ISeen"* || "$out" == *"GaveUp"* ]]; then
  echo "FAIL $tmp/sight: a read provided by a visible template reported"; echo "$out"; failures=$((failures + 1))
fi

# A GivenOrLocated read whose type the check cannot find is reported, not passed over.
sound_tree "$tmp/untyped"
source_file "$tmp/untyped" delta/Untyped.cpp 'void Show(Holder& h) {' \
  '    auto shown = ::GivenOrLocated(h.m_unknown);' '    auto made = GivenOrLocated(Make(), "made");' '}'
expect "$tmp/untyped" 1 "src/delta/Untyped.cpp:2: the type GivenOrLocated(h.m_unknown) reads is not found" \
  "src/delta/Untyped.cpp:3: the type GivenOrLocated(Make()) reads is not found"

# A platform service on the allow-list may stay unprovided; the product's own fakes may be bound.
sound_tree "$tmp/allowed"
source_file "$tmp/allowed" beta/Allowed.cpp 'void Allowed(B& builder) {' \
  '    auto pictures = ::ServiceLocator<Social::IFacebookPictureSource>::Service();' \
  '    builder.Register<ISessionManager>([](R&) { return std::make_shared<FakeSessionManager>(); }, L::Singleton);' '}'
expect "$tmp/allowed" 0

if [ "$failures" -ne 0 ]; then
  echo "check-services-test: $failures failure(s)"
  exit 1
fi
echo "check-services-test: all cases passed"
