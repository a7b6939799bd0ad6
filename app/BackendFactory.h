#pragma once

#include <memory>
#include <string>

#include "platform/Backend.h"

namespace eng {
class ResourceStore;
}

// The desktop front end when a window is wanted and this build has one, else the headless one.
std::unique_ptr<eng::Backend> makeBackend(bool headless, eng::ResourceStore& resources,
                                          const std::string& language);
