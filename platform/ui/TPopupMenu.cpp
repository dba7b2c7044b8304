/*
 * Pop-up menus whose items keep their own caption and shortcut and run an OnClick callback. Each
 * TPopupMenu is registered in a process-wide list for its lifetime. AttachTo records controls and
 * shows the QMenu when they request a context menu. DispatchShortCut, called by the key handling,
 * walks from the focused widget up to its window and asks the menus attached at each level to
 * match the key.
 */
#include "platform/ui/TPopupMenu.h"
#include "platform/ui/TEventGuard.h"

#include <QAbstractScrollArea>
#include <QKeyEvent>
#include <QMenu>
#include <QWidget>

namespace {

// Every live pop-up menu, to find the menus attached to a control.
QList<TPopupMenu *> &liveMenus()
{
    // The constructor adds entries and the destructor removes them, so the list never holds a
    // destroyed menu.
    static QList<TPopupMenu *> menus;
    return menus;
}

// Both Enter keys count as one; keypad and other modifiers are ignored.
QKeyCombination normalized(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    if (key == Qt::Key_Enter)
        key = Qt::Key_Return;
    // Keeping only these four drops the keypad modifier, so Ctrl+Enter on the keypad compares
    // equal to Ctrl+Return.
    modifiers &= Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
    return QKeyCombination(modifiers, key);
}

} // namespace

TMenuItem::TMenuItem(const QString &name, const QString &caption, QObject *parent)
    : QAction(parent), m_caption(caption)
{
    setObjectName(name);
    UpdateText();
    ConnectGuarded(this, &QAction::triggered, this, [this] { Click(); });
}

void TMenuItem::SetCaption(const QString &caption)
{
    m_caption = caption;
    UpdateText();
}

void TMenuItem::SetShortCut(const QKeySequence &shortCut)
{
    m_shortCut = shortCut;
    UpdateText();
}

void TMenuItem::UpdateText()
{
    // The shortcut is shown in the menu but not registered with Qt: the
    // module's key handling dispatches it (see TPopupMenu::DispatchShortCut).
    QString text = m_caption;
    if (!m_shortCut.isEmpty())
        text += QLatin1Char('\t') + m_shortCut.toString(QKeySequence::NativeText);
    setText(text);
}

void TMenuItem::Click()
{
    if (OnClick)
        OnClick(this);
}

// The QMenu has no Qt parent and is owned by the unique_ptr; items are parented to this object and
// freed with it.
TPopupMenu::TPopupMenu(const QString &name, QObject *parent)
    : QObject(parent), m_menu(std::make_unique<QMenu>())
{
    setObjectName(name);
    m_menu->setObjectName(name);
    liveMenus().append(this);
}

TPopupMenu::~TPopupMenu()
{
    liveMenus().removeAll(this);
}

TMenuItem *TPopupMenu::Add(const QString &name, const QString &caption,
                           const QKeySequence &shortCut, TNotifyEvent onClick)
{
    auto *item = new TMenuItem(name, caption, this);
    item->SetShortCut(shortCut);
    item->OnClick = std::move(onClick);
    m_items.append(item);
    m_menu->addAction(item);
    return item;
}

TMenuItem *TPopupMenu::AddSeparator(const QString &name)
{
    auto *item = new TMenuItem(name, QString(), this);
    item->setSeparator(true);
    m_items.append(item);
    m_menu->addAction(item);
    return item;
}

TMenuItem *TPopupMenu::FindItem(const QString &name) const
{
    for (TMenuItem *item : m_items)
        if (item->objectName() == name)
            return item;
    return nullptr;
}

void TPopupMenu::AttachTo(QWidget *control)
{
    if (!control)
        return;
    // Stored as QPointer, so a destroyed control turns into null and never matches a focused
    // widget.
    m_controls.append(control);
    control->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(control, &QWidget::customContextMenuRequested, this, [this, control](const QPoint &pos) {
        QWidget *area = control;
        // A scroll area reports the request position in its viewport's coordinates, so the
        // viewport maps it to the screen.
        if (auto *scroll = qobject_cast<QAbstractScrollArea *>(control))
            area = scroll->viewport();
        Popup(area->mapToGlobal(pos));
    });
}

void TPopupMenu::Popup(const QPoint &globalPos)
{
    m_menu->popup(globalPos);
}

bool TPopupMenu::IsShortCut(const QKeyEvent *key)
{
    const QKeyCombination pressed =
        normalized(static_cast<Qt::Key>(key->key()), key->modifiers());
    for (TMenuItem *item : m_items) {
        if (item->isSeparator() || !item->isEnabled() || item->ShortCut().isEmpty())
            continue;
        // Only the first key of a multi-key sequence is compared.
        const QKeyCombination wanted = item->ShortCut()[0];
        if (normalized(wanted.key(), wanted.keyboardModifiers()) == pressed) {
            // The first matching enabled item in insertion order wins; later items with the same
            // shortcut are not reached.
            Guarded(item, [item] { item->Click(); });
            return true;
        }
    }
    return false;
}

bool TPopupMenu::DispatchShortCut(QWidget *focused, const QKeyEvent *key)
{
    // A lone modifier press is never a shortcut, so it returns before any menu is searched.
    switch (key->key()) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_Meta:
    case Qt::Key_unknown:
        return false;
    default:
        break;
    }
    // Nearest first: the focused widget, then each parent up to and including its window, so a
    // menu on an inner control beats one on the form. At one level, menus are tried in creation
    // order.
    for (QWidget *w = focused; w; w = w->isWindow() ? nullptr : w->parentWidget()) {
        // Copy: a clicked item may create or free menus.
        const QList<TPopupMenu *> menus = liveMenus();
        for (TPopupMenu *menu : menus) {
            if (menu->m_controls.contains(w) && menu->IsShortCut(key))
                return true;
        }
    }
    return false;
}
