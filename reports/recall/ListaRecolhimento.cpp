/*
 * Collects recall boxes in sorted runs. Adiciona fills a run in memory; when it is full,
 * GravaBloco sorts it and appends it to an unnamed temporary file as length-prefixed records.
 * Fecha must follow the last box. Le then gives readers that either walk the in-memory run or
 * merge the file's runs through a heap of cursors, one per run, ordered by Antes. The list must
 * outlive its readers, since each reader holds a reference to it.
 */
#include "reports/recall/ListaRecolhimento.h"

#include "platform/core/Exception.h"
#include "platform/core/SystemError.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

void ListaRecolhimento::Grava(QDataStream &s, const CaixaRecolhimento &c, qint64 ordem)
{
    // Carrega reads the same fields in the same order, so a field added here must be added there
    // in the same place.
    s << ordem << c.idLoteEntrada << c.numeroCaixa << c.idTabelaPcp << c.produto << c.dataProducao << c.peso
      << c.caminho << qint32(c.status) << c.dataStatus << c.camara << c.endereco << c.pallet << c.codigoCliente
      << c.cliente << c.pedido << c.notaFiscal << c.serie << c.opConsumo << c.detalhe;
}

void ListaRecolhimento::Carrega(QDataStream &s, CaixaRecolhimento &c, qint64 &ordem)
{
    qint32 status = 0;
    s >> ordem >> c.idLoteEntrada >> c.numeroCaixa >> c.idTabelaPcp >> c.produto >> c.dataProducao >> c.peso
        >> c.caminho >> status >> c.dataStatus >> c.camara >> c.endereco >> c.pallet >> c.codigoCliente >> c.cliente
        >> c.pedido >> c.notaFiscal >> c.serie >> c.opConsumo >> c.detalhe;
    // Status travels as a 32-bit integer and is cast back to the enum.
    c.status = StatusCaixa::Tipo(status);
}

namespace {

[[noreturn]] void Falha(const QString &motivo)
{
    throw Exception(QStringLiteral("Falha no arquivo temporário da lista de recolhimento: %1").arg(motivo));
}

[[noreturn]] void Falha(const QFile &arquivo)
{
    Falha(arquivo.errorString());
}

// A file without a name in the system's temporary folder: a process killed
// while the list is on file leaves nothing behind. Where the file system
// has no unnamed files, a named one loses its name as soon as it is open.
std::unique_ptr<QFile> ArquivoSemNome()
{
    const QByteArray pasta = QFile::encodeName(QDir::tempPath());
    // O_TMPFILE creates a file with no name in the folder; O_CLOEXEC keeps the descriptor out of
    // child processes.
    int fd = ::open(pasta.constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd < 0) {
        QByteArray nome = pasta + "/orvex-recolhimento-XXXXXX";
        // Fallback: mkostemp replaces the XXXXXX with a unique suffix, and unlinking at once
        // leaves the descriptor as the file's only reference.
        fd = ::mkostemp(nome.data(), O_CLOEXEC);
        if (fd >= 0)
            ::unlink(nome.constData());
    }
    if (fd < 0)
        Falha(SystemErrorText(errno));
    auto arquivo = std::make_unique<QFile>();
    if (!arquivo->open(fd, QIODevice::ReadWrite, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        Falha(*arquivo);
    }
    return arquivo;
}

} // namespace

struct ListaRecolhimento::Leitor::Cursor
{
    qint64 posicao; // next record in the file
    qint64 restantes;
    CaixaRecolhimento caixa;
    qint64 ordem = 0;
};

// A size below 1, e.g. 0, becomes 1, so every run holds at least one box.
ListaRecolhimento::ListaRecolhimento(int caixasPorBloco) : m_porBloco(std::max(1, caixasPorBloco)) {}

ListaRecolhimento::~ListaRecolhimento() = default;

bool ListaRecolhimento::Antes(const CaixaRecolhimento &a, qint64 ordemA, const CaixaRecolhimento &b, qint64 ordemB)
{
    if (a.status != b.status)
        return int(a.status) < int(b.status);
    if (a.codigoCliente != b.codigoCliente)
        return a.codigoCliente < b.codigoCliente;
    if (a.numeroCaixa != b.numeroCaixa)
        return a.numeroCaixa < b.numeroCaixa;
    // The order reached is unique within a list, so two entries never compare equal and the sort
    // has a strict order.
    return ordemA < ordemB;
}

void ListaRecolhimento::Adiciona(const CaixaRecolhimento &caixa)
{
    // The full run is written before the new box is pushed: with 2048 per run, the 2049th box
    // sends boxes 1 to 2048 to the file and starts a new run.
    if (int(m_entradas.size()) == m_porBloco)
        GravaBloco();
    // m_tamanho counts the boxes and also gives each box its order reached, counted from 0.
    m_entradas.push_back({caixa, m_tamanho++});
    m_ordenada = false;
}

void ListaRecolhimento::Ordena()
{
    if (m_ordenada)
        return;
    std::sort(m_entradas.begin(), m_entradas.end(),
              [](const Entrada &a, const Entrada &b) { return Antes(a.caixa, a.ordem, b.caixa, b.ordem); });
    m_ordenada = true;
}

// Each record: its length, then the box as a data stream.
void ListaRecolhimento::GravaBloco()
{
    if (m_entradas.empty())
        return;
    if (!m_arquivo)
        m_arquivo = ArquivoSemNome();
    Ordena();
    // Moves to the end so that the new run is appended after the earlier ones.
    m_arquivo->seek(m_arquivo->size());
    // The run's start is taken before its first record is written.
    const Bloco bloco{m_arquivo->pos(), qint64(m_entradas.size())};
    QByteArray registro;
    for (const Entrada &e : m_entradas) {
        registro.clear();
        QDataStream s(&registro, QIODevice::WriteOnly);
        Grava(s, e.caixa, e.ordem);
        const quint32 tamanho = quint32(registro.size());
        // The length goes as a raw 32-bit value in the machine's byte order: e.g. 4 bytes holding
        // 120, then the 120-byte record.
        if (m_arquivo->write(reinterpret_cast<const char *>(&tamanho), sizeof tamanho) != sizeof tamanho
            || m_arquivo->write(registro) != registro.size())
            Falha(*m_arquivo);
    }
    if (!m_arquivo->flush())
        Falha(*m_arquivo);
    m_blocos.push_back(bloco);
    m_entradas.clear();
    // Releases the run's memory so that only one run is held at a time.
    m_entradas.shrink_to_fit();
}

// Once there is a file the last run goes there too, so that readers only
// merge runs of the file.
void ListaRecolhimento::Fecha()
{
    if (m_arquivo)
        GravaBloco();
    else
        Ordena();
    // Marks the list closed, which Le requires; a box added afterwards clears the mark again.
    m_ordenada = true;
}

std::unique_ptr<ListaRecolhimento::Leitor> ListaRecolhimento::Le() const
{
    if (!m_ordenada)
        throw Exception(QStringLiteral("Lista de recolhimento lida antes de fechada"));
    return std::unique_ptr<Leitor>(new Leitor(*this));
}

ListaRecolhimento::Leitor::Leitor(const ListaRecolhimento &lista) : m_lista(lista)
{
    // A list never written to file stays in memory, and the reader walks m_entradas directly.
    if (!lista.m_arquivo)
        return;
    // Opened again through the process's own descriptor, so that each
    // reader has its own position in the file.
    m_arquivo = std::make_unique<QFile>(QStringLiteral("/proc/self/fd/%1").arg(lista.m_arquivo->handle()));
    if (!m_arquivo->open(QIODevice::ReadOnly))
        Falha(*m_arquivo);
    m_cursores.reserve(lista.m_blocos.size());
    for (const Bloco &b : lista.m_blocos)
        m_cursores.push_back({b.inicio, b.caixas, {}, 0});
    for (size_t i = 0; i < m_cursores.size(); ++i)
        Avanca(i);
}

ListaRecolhimento::Leitor::~Leitor() = default;

// Reads the cursor's next box and puts the cursor back on the heap; a cursor
// at the end of its run leaves it.
void ListaRecolhimento::Leitor::Avanca(size_t i)
{
    Cursor &c = m_cursores[i];
    if (c.restantes == 0)
        return;
    quint32 tamanho = 0;
    if (!m_arquivo->seek(c.posicao)
        || m_arquivo->read(reinterpret_cast<char *>(&tamanho), sizeof tamanho) != sizeof tamanho)
        Falha(*m_arquivo);
    const QByteArray registro = m_arquivo->read(tamanho);
    if (registro.size() != qsizetype(tamanho))
        Falha(*m_arquivo);
    QDataStream s(registro);
    Carrega(s, c.caixa, c.ordem);
    // Moves past the length and the record: a 120-byte record moves the position by 124.
    c.posicao += qint64(sizeof tamanho) + tamanho;
    --c.restantes;
    m_heap.push_back(i);
    std::push_heap(m_heap.begin(), m_heap.end(), [this](size_t a, size_t b) { return Depois(a, b); });
}

bool ListaRecolhimento::Leitor::Depois(size_t a, size_t b) const
{
    const Cursor &x = m_cursores[a], &y = m_cursores[b];
    // The arguments are swapped so that the standard max-heap keeps on top the box that goes
    // first.
    return ListaRecolhimento::Antes(y.caixa, y.ordem, x.caixa, x.ordem);
}

bool ListaRecolhimento::Leitor::Proxima(CaixaRecolhimento &caixa)
{
    if (!m_arquivo) {
        if (m_memoria == m_lista.m_entradas.size())
            return false;
        caixa = m_lista.m_entradas[m_memoria++].caixa;
        return true;
    }
    if (m_heap.empty())
        return false;
    std::pop_heap(m_heap.begin(), m_heap.end(), [this](size_t a, size_t b) { return Depois(a, b); });
    const size_t i = m_heap.back();
    m_heap.pop_back();
    // Moving the box out is harmless because Avanca loads the cursor's next box before the cursor
    // is used again.
    caixa = std::move(m_cursores[i].caixa);
    Avanca(i);
    return true;
}
