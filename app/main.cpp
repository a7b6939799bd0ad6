#include <iostream>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/CommandLine.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto cl = CommandLine::parse(args, error);
    if (!cl) {
        std::cerr << "probeta: " << error << "\n\n" << CommandLine::usage();
        return 2;
    }
    if (cl->help) {
        std::cout << CommandLine::usage();
        return 0;
    }
    // Static: in the browser the game goes on after main() returns.
    static App app;
    return app.run(*cl);
}
