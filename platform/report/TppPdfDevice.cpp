#include "platform/report/TppPdfDevice.h"

#include "platform/core/Exception.h"
#include "platform/report/TppDocument.h"
#include "platform/core/OrvexLog.h"
#include "platform/core/TOutputFile.h"
#include "platform/report/TppPageRenderer.h"
#include "platform/report/TppPdfUpdate.h"
#include "platform/report/TppTextMeasure.h"
#include "platform/report/TppUnits.h"

#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>

namespace {

// Pages laid out but not written yet, at most: enough to even out pages that
// take longer, few enough that they cost little memory.
constexpr size_t MaxWaitingPages = 16;

QPageLayout LayoutOf(const TppPage &page)
{
    const bool landscape = page.width > page.height;
    const QPageSize size(QSizeF(std::min(page.width, page.height), std::max(page.width, page.height)),
                         QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
    return QPageLayout(size, landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                       QPageLayout::Millimeter);
}

} // namespace

// The thread that paints the pages into the PDF, and the pages waiting for
// it. Each page comes with the fonts and pictures the document gained since
// the page before, so the thread keeps a copy of those tables and never
// reads the document being laid out.
class TppPdfDevice::Writer
{
public:
    struct Job
    {
        TppPage page;
        std::vector<TppFont> fonts;
        std::vector<QImage> images;
    };

    Writer(const QString &fileName, const QString &title) : m_fileName(fileName), m_title(title), m_file(fileName)
    {
        m_file.Open();
        m_thread = std::thread([this] { Run(); });
    }
    // Without Close(): the pages still waiting are dropped and the thread
    // ends; the temporary file goes away with the writer.
    ~Writer()
    {
        {
            std::lock_guard lock(m_mutex);
            m_abandoned = true;
        }
        Stop();
    }

    void Push(Job job)
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return m_queue.size() < MaxWaitingPages || m_error; });
        if (m_error)
            std::rethrow_exception(m_error);
        m_queue.push_back(std::move(job));
        m_changed.notify_all();
    }

    // Waits until every page is written and the PDF ended; throws what
    // the thread met.
    void Close()
    {
        Stop();
        if (m_error)
            std::rethrow_exception(std::exchange(m_error, nullptr));
    }

    TOutputFile &File() { return m_file; }

private:
    void Stop()
    {
        {
            std::lock_guard lock(m_mutex);
            m_closing = true;
            m_changed.notify_all();
        }
        if (m_thread.joinable())
            m_thread.join();
    }

    std::optional<Job> Next()
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return !m_queue.empty() || m_closing; });
        if (m_queue.empty() || m_abandoned)
            return std::nullopt;
        Job job = std::move(m_queue.front());
        m_queue.pop_front();
        m_changed.notify_all();
        return job;
    }

    void Run()
    {
        try {
            Paint();
        } catch (...) {
            std::lock_guard lock(m_mutex);
            m_error = std::current_exception();
            m_changed.notify_all();
        }
    }

    void Paint()
    {
        TppDocument resources;
        TppTextMeasure measure;
        TppPageRenderer renderer(resources, measure);
        // QPdfWriter's many small writes reach the disk in the output file's
        // blocks.
        QPdfWriter writer(&m_file);
        writer.setTitle(m_title);
        writer.setCreator(Creator());
        writer.setResolution(1200);
        const double pxPerMm = writer.resolution() / MillimetresPerInch;
        QPainter painter;
        bool first = true;
        while (std::optional<Job> job = Next()) {
            for (const TppFont &font : job->fonts)
                resources.FontIndex(font);
            for (const QImage &image : job->images)
                resources.ImageIndex(image);
            writer.setPageLayout(LayoutOf(job->page));
            if (first) {
                if (!painter.begin(&writer))
                    throw Exception(QStringLiteral("Não foi possível gerar o PDF %1.").arg(m_fileName));
                first = false;
            } else {
                writer.newPage();
            }
            renderer.Paint(painter, job->page, QPointF(0, 0), pxPerMm);
            // A write failed (a full disk): the run stops here.
            if (m_file.Error())
                throw EWriteError(TOutputFile::WriteError(m_fileName, m_file.Error()));
        }
        if (first && !painter.begin(&writer))
            throw Exception(QStringLiteral("Não foi possível gerar o PDF %1.").arg(m_fileName));
        const bool ended = painter.end();
        if (m_file.Error())
            throw EWriteError(TOutputFile::WriteError(m_fileName, m_file.Error()));
        if (!ended) {
            qCInfo(orvexReport).noquote() << "the PDF writer failed:" << m_fileName;
            throw Exception(QStringLiteral("Não foi possível gerar o PDF %1.").arg(m_fileName));
        }
    }

    QString m_fileName;
    QString m_title;
    TOutputFile m_file;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<Job> m_queue;
    bool m_closing = false;
    bool m_abandoned = false;
    std::exception_ptr m_error;
    std::thread m_thread;
};

TppPdfDevice::TppPdfDevice(const QString &fileName, const QString &title)
    : m_writer(std::make_unique<Writer>(fileName, title))
{
}

TppPdfDevice::~TppPdfDevice() = default;

void TppPdfDevice::AddPage(TppPage page, const TppDocument &document)
{
    Writer::Job job{std::move(page), {}, {}};
    for (; m_fonts < document.FontCount(); ++m_fonts)
        job.fonts.push_back(document.Font(m_fonts));
    for (; m_images < document.ImageCount(); ++m_images)
        job.images.push_back(document.Image(m_images));
    m_writer->Push(std::move(job));
    ++m_added;
}

void TppPdfDevice::Finish(const std::vector<TppOutlineNode> &outline, int from, int to)
{
    m_writer->Close();
    if (to < 1)
        to = from + m_added - 1;
    TOutputFile &file = m_writer->File();
    const TppPdfUpdate::Reader read = [&file](qint64 offset, qint64 size) { return file.ReadBack(offset, size); };
    file.write(TppPdfUpdate::Update(read, file.Written(), Author(), TppPdfUpdate::FromOutline(outline, from, to)));
    file.Commit();
    m_writer.reset();
}

void TppPdfDevice::Write(const TppDocument &document, const QString &fileName, const QString &title, int from, int to)
{
    const int count = document.PageCount();
    if (to < 1 || to > count)
        to = count;
    from = std::max(1, from);
    TppPdfDevice pdf(fileName, title);
    for (int number = from; number <= to; ++number)
        pdf.AddPage(*document.Page(number - 1), document);
    pdf.Finish(document.Outline, from, to);
}

QString TppPdfDevice::Author()
{
    return QStringLiteral("Orvex");
}

QString TppPdfDevice::Creator()
{
    return QStringLiteral("Orvex - Sistema de Gestão para Frigoríficos");
}
