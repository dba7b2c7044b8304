#pragma once

#include "platform/office/TOfficeBridge.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

// Stand-ins for the office programs, in a folder of their own that the
// module's bridge searches instead of PATH while the object lives. Each
// program writes its arguments, one a line, to "<name>.log" in that folder.
//  - soffice: with --convert-to FORMAT --outdir DIR it copies its last
//    argument to DIR as <base>.FORMAT (mode "fail": exits 1; mode "nothing":
//    writes nothing and exits 0);
//  - xdg-mime: "query filetype" answers the xlsx type, "query default" the
//    text given to SetDesktopApplication (none: an empty answer);
//  - xdg-open: only records its arguments.
// A FakeOffice with no programs installed is a platform without any.
class FakeOffice
{
public:
    FakeOffice()
    {
        OfficeBridge().SetSearchPaths({m_dir.path()});
        OfficeBridge().SetTimeoutMs(10000);
    }
    ~FakeOffice() { OfficeBridge().SetSearchPaths({}); }

    void InstallSuite(const QString &mode = QString())
    {
        Write(QStringLiteral("soffice.mode"), mode.toUtf8());
        Install(QStringLiteral("soffice"), R"(
mode=$(cat "$here/soffice.mode" 2>/dev/null)
[ "$mode" = fail ] && { echo "Error: source file could not be loaded"; exit 1; }
fmt=; out=; prev=; last=
for a in "$@"; do
  case "$prev" in --convert-to) fmt=$a ;; --outdir) out=$a ;; esac
  prev=$a; last=$a
done
if [ -n "$fmt" ] && [ "$mode" != nothing ]; then
  base=$(basename "$last")
  cp "$last" "$out/${base%.*}.$fmt"
fi
exit 0
)");
    }

    void InstallDesktop(const QString &application)
    {
        Write(QStringLiteral("default-app"), application.toUtf8());
        Install(QStringLiteral("xdg-mime"), R"(
case "$2" in
  filetype) echo application/vnd.openxmlformats-officedocument.spreadsheetml.sheet ;;
  default) cat "$here/default-app" ;;
esac
)");
        Install(QStringLiteral("xdg-open"), "\n");
    }

    // The arguments a program was last started with; empty when never.
    QStringList Arguments(const QString &program) const
    {
        QFile log(m_dir.filePath(program + QStringLiteral(".log")));
        if (!log.open(QIODevice::ReadOnly))
            return {};
        QStringList lines = QString::fromUtf8(log.readAll()).split(QLatin1Char('\n'));
        if (!lines.isEmpty() && lines.constLast().isEmpty())
            lines.removeLast();
        return lines;
    }
    bool Started(const QString &program) const { return QFile::exists(m_dir.filePath(program + QStringLiteral(".log"))); }

    QString Path() const { return m_dir.path(); }

private:
    void Write(const QString &name, const QByteArray &bytes)
    {
        QFile f(m_dir.filePath(name));
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
    }

    void Install(const QString &name, const char *body)
    {
        // The log is written to a temporary name and moved, so that a test
        // waiting for it never reads half of it.
        const QByteArray script = QByteArray("#!/bin/sh\nhere=$(dirname \"$0\")\n"
                                             "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$here/")
                                  + name.toUtf8() + ".tmp\"\nmv \"$here/" + name.toUtf8() + ".tmp\" \"$here/"
                                  + name.toUtf8() + ".log\"\n" + body;
        Write(name, script);
        QFile::setPermissions(m_dir.filePath(name), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    QTemporaryDir m_dir;
};
