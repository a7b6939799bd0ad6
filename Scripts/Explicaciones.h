#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace eng {
class ResourceStore;
}

// The explanations of one level's questions in one language: a table parallel to the question
// bank, whose line n explains question n (the bank's n-th kept line).
class Explicaciones {
  public:
    static std::string ruta(const std::string& idioma, const std::string& nivel);
    // Every line of a table; the line feed that ends the last line starts no empty one.
    static std::vector<std::string> lineas(std::string_view tabla);

    // Reads the table of a level; a missing table is logged and explains nothing.
    void Leer(eng::ResourceStore& store, const std::string& idioma, const std::string& nivel);
    // The explanation of question `indice`, empty (and logged) when the table has none.
    std::string De(int indice) const;

  private:
    std::string ruta_;
    std::vector<std::string> lineas_;
};
