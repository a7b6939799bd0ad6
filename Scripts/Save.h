#pragma once

namespace eng {
class PreferenceStore;
}

// Keeps the saved profile, with the run state's three maps, as one JSON text under the
// preference key "Datos". Stateless.
class Save {
  public:
    static constexpr const char* kKey = "Datos";

    // Fills the save image from the maps and stores the profile's text.
    static void Guardar();
    static void Guardar(eng::PreferenceStore& prefs);
    // Overwrites the profile from the stored text and rebuilds the maps from its save image.
    // Whatever cannot be read is logged and skipped; an unreadable text is kept aside.
    static void Cargar();
    static void Cargar(eng::PreferenceStore& prefs);
};
