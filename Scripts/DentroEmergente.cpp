#include "Scripts/DentroEmergente.h"

#include <cmath>
#include <vector>

#include "Scripts/Anuncios.h"
#include "Scripts/ArmadoPreguntas.h"
#include "Scripts/Aviso.h"
#include "Scripts/Contador.h"
#include "Scripts/CorridaPractica.h"
#include "Scripts/Emergentes.h"
#include "Scripts/GameManager.h"
#include "Scripts/Hud.h"
#include "Scripts/MecanicasJuego.h"
#include "Scripts/Menu.h"
#include "Scripts/NivelEnPalabras.h"
#include "Scripts/Save.h"
#include "Scripts/ShareButton.h"
#include "Scripts/Sounds.h"
#include "Scripts/TouchCerrarEmer.h"
#include "Scripts/Traducir.h"
#include "Scripts/Tween.h"
#include "platform/core/Backend.h"
#include "platform/core/Engine.h"
#include "platform/services/Log.h"
#include "platform/services/ResourceStore.h"
#include "platform/services/TextTable.h"
#include "platform/ui/AnimationPlayer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {

void setIcon(const eng::Handle<eng::Node>& button, const std::string& sprite) {
    eng::Node* b = button.get();
    eng::Node* icon = b ? b->child(1) : nullptr;
    if (!icon) return;
    if (auto* image = icon->getComponent<eng::Image>()) image->sprite = sprite;
}

struct Idioma {
    const char* nombre;
    const char* bandera;
    const char* siguiente;
};
constexpr Idioma kCiclo[] = {{"Spanish", "img/BanderaEs", "Portugues"},
                             {"Portugues", "img/BanderaBr", "English"},
                             {"English", "img/BanderaUs", "Spanish"}};

}  // namespace

void DentroEmergente::onWake() {
    if (engine().activeScene() == "Juego") {
        armadoPreguntas = engine().findHandle<ArmadoPreguntas>();
        hud = engine().findHandle<Hud>();
        if (eng::Node* n = engine().findByName("TargetFinalMoneda")) targetFinalTween = n->handle();
    }
    tween = engine().findHandle<Tween>();
    emergentes = engine().findHandle<Emergentes>();
    Traducir::TraducirTexto();
}

void DentroEmergente::onStart() {
    if (node().name != "EmergenteMas") return;
    if (eng::Node* n = engine().findByName("cmdSonido")) cmdSonido = n->handle();
    if (eng::Node* n = engine().findByName("cmdIdioma")) cmdIdioma = n->handle();
    CambioSpriteCmdMute();
    CambioSpriteIdioma();
}

// ---------------------------------------------------------------------------------------------
// Result popups

void DentroEmergente::llenarResultado() {
    const ClaseNiveles* level = MecanicasJuego::nivelActual();
    if (!level) return;
    eng::Text::setFirstUnder(txtNivel.get(), NivelEnPalabras::nombre(*level));
    eng::Text::setFirstUnder(txtNivelNum.get(), NivelEnPalabras::aciertos(*level));
    if (eng::Node* n = imgNivel.get()) {
        if (auto* image = n->getComponent<eng::Image>()) image->sprite = imagenDificultad(*level);
    }
}

const char* DentroEmergente::imagenDificultad(const ClaseNiveles& nivel) {
    if (nivel.dificultad == "Intermedio") return "img/imgDificultadMedio";
    if (nivel.dificultad == "Dificil") return "img/imgDificultadDificil";
    return kImagenFacil;
}

void DentroEmergente::centrarEnFila(std::initializer_list<eng::Node*> nodos, float hueco) {
    std::vector<eng::Node*> fila;
    for (eng::Node* n : nodos) {
        if (n && n->activeSelf()) fila.push_back(n);
    }
    float total = 0;
    for (eng::Node* n : fila) {
        if (auto* text = n->getComponent<eng::Text>())
            n->rect.sizeDelta.x = std::ceil(text->preferredSize(10000).x);
        total += n->rect.sizeDelta.x;
    }
    total += hueco * static_cast<float>(fila.empty() ? 0 : fila.size() - 1);
    float x = -total / 2;
    for (eng::Node* n : fila) {
        const float w = n->rect.sizeDelta.x;
        n->rect.anchorMin.x = n->rect.anchorMax.x = 0.5f;
        n->rect.anchoredPosition.x = x + w * n->rect.pivot.x;
        x += w + hueco;
    }
}

void DentroEmergente::centrarFila(eng::Node* ultimo) {
    centrarEnFila({imgNivel.get(), txtNivel.get(), ultimo}, 40);
}

void DentroEmergente::PonerMonedasGanadas(int monedas) {
    eng::Node* moneda = targetInicioTween.get();
    eng::Node* fila = moneda ? moneda->parent() : nullptr;
    eng::Node* texto = fila ? fila->find("txtMonedas") : nullptr;
    eng::Text::setFirstUnder(texto, std::to_string(monedas));
    centrarEnFila({moneda, texto}, 24);
}

void DentroEmergente::VestirPractica() {
    for (const auto& n : {txtNivel, txtNivelNum, imgNivel}) {
        if (n) n->setActive(false);
    }
    if (eng::Node* coin = targetInicioTween.get(); coin && coin->parent()) {
        coin->parent()->setActive(false);
    }
    // Renamed: a text is translated by its node's name when it appears.
    if (eng::Node* label = node().find("Contenido/cmdEtapas/txtEtapas")) {
        label->name = "txtTerminarPractica";
        eng::Text::setFirstUnder(label, Traducir::TraducirPalabra(label->name));
    }
}

void DentroEmergente::TerminarPractica() {
    sonidoBoton();
    CorridaPractica::Terminar(engine());
}

void DentroEmergente::ActualizarTxtEmerCorrec() {
    llenarResultado();
    centrarFila(txtNivelNum.get());
}

void DentroEmergente::ActualizarTxtEmerInc() {
    if (const ClaseNiveles* level = MecanicasJuego::nivelActual()) {
        eng::Log::info("respuesta incorrecta en " + level->nombreBoton);
    }
    llenarResultado();
    centrarFila(txtNivelNum.get());
}

void DentroEmergente::ActualizarTxtEmerCompl() {
    nivelCompleto = true;
    Calificacion();
    const ClaseNiveles* level = MecanicasJuego::nivelActual();
    if (!level) return;
    llenarResultado();
    eng::Text::setFirstUnder(txtErrores.get(), Traducir::TraducirPalabra("Errores") + " " +
                                                   std::to_string(level->errores));
    centrarFila(txtErrores.get());
}

void DentroEmergente::Calificacion() {
    // The answer that completed the level has already recorded the rating; this shows it.
    const ClaseNiveles* level = MecanicasJuego::nivelActual();
    if (!level) return;
    int stars = MecanicasJuego::estrellasPara(level->errores, level->limitePuntos);
    if (stars > 0) startRoutine(Estrellas(stars));
}

eng::Routine DentroEmergente::Estrellas(int vueltas) {
    co_await eng::waitSeconds(1);
    eng::Node* row = engine().findByName("Estrellas");
    if (!row) co_return;
    eng::Handle<eng::Node> rowHandle = row->handle();
    for (int i = 0; i < vueltas; ++i) {
        eng::Node* star = rowHandle ? rowHandle->child(i) : nullptr;
        if (!star) co_return;
        if (Sounds::registrado()) Sounds::registrado()->PlayFx_Estrella();
        if (auto* image = star->getComponent<eng::Image>()) image->setEnabled(true);
        if (auto* animation = star->getComponent<eng::AnimationPlayer>()) animation->play();
        co_await eng::waitSeconds(0.5);
    }
}

void DentroEmergente::SiguientePregunta() {
    // Practice asks no heart and earns no coins.
    if (CorridaPractica::activa()) {
        if (yaPresiono) return;
        sonidoBoton();
        startRoutine(EmerJuego(false));
        yaPresiono = true;
        return;
    }
    // The finished pass has no next question; a new one starts from the level select.
    if (nivelCompleto) {
        AbrirEtapas();
        return;
    }
    const auto& profile = GameManagerGuardar::instance();
    if (profile.vidas >= 1 && !yaPresiono) {
        sonidoBoton();
        bool flies = static_cast<bool>(targetInicioTween);
        if (flies) {
            if (tween) {
                startRoutine(tween->TweenComun("Varios/TweenMoneda", targetInicioTween,
                                               targetFinalTween, 5, 0.7f));
            }
            startRoutine(MecanicasJuego::SumarMonedas(GameManager::instance().monedasGanadas));
        }
        startRoutine(EmerJuego(flies));
        yaPresiono = true;
    } else if (profile.vidas == 0) {
        if (Sounds::registrado()) Sounds::registrado()->PlayFx_BotonNegativo();
        if (hud) hud->ActualizarHud();
        Aviso::Mostrar("No tienes suficientes corazones", 1);
    }
}

eng::Routine DentroEmergente::EmerJuego(bool wait) {
    if (wait) co_await eng::waitSeconds(1);
    if (armadoPreguntas) armadoPreguntas->MostrarPregunta();
    if (hud) hud->ActualizarHud();
    co_await eng::endOfFrame();
    engine().destroy(node());
}

// ---------------------------------------------------------------------------------------------
// Commands

void DentroEmergente::sonidoBoton() {
    if (Sounds::registrado()) Sounds::registrado()->PlayFx_Botones();
}

void DentroEmergente::SonidoBoton() {
    sonidoBoton();
}

std::string DentroEmergente::siguienteIdioma(const std::string& idioma) {
    for (const auto& i : kCiclo) {
        if (idioma == i.nombre) return i.siguiente;
    }
    return idioma;
}

std::string DentroEmergente::banderaDe(const std::string& idioma) {
    for (const auto& i : kCiclo) {
        if (idioma == i.nombre) return i.bandera;
    }
    return {};
}

void DentroEmergente::CambioSpriteCmdMute() {
    bool mute = Sounds::registrado() && Sounds::registrado()->mute;
    setIcon(cmdSonido, mute ? "img/imgSonidoOff" : "img/imgSonidoOn");
}

void DentroEmergente::CambioSpriteIdioma() {
    std::string flag = banderaDe(GameManagerGuardar::instance().idioma);
    if (!flag.empty()) setIcon(cmdIdioma, flag);
}

void DentroEmergente::Mute() {
    sonidoBoton();
    if (Sounds* sounds = Sounds::registrado()) sounds->PonerSonido(sounds->mute);
    CambioSpriteCmdMute();
}

void DentroEmergente::CambiarIdioma() {
    sonidoBoton();
    const std::string& idioma = GameManagerGuardar::instance().idioma;
    std::string next = siguienteIdioma(idioma);
    if (next == idioma) return;
    AplicarIdioma(next);
    CambioSpriteIdioma();
}

void DentroEmergente::AplicarIdioma(const std::string& idioma) {
    eng::Engine* engine = eng::Engine::current();
    if (!engine) return;
    GameManagerGuardar::instance().idioma = idioma;
    auto& run = GameManager::instance();
    for (const auto& [fase, phase] : run.dicFases) {
        const std::string* text = engine->resources().text(Menu::rutaConstructor(idioma, fase));
        if (!text) continue;
        for (const auto& raw : eng::TextTable::lines(*text)) {
            if (raw.size() < 2) continue;
            auto fields = eng::TextTable::fields(eng::TextTable::trim(raw));
            if (fields.size() < 2) continue;
            run.dicNiveles.update(fields[0],
                                  [&](ClaseNiveles& level) { level.nombreBoton = fields[1]; });
        }
    }
    Traducir::AbrirTxtIdioma();
    Traducir::TraducirTexto();
    if (Menu* menu = engine->findComponent<Menu>()) menu->CartelProgreso();
    Save::Guardar();
}

void DentroEmergente::Calificanos() {
    sonidoBoton();
    engine().backend().openUrl(GameManager::instance().pathRate);
    Contador::Sumar(GameManagerGuardar::instance().calificoElJuego);
    if (emergentes) emergentes->EmerColeccionable();
    cerrar();
}

void DentroEmergente::Share() {
    sonidoBoton();
    const std::string subject = Traducir::TraducirPalabra("Compartir");
    const std::string text = Traducir::TraducirPalabra(
                                 "Quiz sobre el laboratorio de química, ponte a prueba de forma "
                                 "simple y entretenida.") +
                             " " + GameManager::instance().pathRate;
    eng::Log::info("share: subject \"" + subject + "\"");
    ShareButton::Compartir(engine(), text);
}

void DentroEmergente::DesbloquearFase() {
    sonidoBoton();
    auto& run = GameManager::instance();
    auto& profile = GameManagerGuardar::instance();
    run.dicFases.update(run.nombreKeyfase, [](ClaseFases& phase) { phase.desbloqueado = true; });
    profile.primeraFaseElegida = run.nombreKeyfase;
    profile.mostroMenuEleccion = true;
    engine().loadScene("Menu");
    Save::Guardar();
}

void DentroEmergente::AnuncioRegaloCorazones() {
    sonidoBoton();
    if (Anuncios* ads = engine().findComponent<Anuncios>()) ads->MostrarReward();
    GameManager::instance().recompensaReward = 1;
}

void DentroEmergente::abrirEscena(const char* escena) {
    sonidoBoton();
    engine().loadScene(escena);
}

void DentroEmergente::AbrirEtapas() {
    if (CorridaPractica::activa()) {
        TerminarPractica();
        return;
    }
    abrirEscena("Etapas");
}
void DentroEmergente::AbrirColeccionables() {
    abrirEscena("Coleccionables");
}
void DentroEmergente::AbrirMenu() {
    abrirEscena("Menu");
}

void DentroEmergente::SalirJuego() {
    sonidoBoton();
    engine().requestQuit();
}

void DentroEmergente::DestruirEmergente() {
    cerrar();
}

void DentroEmergente::cerrar() {
    if (auto* closer = node().getComponent<TouchCerrarEmer>()) {
        closer->Cerrar();
    } else {
        engine().destroy(node());
    }
}
