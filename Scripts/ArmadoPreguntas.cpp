#include "Scripts/ArmadoPreguntas.h"

#include <algorithm>

#include "Scripts/Ajustes.h"
#include "Scripts/Anuncios.h"
#include "Scripts/Aviso.h"
#include "Scripts/Ayudas.h"
#include "Scripts/CorridaPractica.h"
#include "Scripts/DisposicionTablero.h"
#include "Scripts/GameManager.h"
#include "Scripts/MecanicasJuego.h"
#include "Scripts/Practica.h"
#include "Scripts/RegistroFallos.h"
#include "Scripts/Sounds.h"
#include "Scripts/Timer.h"
#include "Scripts/Traducir.h"
#include "platform/core/Backend.h"
#include "platform/core/Engine.h"
#include "platform/services/Log.h"
#include "platform/services/ResourceStore.h"
#include "platform/services/TextTable.h"
#include "platform/ui/AnimationPlayer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {

bool contains(const std::vector<int>& list, int value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// A bank line shorter than this before trimming is never a question (a lone "\r", a letter).
constexpr std::size_t kMinLineaSinRecortar = 2;
// Trimmed lines shorter than this are remarks between the questions, not questions.
constexpr std::size_t kMinLineaPregunta = 9;

// The first image at or below a node.
eng::Image* imageAtOrBelow(eng::Node* node) {
    return node ? node->getComponentInChildren<eng::Image>(true) : nullptr;
}

}  // namespace

std::string ArmadoPreguntas::rutaBanco(const std::string& idioma, const std::string& nivel) {
    return "TxtPreguntas/TxtPreguntas" + idioma + "/" + nivel;
}

void ArmadoPreguntas::onWake() {
    if (eng::Node* c = engine().findByName("Canvas")) canvas = c->handle();
    if (auto* a = engine().findComponent<Ayudas>()) ayudas = a->handleAs<Ayudas>();
    if (auto* t = engine().findComponent<Timer>()) timer = t->handleAs<Timer>();
    if (auto* m = engine().findComponent<MecanicasJuego>()) {
        mecanicasJuego = m->handleAs<MecanicasJuego>();
    }
}

void ArmadoPreguntas::onStart() {
    GameManager::instance().ofrecerRegaloCorazones = false;
    LeerTxt();
    Comenzamos();
    MostrarPregunta();
}

std::optional<std::string> ArmadoPreguntas::lineaPregunta(const std::string& line) {
    if (line.size() < kMinLineaSinRecortar) return std::nullopt;
    std::string trimmed = eng::TextTable::trim(line);
    if (trimmed.size() < kMinLineaPregunta) return std::nullopt;
    return trimmed;
}

std::vector<std::string> ArmadoPreguntas::lineasPregunta(const std::vector<std::string>& lines) {
    std::vector<std::string> out;
    for (const auto& line : lines) {
        if (auto kept = lineaPregunta(line)) out.push_back(std::move(*kept));
    }
    return out;
}

void ArmadoPreguntas::LeerTxt() {
    const auto& run = GameManager::instance();
    std::string path = rutaBanco(GameManagerGuardar::instance().idioma, run.nombreTxt);
    tablaCompleta.clear();
    listaPreguntas.clear();
    if (const std::string* text = engine().resources().text(path)) {
        tablaCompleta = eng::TextTable::lines(*text);
    }
    listaPreguntas = lineasPregunta(tablaCompleta);
    if (listaPreguntas.empty()) eng::Log::error("no questions in the bank " + path);
    explicaciones.Leer(engine().resources(), GameManagerGuardar::instance().idioma, run.nombreTxt);
}

void ArmadoPreguntas::Comenzamos() {
    eng::Node* banner = engine().instantiate("Varios/Comenzamos", canvas.get());
    if (!banner) return;
    // Made after the scene's texts were translated: its title is translated here. The
    // phase picture is the variant drawn for a white card.
    if (eng::Node* title = banner->find("Panel/txtComenzamos")) {
        if (auto* text = title->getComponent<eng::Text>()) {
            text->text = Traducir::TraducirPalabra(title->name);
        }
    }
    if (auto* image = imageAtOrBelow(banner->find("Panel/Fase"))) {
        image->sprite = "img/" + GameManager::instance().nombreKeyfase + "Claro";
    }
}

void ArmadoPreguntas::MostrarPregunta() {
    Limpiar();
    const bool practica = CorridaPractica::activa();
    if (practica ? !CargarPractica() : listaPreguntas.empty()) {
        // Nothing (more) to ask: say so, with the way back on the notice, and no clock to run
        // out.
        if (practica) {
            Aviso::Mostrar("Práctica terminada", 0, "Varios/AvisoPracticaTerminada");
        } else {
            Aviso::Mostrar("No hay preguntas", 0, "Varios/AvisoSinPreguntas");
        }
        if (timer) timer->setEnabled(false);
        return;
    }
    if (!practica) CargarPregunta();
    // Shown as in a level, but in practice nothing costs coins.
    if (ayudas) practica ? ayudas->Apagar() : ayudas->ActivarAyudas();
    if (timer) timer->Empezar();
    if (mecanicasJuego) mecanicasJuego->PreguntaReciente();
    const std::string& tipo = GameManager::instance().tipo;
    if (tipo == "T1") PrTipo1();
    if (tipo == "T2") PrTipo2();
    if (tipo == "T3") PrTipo3();
}

void ArmadoPreguntas::Limpiar() {
    stopRoutine(revelado);
    for (const char* name : {"Tablero1", "Tablero2", "Tablero3"}) {
        eng::Node* board = engine().findByName(name);
        if (!board) continue;
        for (const auto& holder : board->children()) {
            for (const auto& item : holder->children()) engine().destroy(*item);
        }
    }
    // Options the reveal had not placed yet go too.
    for (const auto& option : cmdOpciones) {
        if (eng::Node* n = option.get()) engine().destroy(*n);
    }
    cmdOpciones.clear();
}

void ArmadoPreguntas::CargarPregunta() {
    const ClaseNiveles* level = MecanicasJuego::nivelActual();
    int n = static_cast<int>(listaPreguntas.size());
    std::vector<int> allowed;
    auto collect = [&](bool avoidRecent, bool avoidDone) {
        allowed.clear();
        for (int i = 0; i < n; ++i) {
            if (level && avoidRecent && contains(level->preguntasRecientes, i)) continue;
            if (level && avoidDone && contains(level->preguntasHechas, i)) continue;
            allowed.push_back(i);
        }
    };
    // A bank smaller than the rules allow falls back to fewer exclusions, never to a loop.
    collect(true, true);
    if (allowed.empty()) collect(false, true);
    if (allowed.empty()) collect(false, false);
    numPregunta = allowed[static_cast<std::size_t>(
        engine().random().range(0, static_cast<int>(allowed.size())))];
    lineaCompleta = eng::TextTable::fields(listaPreguntas[static_cast<std::size_t>(numPregunta)]);
    GameManager::instance().tipo = lineaCompleta[0];
}

bool ArmadoPreguntas::CargarPractica() {
    auto turno = CorridaPractica::Siguiente(engine());
    if (!turno) return false;
    listaPreguntas = std::move(turno->lineas);
    numPregunta = turno->pregunta;
    explicaciones.Leer(engine().resources(), GameManagerGuardar::instance().idioma, turno->nivel);
    lineaCompleta = eng::TextTable::fields(listaPreguntas[static_cast<std::size_t>(numPregunta)]);
    GameManager::instance().tipo = lineaCompleta[0];
    return true;
}

void ArmadoPreguntas::AnotarFallo(const eng::Node* elegida) const {
    int respuesta = 0;
    for (std::size_t k = 0; elegida && k < cmdOpciones.size(); ++k) {
        if (cmdOpciones[k].get() != elegida) continue;
        // The wrong options fill the places around the right one in their line order.
        int place = static_cast<int>(k);
        respuesta = place < intOpCorrecta ? place + 1 : place;
    }
    const std::string& nivel = GameManager::instance().nombreTxt;
    RegistroFallos::Anotar(nivel, {numPregunta, respuesta});
    Practica practica = Practica::cargar();
    practica.fallo(nivel, numPregunta, Practica::hoy());
    Practica::guardar(practica);
}

bool ArmadoPreguntas::tieneVariantesIdioma(const std::string& img) {
    static const char* const numbers[] = {"55", "56", "75", "76", "77", "199", "196", "193", "116"};
    // A picture is named "<set> <number>"; the number tells it.
    std::size_t space = img.find(' ');
    if (space == std::string::npos) return false;
    std::string number = img.substr(space + 1, img.find(' ', space + 1) - space - 1);
    return std::any_of(std::begin(numbers), std::end(numbers),
                       [&](const char* n) { return number == n; });
}

std::string ArmadoPreguntas::ImgIdiomas(const std::string& img) const {
    if (!tieneVariantesIdioma(img)) return img;
    const std::string& idioma = GameManagerGuardar::instance().idioma;
    if (idioma == "English") return img + " US";
    if (idioma == "Portugues") return img + " PR";
    return img;
}

void ArmadoPreguntas::PrTipo1() {
    presentar({"Tablero1", "PrefabPr&Op/prTexto", 1, 2, 3, "PrefabPr&Op/opTexto", false, false});
}

void ArmadoPreguntas::PrTipo2() {
    presentar({"Tablero2", "PrefabPr&Op/primagen", 2, 3, 4, "PrefabPr&Op/opTexto", true, false});
}

void ArmadoPreguntas::PrTipo3() {
    presentar({"Tablero3", "PrefabPr&Op/prTexto", 1, 2, 3, "PrefabPr&Op/opImagen", false, true});
}

bool ArmadoPreguntas::opcionVacia(eng::Node& option, bool picture) {
    if (picture) {
        eng::Image* image = imageAtOrBelow(option.child(0));
        return image && image->sprite.empty();
    }
    auto* text = option.getComponentInChildren<eng::Text>(true);
    return text && text->text.empty();
}

void ArmadoPreguntas::llenarOpcion(eng::Node& option, const std::string& value, bool picture) {
    if (picture) {
        if (eng::Image* image = imageAtOrBelow(option.child(0)))
            image->sprite = "imgPr&Op/" + value;
    } else if (auto* text = option.getComponentInChildren<eng::Text>(true)) {
        text->text = value;
    }
}

void ArmadoPreguntas::presentar(const Disposicion& d) {
    eng::Node* board = engine().findByName(d.tablero);
    if (!board || lineaCompleta.size() <= d.campoCorrecto) return;
    tablero = board->handle();
    if (d.conImagenPregunta) lineaCompleta[1] = ImgIdiomas(lineaCompleta[1]);

    eng::Node* question = engine().instantiate(d.plantillaPregunta, board->child(0));
    pregunta = question ? question->handle() : eng::Handle<eng::Node>{};
    imagenPregunta = d.conImagenPregunta;
    opcionesImagen = d.opcionesImagen;
    if (question) {
        eng::Node* textNode = d.conImagenPregunta ? question->child(0) : question;
        if (textNode) {
            if (auto* text = textNode->getComponentInChildren<eng::Text>(true))
                text->text = lineaCompleta[d.campoPregunta];
        }
        if (d.conImagenPregunta) {
            if (eng::Image* image = imageAtOrBelow(question->child(1))) {
                image->sprite = "imgPr&Op/" + lineaCompleta[1];
            }
        }
    }

    opCorrecta = lineaCompleta[d.campoCorrecto];
    for (std::size_t i = d.campoCorrecto; i < lineaCompleta.size(); ++i) {
        if (lineaCompleta[i].empty()) continue;
        if (eng::Node* option = engine().instantiate(d.plantillaOpcion, nullptr)) {
            cmdOpciones.push_back(option->handle());
        }
    }
    if (cmdOpciones.empty()) return;
    intOpCorrecta = engine().random().range(0, static_cast<int>(cmdOpciones.size()));
    eng::Node& correct = *cmdOpciones[static_cast<std::size_t>(intOpCorrecta)];
    if (d.opcionesImagen) opCorrecta = ImgIdiomas(opCorrecta);
    llenarOpcion(correct, opCorrecta, d.opcionesImagen);
    correct.name = "OpcionCorrecta";

    std::size_t cursor = d.primerIncorrecto;
    for (const auto& handle : cmdOpciones) {
        eng::Node* option = handle.get();
        if (!option || !opcionVacia(*option, d.opcionesImagen)) continue;
        if (cursor >= lineaCompleta.size()) break;
        std::string& field = lineaCompleta[cursor++];
        if (d.opcionesImagen) field = ImgIdiomas(field);
        llenarOpcion(*option, field, d.opcionesImagen);
    }
    disponer();
    revelado = startRoutine(InstantiateOpciones(tablero));
}

void ArmadoPreguntas::onUpdate() {
    // A banner that comes or goes moves the board into the room it leaves.
    if (Anuncios::altoBanner() != altoBanner) disponer();
    ResponderConTecla();
}

void ArmadoPreguntas::ResponderConTecla() {
    static constexpr const char* kTeclas[][2] = {{"1", "Keypad 1"},
                                                 {"2", "Keypad 2"},
                                                 {"3", "Keypad 3"},
                                                 {"4", "Keypad 4"},
                                                 {"5", "Keypad 5"}};
    for (std::size_t k = 0; k < std::size(kTeclas); ++k) {
        if (!engine().takeKey(kTeclas[k][0]) && !engine().takeKey(kTeclas[k][1])) continue;
        GameManager::instance().respondioConTecla = true;
        MostrarTeclas();
        // The options come in one by one: the k-th placed is the k-th shown.
        std::size_t lugar = 0;
        for (const auto& handle : cmdOpciones) {
            eng::Node* option = handle.get();
            if (!option || !option->parent()) continue;
            if (lugar++ == k) engine().widgets().press(*option);
        }
    }
}

void ArmadoPreguntas::MostrarTeclas() {
    if (!GameManager::instance().respondioConTecla) return;
    int lugar = 0;
    for (const auto& handle : cmdOpciones) {
        eng::Node* option = handle.get();
        if (!option || !option->parent()) continue;
        ++lugar;
        eng::Node* tecla = option->find("Tecla");
        if (!tecla) continue;
        if (auto* text = tecla->getComponentInChildren<eng::Text>(true))
            text->text = std::to_string(lugar);
        tecla->setActive(true);
    }
}

void ArmadoPreguntas::disponer() {
    altoBanner = Anuncios::altoBanner();
    DisposicionTablero::Tablero t{
        tablero.get(), pregunta.get(), {}, imagenPregunta, opcionesImagen};
    if (!t.tablero || !t.pregunta) return;
    for (const auto& handle : cmdOpciones) t.opciones.push_back(handle.get());
    const eng::Backend& backend = engine().backend();
    DisposicionTablero::disponer(t, DisposicionTablero::sitio(*t.tablero, altoBanner),
                                 Ajustes::actual().textoGrande,
                                 [&](const eng::TextMetricsQuery& q, std::string_view text) {
                                     return backend.measureText(q, text);
                                 });
}

eng::Routine ArmadoPreguntas::InstantiateOpciones(eng::Handle<eng::Node> board) {
    std::vector<eng::Handle<eng::Node>> options = cmdOpciones;
    for (const auto& handle : options) {
        eng::Node* option = handle.get();
        eng::Node* holder = board ? board->child(1) : nullptr;
        if (!option || !holder) co_return;
        engine().setParent(*option, holder);
        MostrarTeclas();
        if (auto* animation = option->getComponent<eng::AnimationPlayer>()) animation->play();
        if (Sounds* sounds = Sounds::registrado()) sounds->PlayFx_CmdOpcion();
        co_await eng::waitSeconds(0.2);
    }
}
