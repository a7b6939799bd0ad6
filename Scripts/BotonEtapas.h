#pragma once

#include <string>

// A level button of the level select.
class BotonEtapas {
public:
    // Makes `nivel` the level being played, as a tap on its button does: a completed level
    // starts a new pass (points, errors and done list cleared; rating and recent window kept).
    // False when the catalogue has no such level.
    static bool PrepararNivel(const std::string& nivel);
};
