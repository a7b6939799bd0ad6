/*
 * Decides whether a profile's texts can be loaded, and describes the first problem found. Each
 * text is parsed as JSON, and records are decoded into the game's own types, so the rules on
 * ranges and related fields read typed values instead of raw JSON. The save text holds further
 * records as strings inside it, which go through the same decoding one by one. An empty string
 * means no problem at every level, and each caller puts the key or record name in front of what it
 * gets back.
 */
#include "checks/ProfileValidator.h"

#include <cstdint>
#include <nlohmann/json.hpp>
#include <set>
#include <tuple>
#include <type_traits>
#include <vector>

#include "Scripts/Ajustes.h"
#include "Scripts/Clases.h"
#include "Scripts/GameManager.h"
#include "Scripts/Practica.h"
#include "Scripts/RegistroFallos.h"
#include "Scripts/Save.h"
#include "platform/services/JsonRecord.h"
#include "platform/services/JsonText.h"

namespace {

// The comparison sits in a constexpr branch because fields of other types, such as strings and
// lists, can't be compared with zero and would not compile.
template <class M>
bool isNegative(const M& v) {
    if constexpr (std::is_same_v<M, int> || std::is_same_v<M, float>) {
        return v < 0;
    } else {
        return false;
    }
}

// The first field of `j` whose value has the wrong type, then the first negative count:
// nothing the game writes is below zero. The fields are checked through their type-erased
// readers, so each field type's check is compiled once rather than once per field.
template <class T>
std::string fieldProblem(const eng::Json& j, T& record) {
    for (const auto& f : eng::detail::fieldReaders(record)) {
        // An absent field is accepted, and the record keeps the value it was constructed with.
        // Decoding also fills the record, which the negative check below and the callers' own
        // rules then read.
        auto it = j.find(f.name);
        if (it != j.end() && !f.decode(*it, f.target)) {
            return std::string(f.name) + " has the wrong type";
        }
    }
    const char* negative = nullptr;
    // Unpacks the field list and visits it in order. Once negative is set the remaining fields are
    // skipped, so the first one is named.
    std::apply(
        [&](const auto&... f) {
            ((!negative && isNegative(record.*(f.member)) ? void(negative = f.name) : void()), ...);
        },
        T::jsonFields());
    if (!negative) return {};
    return std::string(negative) + " is negative";
}

template <class T>
std::string recordProblem(const std::string& text, T& record) {
    eng::Json j = eng::JsonText::parse(text);
    // A text that fails to parse comes back as a discarded value, so it is tested for here instead
    // of being caught as an exception.
    if (j.is_discarded() || !j.is_object()) return "not a JSON object";
    return fieldProblem(j, record);
}

std::string levelProblem(const ClaseNiveles& n) {
    static const std::set<std::string> ratings{"Sin calificacion", "1 Estrellas", "2 Estrellas",
                                               "3 Estrellas"};
    static const std::set<std::string> difficulties{"", "Facil", "Intermedio", "Dificil"};
    if (!ratings.count(n.calificacion)) return "unknown rating " + n.calificacion;
    if (!difficulties.count(n.dificultad)) return "unknown difficulty " + n.dificultad;
    // A limit of 0 sets no cap: 11 points pass with a limit of 0 and fail with a limit of 10.
    if (n.limitePuntos > 0 && n.puntosActuales > n.limitePuntos) return "more points than needed";
    return {};
}

template <class T>
std::string imageProblem(const char* what, const std::vector<std::string>& keys,
                         const std::vector<std::string>& values) {
    // The two lists are parallel, with values[i] the JSON text of the record named keys[i]. Equal
    // lengths must be certain before the loop indexes both.
    if (keys.size() != values.size()) return std::string(what) + ": keys and records differ";
    std::set<std::string> seen;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        std::string where = std::string(what) + " " + keys[i] + ": ";
        // insert reports whether the key was new, so one call both records it and detects a
        // repeat.
        if (keys[i].empty() || !seen.insert(keys[i]).second) return where + "empty or repeated";
        T record;
        std::string problem = recordProblem(values[i], record);
        // Only level records have rules beyond field types and signs. The branch is resolved at
        // compile time because levelProblem takes no other record type.
        if constexpr (std::is_same_v<T, ClaseNiveles>) {
            if (problem.empty()) problem = levelProblem(record);
        }
        if (!problem.empty()) return where + problem;
    }
    return {};
}

std::string datosProblem(const std::string& text) {
    GameManagerGuardar p;
    std::string problem = recordProblem(text, p);
    if (!problem.empty()) return problem;
    static const std::set<std::string> languages{"Ninguno", "Spanish", "English", "Portugues"};
    if (!languages.count(p.idioma)) return "unknown language " + p.idioma;
    // The longest countdown accepted is 4 minutes 59 seconds. Negative values have already been
    // turned away by recordProblem.
    if (p.seg >= 60 || p.min > 4) return "the heart countdown is beyond five minutes";
    if (p.prCorrectas > p.prRespondidas) return "more correct answers than answers";
    problem = imageProblem<ClaseNiveles>("level", p.keysDicNiveles, p.valuesDicNiveles);
    // Each later catalogue is looked at only while no problem has been found, so the first message
    // is the one kept.
    if (problem.empty()) {
        problem = imageProblem<ClaseFases>("phase", p.keysDicFases, p.valuesDicFases);
    }
    if (problem.empty()) {
        problem = imageProblem<ClaseColeccionables>("collectible", p.keysDicColeccionables,
                                                    p.valuesDicColeccionables);
    }
    return problem;
}

// {"F1_Nivel1": [[question, answer], ...]}: a question line and a wrong option (0 to 4).
std::string fallosProblem(const std::string& text) {
    eng::Json all = eng::JsonText::parse(text);
    if (all.is_discarded() || !all.is_object()) return "not a JSON object";
    for (const auto& [level, list] : all.items()) {
        if (!list.is_array()) return level + ": not a list";
        for (const auto& e : list) {
            // The order of the tests matters: the shape and integer checks must pass before the
            // values are read. [12, 3] is accepted; [12, 5], [12, 3.0] and [12] are not.
            bool ok = e.is_array() && e.size() == 2 && e[0].is_number_integer() &&
                      e[1].is_number_integer() && e[0].get<std::int64_t>() >= 0 &&
                      e[0].get<std::int64_t>() < 100000 && e[1].get<std::int64_t>() >= 0 &&
                      e[1].get<std::int64_t>() <= 4;
            if (!ok) return level + ": not a missed question";
        }
    }
    return {};
}

}  // namespace

// The save text is required, and the other three keys are checked only if present. The key's name
// is put before the message, so the reader knows which text is at fault.
std::string ProfileValidator::problem(const std::map<std::string, std::string>& keys) {
    auto datos = keys.find(Save::kKey);
    if (datos == keys.end()) return std::string("no \"") + Save::kKey + "\" key";
    std::string problem = datosProblem(datos->second);
    if (!problem.empty()) return std::string("\"") + Save::kKey + "\": " + problem;
    if (auto fallos = keys.find(RegistroFallos::kKey); fallos != keys.end()) {
        problem = fallosProblem(fallos->second);
        if (!problem.empty()) return std::string("\"") + RegistroFallos::kKey + "\": " + problem;
    }
    if (auto practica = keys.find(Practica::kKey); practica != keys.end()) {
        // Practice and settings are judged by their own classes, which follow the same convention
        // of an empty string for no problem.
        problem = Practica::problema(practica->second);
        if (!problem.empty()) return std::string("\"") + Practica::kKey + "\": " + problem;
    }
    if (auto ajustes = keys.find(Ajustes::kKey); ajustes != keys.end()) {
        problem = Ajustes::problema(ajustes->second);
        if (!problem.empty()) return std::string("\"") + Ajustes::kKey + "\": " + problem;
    }
    return {};
}
