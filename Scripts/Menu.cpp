#include "Scripts/Menu.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <unordered_set>

#include "Scripts/Anuncios.h"
#include "Scripts/CorridaPractica.h"
#include "Scripts/GameManager.h"
#include "Scripts/Save.h"
#include "Scripts/Sounds.h"
#include "Scripts/Traducir.h"
#include "platform/base/Color.h"
#include "platform/core/Engine.h"
#include "platform/services/Log.h"
#include "platform/services/PreferenceStore.h"
#include "platform/services/ResourceStore.h"
#include "platform/services/TextTable.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {

struct LevelLine {
    std::string key;
    std::string label;
    int limit = 0;
    std::string difficulty;
};

// Columns 0 to 3 of a level line; nothing when it is malformed.
std::optional<LevelLine> readLevelLine(const std::string& line) {
    auto columns = eng::TextTable::fields(eng::TextTable::trim(line));
    int limit = 0;
    if (columns.size() >= 4) {
        const std::string& c = columns[2];
        auto r = std::from_chars(c.data(), c.data() + c.size(), limit);
        if (r.ec == std::errc() && r.ptr == c.data() + c.size() && !c.empty()) {
            return LevelLine{columns[0], columns[1], limit, columns[3]};
        }
    }
    return std::nullopt;
}

// The same, with a log line when it is malformed.
std::optional<LevelLine> parseLevelLine(const std::string& line, const std::string& table) {
    auto level = readLevelLine(line);
    if (!level) eng::Log::error("malformed level line in " + table + ", skipped: " + line);
    return level;
}

}  // namespace

const std::vector<std::string>& Menu::fases() {
    static const std::vector<std::string> keys{"Fase1", "Fase2", "Fase3", "Fase4"};
    return keys;
}

std::string Menu::FaseActual() {
    for (const std::string& fase : {GameManager::instance().nombreKeyfase,
                                    GameManagerGuardar::instance().primeraFaseElegida}) {
        if (std::find(fases().begin(), fases().end(), fase) != fases().end()) return fase;
    }
    return fases().front();
}

std::string Menu::rutaConstructor(const std::string& idioma, const std::string& fase) {
    return "Varios/TxtVarios" + idioma + "/txtConstructor" + fase;
}

namespace {

void setTextColor(eng::Node* node, const eng::Color& color) {
    if (!node) return;
    if (auto* text = node->getComponent<eng::Text>()) text->color = color;
}

void setSprite(eng::Node* node, const std::string& sprite) {
    if (!node) return;
    if (auto* image = node->getComponent<eng::Image>()) image->sprite = sprite;
}

}  // namespace

void Menu::onWake() {
    scrollMenu = engine().findHandleByName("ScrollSnaptMenu");
    ContenedorCmdMenu = engine().findHandleByName("Contenedor");
    canvas = engine().findHandleByName("Canvas");
    // Found here so that the collection's start, which may run first, can fill it.
    cartelProgreso = engine().findHandleByName("CartelProgreso");
    CargarDiccionario1();
}

void Menu::onStart() {
    if (engine().activeScene() == "Menu") {
        DesbloquearCmdFases();
        AlertaNvoColeccionable();
        ActualizarCmdFases();
        Logo();
        OfrecerPractica();
        // A new player chooses where to start, once.
        const auto& profile = GameManagerGuardar::instance();
        if (!profile.mostroMenuEleccion && profile.nivelesCompletos == 0) MenuEleccion();
    }
    GuiPrincipal();
    // A first start that goes no further keeps its language and catalogue.
    Save::Guardar();
}

void Menu::botonSonido() {
    if (Sounds* sounds = Sounds::registrado()) sounds->PlayFx_Botones();
}

void Menu::DesbloquearCmdFases() {
    eng::Log::info("Desbloquear fase");
    auto& run = GameManager::instance();
    auto unlock = [](ClaseFases& phase) { phase.desbloqueado = true; };
    run.dicFases.update("Fase1", unlock);
    eng::Node* container = ContenedorCmdMenu.get();
    if (!container) return;
    std::string keys[4];
    const ClaseFases* p[4] = {};
    std::size_t done[4] = {};
    for (int i = 0; i < 4; ++i) {
        if (eng::Node* button = container->child(i)) keys[i] = button->name;
        p[i] = run.dicFases.find(keys[i]);
        if (p[i]) done[i] = p[i]->nivelesCompletos.size();
    }
    const char* notes[] = {"desbloqueo fase 2", "desbloqueo fase 3", "desbloqueo fase 4"};
    for (int i = 0; i < 3; ++i) {
        if (!p[i] || !p[i + 1]) continue;
        if (done[i] >= static_cast<std::size_t>(p[i]->limiteNiveles)) {
            eng::Log::info(notes[i]);
            run.dicFases.update(keys[i + 1], unlock);
        }
    }
}

void Menu::ActualizarCmdFases() {
    eng::Log::info("Actualizar cmd fases");
    for (const auto& [fase, phase] : GameManager::instance().dicFases) {
        eng::Node* button = engine().findByName(fase);
        if (!button) continue;
        eng::Text::setFirstUnder(button->child(1), std::to_string(phase.nivelesCompletos.size()) +
                                                       "/" + std::to_string(phase.limiteNiveles));
        // A locked card shows how to open it where the count would be.
        if (eng::Node* count = button->child(1)) count->setActive(phase.desbloqueado);
        if (!phase.desbloqueado) {
            if (eng::Node* video = button->child(5)) {
                eng::Text::setFirstUnder(video->child(0), Traducir::TraducirPalabra("Ver"));
            }
            continue;
        }
        if (auto* b = button->getComponent<eng::Button>()) b->interactable = true;
        if (auto* image = button->getComponent<eng::Image>()) image->color = eng::Color::white();
        setTextColor(button->child(0), kTextoClaro);
        setTextColor(button->child(1), kTextoClaro);
        if (eng::Node* picture = button->child(2)) {
            if (auto* image = picture->getComponent<eng::Image>()) {
                image->sprite = "img/" + fase;
                image->setNativeSize();
                image->color = eng::Color::white();
            }
            picture->rect.anchorMin = picture->rect.anchorMax = {0.5f, 0.5f};
            picture->rect.anchoredPosition = {0, -60};  // 60 units above the centre
        }
        for (int c : {3, 4, 5}) {
            if (eng::Node* child = button->child(c)) child->setActive(false);
        }
        mostrarBarra(*button, phase);
    }
}

void Menu::mostrarBarra(eng::Node& button, const ClaseFases& phase) {
    eng::Node* bar = button.find("Barra");
    eng::Node* fill = bar ? bar->find("Relleno") : nullptr;
    auto* image = fill ? fill->getComponent<eng::Image>() : nullptr;
    if (!image) return;
    bar->setActive(true);
    float total = static_cast<float>(std::max(phase.limiteNiveles, 1));
    image->fillAmount = std::min(1.0f, static_cast<float>(phase.nivelesCompletos.size()) / total);
}

void Menu::AlertaNvoColeccionable() {
    auto& profile = GameManagerGuardar::instance();
    if (!profile.alerta || alerta) return;
    for (const auto& [key, record] : GameManager::instance().dicColeccionables) {
        if (!record.noLeyoIformacion) {
            profile.alerta = false;
            continue;
        }
        profile.alerta = true;
        eng::Node* node = engine().instantiate("Varios/Alerta", engine().findByName("cmdPremios"));
        if (!node) return;
        alerta = node->handle();
        if (eng::Node* dot = node->child(0)) {
            // On the trophy's top-right corner, inside the button it belongs to.
            dot->rect.anchoredPosition = {-34, 34};
            dot->rect.sizeDelta = {44, 44};
            setSprite(dot, "img/alerta1");
        }
        if (auto* animation = node->getComponent<eng::Animator>()) animation->setEnabled(false);
        return;
    }
}

void Menu::Logo() {
    bool english = GameManagerGuardar::instance().idioma == "English";
    if (eng::Node* l = logo1.get()) l->setActive(!english);
    if (eng::Node* l = logo2.get()) l->setActive(english);
}

void Menu::GuiPrincipal() {
    eng::Node* bar = engine().findByName("GuiPrincipal");
    if (!bar) return;
    const std::string& scene = engine().activeScene();
    if (scene == "Menu") setSprite(bar->child(2), "img/imgHome");
    if (scene == "Coleccionables") setSprite(bar->child(3), "img/imgColeccionables");
}

// While a missed question is due, its button shares the collectibles sign's row.
void Menu::OfrecerPractica() {
    eng::Node* cartel = cartelProgreso.get();
    eng::Node* practicar =
        cartel && cartel->parent() ? cartel->parent()->find("cmdPracticar") : nullptr;
    if (!practicar || CorridaPractica::debidas() == 0) return;
    practicar->setActive(true);
    cartel->rect.anchoredPosition.x = -250;
    cartel->rect.sizeDelta.x = 460;
}

void Menu::CartelProgreso() {
    if (!cartelProgreso) return;
    eng::Text::setFirstUnder(
        cartelProgreso.get(),
        Traducir::TraducirPalabra("Coleccionables") + " " +
            std::to_string(GameManagerGuardar::instance().coleccionablesConseguidos) + "/" +
            std::to_string(GameManager::instance().totalColeccionables));
}

void Menu::AbrirFases(const std::string& name) {
    botonSonido();
    GameManager::instance().nombreKeyfase = name;
    engine().loadScene("Etapas");
}

void Menu::AbrirColeccionables() {
    botonSonido();
    engine().loadScene("Coleccionables");
}

void Menu::AbrirMenu() {
    botonSonido();
    engine().loadScene("Menu");
}

void Menu::MenuEleccion() {
    if (eng::Node* carousel = scrollMenu.get()) carousel->setActive(false);
    engine().instantiate("Varios/MenuEleccion", canvas.get());
}

void Menu::ElegirFase(const std::string& fase) {
    GameManager::instance().nombreKeyfase = fase;
}

void Menu::WatchVideoFases(const std::string& name) {
    botonSonido();
    if (Anuncios* ads = engine().findComponent<Anuncios>()) ads->MostrarReward();
    GameManager::instance().recompensaReward = 2;
    nameFaseVideo = name;
}

void Menu::EntregarRecompensa() {
    GameManager::instance().dicFases.update(nameFaseVideo,
                                            [](ClaseFases& phase) { phase.desbloqueado = true; });
    schedule("ActualizarCmdFases", 0.2f);
    Save::Guardar();
    nameFaseVideo.clear();
}

void Menu::CargarDiccionario1() {
    auto& run = GameManager::instance();
    if (run.diccionarioFasesCargado) return;
    const std::string& idioma = GameManagerGuardar::instance().idioma;
    run.totalNiveles = 0;
    for (const auto& fase : fases()) {
        run.dicFases.insert(fase, ClaseFases());
        std::string path = rutaConstructor(idioma, fase);
        const std::string* text = engine().resources().text(path);
        if (!text) eng::Log::error("no level table " + path + "; the phase has no levels");
        int count = 0;
        for (const auto& line : eng::TextTable::lines(text ? *text : std::string())) {
            if (line.size() < 2) continue;
            auto level = parseLevelLine(line, path);
            if (!level) continue;
            // A stored level takes the table's name, size and difficulty.
            run.dicNiveles.insert(level->key, ClaseNiveles());
            run.dicNiveles.update(level->key, [&](ClaseNiveles& record) {
                record.fasePadre = fase;
                record.nombreBoton = level->label;
                record.limitePuntos = level->limit;
                record.dificultad = level->difficulty;
            });
            ++count;
        }
        run.dicFases.update(fase, [count](ClaseFases& phase) { phase.limiteNiveles = count; });
        run.totalNiveles += count;
    }
    BorrarEtapasDeMas(fases());
    run.diccionarioFasesCargado = true;
}

void Menu::BorrarEtapasDeMas(const std::vector<std::string>& fasesABuscar) {
    auto& run = GameManager::instance();
    const std::string& idioma = GameManagerGuardar::instance().idioma;
    // Every level key the tables name, read once rather than once per stored level; a phase
    // whose table cannot be read, or a malformed line, says nothing about a stored level.
    std::unordered_set<std::string> named;
    std::unordered_set<std::string> malformed;
    std::unordered_set<std::string> unread;
    for (const auto& fase : fasesABuscar) {
        const std::string* text = engine().resources().text(rutaConstructor(idioma, fase));
        if (!text) {
            unread.insert(fase);
            continue;
        }
        for (const auto& line : eng::TextTable::lines(*text)) {
            if (line.size() < 2) continue;
            if (auto level = readLevelLine(line)) {
                named.insert(level->key);
            } else {
                malformed.insert(eng::TextTable::fields(eng::TextTable::trim(line))[0]);
            }
        }
    }
    std::vector<std::string> removal;
    for (const auto& [key, level] : run.dicNiveles) {
        if (named.count(key)) continue;
        if (unread.count(level.fasePadre) || malformed.count(key))
            run.nivelesApartados.insert(key, level);
        removal.push_back(key);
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

void Menu::BorrarDatos() {
    engine().prefs().removeAll();
}
