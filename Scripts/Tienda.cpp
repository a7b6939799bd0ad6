#include "Scripts/Tienda.h"

#include "Scripts/Anuncios.h"
#include "Scripts/Aviso.h"
#include "Scripts/Contador.h"
#include "Scripts/Emergentes.h"
#include "Scripts/GameManager.h"
#include "Scripts/Hud.h"
#include "Scripts/Save.h"
#include "Scripts/Sounds.h"
#include "Scripts/Tween.h"
#include "platform/core/Engine.h"
#include "platform/services/Log.h"

namespace {

Sounds* sonidos() {
    return Sounds::registrado();
}

}  // namespace

void Tienda::onWake() {
    auto& e = engine();
    emergentes = e.findHandle<Emergentes>();
    anuncios = e.findHandle<Anuncios>();
    hud = e.findHandle<Hud>();
    tween = e.findHandle<Tween>();
    if (eng::Node* n = e.findByName("SoundManager")) soundManager = n->handle();
    if (eng::Node* n = e.findByName("TargetFinalCorazon")) targetFinal = n->handle();
}

void Tienda::Compra1() {
    comprar(150, 1, "tarjetInicioTween1", 1);
}
void Tienda::Compra3() {
    comprar(350, 5, "tarjetInicioTween3", 5);
}
void Tienda::Compra4() {
    comprar(600, 10, "tarjetInicioTween4", 5);
}

void Tienda::Compra2Anuncio() {
    if (Anuncios* a = anuncios.get()) {
        a->MostrarReward();
    } else {
        eng::Log::warning("the shop found no ad manager: no video");
        if (Sounds* s = sonidos()) s->PlayFx_BotonNegativo();
    }
    GameManager::instance().recompensaReward = 1;
}

void Tienda::comprar(int costo, int corazones, const char* inicio, int copias) {
    auto& profile = GameManagerGuardar::instance();
    if (profile.monedas < costo) {
        Aviso();
        return;
    }
    if (Sounds* s = sonidos()) s->PlayFx_Comprar();
    profile.monedas -= costo;
    Contador::Sumar(profile.vidas, corazones);
    volarCorazones(inicio, copias);
    if (Hud* h = hud.get()) h->ActualizarHud();
    Contador::Sumar(profile.monedasGastadas, costo);
    if (Emergentes* e = emergentes.get()) e->EmerColeccionable();
    Save::Guardar();
}

void Tienda::volarCorazones(const char* inicio, int copias) {
    eng::Node* start = engine().findByName(inicio);
    targetInicio = start ? start->handle() : eng::Handle<eng::Node>();
    Tween* t = tween.get();
    if (!t) return;
    startRoutine(
        t->TweenComun("Varios/TweenCorazon", targetInicio, targetFinal, copias, kVidaCopia));
}

void Tienda::EntregarRecompensa() {
    if (Sounds* s = sonidos()) s->PlayFx_Comprar();
    volarCorazones("tarjetInicioTweenVideo", 3);
    if (Hud* h = hud.get()) h->ActualizarHud();
    if (eng::Node* popup = engine().findByName("EmerNoTienesCorazones")) {
        engine().destroy(*popup, 1.3f);
    }
    Save::Guardar();
}

void Tienda::Aviso() {
    if (Sounds* s = sonidos()) s->PlayFx_BotonNegativo();
    if (engine().findByName("Aviso")) return;
    eng::Log::info("aviso null");
    ::Aviso::Mostrar("No tienes suficientes monedas", 1);
}
