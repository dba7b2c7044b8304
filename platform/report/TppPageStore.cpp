/*
 * Keeps generated pages as compressed binary blobs, in memory until their total would pass a limit
 * in bytes, then in one temporary file. Encode writes a page's fields in a fixed order as raw
 * bytes and Decode reads them back in that same order, so the two must change together. Add
 * records each blob's offset and size in m_places, and Read finds a page by its index there, then
 * seeks back to the file's end so later pages are appended after it.
 */
#include "platform/report/TppPageStore.h"

#include "platform/core/Exception.h"

#include <QDir>
#include <QTemporaryFile>
#include <cstring>

namespace {

// Fast compression: the display lists repeat a lot (coordinates, fonts,
// colours, captions), so even the fastest level keeps a page to a fraction.
constexpr int CompressionLevel = 1;

// Raw little-endian values, written and read in the order of TppItem's fields.
class Writer
{
public:
    explicit Writer(QByteArray &out) : m_out(out) {}
    // Copies the value's bytes as they lie in memory, so it suits plain values such as integers,
    // floats and doubles.
    template <typename T> void Put(T value) { m_out.append(reinterpret_cast<const char *>(&value), sizeof value); }
    void Put(const QString &text)
    {
        Put(qint32(text.size()));
        // A text is a 32-bit count of UTF-16 units followed by those units, two bytes each.
        m_out.append(reinterpret_cast<const char *>(text.constData()), text.size() * qsizetype(sizeof(QChar)));
    }

private:
    QByteArray &m_out;
};

class Reader
{
public:
    explicit Reader(const QByteArray &in) : m_at(in.constData()), m_end(in.constData() + in.size()) {}
    template <typename T> T Get()
    {
        T value;
        Need(sizeof value);
        std::memcpy(&value, m_at, sizeof value);
        m_at += sizeof value;
        return value;
    }
    QString GetText()
    {
        const qint32 size = Get<qint32>();
        // A negative count can only come from damaged bytes.
        if (size < 0)
            Corrupt();
        // Need checks that enough bytes remain before anything is copied, so a cut-off blob throws
        // instead of reading past its end.
        Need(size_t(size) * sizeof(QChar));
        QString text(reinterpret_cast<const QChar *>(m_at), size);
        m_at += size_t(size) * sizeof(QChar);
        return text;
    }

private:
    void Need(size_t bytes) const
    {
        if (size_t(m_end - m_at) < bytes)
            Corrupt();
    }
    [[noreturn]] static void Corrupt()
    {
        throw Exception(QStringLiteral("Página guardada ilegível."));
    }
    const char *m_at;
    const char *m_end;
};

} // namespace

TppPageStore::TppPageStore(qint64 memoryLimit) : m_memoryLimit(memoryLimit) {}
TppPageStore::~TppPageStore() = default;

QByteArray TppPageStore::Encode(const TppPage &page)
{
    QByteArray out;
    // The reserve is an estimate of the encoded size that keeps appends from reallocating often.
    out.reserve(qsizetype(64 + page.items.size() * 72));
    Writer w(out);
    w.Put(qint32(page.number));
    w.Put(page.width);
    w.Put(page.height);
    w.Put(quint32(page.items.size()));
    for (const TppItem &item : page.items) {
        w.Put(quint8(item.kind));
        w.Put(quint8(item.align));
        // Both flags share one byte: bit 0 for fill, bit 1 for pen.
        w.Put(quint8((item.hasFill ? 1 : 0) | (item.hasPen ? 2 : 0)));
        w.Put(item.x);
        w.Put(item.y);
        w.Put(item.w);
        w.Put(item.h);
        w.Put(item.color);
        w.Put(item.fill);
        w.Put(item.weight);
        w.Put(item.scale);
        w.Put(qint32(item.resource));
        w.Put(item.text);
    }
    return out;
}

TppPage TppPageStore::Decode(const QByteArray &bytes)
{
    Reader r(bytes);
    TppPage page;
    page.number = r.Get<qint32>();
    page.width = r.Get<double>();
    page.height = r.Get<double>();
    const quint32 count = r.Get<quint32>();
    // Every item takes more than 50 bytes: a count beyond that is not a page.
    if (count > quint32(bytes.size() / 50 + 1))
        throw Exception(QStringLiteral("Página guardada ilegível."));
    // The bound above keeps a damaged count from resizing the list to an enormous size.
    page.items.resize(count);
    for (TppItem &item : page.items) {
        item.kind = TppItemKind(r.Get<quint8>());
        item.align = TppAlignment(r.Get<quint8>());
        const quint8 flags = r.Get<quint8>();
        item.hasFill = flags & 1;
        item.hasPen = flags & 2;
        item.x = r.Get<double>();
        item.y = r.Get<double>();
        item.w = r.Get<double>();
        item.h = r.Get<double>();
        item.color = r.Get<QRgb>();
        item.fill = r.Get<QRgb>();
        item.weight = r.Get<float>();
        item.scale = r.Get<float>();
        item.resource = r.Get<qint32>();
        item.text = r.GetText();
    }
    return page;
}

void TppPageStore::Add(const TppPage &page)
{
    const QByteArray packed = qCompress(Encode(page), CompressionLevel);
    // Spill happens at most once: after it m_file is set and every later page goes to the file.
    if (!m_file && m_memory.size() + packed.size() > m_memoryLimit)
        Spill();
    if (m_file) {
        // The offset is taken before the write, so it is where this page starts in the file.
        m_places.push_back({m_fileBytes, qint32(packed.size())});
        WriteToFile(packed);
    } else {
        m_places.push_back({m_memory.size(), qint32(packed.size())});
        m_memory.append(packed);
    }
}

void TppPageStore::Spill()
{
    auto file = std::make_unique<QTemporaryFile>(QDir::tempPath() + QStringLiteral("/orvex-pages-XXXXXX"));
    if (!file->open())
        throw Exception(QStringLiteral("Não foi possível criar o arquivo temporário das páginas em %1: %2")
                            .arg(QDir::tempPath(), file->errorString()));
    m_file = std::move(file);
    m_fileBytes = 0;
    // The exchange leaves m_memory empty and releases its bytes once they have been written out.
    const QByteArray kept = std::exchange(m_memory, QByteArray());
    // The kept bytes start at file offset 0, so every offset already in m_places stays valid as a
    // file offset: a page at memory offset 900 is at file offset 900.
    WriteToFile(kept);
}

void TppPageStore::WriteToFile(const QByteArray &bytes)
{
    // The places of the pages are offsets into the file: a short write must
    // not go unnoticed.
    if (m_file->write(bytes) != bytes.size()) {
        const QString reason = m_file->errorString();
        throw Exception(QStringLiteral("Não foi possível gravar o arquivo temporário das páginas %1: %2")
                            .arg(m_file->fileName(), reason));
    }
    m_fileBytes += bytes.size();
}

TppPage TppPageStore::Read(int index) const
{
    // at() throws std::out_of_range for an index with no page.
    const Place &place = m_places.at(size_t(index));
    if (!m_file)
        return Decode(qUncompress(reinterpret_cast<const uchar *>(m_memory.constData() + place.offset), place.size));
    // Flushing pushes buffered writes to the file so the read below sees the latest page.
    m_file->flush();
    // The buffer is reused from read to read instead of being allocated each time.
    m_readBuffer.resize(place.size);
    if (!m_file->seek(place.offset) || m_file->read(m_readBuffer.data(), place.size) != place.size)
        throw Exception(QStringLiteral("Não foi possível ler o arquivo temporário das páginas %1: %2")
                            .arg(m_file->fileName(), m_file->errorString()));
    // Written from here on again: the next Add goes to the end.
    m_file->seek(m_fileBytes);
    return Decode(qUncompress(m_readBuffer));
}
