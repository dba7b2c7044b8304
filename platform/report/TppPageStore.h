#pragma once

#include "platform/report/TppPage.h"

#include <QByteArray>
#include <QFile>
#include <memory>
#include <vector>

// Finished pages kept compactly: each page's display list is written out in
// a binary form and compressed. The pieces stay in memory up to a limit; past
// it all of them go to a temporary file (removed with the store) and only
// their places are kept. A page is read back and unpacked when it is asked
// for. The cost does not depend on how many pages there are: a report of
// tens of thousands of pages holds a few bytes of memory for each.
class TppPageStore
{
public:
    static constexpr qint64 DefaultMemoryLimit = 16 * 1024 * 1024;

    explicit TppPageStore(qint64 memoryLimit = DefaultMemoryLimit);
    ~TppPageStore();
    TppPageStore(const TppPageStore &) = delete;
    TppPageStore &operator=(const TppPageStore &) = delete;

    int Count() const { return int(m_places.size()); }
    // Adds a page after the others. Throws Exception when the temporary file
    // cannot be written (a full disk).
    void Add(const TppPage &page);
    // The page of that index, as it was added.
    TppPage Read(int index) const;
    // Bytes the pages take on the temporary file (0 while they are in memory).
    qint64 FileBytes() const { return m_fileBytes; }

    // The binary form of a page (before compression) and back.
    static QByteArray Encode(const TppPage &page);
    static TppPage Decode(const QByteArray &bytes);

private:
    struct Place
    {
        qint64 offset;   // in the file, or in m_memory
        qint32 size;
    };
    void Spill();
    void WriteToFile(const QByteArray &bytes);

    qint64 m_memoryLimit;
    std::vector<Place> m_places;
    QByteArray m_memory;              // the pieces while they are kept in memory
    std::unique_ptr<QFile> m_file;    // once they are on the temporary file
    qint64 m_fileBytes = 0;
    mutable QByteArray m_readBuffer;
};
