#pragma once

namespace eng {

// Registers the engine's own component types (widgets, layout, animation) once.
void registerEngineTypes();

}  // namespace eng
