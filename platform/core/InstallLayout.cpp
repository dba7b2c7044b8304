/*
 * Finds the module's library, the plugin folders and the shared data folders by joining
 * build-given relative paths to the program's or the library's folder. The build tree's layout
 * (../lib, ../plugins) is tried alongside the installed one. The #error checks stop compilation
 * when any relative path is not defined.
 */
#include "platform/core/InstallLayout.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

// The installed layout, relative paths set by the build.
#ifndef ORVEX_LIBDIR_FROM_BINDIR
#error "ORVEX_LIBDIR_FROM_BINDIR must come from the build"
#endif
#ifndef ORVEX_PLUGINDIR_FROM_BINDIR
#error "ORVEX_PLUGINDIR_FROM_BINDIR must come from the build"
#endif
#if !defined(ORVEX_DATADIR_FROM_LIBDIR) || !defined(ORVEX_DATADIR_FROM_BINDIR)
#error "ORVEX_DATADIR_FROM_LIBDIR and ORVEX_DATADIR_FROM_BINDIR must come from the build"
#endif

namespace {

// Joins and normalises the path, so "/opt/app/bin" with "../lib" gives "/opt/app/lib".
QString Under(const QString &dir, const char *relative)
{
    return QDir::cleanPath(dir + QLatin1Char('/') + QString::fromUtf8(relative));
}

} // namespace

QString InstallLayout::ModuleLibrary(const QString &programDir)
{
    const QString name = QString::fromLatin1(ModuleFileName);
    const QString built = Under(programDir, "../lib") + QLatin1Char('/') + name;
    const QString installed = Under(programDir, ORVEX_LIBDIR_FROM_BINDIR) + QLatin1Char('/') + name;
    // The installed path is taken only when it exists and the built one does not.
    return !QFileInfo::exists(built) && QFileInfo::exists(installed) ? installed : built;
}

void InstallLayout::AddPluginFolders()
{
    const QString programDir = QCoreApplication::applicationDirPath();
    // Each folder that exists is added, so both may be; a missing one is skipped.
    for (const QString &dir : {Under(programDir, "../plugins"), Under(programDir, ORVEX_PLUGINDIR_FROM_BINDIR)})
        if (QFileInfo(dir).isDir())
            QCoreApplication::addLibraryPath(dir);
}

QStringList InstallLayout::DataFolders(const QString &libraryDir)
{
    return {Under(libraryDir, ORVEX_DATADIR_FROM_LIBDIR),
            Under(QCoreApplication::applicationDirPath(), ORVEX_DATADIR_FROM_BINDIR)};
}
