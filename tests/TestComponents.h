#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

// Components that write what happens to them into one journal, for the engine's tests.
std::vector<std::string>& journal();
void registerTestTypes();

class Probe : public eng::Component {
  public:
    std::string label;  // data property; the node's name when empty
    bool destroySelfOnWake = false;

    void onWake() override;
    void onStart() override;
    void onUpdate() override;
    void onDestroy() override;
    void onFocusChanged(bool hasFocus) override;
    void Ping();
    void PingWith(const std::string& argument);
    // Builds the template named by the argument beside this node, as a popup opener does.
    void Spawn(const std::string& templatePath);

  protected:
    void note(const std::string& what);
};

// A Probe that the execution-order table would put first.
class EarlyProbe : public Probe {};

// One instance survives scene loads; a later duplicate destroys its own node.
class KeptSingleton : public Probe {
  public:
    static KeptSingleton* instance;
    void onWake() override;
    void onDestroy() override;
};

class RoutineProbe : public Probe {
  public:
    eng::Routine waitTwice(double seconds);
    eng::Routine frameByFrame();
    eng::Routine endOfFrameOnce();
    eng::Routine stopsItself();
    eng::RoutineId lastId = 0;
};

// Asks for an immediate scene load from inside the engine's own passes.
class SceneSwitcher : public Probe {
  public:
    std::string scene;
    bool atWake = false;  // else at its first update

    void onWake() override;
    void onUpdate() override;

  private:
    void switchScene();
    bool switched_ = false;
};
