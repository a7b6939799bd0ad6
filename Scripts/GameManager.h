#pragma once

#include <string>
#include <tuple>
#include <vector>

#include "Scripts/Clases.h"
#include "platform/core/OrderedMap.h"
#include "platform/services/JsonRecord.h"

// What this process knows and has chosen: the records of every level, phase and
// collectible, the level being played, and flags that make one-time work run once.
class GameManager {
  public:
    static GameManager& instance();

    eng::OrderedMap<ClaseNiveles> dicNiveles;
    // Stored levels that no table of this run shows (their phase's table is missing, or their
    // line is malformed): out of the catalogue, but saved back as they came.
    eng::OrderedMap<ClaseNiveles> nivelesApartados;
    eng::OrderedMap<ClaseFases> dicFases;
    eng::OrderedMap<ClaseColeccionables> dicColeccionables;
    bool diccionarioFasesCargado = false;
    bool diccionarioColecCargado = false;
    int totalColeccionables = 0;
    std::string nombreTxt;
    int totalNiveles = 0;
    std::string tipo;
    std::string nombreKeyfase;
    bool yaCargoDatos = false;
    int anuncioInterstitial = 0;
    int interstitialesMostradas = 0;
    int recompensaReward = 0;
    bool ofrecerRegaloCorazones = false;
    std::string nombreColeccionableSelec;
    int monedasGanadas = 0;
    bool intentoFallidoReward = false;
    bool mostroAnuncioLoading = false;
    bool respondioConTecla = false;  // the options show their keys from then on
    std::string pathRate;            // the store page address, from the settings
    // A practice run of missed questions: nothing of the level, hearts or coins at stake.
    bool practica = false;
    std::string practicaVuelta;  // the scene it goes back to, and the level played before
    std::string practicaNombreTxt;
    int practicaPregunta = -1;  // the bank line on screen, of the level nombreTxt; -1: none
};

// Everything that survives a restart. Stored as one JSON text (see Save); the three maps of
// the run state travel in the six lists of the save image.
class GameManagerGuardar {
  public:
    static GameManagerGuardar& instance();

    std::string idioma = "Ninguno";
    std::string primeraFaseElegida;
    int vidas = 10;
    int monedas = 100;
    bool mostroMenuEleccion = false;
    bool emergenteCalificar = false;
    bool emerCompartirAmigos = false;
    std::vector<std::string> keysDicNiveles;
    std::vector<std::string> valuesDicNiveles;
    std::vector<std::string> keysDicFases;
    std::vector<std::string> valuesDicFases;
    std::vector<std::string> keysDicColeccionables;
    std::vector<std::string> valuesDicColeccionables;
    bool alerta = false;
    int anuncioInterstitial = 0;
    int prRespondidas = 0;
    int prCorrectas = 0;
    int coleccionablesConseguidos = 0;
    int prCorrectas3Seg = 0;
    int monedasGastadas = 0;
    int ayudaBombilla = 0;
    int ayudaCambio = 0;
    int nivelesCompletos = 0;
    int calificoElJuego = 0;
    int nivelesCon3Estrellas = 0;
    int nivelesCon3EstrellasFase1 = 0;
    int nivelesCon3EstrellasFase2 = 0;
    int nivelesCon3EstrellasFase3 = 0;
    int nivelesCon3EstrellasFase4 = 0;
    int nivelesFacilesCompletos = 0;
    int nivelesIntermediosCompletos = 0;
    int nivelesDificilesCompletos = 0;
    int minutosDeJuego = 0;
    int respondioAntes3seg = 0;
    bool tutoColec = false;
    std::string dateTimeSave;
    float seg = 59;
    int min = 4;

    template <class G = GameManagerGuardar>
    static constexpr auto jsonFields() {
        using eng::jsonField;
        return std::make_tuple(
            jsonField("idioma", &G::idioma),
            jsonField("primeraFaseElegida", &G::primeraFaseElegida), jsonField("vidas", &G::vidas),
            jsonField("monedas", &G::monedas),
            jsonField("mostroMenuEleccion", &G::mostroMenuEleccion),
            jsonField("emergenteCalificar", &G::emergenteCalificar),
            jsonField("emerCompartirAmigos", &G::emerCompartirAmigos),
            jsonField("keysDicNiveles", &G::keysDicNiveles),
            jsonField("valuesDicNiveles", &G::valuesDicNiveles),
            jsonField("keysDicFases", &G::keysDicFases),
            jsonField("valuesDicFases", &G::valuesDicFases),
            jsonField("keysDicColeccionables", &G::keysDicColeccionables),
            jsonField("valuesDicColeccionables", &G::valuesDicColeccionables),
            jsonField("alerta", &G::alerta),
            jsonField("anuncioInterstitial", &G::anuncioInterstitial),
            jsonField("prRespondidas", &G::prRespondidas),
            jsonField("prCorrectas", &G::prCorrectas),
            jsonField("coleccionablesConseguidos", &G::coleccionablesConseguidos),
            jsonField("prCorrectas3Seg", &G::prCorrectas3Seg),
            jsonField("monedasGastadas", &G::monedasGastadas),
            jsonField("ayudaBombilla", &G::ayudaBombilla),
            jsonField("ayudaCambio", &G::ayudaCambio),
            jsonField("nivelesCompletos", &G::nivelesCompletos),
            jsonField("calificoElJuego", &G::calificoElJuego),
            jsonField("nivelesCon3Estrellas", &G::nivelesCon3Estrellas),
            jsonField("nivelesCon3EstrellasFase1", &G::nivelesCon3EstrellasFase1),
            jsonField("nivelesCon3EstrellasFase2", &G::nivelesCon3EstrellasFase2),
            jsonField("nivelesCon3EstrellasFase3", &G::nivelesCon3EstrellasFase3),
            jsonField("nivelesCon3EstrellasFase4", &G::nivelesCon3EstrellasFase4),
            jsonField("nivelesFacilesCompletos", &G::nivelesFacilesCompletos),
            jsonField("nivelesIntermediosCompletos", &G::nivelesIntermediosCompletos),
            jsonField("nivelesDificilesCompletos", &G::nivelesDificilesCompletos),
            jsonField("minutosDeJuego", &G::minutosDeJuego),
            jsonField("respondioAntes3seg", &G::respondioAntes3seg),
            jsonField("tutoColec", &G::tutoColec), jsonField("dateTimeSave", &G::dateTimeSave),
            jsonField("seg", &G::seg), jsonField("min", &G::min));
    }
};
