#pragma once

#include <QFrame>

// A plain panel: a named frame with a background colour, holding controls.
class TPanel : public QFrame
{
    Q_OBJECT
public:
    TPanel(const QString &name, QWidget *parent = nullptr);

    void SetColor(const QColor &color);
};
