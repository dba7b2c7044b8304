#pragma once

#include "platform/report/TppDocument.h"

#include <QAbstractListModel>
#include <QPixmap>
#include <memory>
#include <vector>

// The ready pages of a document as a list of small pictures with their
// numbers. A picture is drawn the first time a view asks for it (only the
// rows on screen are asked for) and kept.
class TPreviewThumbnails : public QAbstractListModel
{
    Q_OBJECT
public:
    static constexpr int Width = 110;   // pixels

    explicit TPreviewThumbnails(QObject *parent = nullptr);

    // Shows the first ReadyPages of Document; another document starts over.
    void SetPages(std::shared_ptr<const TppDocument> document, int readyPages);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;

private:
    QPixmap Draw(int row) const;

    std::shared_ptr<const TppDocument> m_document;
    int m_ready = 0;
    mutable std::vector<QPixmap> m_pictures;
};
