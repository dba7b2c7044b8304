#pragma once

#include <QLabel>

// A label; "&" in its caption is shown as is (no accelerator).
class TLabel : public QLabel
{
    Q_OBJECT
public:
    TLabel(const QString &name, const QString &caption = QString(), QWidget *parent = nullptr);

    QString Caption() const { return text(); }
    void SetCaption(const QString &caption) { setText(caption); }
};
