/*
 * Serves a list model of a document's ready pages. Each row's decoration is a pixmap drawn on
 * first request and cached in m_pictures, which data fills even though it is const. SetPages
 * resets the model when the document changes and otherwise only appends rows.
 */
#include "framework/TPreviewThumbnails.h"

#include "platform/report/TppPageRenderer.h"

#include <QPainter>

TPreviewThumbnails::TPreviewThumbnails(QObject *parent) : QAbstractListModel(parent) {}

void TPreviewThumbnails::SetPages(std::shared_ptr<const TppDocument> document, int readyPages)
{
    if (document != m_document) {
        beginResetModel();
        m_document = std::move(document);
        m_ready = 0;
        m_pictures.clear();
        endResetModel();
    }
    // The ready count is capped at the page count: 8 ready of a 5-page document gives 5. No
    // document gives 0.
    const int ready = m_document ? std::min(readyPages, m_document->PageCount()) : 0;
    // When the count does not grow, no rows change.
    if (ready <= m_ready)
        return;
    // With m_ready 3 and ready 5, rows 3 to 4 are inserted, and the two new cache slots start as
    // null pixmaps.
    beginInsertRows(QModelIndex(), m_ready, ready - 1);
    m_ready = ready;
    m_pictures.resize(size_t(ready));
    endInsertRows();
}

int TPreviewThumbnails::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_ready;
}

QVariant TPreviewThumbnails::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_ready)
        return QVariant();
    switch (role) {
    case Qt::DisplayRole: return QString::number(index.row() + 1);
    case Qt::DecorationRole: {
        QPixmap &picture = m_pictures[size_t(index.row())];
        // A null pixmap marks a page that has not been drawn yet.
        if (picture.isNull())
            picture = Draw(index.row());
        return picture;
    }
    case Qt::TextAlignmentRole: return int(Qt::AlignHCenter | Qt::AlignTop);
    default: return QVariant();
    }
}

QPixmap TPreviewThumbnails::Draw(int row) const
{
    const std::shared_ptr<const TppPage> page = m_document->Page(row);
    // The scale fits the page width to Width, and the max keeps a zero width from dividing by
    // zero. A 595 by 842 page gives a scale of about 0.185 and a height of 156 pixels.
    const double scale = Width / std::max(1.0, page->width);
    QPixmap picture(Width, int(page->height * scale + 0.5));
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing, true);
    TppPageRenderer renderer(*m_document);
    renderer.Paint(painter, *page, QPointF(0, 0), scale);
    painter.setPen(QColor(120, 120, 120));
    // The rectangle is shrunk by one pixel so the frame's right and bottom edges fall inside the
    // pixmap.
    painter.drawRect(picture.rect().adjusted(0, 0, -1, -1));
    return picture;
}
