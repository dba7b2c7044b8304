#pragma once

#include "platform/ui/TForm.h"

#include <QPointer>

#include <exception>

// The error dialog. Its Translate becomes the application object's
// exception handler once the host has handed over its connection.
class TF_Erro : public TForm
{
    Q_OBJECT
public:
    explicit TF_Erro(QWidget *owner);

    // Shows the error to the user. For now: the error's message in the
    // standard error message box.
    void Translate(QObject *sender, const std::exception &e);
};

// The module-wide instance, created when the module loads and freed by
// LibExit (owned by the application object; null while there is none).
extern QPointer<TF_Erro> F_Erro;
