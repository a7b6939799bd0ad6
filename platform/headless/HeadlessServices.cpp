#include "platform/headless/HeadlessServices.h"

#include <utility>

namespace eng {

HeadlessServices::HeadlessServices(ResourceStore& resources, std::string language,
                                   LocalDateTime now)
    : resources_(resources),
      language_(std::move(language)),
      backend_(resources, language_),
      dateTime_(now) {}

EngineServices HeadlessServices::services() {
    EngineServices s;
    s.backend = &backend_;
    s.resources = &resources_;
    s.prefs = &prefs_;
    s.dateTime = &dateTime_;
    s.settings = &settings_;
    s.phoneLanguage = language_;
    return s;
}

}  // namespace eng
