/*
 * Answers event codes from two separate tables: Descricao from the texts that
 * PreencheVetorDescricaoEvento must have loaded before, and EventoExterno from rows kept since its
 * first call. EventosExternosMudaram drops only the second, so Descricao keeps its earlier texts.
 */
#include "receiver/TDicionarioEventos.h"

#include "data/TEvento.h"
#include "receiver/IContextoMotor.h"
#include "receiver/TextosDeEventos.h"

namespace rx {

using namespace dados;

TDicionarioEventos::TDicionarioEventos(IContextoMotor& contexto)
    : m_contexto(contexto), m_externos(contexto.Acesso()) {}

void TDicionarioEventos::PreencheVetorDescricaoEvento() {
    for (const auto& [codigo, texto] : kTextosDeEventos) Dictionary_Eventos.insert(codigo, QString::fromUtf8(texto));
    const auto externos = m_externos->lerTodos([this](const QString& aviso) { m_contexto.registrarLogErro(aviso); });
    // Without rows, the built-in texts stay in use.
    if (!externos) return;
    for (const TEventosExternos& e : *externos) Dictionary_Eventos.insert(e.Cod_Evento(), e.Descricao());
}

QString TDicionarioEventos::Descricao(const QString& codigo) const {
    return Dictionary_Eventos.value(codigo, TEvento::DescricaoPadrao);
}

std::optional<TEventosExternos> TDicionarioEventos::EventoExterno(const QString& codigo) {
    // An empty table counts as read too; a read that throws leaves nothing stored, so the next
    // call tries again.
    if (!m_eventosExternos) {
        QHash<QString, TEventosExternos> porCodigo;
        for (const TEventosExternos& e : m_externos->lerTodos()) porCodigo.insert(e.Cod_Evento(), e);
        m_eventosExternos = std::move(porCodigo);
    }
    const auto it = m_eventosExternos->constFind(codigo);
    if (it == m_eventosExternos->cend()) return std::nullopt;
    return *it;
}

}  // namespace rx
