#pragma once

#include "platform/report/TppDocument.h"

#include <QTabWidget>
#include <memory>
#include <vector>

class QListView;
class QTreeWidget;
class QTreeWidgetItem;
class TPreviewThumbnails;
class TppViewer;

// The preview's side panel: the report's outline as a tree and its pages as
// thumbnails, both growing as pages are generated. A click on an entry or a
// thumbnail shows that place in the viewer; the thumbnail of the page on
// screen is kept selected.
class TPreviewSidePanel : public QTabWidget
{
    Q_OBJECT
public:
    TPreviewSidePanel(TppViewer *viewer, QWidget *parent = nullptr);

    QTreeWidget *Outline;
    QListView *Thumbnails;

    // The entry of a page without an entry of its own ("Página %1" in the
    // report) in the window's language.
    void SetPageText(const QString &pageText);

private:
    QString EntryText(const TppOutlineNode &node) const;
    void Refresh();
    void FollowPage();
    void ShowEntry(QTreeWidgetItem *item);

    TppViewer *m_viewer;
    TPreviewThumbnails *m_thumbnails;
    std::shared_ptr<const TppDocument> m_document;
    std::vector<QTreeWidgetItem *> m_entries;   // by outline node
    QString m_pageText = QStringLiteral("Página %1");
};
