#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

class Emergentes;
class Anuncios;
class Hud;
class Tween;

// The shop on the shop popup: hearts for coins, and three hearts for a watched video. The
// out-of-hearts popup carries one too, so that the video's hearts are delivered there.
class Tienda : public eng::Component {
  public:
    static constexpr float kVidaCopia = 0.7f;

    eng::Handle<Emergentes> emergentes;
    eng::Handle<eng::Node> soundManager;
    eng::Handle<Anuncios> anuncios;
    eng::Handle<Hud> hud;
    eng::Handle<Tween> tween;
    eng::Handle<eng::Node> targetFinal;
    eng::Handle<eng::Node> targetInicio;

    void onWake() override;

    void Compra1();
    void Compra2Anuncio();
    void Compra3();
    void Compra4();
    void EntregarRecompensa();
    void Aviso();

  private:
    void comprar(int costo, int corazones, const char* inicio, int copias);
    void volarCorazones(const char* inicio, int copias);
};
