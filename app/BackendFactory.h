#pragma once

#include <memory>
#include <string>

#include "platform/core/Backend.h"

namespace eng {
class ResourceStore;
}

#include "app/CommandLine.h"

// The desktop front end unless --headless (or the build has none): the headless one. Null,
// with a log line, when a window was asked for and none can be opened.
std::unique_ptr<eng::Backend> makeBackend(const CommandLine& cl, eng::ResourceStore& resources);
