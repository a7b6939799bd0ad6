#include "Scripts/Coleccionables.h"

#include <charconv>
#include <functional>
#include <unordered_set>

#include "Scripts/BotonColeccionable.h"
#include "Scripts/ClaseSQL.h"
#include "Scripts/Contador.h"
#include "Scripts/Emergentes.h"
#include "Scripts/GameManager.h"
#include "Scripts/Menu.h"
#include "Scripts/Save.h"
#include "platform/core/Engine.h"
#include "platform/services/Log.h"
#include "platform/services/ResourceStore.h"
#include "platform/services/TextTable.h"
#include "platform/ui/Image.h"

namespace {

constexpr std::size_t kCamposMinimos = 5;
constexpr float kTamanoImagen = 95;

// One row of the challenge table: where the progress comes from, and the target when the
// game sets it (none keeps the catalogue's).
struct Desafio {
    std::function<int()> progreso;
    std::function<int()> objetivo;
    std::vector<std::string> claves;
};

int limiteFase(const char* fase) {
    const ClaseFases* phase = GameManager::instance().dicFases.find(fase);
    return phase ? phase->limiteNiveles : 0;
}

int completosFase(const char* fase) {
    const ClaseFases* phase = GameManager::instance().dicFases.find(fase);
    return phase ? static_cast<int>(phase->nivelesCompletos.size()) : 0;
}

const std::vector<Desafio>& tablaDesafios() {
    using G = GameManagerGuardar;
    auto stat = [](int G::*field) { return [field] { return G::instance().*field; }; };
    auto fase = [](const char* f) { return [f] { return limiteFase(f); }; };
    auto completos = [](const char* f) { return [f] { return completosFase(f); }; };
    auto totalNiveles = [] { return GameManager::instance().totalNiveles; };
    static const std::vector<Desafio> tabla{
        {stat(&G::calificoElJuego), {}, {"BALANZA TECNICA"}},
        {stat(&G::ayudaBombilla), {}, {"PROBETA GRADUADA", "ACIDO ACETICO"}},
        {stat(&G::ayudaCambio), {}, {"MATRAZ AFORADO", "ACIDO CLORHIDRICO"}},
        {stat(&G::monedasGastadas),
         {},
         {"PIPETA DE MOHR", "MUFLA", "PAPEL DE FILTRO CUANTITATIVO"}},
        {stat(&G::minutosDeJuego),
         {},
         {"DESECADORES", "VARILLA DE VIDRIO", "PESAFILTROS O PESASUSTANCIAS"}},
        {stat(&G::prRespondidas),
         {},
         {"VIDRIO DE RELOJ", "PIPETA PASTEUR", "TRIPODE", "PIPETA AUTOMATICA"}},
        {stat(&G::prCorrectas),
         {},
         {"EMBUDO BUCHNER", "PINZAS PARA TUBOS DE ENSAYOS", "NITRATO DE PLATA"}},
        {stat(&G::prCorrectas3Seg), {}, {"MORTERO", "AGUA OXIGENADA"}},
        {stat(&G::coleccionablesConseguidos),
         {},
         {"FRASCO LAVADOR O PISETA", "CRISOLES", "VASO DE PRECIPITADOS"}},
        {stat(&G::coleccionablesConseguidos),
         [] { return GameManager::instance().totalColeccionables - 1; },
         {"MALLA BESTUR"}},
        {stat(&G::nivelesCompletos),
         {},
         {"KITASATO", "BALANZA ANALITICA", "PIPETA VOLUMETRICA", "CRISTALIZADOR"}},
        {stat(&G::nivelesCompletos), totalNiveles, {"FENOLFTALEINA"}},
        {stat(&G::nivelesCon3Estrellas), {}, {"HIDROXIDO DE SODIO", "ACETONA"}},
        {stat(&G::nivelesCon3Estrellas), totalNiveles, {"SERPENTIN"}},
        {stat(&G::nivelesFacilesCompletos), {}, {"MECHERO BUNSEN"}},
        {stat(&G::nivelesIntermediosCompletos), {}, {"MEDIDOR DE PH O PEACHIMETRO"}},
        {stat(&G::nivelesDificilesCompletos), {}, {"HIDROXIDO AMONICO"}},
        {completos("Fase1"), fase("Fase1"), {"BALON DE DESTILACION"}},
        {completos("Fase2"), fase("Fase2"), {"CRISOLES DE PLACA DE VIDRIO FILTRANTE"}},
        {completos("Fase3"), fase("Fase3"), {"BURETA GRADUADA"}},
        {completos("Fase4"), fase("Fase4"), {"PAPEL DE FILTRO CUALITATIVO"}},
        {stat(&G::nivelesCon3EstrellasFase1), fase("Fase1"), {"PINZAS PARA CRISOLES"}},
        {stat(&G::nivelesCon3EstrellasFase2), fase("Fase2"), {"BANOS DE AGUA"}},
        {stat(&G::nivelesCon3EstrellasFase3), fase("Fase3"), {"PLANCHAS DE CALENTAMIENTO"}},
        {stat(&G::nivelesCon3EstrellasFase4), fase("Fase4"), {"AMARILLO DE METILO"}},
    };
    return tabla;
}

struct Categoria {
    const char* codigo;
    const char* grid;
    const char* fondo;
};
constexpr Categoria kCategorias[] = {
    {"C", "GridCristaleria", "img/imgCristaleria"}, {"P", "GridPipetas", "img/imgPipetas"},
    {"E", "GridEquipos", "img/imgEquipos"},         {"IF", "GridInstFiltros", "img/imgInstFiltros"},
    {"IM", "GridInstMasas", "img/imgInstMasas"},    {"S", "GridSoluciones", "img/imgSoluciones"},
    {"M", "GridMiselaneas", "img/imgMiselaneas"},
};

const Categoria* categoria(const std::string& codigo) {
    for (const auto& c : kCategorias) {
        if (codigo == c.codigo) return &c;
    }
    return nullptr;
}

// A target that is not a whole decimal number is refused; the old target stays.
bool leerObjetivo(const std::string& campo, int& objetivo) {
    const char* end = campo.data() + campo.size();
    int value = 0;
    auto r = std::from_chars(campo.data(), end, value);
    if (r.ec != std::errc() || r.ptr != end) return false;
    objetivo = value;
    return true;
}

}  // namespace

std::string Coleccionables::rutaCatalogo(const std::string& idioma) {
    return "Varios/TxtVarios" + idioma + "/txtColeccionables";
}

std::vector<std::string> Coleccionables::camposLinea(const std::string& linea) {
    if (linea.size() < 2) return {};
    auto campos = eng::TextTable::fields(eng::TextTable::trim(linea));
    if (campos.size() < kCamposMinimos) return {};
    return campos;
}

const std::vector<std::string>& Coleccionables::clavesDesafios() {
    static const std::vector<std::string> claves = [] {
        std::vector<std::string> out;
        for (const auto& d : tablaDesafios())
            out.insert(out.end(), d.claves.begin(), d.claves.end());
        return out;
    }();
    return claves;
}

void Coleccionables::onWake() {
    claseSQL = engine().findHandle<ClaseSQL>();
    const std::string& scene = engine().activeScene();
    if (scene == "Coleccionables") LeerTextColeccionable();
    // Built in the main menu as a rule; a screen opened first (as a test does) builds it too.
    if (scene == "Menu" || scene == "Coleccionables") AgregarColeccionablesDiccionario();
}

void Coleccionables::onStart() {
    const std::string& scene = engine().activeScene();
    // Names first: the announcements below show them.
    CambiarIdiomaNombreColeccionable();
    if (scene == "Menu") {
        Desafios();
        ComprobarActColeccionables();
        if (Menu* menu = engine().findComponent<Menu>()) menu->CartelProgreso();
        if (Emergentes* popups = engine().findComponent<Emergentes>()) popups->EmerColeccionable();
    } else if (scene == "Coleccionables") {
        arrancarPantalla();
    }
    Save::Guardar();
}

void Coleccionables::onUpdate() {
    VolverMenu();
}

const std::string* Coleccionables::catalogo() const {
    std::string path = rutaCatalogo(GameManagerGuardar::instance().idioma);
    const std::string* text = engine().resources().text(path);
    if (!text) eng::Log::error("no collectible catalogue " + path + "; no collectible is read");
    return text;
}

void Coleccionables::LeerTextColeccionable() {
    const std::string* text = catalogo();
    txtCompleto = eng::TextTable::lines(text ? *text : std::string());
}

void Coleccionables::AgregarColeccionablesDiccionario() {
    auto& run = GameManager::instance();
    if (run.diccionarioColecCargado) return;
    LeerTextColeccionable();
    std::unordered_set<std::string> leidas;
    for (const auto& linea : txtCompleto) {
        if (linea.size() < 2) continue;
        txtLinea = camposLinea(linea);
        if (txtLinea.empty()) {
            eng::Log::error("collectible line with fewer than five fields, skipped: " + linea);
            continue;
        }
        run.totalColeccionables += 1;
        const std::string& clave = txtLinea[1];
        leidas.insert(clave);
        if (!run.dicColeccionables.contains(clave)) {
            ClaseColeccionables nuevo;
            nuevo.tipo = txtLinea[0];
            run.dicColeccionables.insert(clave, nuevo);
        }
        run.dicColeccionables.update(clave, [&](ClaseColeccionables& record) {
            if (txtLinea.size() >= 6 && !txtLinea[5].empty() &&
                !leerObjetivo(txtLinea[5], record.limitePuntosDesafio)) {
                eng::Log::error("collectible " + clave + ": target '" + txtLinea[5] +
                                "' is not a whole number; the target stays " +
                                std::to_string(record.limitePuntosDesafio));
            }
            if (txtLinea.size() >= 7 && !txtLinea[6].empty()) {
                record.desafioEspecial = txtLinea[6];
            }
        });
    }
    for (const auto& clave : clavesDesafios()) {
        if (!leidas.count(clave)) eng::Log::error("the collectible catalogue lacks " + clave);
    }
    eng::Log::info("termino el if");
    txtCompleto.clear();
    run.diccionarioColecCargado = true;
}

void Coleccionables::CambiarIdiomaNombreColeccionable() {
    auto& run = GameManager::instance();
    LeerTextColeccionable();
    for (const auto& linea : txtCompleto) {
        auto campos = camposLinea(linea);
        if (campos.empty()) continue;
        run.dicColeccionables.update(campos[1],
                                     [&](ClaseColeccionables& record) { record.name = campos[2]; });
    }
}

void Coleccionables::Desafios() {
    auto& run = GameManager::instance();
    auto& profile = GameManagerGuardar::instance();
    for (const auto& desafio : tablaDesafios()) {
        int progreso = desafio.progreso();
        for (const auto& clave : desafio.claves) {
            run.dicColeccionables.update(clave, [&](ClaseColeccionables& record) {
                if (desafio.objetivo) record.limitePuntosDesafio = desafio.objetivo();
                record.puntosDesafio = progreso;
            });
        }
    }
    for (const auto& [clave, record] : run.dicColeccionables) {
        if (record.limitePuntosDesafio == 0 || record.desbloqueado ||
            record.puntosDesafio < record.limitePuntosDesafio) {
            continue;
        }
        run.dicColeccionables.update(clave, [](ClaseColeccionables& won) {
            won.desbloqueado = true;
            won.emerNotificacion = true;
            won.noLeyoIformacion = true;
        });
        Contador::Sumar(profile.coleccionablesConseguidos);
        // Counts that include this collectible may now reach other targets.
        Desafios();
    }
}

void Coleccionables::ComprobarActColeccionables() {
    auto& profile = GameManagerGuardar::instance();
    auto& collectibles = GameManager::instance().dicColeccionables;
    for (const auto& [clave, record] : collectibles) {
        if (record.puntosDesafio >= record.limitePuntosDesafio) {
            if (record.limitePuntosDesafio >= 1 && !record.desbloqueado) {
                collectibles.update(clave,
                                    [](ClaseColeccionables& won) { won.desbloqueado = true; });
            }
        } else if (record.desbloqueado && record.limitePuntosDesafio != 0) {
            // A target of 0 means no challenge: nothing to fall short of.
            profile.coleccionablesConseguidos -= 1;
            collectibles.update(clave, [](ClaseColeccionables& lost) {
                lost.desbloqueado = false;
                lost.emerNotificacion = false;
                lost.noLeyoIformacion = false;
            });
        }
    }
}

void Coleccionables::arrancarPantalla() {
    CrearBotones();
    Desbloqueo();
    Desafios();
    if (eng::Node* n = engine().findByName("GridTablero")) tableroColeccionables = n->handle();
    auto& profile = GameManagerGuardar::instance();
    if (!profile.tutoColec) {
        if (Emergentes* popups = engine().findComponent<Emergentes>()) popups->EmerTutoColec();
        profile.tutoColec = true;
    }
}

void Coleccionables::CrearBotones() {
    auto& run = GameManager::instance();
    for (const auto& linea : txtCompleto) {
        txtLinea = camposLinea(linea);
        if (txtLinea.empty()) continue;
        // Any other code keeps the template's background and the grid of the line before.
        const Categoria* c = categoria(txtLinea[0]);
        if (c) {
            if (eng::Node* grid = engine().findByName(c->grid))
                tableroColeccionables = grid->handle();
        }
        eng::Node* boton =
            engine().instantiate("Varios/cmdColeccionable", tableroColeccionables.get());
        if (!boton) {
            eng::Log::error("no collectible button template; " + txtLinea[1] + " not shown");
            continue;
        }
        boton->name = txtLinea[1];
        if (c) {
            if (auto* image = boton->getComponent<eng::Image>()) image->sprite = c->fondo;
        }
        const ClaseColeccionables* record = run.dicColeccionables.find(txtLinea[1]);
        BotonColeccionable::PonerIcono(*boton, record ? record->desafioEspecial : std::string());
        listCmdColeccionables.push_back(boton->handle());
    }
}

void Coleccionables::Desbloqueo() {
    auto& run = GameManager::instance();
    for (const auto& handle : listCmdColeccionables) {
        eng::Node* boton = handle.get();
        if (!boton) continue;
        const ClaseColeccionables* record = run.dicColeccionables.find(boton->name);
        if (!record || !record->desbloqueado) continue;
        if (eng::Node* picture = boton->child(0)) {
            if (auto* image = picture->getComponent<eng::Image>()) {
                image->color = eng::Color::white();
                image->sprite = "imgColeccionables/" + boton->name;
            }
            picture->rect.sizeDelta = {kTamanoImagen, kTamanoImagen};
        }
        if (eng::Node* icon = boton->child(1)) icon->setActive(false);
        if (record->noLeyoIformacion && boton->childCount() <= 2) {
            if (eng::Node* badge = engine().instantiate("Varios/Alerta", boton)) {
                badge->name = "alerta";
                // The engine measures y downwards: the badge sits inside the top-right corner.
                badge->rect.anchoredPosition = {-22, 25};
            }
        }
    }
}

void Coleccionables::VolverMenu() {
    if (!engine().input().backPressed() || engine().activeScene() != "Coleccionables") return;
    if (engine().findByTag("Emergente") || engine().findByTag("PopupConexion")) return;
    engine().loadScene("Menu");
}
