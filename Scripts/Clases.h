#pragma once

#include <string>
#include <tuple>
#include <vector>

#include "platform/services/JsonRecord.h"

// The three records of the saved profile. They live together in this unit; their field
// order is the order of their keys in the stored profile.

// One level.
class ClaseNiveles {
  public:
    ClaseNiveles() : calificacion("Sin calificacion") {}

    std::string fasePadre;
    std::string nombreBoton;
    int puntosActuales = 0;
    int limitePuntos = 0;
    int errores = 0;
    std::string calificacion;
    bool desbloqueado = false;
    std::string dificultad;
    std::vector<int> preguntasHechas;
    std::vector<int> preguntasRecientes;

    template <class C = ClaseNiveles>
    static constexpr auto jsonFields() {
        return std::make_tuple(eng::jsonField("fasePadre", &C::fasePadre),
                               eng::jsonField("nombreBoton", &C::nombreBoton),
                               eng::jsonField("puntosActuales", &C::puntosActuales),
                               eng::jsonField("limitePuntos", &C::limitePuntos),
                               eng::jsonField("errores", &C::errores),
                               eng::jsonField("calificacion", &C::calificacion),
                               eng::jsonField("desbloqueado", &C::desbloqueado),
                               eng::jsonField("dificultad", &C::dificultad),
                               eng::jsonField("preguntasHechas", &C::preguntasHechas),
                               eng::jsonField("preguntasRecientes", &C::preguntasRecientes));
    }
};

// One phase.
class ClaseFases {
  public:
    std::vector<std::string> nivelesCompletos;
    int limiteNiveles = 0;
    bool desbloqueado = false;
    std::string nombreKeyNivel;
    int watchedVideos = 0;

    template <class C = ClaseFases>
    static constexpr auto jsonFields() {
        return std::make_tuple(eng::jsonField("nivelesCompletos", &C::nivelesCompletos),
                               eng::jsonField("limiteNiveles", &C::limiteNiveles),
                               eng::jsonField("desbloqueado", &C::desbloqueado),
                               eng::jsonField("nombreKeyNivel", &C::nombreKeyNivel),
                               eng::jsonField("watchedVideos", &C::watchedVideos));
    }
};

// One collectible.
class ClaseColeccionables {
  public:
    bool desbloqueado = false;
    bool emerNotificacion = false;
    bool noLeyoIformacion = false;
    int limitePuntosDesafio = 0;
    std::string desafioEspecial;
    int puntosDesafio = 0;
    std::string tipo;
    std::string name;

    template <class C = ClaseColeccionables>
    static constexpr auto jsonFields() {
        return std::make_tuple(eng::jsonField("desbloqueado", &C::desbloqueado),
                               eng::jsonField("emerNotificacion", &C::emerNotificacion),
                               eng::jsonField("noLeyoIformacion", &C::noLeyoIformacion),
                               eng::jsonField("limitePuntosDesafio", &C::limitePuntosDesafio),
                               eng::jsonField("desafioEspecial", &C::desafioEspecial),
                               eng::jsonField("puntosDesafio", &C::puntosDesafio),
                               eng::jsonField("tipo", &C::tipo), eng::jsonField("name", &C::name));
    }
};
