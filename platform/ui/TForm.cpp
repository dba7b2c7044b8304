/*
 * Runs the form life cycle on top of QDialog. AfterConstruction runs Loaded and OnCreate once, on
 * the first of Create, ShowModal, Show or showEvent. RunDestroy runs OnDestroy once, from Free or
 * from the deferred delete queued by Release. SetModalResult queues a check that, once the current
 * handler returns, goes through CloseModal, where OnClose can keep the form open before exec ends.
 * While modal, closeEvent, reject and Close turn a close into a modal result; otherwise OnClose's
 * action decides.
 */
#include "platform/ui/TForm.h"
#include "platform/ui/TEventGuard.h"
#include "platform/ui/TKeyDispatcher.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QScreen>
#include <QShowEvent>

#include <algorithm>
#include <cstdlib>

namespace {

// Another window of the same form already showing at Wanted: this one goes
// down and to the right until both can be seen (within the screen's area).
QPoint FreePlace(const QWidget *self, QPoint wanted, const QRect &area)
{
    constexpr int Step = 32;   // pixels
    QList<QPoint> taken;
    for (QWidget *window : QApplication::topLevelWidgets())
        if (window != self && window->isVisible() && window->metaObject() == self->metaObject())
            taken << window->frameGeometry().topLeft();
    QPoint place = wanted;
    // There are at most 20 tries. A place is taken when a visible window of the same class has its
    // frame corner within half a step on both axes. Example: wanted (400,300) with a window at
    // (410,290) moves to (432,332).
    for (int i = 0; i < 20; ++i) {
        const bool free = std::none_of(taken.begin(), taken.end(), [&](const QPoint &p) {
            return std::abs(p.x() - place.x()) < Step / 2 && std::abs(p.y() - place.y()) < Step / 2;
        });
        if (free)
            return place;
        place += QPoint(Step, Step);
        const QSize size = self->frameGeometry().size();
        // When the frame would pass the area's bottom or right edge, it restarts at the area's
        // top-left, shifted right by 0, 32, 64 or 96 pixels in turn.
        if (place.y() + size.height() > area.bottom() || place.x() + size.width() > area.right())
            place = area.topLeft() + QPoint(Step * (i % 4), 0);
    }
    // If every try is taken, the form falls back to the wanted place and overlaps.
    return wanted;
}

} // namespace

TForm::TForm(QWidget *parent)
    : QDialog(parent)
{
    // A form never ends the host's event loop when it closes, whichever form
    // was created first.
    setAttribute(Qt::WA_QuitOnClose, false);
    // Closing only hides the form; it is deleted through Free, Release or a caFree close.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setSizeGripEnabled(false);
    ApplyWindowFlags();
    // Each form calls Install; every call after the first does nothing.
    TKeyDispatcher::Install();
}

TForm::~TForm() = default;

void TForm::AfterConstruction()
{
    // A second call returns at once, so Create followed by a show runs OnCreate only once.
    if (m_created)
        return;
    m_created = true;
    Guarded(this, [&] {
        Loaded();
        if (OnCreate)
            OnCreate(this);
    });
}

int TForm::ShowModal()
{
    AfterConstruction();
    m_modalResult = mrNone;
    m_inModalLoop = true;
    // A handler may delete the form during exec. The QPointer catches that, so no member is
    // touched afterwards.
    QPointer<TForm> alive(this);
    exec();
    if (!alive)
        return mrCancel;
    m_inModalLoop = false;
    return m_modalResult;
}

void TForm::Show()
{
    AfterConstruction();
    show();
    raise();
    activateWindow();
}

void TForm::Close()
{
    if (m_inModalLoop)
        SetModalResult(mrCancel);
    else
        close();
}

void TForm::Free()
{
    RunDestroy();
    delete this;
}

void TForm::Release()
{
    // deleteLater brings us back through event(DeferredDelete), which runs
    // OnDestroy just before the object goes.
    deleteLater();
}

void TForm::RunDestroy()
{
    // OnDestroy runs at most once per form.
    if (m_destroyed)
        return;
    m_destroyed = true;
    Guarded(this, [&] {
        if (OnDestroy)
            OnDestroy(this);
    });
}

void TForm::SetModalResult(int result)
{
    m_modalResult = result;
    // Outside a modal run, or for mrNone, only the value is stored.
    if (!m_inModalLoop || result == mrNone)
        return;
    // As in the form library, the modal loop notices the result once the
    // current handler has returned; this also works from OnShow, before the
    // modal loop has started.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // These conditions are checked again on delivery, because the result may have been
            // reset to mrNone or the form hidden in the meantime.
            if (m_inModalLoop && m_modalResult != mrNone && isVisible())
                CloseModal();
        },
        Qt::QueuedConnection);
}

bool TForm::CloseModal()
{
    TCloseAction action = TCloseAction::caHide;
    const bool ok = Guarded(this, [&] {
        if (OnClose)
            OnClose(this, action);
    });
    // OnClose starts from caHide. If the handler fails or sets caNone, the result is cleared and
    // the modal loop goes on.
    if (!ok || action == TCloseAction::caNone) {
        m_modalResult = mrNone;
        return false;
    }
    QDialog::done(m_modalResult);
    // caFree releases the form after done has ended the modal run.
    if (action == TCloseAction::caFree)
        Release();
    return true;
}

void TForm::accept()
{
    // Goes through SetModalResult, so outside a modal run this only stores mrOk.
    SetModalResult(mrOk);
}

void TForm::reject()
{
    if (m_inModalLoop)
        SetModalResult(mrCancel);
    else
        close();
}

QWidget *TForm::ActiveControl() const
{
    QWidget *focused = focusWidget();
    // After SetActiveControl(nullptr) the form itself holds the focus, which reads as no active
    // control.
    return focused == this ? nullptr : focused;
}

void TForm::SetActiveControl(QWidget *control)
{
    if (control)
        control->setFocus(Qt::OtherFocusReason);
    else
        setFocus(Qt::OtherFocusReason);
}

void TForm::SelectNext(bool forward)
{
    focusNextPrevChild(forward);
}

void TForm::SetBorderStyle(TBorderStyle style)
{
    m_borderStyle = style;
    ApplyWindowFlags();
}

void TForm::SetBorderIcons(bool minimize, bool maximize)
{
    m_minimizeBox = minimize;
    m_maximizeBox = maximize;
    ApplyWindowFlags();
}

void TForm::ApplyWindowFlags()
{
    Qt::WindowFlags flags = Qt::Dialog;
    if (m_borderStyle == TBorderStyle::bsNone) {
        flags |= Qt::FramelessWindowHint;
    } else {
        flags |= Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        // bsDialog never gets minimise or maximise boxes, whatever SetBorderIcons set.
        if (m_borderStyle != TBorderStyle::bsDialog) {
            if (m_minimizeBox)
                flags |= Qt::WindowMinimizeButtonHint;
            if (m_maximizeBox)
                flags |= Qt::WindowMaximizeButtonHint;
        }
    }
    const bool visible = isVisible();
    // setWindowFlags hides a visible window, so a form that was showing is shown again.
    setWindowFlags(flags);
    if (visible)
        show();
}

bool TForm::PreviewKey(QWidget *focused, QKeyEvent *event)
{
    // m_resending stops the replacement key sent below from being previewed again.
    if (!m_keyPreview || m_resending)
        return false;

    int key = event->key();
    const bool keyDownOk = Guarded(this, [&] {
        if (OnKeyDown)
            OnKeyDown(this, key, event->modifiers());
    });
    // OnKeyDown consumes the key by setting it to 0; a failing handler also consumes it.
    if (!keyDownOk || key == 0)
        return true;

    const QString text = event->text();
    // OnKeyPress sees only keys that type exactly one character; every other key goes on to the
    // control.
    if (text.size() != 1 || !OnKeyPress)
        return false;
    const QChar original = text.at(0);
    QChar ch = original;
    const bool keyPressOk = Guarded(this, [&] { OnKeyPress(this, ch); });
    // A null character consumes the key; an unchanged one lets the original event go on.
    if (!keyPressOk || ch.isNull())
        return true;
    if (ch == original)
        return false;

    // The handler typed another character in place of the key.
    QKeyEvent replaced(QEvent::KeyPress, 0, event->modifiers(), QString(ch));
    m_resending = true;
    QCoreApplication::sendEvent(focused, &replaced);
    m_resending = false;
    return true;
}

bool TForm::event(QEvent *event)
{
    // Release's deleteLater arrives here, so OnDestroy runs before QDialog deletes the object.
    if (event->type() == QEvent::DeferredDelete)
        RunDestroy();
    return QDialog::event(event);
}

void TForm::showEvent(QShowEvent *event)
{
    AfterConstruction();
    // Spontaneous shows, such as restoring a minimised window, run neither the positioning nor
    // OnShow.
    if (!event->spontaneous()) {
        if (!m_positioned) {
            m_positioned = true;
            if (m_borderStyle == TBorderStyle::bsSingle || m_borderStyle == TBorderStyle::bsDialog)
                setFixedSize(size());
            if (m_position == TPosition::poScreenCenter) {
                if (QScreen *screen = QGuiApplication::primaryScreen()) {
                    QRect area = screen->availableGeometry();
                    QRect frame = frameGeometry();
                    // Centres the frame on the primary screen's free area; FreePlace then shifts
                    // it off any open copy of the same form.
                    frame.moveCenter(area.center());
                    move(FreePlace(this, frame.topLeft(), area));
                }
            }
        }
        Guarded(this, [&] {
            if (OnShow)
                OnShow(this);
        });
    }
    QDialog::showEvent(event);
}

void TForm::closeEvent(QCloseEvent *event)
{
    if (m_inModalLoop) {
        // The window's close box on a modal form: the loop ends with mrCancel.
        event->ignore();
        // A result already pending is kept. CloseModal runs OnClose when the queued check fires.
        if (m_modalResult == mrNone)
            SetModalResult(mrCancel);
        return;
    }
    TCloseAction action = TCloseAction::caHide;
    const bool ok = Guarded(this, [&] {
        if (OnClose)
            OnClose(this, action);
    });
    if (!ok) {
        event->ignore();
        return;
    }
    switch (action) {
    case TCloseAction::caNone:
        event->ignore();
        break;
    case TCloseAction::caHide:
        event->accept();
        break;
    case TCloseAction::caMinimize:
        event->ignore();
        // caMinimize keeps the form open but minimised.
        showMinimized();
        break;
    case TCloseAction::caFree:
        event->accept();
        Release();
        break;
    }
}

void TForm::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // No default or cancel button: Esc and Enter only do what the form's
        // own key handling or menus make of them.
        event->ignore();
        break;
    default:
        // QWidget's handler is used instead of QDialog's for the same reason.
        QWidget::keyPressEvent(event);
    }
}
