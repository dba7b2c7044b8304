/*
 * Loads the tool-bar glyphs from the compiled-in Qt resource. Named turns a name into a resource
 * path. ForButton maps a button's component name to a glyph name and then calls Named.
 */
#include "platform/ui/TGlyphs.h"

#include <QFile>
#include <QHash>

// The resource is compiled into this static library; its registration must
// be referenced from here so that the linker keeps it.
static void InitGlyphs()
{
    Q_INIT_RESOURCE(glyphs);
}

namespace TGlyphs {

QIcon Named(const QString &name)
{
    // The function-local static registers the resource on the first call only, before any lookup.
    static const bool ready = (InitGlyphs(), true);
    Q_UNUSED(ready);
    const QString file = QStringLiteral(":/glyphs/%1.png").arg(name);
    // A missing file gives an empty icon, not an icon of a path that does not exist.
    return QFile::exists(file) ? QIcon(file) : QIcon();
}

QIcon ForButton(const QString &buttonName)
{
    // Some buttons share one glyph, such as B_Exportar and B_Salva. The lookup matches the exact
    // name, case included.
    static const QHash<QString, QString> glyphs = {
        {QStringLiteral("B_Visualiza"), QStringLiteral("visualiza")},
        {QStringLiteral("B_Imprime"), QStringLiteral("imprime")},
        {QStringLiteral("B_Sair"), QStringLiteral("sair")},
        {QStringLiteral("B_Exportar"), QStringLiteral("salva")},
        {QStringLiteral("B_Salva"), QStringLiteral("salva")},
        {QStringLiteral("B_Envia"), QStringLiteral("envia")},
        {QStringLiteral("B_Localiza"), QStringLiteral("localiza")},
        {QStringLiteral("B_OK"), QStringLiteral("ok")},
        {QStringLiteral("B_Cancela"), QStringLiteral("cancela")},
        {QStringLiteral("B_Cancelar"), QStringLiteral("cancela")},
        {QStringLiteral("B_Painel"), QStringLiteral("indice")},
    };
    const auto it = glyphs.constFind(buttonName);
    return it == glyphs.constEnd() ? QIcon() : Named(it.value());
}

} // namespace TGlyphs
