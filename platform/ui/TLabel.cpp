/*
 * Builds a named label that shows its caption as plain text.
 */
#include "platform/ui/TLabel.h"

TLabel::TLabel(const QString &name, const QString &caption, QWidget *parent)
    : QLabel(parent)
{
    setObjectName(name);
    setTextFormat(Qt::PlainText);
    setText(caption);
}
