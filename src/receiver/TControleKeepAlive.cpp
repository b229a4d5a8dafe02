#include "receiver/TControleKeepAlive.h"

#include "receiver/IContextoMotor.h"
#include "receiver/TControleGravacao.h"

namespace rx {

using namespace dados;

// The device has been heard from: the supervision counts from now, and it is
// no longer waiting to be disconnected.
void TControleKeepAlive::MarcaContato(TDispositivo& d) {
    d.setObservador(FObserverDispositivo);
    d.setRelogio(m_contexto.relogioDispositivos());
    d.setHoraUltimoEventoRecebido(d.Relogio().elapsedMs());
    m_contexto.ApagaLista(d);
    d.setRecebeuEventoDesconexao(false);
}

// A released device with a keep-alive restoration due stores it now.
void TControleKeepAlive::GeraRestauracaoDevida(const std::shared_ptr<TDispositivo>& d) {
    if (!d->HasEventoRestauracao() || !d->IsLiberated()) return;
    d->setEventoRestauracao(false);
    m_contexto.AoDesfazer([d] { d->setEventoRestauracao(true); });
    m_gravacao.GerarEventoInterno(TDescricaoEventosInternos::intRestauracao_Keep_Alive, d->IMEI(), d->MacAddress(),
                                  d->NomeCliente(), d->Conta());
}

// A message from a device that waited for a keep-alive restoration stores it;
// the device is heard from now and no longer on the disconnection list.
void TControleKeepAlive::RestauraKeepAlive(const std::shared_ptr<TDispositivo>& d) {
    if (!d->IsOnline()) return;
    if (d->EsperandoRestauracao()) {
        d->setEsperandoRestauracao(false);
        m_contexto.AoDesfazer([d] { d->setEsperandoRestauracao(true); });
        m_gravacao.GerarEventoInterno(TDescricaoEventosInternos::intRestauracao_Keep_Alive, d->IMEI(), d->MacAddress(),
                                      d->NomeCliente(), d->Conta());
    }
    d->setHoraUltimoEventoRecebido(d->Relogio().elapsedMs());
    m_contexto.ApagaLista(*d);
}

}  // namespace rx
