#pragma once

#include "platform/base/PropertyCodec.h"

namespace eng {

class Engine;
class Node;

// The live node tree as JSON: name, tag, active, rectangle in canvas units and, per
// component, its type, enabled flag and every registered property.
Json dumpTree(const Engine& engine);
Json dumpNode(const Node& node);

}  // namespace eng
