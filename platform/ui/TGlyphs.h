#pragma once

#include <QIcon>
#include <QString>

// The tool-bar glyphs every form uses (platform/ui/glyphs, from the Adwaita
// icon theme): "visualiza", "imprime", "sair", "salva", "envia", "localiza",
// "ok", "cancela", "indice".
namespace TGlyphs {

// The glyph of that name; an empty icon for an unknown name.
QIcon Named(const QString &name);

// The glyph of a standard tool-bar button by its component name (B_Visualiza,
// B_Imprime, B_Sair, B_OK, ...); an empty icon for other buttons.
QIcon ForButton(const QString &buttonName);

} // namespace TGlyphs
