#include "Scripts/NivelEnPalabras.h"

#include "Scripts/Clases.h"
#include "Scripts/Traducir.h"

std::string NivelEnPalabras::nombre(const ClaseNiveles& level) {
    return Traducir::TraducirPalabra("Nivel") + " " + level.nombreBoton;
}

std::string NivelEnPalabras::aciertos(const ClaseNiveles& level) {
    return std::to_string(level.puntosActuales) + "/" + std::to_string(level.limitePuntos) + " " +
           Traducir::TraducirPalabra("aciertos");
}

std::string NivelEnPalabras::linea(const ClaseNiveles& level) {
    return nombre(level) + " · " + aciertos(level);
}
