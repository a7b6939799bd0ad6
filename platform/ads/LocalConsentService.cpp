#include "platform/ads/LocalConsentService.h"

#include <nlohmann/json.hpp>

#include "platform/ads/ConsentPopup.h"
#include "platform/core/Engine.h"
#include "platform/services/AtomicFile.h"
#include "platform/services/JsonText.h"
#include "platform/services/Log.h"
#include "platform/services/WholeFile.h"

namespace eng {

class LocalConsentService::Form : public ConsentForm {
  public:
    explicit Form(LocalConsentService& service) : service_(service) {}
    void show(std::function<void(std::optional<AdError>)> dismissed) override {
        Engine* engine = Engine::current();
        Node* popup = engine ? engine->instantiate("Emergentes/EmerConsentimiento",
                                                   engine->findByName("Canvas"))
                             : nullptr;
        ConsentPopup* view = popup ? popup->getComponent<ConsentPopup>() : nullptr;
        if (!view) {
            if (dismissed) dismissed(AdError{2, "The consent form could not be shown."});
            return;
        }
        LocalConsentService* service = &service_;
        view->onAnswer = [service, dismissed](bool accepted) {
            service->record(accepted);
            if (dismissed) dismissed(std::nullopt);
        };
    }

  private:
    LocalConsentService& service_;
};

LocalConsentService::LocalConsentService(std::filesystem::path file, bool required,
                                         std::optional<ConsentStatus> forced)
    : file_(std::move(file)), required_(required), forced_(forced) {
    read();
}

void LocalConsentService::read() {
    auto text = WholeFile::read(file_, WholeFile::kTextLimit);
    if (!text) return;
    const Json j = JsonText::parse(*text);
    if (j.is_object() && j.contains("personalizados") && j["personalizados"].is_boolean()) {
        personalised_ = j["personalizados"].get<bool>();
        return;
    }
    Log::warning("consent: " + file_.string() + " is damaged; the choice is asked again");
}

void LocalConsentService::record(bool personalised) {
    personalised_ = personalised;
    std::error_code ec;
    if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ec);
    const std::string text = Json{{"personalizados", personalised}}.dump() + "\n";
    // The choice stands for this run either way; the form asks again at the next start.
    const std::string problem = AtomicFile::write(file_, text);
    if (!problem.empty()) {
        Log::error("consent: could not keep the choice in " + file_.string() + ": " + problem);
    }
}

void LocalConsentService::requestInfoUpdate(bool, Done done) {
    if (done) done(std::nullopt);
}

ConsentStatus LocalConsentService::status() const {
    if (forced_) return *forced_;
    if (personalised_) return ConsentStatus::Obtained;
    return required_ ? ConsentStatus::Required : ConsentStatus::NotRequired;
}

bool LocalConsentService::formAvailable() const {
    return status() == ConsentStatus::Required;
}

void LocalConsentService::loadForm(FormLoaded done) {
    if (done) done(std::make_shared<Form>(*this), std::nullopt);
}

std::optional<ConsentStatus> LocalConsentService::parseStatus(const std::string& name) {
    if (name == "required") return ConsentStatus::Required;
    if (name == "notRequired") return ConsentStatus::NotRequired;
    if (name == "obtained") return ConsentStatus::Obtained;
    if (name == "unknown") return ConsentStatus::Unknown;
    return std::nullopt;
}

}  // namespace eng
