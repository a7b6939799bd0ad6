#include "Scripts/Explicaciones.h"

#include "platform/services/Log.h"
#include "platform/services/ResourceStore.h"
#include "platform/services/TextTable.h"

std::string Explicaciones::ruta(const std::string& idioma, const std::string& nivel) {
    return "TxtExplicaciones/TxtExplicaciones" + idioma + "/" + nivel;
}

std::vector<std::string> Explicaciones::lineas(std::string_view tabla) {
    std::vector<std::string> out = eng::TextTable::lines(tabla);
    if (!out.empty() && out.back().empty()) out.pop_back();
    // A table saved with Windows line ends reads the same.
    for (auto& line : out) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
    }
    return out;
}

void Explicaciones::Leer(eng::ResourceStore& store, const std::string& idioma,
                         const std::string& nivel) {
    ruta_ = ruta(idioma, nivel);
    lineas_.clear();
    if (const std::string* text = store.text(ruta_)) {
        lineas_ = lineas(*text);
    } else {
        eng::Log::warning("no explanations " + ruta_);
    }
}

std::string Explicaciones::De(int indice) const {
    if (indice >= 0 && static_cast<std::size_t>(indice) < lineas_.size()) {
        std::string line = eng::TextTable::trim(lineas_[static_cast<std::size_t>(indice)]);
        if (!line.empty()) return line;
    }
    eng::Log::warning("no explanation for question " + std::to_string(indice) + " of " + ruta_);
    return {};
}
