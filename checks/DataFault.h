#pragma once

#include <string>

// One fault in the game's data, where an author can find it: the file relative to the data
// folder and the line (0 when the fault is the whole file's).
struct DataFault {
    std::string file;
    int line = 0;
    std::string message;

    // "file:line: message", or "file: message" for a whole file.
    std::string text() const {
        return file + (line > 0 ? ":" + std::to_string(line) : std::string()) + ": " + message;
    }
};
