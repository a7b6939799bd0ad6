#include "TestComponents.h"

#include "platform/core/Engine.h"
#include "platform/core/TypeBuilder.h"

std::vector<std::string>& journal() {
    static std::vector<std::string> j;
    return j;
}

KeptSingleton* KeptSingleton::instance = nullptr;

void registerTestTypes() {
    auto& r = eng::TypeRegistry::global();
    r.add<Probe>("Probe")
        .property("label", &Probe::label)
        .property("destroySelfOnWake", &Probe::destroySelfOnWake)
        .method("Ping", &Probe::Ping)
        .method("PingWith", &Probe::PingWith)
        .method("Spawn", &Probe::Spawn);
    r.add<EarlyProbe>("EarlyProbe").property("label", &Probe::label).executionOrder(-50);
    r.add<KeptSingleton>("KeptSingleton").property("label", &Probe::label);
    r.add<RoutineProbe>("RoutineProbe").property("label", &Probe::label);
    r.add<SceneSwitcher>("SceneSwitcher")
        .property("scene", &SceneSwitcher::scene)
        .property("atWake", &SceneSwitcher::atWake);
}

void Probe::note(const std::string& what) {
    journal().push_back((label.empty() ? node().name : label) + ":" + what);
}

void Probe::onWake() {
    note("wake");
    if (destroySelfOnWake) engine().destroy(node());
}
void Probe::onStart() {
    note("start");
}
void Probe::onUpdate() {
    note("update");
}
void Probe::onDestroy() {
    note("destroy");
}
void Probe::onFocusChanged(bool hasFocus) {
    note(hasFocus ? "focus" : "blur");
}
void Probe::Ping() {
    note("ping");
}
void Probe::PingWith(const std::string& argument) {
    note("ping " + argument);
}
void Probe::Spawn(const std::string& templatePath) {
    note("spawn");
    engine().instantiate(templatePath, node().parent());
}

void KeptSingleton::onWake() {
    if (instance && instance != this) {
        note("duplicate");
        engine().destroy(node());
        return;
    }
    instance = this;
    engine().keep(node());
    note("wake");
}

void KeptSingleton::onDestroy() {
    if (instance == this) instance = nullptr;
    note("destroy");
}

eng::Routine RoutineProbe::waitTwice(double seconds) {
    note("r0");
    co_await eng::waitSeconds(seconds);
    note("r1");
    co_await eng::waitSeconds(seconds);
    note("r2");
}

eng::Routine RoutineProbe::frameByFrame() {
    for (int i = 0; i < 3; ++i) {
        note("f" + std::to_string(i));
        co_await eng::nextFrame();
    }
}

eng::Routine RoutineProbe::endOfFrameOnce() {
    note("before-end");
    co_await eng::endOfFrame();
    note("end-of-frame");
}

eng::Routine RoutineProbe::stopsItself() {
    note("s0");
    co_await eng::nextFrame();
    stopRoutine(lastId);
    note("s1");
    co_await eng::nextFrame();
    note("s2 must not run");
}

void SceneSwitcher::onWake() {
    Probe::onWake();
    if (atWake) switchScene();
}

void SceneSwitcher::onUpdate() {
    if (!atWake) switchScene();
}

void SceneSwitcher::switchScene() {
    if (switched_) return;
    switched_ = true;
    note(engine().loadSceneNow(scene) ? "loaded now" : "deferred");
}
