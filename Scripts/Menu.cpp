#include "Scripts/Menu.h"

#include <charconv>
#include <optional>

#include "Scripts/GameManager.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/ResourceStore.h"
#include "platform/TextTable.h"

namespace {

struct LevelLine {
    std::string key;
    std::string label;
    int limit = 0;
    std::string difficulty;
};

// Columns 0 to 3 of a level line; nothing (with a log line) when it is malformed.
std::optional<LevelLine> parseLevelLine(const std::string& line, const std::string& table) {
    auto columns = eng::TextTable::fields(eng::TextTable::trim(line));
    int limit = 0;
    if (columns.size() >= 4) {
        const std::string& c = columns[2];
        auto r = std::from_chars(c.data(), c.data() + c.size(), limit);
        if (r.ec == std::errc() && r.ptr == c.data() + c.size() && !c.empty()) {
            return LevelLine{columns[0], columns[1], limit, columns[3]};
        }
    }
    eng::Log::error("malformed level line in " + table + ", skipped: " + line);
    return std::nullopt;
}

}  // namespace

const std::vector<std::string>& Menu::fases() {
    static const std::vector<std::string> keys{"Fase1", "Fase2", "Fase3", "Fase4"};
    return keys;
}

std::string Menu::rutaConstructor(const std::string& idioma, const std::string& fase) {
    return "Varios/TxtVarios" + idioma + "/txtConstructor" + fase;
}

void Menu::onWake() { CargarDiccionario1(); }

void Menu::CargarDiccionario1() {
    auto& run = GameManager::instance();
    if (run.diccionarioFasesCargado) return;
    const std::string& idioma = GameManagerGuardar::instance().idioma;
    run.totalNiveles = 0;
    for (const auto& fase : fases()) {
        ClaseFases& phase = run.dicFases.insert(fase, ClaseFases());
        std::string path = rutaConstructor(idioma, fase);
        const std::string* text = engine().resources().text(path);
        if (!text) eng::Log::error("no level table " + path + "; the phase has no levels");
        int count = 0;
        for (const auto& line : eng::TextTable::lines(text ? *text : std::string())) {
            if (line.size() < 2) continue;
            auto level = parseLevelLine(line, path);
            if (!level) continue;
            ClaseNiveles& record = run.dicNiveles.insert(level->key, ClaseNiveles());
            record.fasePadre = fase;
            record.nombreBoton = level->label;
            record.limitePuntos = level->limit;
            record.dificultad = level->difficulty;
            ++count;
        }
        phase.limiteNiveles = count;
        run.totalNiveles += count;
    }
    BorrarEtapasDeMas(fases());
    run.diccionarioFasesCargado = true;
}

void Menu::BorrarEtapasDeMas(const std::vector<std::string>& fasesABuscar) {
    auto& run = GameManager::instance();
    const std::string& idioma = GameManagerGuardar::instance().idioma;
    std::vector<std::vector<std::string>> tables;
    for (const auto& fase : fasesABuscar) {
        const std::string* text = engine().resources().text(rutaConstructor(idioma, fase));
        tables.push_back(eng::TextTable::lines(text ? *text : std::string()));
    }
    std::vector<std::string> removal;
    for (const auto& [key, level] : run.dicNiveles) {
        bool found = false;
        for (const auto& table : tables) {
            for (const auto& line : table) {
                auto columns = eng::TextTable::fields(eng::TextTable::trim(line));
                if (columns[0] == key) {
                    found = true;
                    break;
                }
            }
            if (found) break;
        }
        if (!found) removal.push_back(key);
    }
    for (const auto& key : removal) run.dicNiveles.erase(key);
}

void Menu::RevisarTxts() {
    const std::string& idioma = GameManagerGuardar::instance().idioma;
    auto banks = engine().resources().textsInFolder("TxtPreguntas/TxtPreguntas" + idioma);
    auto hasPicture = [&](const std::string& name) {
        return engine().resources().exists("ImgPr&Op/" + name, eng::ResourceStore::Kind::Sprite);
    };
    for (const auto& [bank, text] : banks) {
        for (const auto& raw : eng::TextTable::lines(text)) {
            std::string line = eng::TextTable::trim(raw);
            auto fields = eng::TextTable::fields(line);
            std::vector<std::string> filled;
            for (std::size_t i = 1; i < fields.size(); ++i) {
                if (!fields[i].empty()) filled.push_back(fields[i]);
            }
            std::size_t count = filled.size();
            const std::string& type = fields[0];
            if (type == "T2") {
                if (count != 6 && count != 7) eng::Log::warning(line);
                if (fields.size() > 1 && !hasPicture(fields[1])) {
                    eng::Log::warning(bank + " " + line + " imagen null");
                }
            } else if (type == "T1" || type == "T3") {
                if (count != 5 && count != 6) {
                    eng::Log::warning(std::to_string(count) + " " + bank + " " + line);
                }
                if (type != "T3") continue;
                std::size_t last = count > 5 ? 5 : 4;
                for (std::size_t i = 2; i <= last && i < fields.size(); ++i) {
                    if (!hasPicture(fields[i])) {
                        eng::Log::warning("img null " + fields[i] + " " + bank + " " + line);
                    }
                }
            }
        }
    }
}

void Menu::BorrarDatos() { engine().prefs().removeAll(); }
