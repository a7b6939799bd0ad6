#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "platform/ads/AdTypes.h"

namespace eng {

enum class ConsentStatus { Unknown, Required, NotRequired, Obtained };

// A loaded consent form; show() calls back once the player has dismissed it.
class ConsentForm {
  public:
    virtual ~ConsentForm() = default;
    virtual void show(std::function<void(std::optional<AdError>)> dismissed) = 0;
};

// Whether the player must be asked for consent, and the form that asks. Callbacks arrive on
// the main loop.
class ConsentService {
  public:
    using Done = std::function<void(std::optional<AdError>)>;
    using FormLoaded = std::function<void(std::shared_ptr<ConsentForm>, std::optional<AdError>)>;

    virtual ~ConsentService() = default;
    virtual void requestInfoUpdate(bool underAgeOfConsent, Done done) = 0;
    virtual bool formAvailable() const = 0;
    virtual void loadForm(FormLoaded done) = 0;
    virtual ConsentStatus status() const = 0;
};

}  // namespace eng
