#pragma once

#include <memory>
#include <vector>

#include "app/CommandLine.h"
#include "platform/core/InputEvent.h"

// Wires the services, the backend and the engine together and runs the main loop.
// Returns the process exit code: 0 done, 1 a run-time failure (bad script, missing scene,
// a profile that could not be saved, a fault in the checked data), 2 a profile folder that
// cannot be used.
// In the browser run() returns once the game has started, and the browser's loop goes on
// calling frames: the App must outlive main() there.
class App {
  public:
    App();
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    int run(const CommandLine& cl);

  private:
    struct Session;
    // Starts the game and runs it (the desktop) or hands it to the browser's loop.
    int play();
    // The backend (window, sound, input) and the services the engine is given; false when
    // there is no window.
    bool wireServices();
    // Whether the start runs in one go (the desktop, a script, a run of frames) rather than in
    // the browser's frames.
    bool startsAtOnce() const;
    // The engine with its first scene, and the loop that steps it; false when the scene fails.
    bool startEngine();
    bool guardedStep(std::vector<eng::InputEvent> events);
    // The driver's loop ended (the game quit, or a frame failed).
    void stopped();
    // The screenshot and the tree dump the command line asks for at the end.
    int showAndDump(int exitCode);
    // The engine goes, the profile is written, the session ends; the exit code.
    int finish(int exitCode);

    std::unique_ptr<Session> session_;
};
