#include "app/BackendFactory.h"

#include "platform/Log.h"
#include "platform/headless/HeadlessBackend.h"

std::unique_ptr<eng::Backend> makeBackend(bool headless, eng::ResourceStore& resources,
                                          const std::string& language) {
    if (!headless) eng::Log::warning("this build has no window front end; running headless");
    return std::make_unique<eng::HeadlessBackend>(resources, language);
}
