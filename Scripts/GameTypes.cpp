#include "Scripts/GameTypes.h"

#include "Scripts/Anuncios.h"
#include "Scripts/AppOpenAdManager.h"
#include "Scripts/ArmadoPreguntas.h"
#include "Scripts/Ayudas.h"
#include "Scripts/BotonColeccionable.h"
#include "Scripts/BotonEtapas.h"
#include "Scripts/ClaseSQL.h"
#include "Scripts/Coleccionables.h"
#include "Scripts/ComprobarInternet.h"
#include "Scripts/DentroEmergente.h"
#include "Scripts/DestruirTween.h"
#include "Scripts/EmerAjustes.h"
#include "Scripts/EmerEstadisticas.h"
#include "Scripts/EmerRepaso.h"
#include "Scripts/Emergentes.h"
#include "Scripts/Etapas.h"
#include "Scripts/FPS.h"
#include "Scripts/GestionGDPR.h"
#include "Scripts/Hud.h"
#include "Scripts/LeccionResultado.h"
#include "Scripts/MecanicasJuego.h"
#include "Scripts/Menu.h"
#include "Scripts/ScrollSnapt.h"
#include "Scripts/ShareButton.h"
#include "Scripts/Sounds.h"
#include "Scripts/TemporizadorVidas.h"
#include "Scripts/Tienda.h"
#include "Scripts/Timer.h"
#include "Scripts/TouchCerrarEmer.h"
#include "Scripts/Traducir.h"
#include "Scripts/Tween.h"
#include "Scripts/cmdOpcion.h"
#include "Scripts/cmdPractica.h"
#include "Scripts/cmdRepaso.h"
#include "platform/ads/ConsentPopup.h"
#include "platform/core/Node.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/EngineTypes.h"

namespace {
// Start-up order: the language check loads the profile and picks the language the level
// catalogue reads its tables in; the main menu builds the catalogue, which the collectibles
// evaluate after it.
constexpr int kOrderTraducir = -300;
constexpr int kOrderMenu = -200;
constexpr int kOrderColeccionables = -100;
}  // namespace

void registerGameTypes() {
    eng::registerEngineTypes();
    eng::registerAdTypes();
    auto& r = eng::TypeRegistry::global();
    r.add<Traducir>("Traducir").executionOrder(kOrderTraducir);
    r.add<Menu>("Menu")
        .executionOrder(kOrderMenu)
        .property("logo1", &Menu::logo1)
        .property("logo2", &Menu::logo2)
        .readable("nameFaseVideo", &Menu::nameFaseVideo)
        .method("RevisarTxts", &Menu::RevisarTxts)
        .method("BorrarDatos", &Menu::BorrarDatos)
        .method("AbrirFases", &Menu::AbrirFases)
        .method("AbrirColeccionables", &Menu::AbrirColeccionables)
        .method("AbrirMenu", &Menu::AbrirMenu)
        .method("MenuEleccion", &Menu::MenuEleccion)
        .method("ElegirFase", &Menu::ElegirFase)
        .method("WatchVideoFases", &Menu::WatchVideoFases)
        .method("ActualizarCmdFases", &Menu::ActualizarCmdFases)
        .method("GuiPrincipal", &Menu::GuiPrincipal);
    r.add<Sounds>("Sounds")
        .property("fx_Botones", &Sounds::fx_Botones)
        .property("fx_Comprar", &Sounds::fx_Comprar)
        .property("fx_BotonNegativo", &Sounds::fx_BotonNegativo)
        .property("fx_Reloj", &Sounds::fx_Reloj)
        .property("fx_Estrella", &Sounds::fx_Estrella)
        .property("fx_Inicio", &Sounds::fx_Inicio)
        .property("fx_CmdOpcion", &Sounds::fx_CmdOpcion)
        .property("mute", &Sounds::mute)
        .method("PlayFx_Botones", &Sounds::PlayFx_Botones)
        .method("PlayFx_Inicio", &Sounds::PlayFx_Inicio);
    r.add<Timer>("Timer")
        .property("imgReloj", &Timer::imgReloj)
        .property("txtReloj", &Timer::txtReloj)
        .readable("tiempo", &Timer::tiempo)
        .readable("relojActivo", &Timer::relojActivo)
        .method("ActivarReloj", &Timer::ActivarReloj);
    r.add<Hud>("Hud")
        .property("txtVidas", &Hud::txtVidas)
        .property("txtMonedas", &Hud::txtMonedas)
        .property("cmdTienda", &Hud::cmdTienda)
        .property("back", &Hud::back)
        .method("Back", &Hud::Back);
    r.add<ArmadoPreguntas>("ArmadoPreguntas")
        .readable("numPregunta", &ArmadoPreguntas::numPregunta)
        .readable("intOpCorrecta", &ArmadoPreguntas::intOpCorrecta);
    r.add<MecanicasJuego>("MecanicasJuego");
    r.add<cmdRepaso>("cmdRepaso").method("Abrir", &cmdRepaso::Abrir);
    r.add<cmdPractica>("cmdPractica").method("Empezar", &cmdPractica::Empezar);
    r.add<EmerAjustes>("EmerAjustes")
        .method("Alternar", &EmerAjustes::Alternar)
        .method("ElegirIdioma", &EmerAjustes::ElegirIdioma)
        .method("Cerrar", &EmerAjustes::Cerrar);
    r.add<EmerEstadisticas>("EmerEstadisticas")
        .property("filas", &EmerEstadisticas::filas)
        .property("barras", &EmerEstadisticas::barras)
        .method("Cerrar", &EmerEstadisticas::Cerrar);
    r.add<EmerRepaso>("EmerRepaso")
        .property("lista", &EmerRepaso::lista)
        .property("txtVacio", &EmerRepaso::txtVacio)
        .property("cmdPracticar", &EmerRepaso::cmdPracticar)
        .property("cmdCerrar", &EmerRepaso::cmdCerrar)
        .method("Cerrar", &EmerRepaso::Cerrar)
        .method("Practicar", &EmerRepaso::Practicar);
    r.add<cmdOpcion>("cmdOpcion")
        .method("MostrarEmergente", &cmdOpcion::MostrarEmergente)
        .method("MostrarTiempoAgotado", &cmdOpcion::MostrarTiempoAgotado);
    r.add<LeccionResultado>("LeccionResultado")
        .property("txtRespuesta", &LeccionResultado::txtRespuesta)
        .property("imgRespuesta", &LeccionResultado::imgRespuesta)
        .property("txtExplicacion", &LeccionResultado::txtExplicacion)
        .property("fondo", &LeccionResultado::fondo)
        .property("tarjeta", &LeccionResultado::tarjeta)
        .property("primerBoton", &LeccionResultado::primerBoton)
        .property("cmdPorque", &LeccionResultado::cmdPorque)
        .property("panel", &LeccionResultado::panel)
        .method("Porque", &LeccionResultado::Porque);
    r.add<Emergentes>("Emergentes")
        .method("EmerMas", &Emergentes::EmerMas)
        .method("EmerEstadisticas", &Emergentes::EmerEstadisticas)
        .method("EmerAjustes", &Emergentes::EmerAjustes)
        .method("EmerTienda", &Emergentes::EmerTienda)
        .method("EmerSalir", &Emergentes::EmerSalir)
        .method("ActivarScroll", &Emergentes::ActivarScroll);
    r.add<DentroEmergente>("DentroEmergente")
        .property("txtNivel", &DentroEmergente::txtNivel)
        .property("txtNivelNum", &DentroEmergente::txtNivelNum)
        .property("txtErrores", &DentroEmergente::txtErrores)
        .property("imgNivel", &DentroEmergente::imgNivel)
        .property("targetInicioTween", &DentroEmergente::targetInicioTween)
        .method("SiguientePregunta", &DentroEmergente::SiguientePregunta)
        .method("Mute", &DentroEmergente::Mute)
        .method("CambiarIdioma", &DentroEmergente::CambiarIdioma)
        .method("Calificanos", &DentroEmergente::Calificanos)
        .method("Share", &DentroEmergente::Share)
        .method("DesbloquearFase", &DentroEmergente::DesbloquearFase)
        .method("AnuncioRegaloCorazones", &DentroEmergente::AnuncioRegaloCorazones)
        .method("AbrirEtapas", &DentroEmergente::AbrirEtapas)
        .method("TerminarPractica", &DentroEmergente::TerminarPractica)
        .method("AbrirColeccionables", &DentroEmergente::AbrirColeccionables)
        .method("AbrirMenu", &DentroEmergente::AbrirMenu)
        .method("SalirJuego", &DentroEmergente::SalirJuego)
        .method("DestruirEmergente", &DentroEmergente::DestruirEmergente)
        .method("SonidoBoton", &DentroEmergente::SonidoBoton);
    r.add<TouchCerrarEmer>("TouchCerrarEmer")
        .method("DestruirEmergenteMas", &TouchCerrarEmer::DestruirEmergenteMas);
    r.add<Tween>("Tween");
    r.add<DestruirTween>("DestruirTween").method("Destruir", &DestruirTween::Destruir);
    r.add<Ayudas>("Ayudas")
        .property("cmdBombilla", &Ayudas::cmdBombilla)
        .property("cmdCambio", &Ayudas::cmdCambio)
        .method("QuitarRespuesta", &Ayudas::QuitarRespuesta)
        .method("CambiarPregunta", &Ayudas::CambiarPregunta)
        .method("ActivarAyudas", &Ayudas::ActivarAyudas);
    r.add<TemporizadorVidas>("TemporizadorVidas")
        .method("RefreshTxts", &TemporizadorVidas::RefreshTxts);
    r.add<Etapas>("Etapas")
        .property("txtNiveles", &Etapas::txtNiveles)
        .readable("listaBotones", &Etapas::listaBotones)
        .method("BuscarCmdEtapas", &Etapas::BuscarCmdEtapas)
        .method("Desbloquear1erNivel", &Etapas::Desbloquear1erNivel)
        .method("ActualizarInfoBoton", &Etapas::ActualizarInfoBoton)
        .method("VolverMenu", &Etapas::VolverMenu);
    r.add<BotonEtapas>("BotonEtapas").method("ReconocerBoton", &BotonEtapas::ReconocerBoton);
    r.add<ScrollSnapt>("ScrollSnapt")
        .property("separacionXObjetos", &ScrollSnapt::separacionXObjetos)
        .property("escalaMinima", &ScrollSnapt::escalaMinima)
        .property("escalaMaxima", &ScrollSnapt::escalaMaxima)
        .readable("objetoSeleccionado", &ScrollSnapt::objetoSeleccionado)
        .readable("lerpActivo", &ScrollSnapt::lerpActivo)
        .readable("final", &ScrollSnapt::final)
        .method("NextObjeto", &ScrollSnapt::NextObjeto)
        .method("PrevObjeto", &ScrollSnapt::PrevObjeto)
        .method("AcomodarPosicionObjetos", &ScrollSnapt::AcomodarPosicionObjetos)
        .method("EsconderInfoBloqueado", &ScrollSnapt::EsconderInfoBloqueado);
    r.add<Coleccionables>("Coleccionables")
        .executionOrder(kOrderColeccionables)
        .readable("listCmdColeccionables", &Coleccionables::listCmdColeccionables);
    r.add<BotonColeccionable>("BotonColeccionable")
        .method("ReconocerBoton", &BotonColeccionable::ReconocerBoton)
        .method("VerAnuncioColeccionable", &BotonColeccionable::VerAnuncioColeccionable)
        .method("ComprarColeccionable", &BotonColeccionable::ComprarColeccionable)
        .method("CalificarJuegoColeccionable", &BotonColeccionable::CalificarJuegoColeccionable)
        .method("EntregarRecompensaColec", &BotonColeccionable::EntregarRecompensaColec)
        .method("Recompensa", &BotonColeccionable::Recompensa);
    r.add<Anuncios>("Anuncios")
        .readable("isRetrying", &Anuncios::isRetrying)
        .method("CargarAnuncios", &Anuncios::CargarAnuncios)
        .method("MostrarReward", &Anuncios::MostrarReward);
    r.add<AppOpenAdManager>("AppOpenAdManager")
        .property("loadingScreen", &AppOpenAdManager::loadingScreen)
        .method("LoadAd", &AppOpenAdManager::LoadAd)
        .method("ShowAd", &AppOpenAdManager::ShowAd);
    r.add<Tienda>("Tienda")
        .method("Compra1", &Tienda::Compra1)
        .method("Compra2Anuncio", &Tienda::Compra2Anuncio)
        .method("Compra3", &Tienda::Compra3)
        .method("Compra4", &Tienda::Compra4);
    r.add<ComprobarInternet>("ComprobarInternet")
        .readable("emergenteConexion", &ComprobarInternet::emergenteConexion);
    r.add<ClaseSQL>("ClaseSQL");
    r.add<GestionGDPR>("GestionGDPR");
    r.add<FPS>("FPS").readable("visible", &FPS::visible);
    r.add<ShareButton>("ShareButton").method("ClickShare", &ShareButton::ClickShare);
}
