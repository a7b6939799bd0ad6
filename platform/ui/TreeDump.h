#pragma once

#include <string>

namespace eng {

class Engine;

// The live node tree as indented JSON text: name, tag, active, rectangle in canvas units
// and, per component, its type, enabled flag and every registered property.
std::string dumpTree(const Engine& engine);

}  // namespace eng
