#pragma once

#include <QString>
#include <QStringList>

// Where the project's files are, seen from a program or from the module's
// library, in the build folder and once installed (cmake --install, the
// Debian package). The build keeps bin/, lib/ and plugins/ side by side;
// an installation puts the module in the library folder, the QORVEX driver
// in Qt's plugin folders and the shared files in share/orvex.
class InstallLayout
{
public:
    // The module's library for a program in programDir: the build's
    // ../lib/librastreabilidade.so, else the installed one; the build's
    // when neither exists.
    static QString ModuleLibrary(const QString &programDir);
    // Adds the folders of the project's Qt plugins (the QORVEX driver) for
    // the running program to Qt's library paths.
    static void AddPluginFolders();
    // Where the shared files (the controls' translation file) are once
    // installed: seen from the module's library in libraryDir, then from
    // the running program (which may hold the module's code itself).
    static QStringList DataFolders(const QString &libraryDir);

    static constexpr const char *ModuleFileName = "librastreabilidade.so";
};
