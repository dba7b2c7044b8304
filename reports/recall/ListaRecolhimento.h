#pragma once

#include "reports/recall/Recolhimento.h"

#include <QString>
#include <memory>
#include <vector>

class QDataStream;
class QFile;

// The boxes of a recall in the report's order (status, customer code, label,
// then the order in which the trace reached them), without holding them all
// in memory: boxes come in as the trace reaches them, are sorted in runs of
// a few thousand, and each full run goes to a temporary file without a name
// (nothing is left behind when the process is killed); reading merges
// the runs. A list that fits in one run stays in memory. Memory is one run
// plus one box per run, whatever the number of boxes.
class ListaRecolhimento
{
public:
    explicit ListaRecolhimento(int caixasPorBloco = 2048);
    ~ListaRecolhimento();
    ListaRecolhimento(const ListaRecolhimento &) = delete;
    ListaRecolhimento &operator=(const ListaRecolhimento &) = delete;

    // Adds a box, in the order reached. Throws Exception when the temporary
    // file cannot be written.
    void Adiciona(const CaixaRecolhimento &caixa);
    qint64 Tamanho() const { return m_tamanho; }
    // After the last box: sorts the run being filled, or writes it when
    // the list is on file. Needed before reading.
    void Fecha();
    // Runs written to the temporary file.
    int Blocos() const { return int(m_blocos.size()); }

    // Reads the closed list from its first box, in the report's order.
    // Several readers may read at once.
    class Leitor
    {
    public:
        ~Leitor();
        bool Proxima(CaixaRecolhimento &caixa);

    private:
        friend class ListaRecolhimento;
        struct Cursor;
        explicit Leitor(const ListaRecolhimento &lista);
        void Avanca(size_t cursor);
        bool Depois(size_t a, size_t b) const;

        const ListaRecolhimento &m_lista;
        std::unique_ptr<QFile> m_arquivo;
        std::vector<Cursor> m_cursores;
        std::vector<size_t> m_heap; // cursors with a box, the smallest on top
        size_t m_memoria = 0;       // next box of the list kept in memory
    };
    std::unique_ptr<Leitor> Le() const;

    // Whether a goes before b in the report (same status, customer and label:
    // the one reached first).
    static bool Antes(const CaixaRecolhimento &a, qint64 ordemA, const CaixaRecolhimento &b, qint64 ordemB);

    // One box as a record of a data stream, with the order it was reached
    // in (also for other files that keep boxes).
    static void Grava(QDataStream &s, const CaixaRecolhimento &c, qint64 ordem);
    static void Carrega(QDataStream &s, CaixaRecolhimento &c, qint64 &ordem);

private:
    struct Entrada
    {
        CaixaRecolhimento caixa;
        qint64 ordem;
    };
    struct Bloco
    {
        qint64 inicio; // offset in the file
        qint64 caixas;
    };
    void Ordena();
    void GravaBloco();

    int m_porBloco;
    qint64 m_tamanho = 0;
    std::vector<Entrada> m_entradas; // the run being filled (sorted once a reader starts)
    bool m_ordenada = true;
    std::unique_ptr<QFile> m_arquivo;
    std::vector<Bloco> m_blocos;
};
