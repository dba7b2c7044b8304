#pragma once

#include <QByteArray>
#include <QString>

// Reads the whole of a small file the module is given (a settings or a
// translation file), at most maxSize bytes. Only a regular file is read (a
// link to one is followed): a folder, a device such as /dev/zero, or a named
// pipe is refused without being read, and so is a file larger than maxSize.
// Failures throw Exception with one line: `what` (for example "o arquivo de
// tradução"), the file's name and the reason ("Não foi possível ler o
// arquivo de tradução \"X\": é um diretório").
QByteArray ReadSmallFile(const QString &fileName, qint64 maxSize, const QString &what);
