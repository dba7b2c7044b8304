/*
 * Builds a tab widget with an outline tree and a thumbnail list that both follow a TppViewer. The
 * viewer's PagesChange signal runs Refresh, which starts over when the viewer's document pointer
 * changes and adds tree items for outline nodes whose pages are ready. PageChange runs FollowPage,
 * which keeps the current thumbnail in step with the page on screen. Clicking or activating an
 * item in either view sends the viewer to a page or position. m_entries holds the tree items by
 * outline node index, and each item stores that index under NodeRole.
 */
#include "framework/TPreviewSidePanel.h"

#include "framework/TPreviewThumbnails.h"
#include "platform/report/TppViewer.h"

#include <QHeaderView>
#include <QListView>
#include <QTreeWidget>

namespace {

// This item data role holds the index of the outline node an item was built from; ShowEntry reads
// it back.
constexpr int NodeRole = Qt::UserRole;

} // namespace

TPreviewSidePanel::TPreviewSidePanel(TppViewer *viewer, QWidget *parent)
    : QTabWidget(parent), m_viewer(viewer)
{
    setObjectName(QStringLiteral("SidePanel"));
    Outline = new QTreeWidget(this);
    Outline->setObjectName(QStringLiteral("Outline"));
    Outline->setHeaderHidden(true);
    Outline->setUniformRowHeights(true);
    Outline->header()->setStretchLastSection(false);
    Outline->header()->setSectionResizeMode(QHeaderView::ResizeToContents);

    m_thumbnails = new TPreviewThumbnails(this);
    Thumbnails = new QListView(this);
    Thumbnails->setObjectName(QStringLiteral("Thumbnails"));
    Thumbnails->setModel(m_thumbnails);
    Thumbnails->setViewMode(QListView::ListMode);
    Thumbnails->setFlow(QListView::TopToBottom);
    // The icon area is Width wide and one and a half times as tall, for example 110 by 165 pixels.
    Thumbnails->setIconSize(QSize(TPreviewThumbnails::Width, TPreviewThumbnails::Width * 3 / 2));
    Thumbnails->setUniformItemSizes(true);
    Thumbnails->setSpacing(6);
    Thumbnails->setSelectionMode(QAbstractItemView::SingleSelection);
    Thumbnails->setEditTriggers(QAbstractItemView::NoEditTriggers);

    addTab(Outline, QStringLiteral("Índice"));
    addTab(Thumbnails, QStringLiteral("Miniaturas"));
    // The panel stays wide enough for a thumbnail plus 40 pixels, while the tabs themselves impose
    // no minimum width.
    setMinimumWidth(TPreviewThumbnails::Width + 40);
    Outline->setMinimumWidth(0);
    Thumbnails->setMinimumWidth(0);

    connect(m_viewer, &TppViewer::PagesChange, this, &TPreviewSidePanel::Refresh);
    connect(m_viewer, &TppViewer::PageChange, this, &TPreviewSidePanel::FollowPage);
    connect(Outline, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *item) { ShowEntry(item); });
    connect(Outline, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem *item) { ShowEntry(item); });
    // Rows are zero-based and viewer pages are one-based, so row 0 opens page 1.
    connect(Thumbnails, &QListView::clicked, this,
            [this](const QModelIndex &index) { m_viewer->GotoPage(index.row() + 1); });
    connect(Thumbnails, &QListView::activated, this,
            [this](const QModelIndex &index) { m_viewer->GotoPage(index.row() + 1); });
}

// Adds the outline entries and thumbnails of the pages that became ready.
void TPreviewSidePanel::Refresh()
{
    // A different pointer, including null, clears the tree and m_entries so that items are rebuilt
    // from the new document's first node.
    const std::shared_ptr<const TppDocument> document = m_viewer->SharedDocument();
    if (document != m_document) {
        m_document = document;
        Outline->clear();
        m_entries.clear();
    }
    const int ready = m_viewer->PageCount();
    // The model is updated even when there is no document, so the thumbnails are cleared along
    // with the tree.
    m_thumbnails->SetPages(m_document, ready);
    if (!m_document)
        return;
    // Outline nodes come in page order; those of ready pages are final.
    const auto &nodes = m_document->Outline;
    // The loop stops at the first node whose page is not ready; later nodes wait for a later
    // Refresh. For example, with 3 pages ready and nodes on pages 1, 2 and 4, two items are added.
    while (m_entries.size() < nodes.size() && nodes[m_entries.size()].page <= ready) {
        const TppOutlineNode &node = nodes[m_entries.size()];
        // A parent index that is negative or not built yet puts the node at the top level.
        QTreeWidgetItem *parent = node.parent >= 0 && size_t(node.parent) < m_entries.size()
                                      ? m_entries[size_t(node.parent)]
                                      : nullptr;
        auto *item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(Outline);
        item->setText(0, EntryText(node));
        // Items are appended one per node in order, so this index is also the node's position in
        // Outline.
        item->setData(0, NodeRole, int(m_entries.size()));
        item->setToolTip(0, EntryText(node));
        m_entries.push_back(item);
    }
    // Runs after the rows are added, so a page that has just become ready can be selected.
    FollowPage();
}

// The report engine names the entry of each page "Página N"; that one
// follows the window's language, the report's own entries stay as they are.
QString TPreviewSidePanel::EntryText(const TppOutlineNode &node) const
{
    // A node on page 5 with the text "Página 5" is rewritten through m_pageText; any other text,
    // such as "Página 6" on page 5, is kept as it is.
    if (node.text == QStringLiteral("Página %1").arg(node.page))
        return m_pageText.arg(node.page);
    return node.text;
}

void TPreviewSidePanel::SetPageText(const QString &pageText)
{
    m_pageText = pageText;
    if (!m_document)
        return;
    // Only existing items are retitled; nodes added later get the new text through Refresh.
    for (size_t i = 0; i < m_entries.size() && i < m_document->Outline.size(); ++i) {
        m_entries[i]->setText(0, EntryText(m_document->Outline[i]));
        m_entries[i]->setToolTip(0, EntryText(m_document->Outline[i]));
    }
}

void TPreviewSidePanel::FollowPage()
{
    const int page = m_viewer->AbsolutePageNo();
    // A page below 1 or beyond the rows built so far leaves the selection unchanged.
    if (page < 1 || page > m_thumbnails->rowCount())
        return;
    const QModelIndex index = m_thumbnails->index(page - 1);
    // When the page on screen is already selected, nothing is reselected and the scroll position
    // is left alone.
    if (Thumbnails->currentIndex() != index) {
        Thumbnails->setCurrentIndex(index);
        Thumbnails->scrollTo(index);
    }
}

void TPreviewSidePanel::ShowEntry(QTreeWidgetItem *item)
{
    if (!item || !m_document)
        return;
    const int node = item->data(0, NodeRole).toInt();
    // The stored index is checked against the current document's Outline before it is used.
    if (node < 0 || size_t(node) >= m_document->Outline.size())
        return;
    const TppOutlineNode &entry = m_document->Outline[size_t(node)];
    m_viewer->GotoPosition(entry.page, entry.y);
}
