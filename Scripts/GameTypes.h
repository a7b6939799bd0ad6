#pragma once

// Registers every component type of the game once, beside the engine's own.
void registerGameTypes();
