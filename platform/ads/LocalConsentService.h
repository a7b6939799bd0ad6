#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/ads/ConsentService.h"

namespace eng {

// The desktop consent service: our own form (the popup "Emergentes/EmerConsentimiento"),
// the choice kept in its own file beside the profile. Whether consent is required is a
// setting, since a desktop cannot tell the player's region; `forced` overrides the status.
class LocalConsentService : public ConsentService {
  public:
    LocalConsentService(std::filesystem::path file, bool required,
                        std::optional<ConsentStatus> forced = std::nullopt);

    void requestInfoUpdate(bool underAgeOfConsent, Done done) override;
    bool formAvailable() const override;
    void loadForm(FormLoaded done) override;
    ConsentStatus status() const override;

    // The stored choice: personalised ads accepted or not; nothing while undecided.
    std::optional<bool> personalised() const { return personalised_; }
    void record(bool personalised);
    // "required", "notRequired", "obtained", "unknown"; nothing for another word.
    static std::optional<ConsentStatus> parseStatus(const std::string& name);

  private:
    class Form;
    void read();

    std::filesystem::path file_;
    bool required_;
    std::optional<ConsentStatus> forced_;
    std::optional<bool> personalised_;
};

}  // namespace eng
