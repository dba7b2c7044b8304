#pragma once

#include "platform/ui/TEvents.h"

#include <QAction>
#include <QKeySequence>
#include <QList>
#include <QPointer>
#include <memory>

class QKeyEvent;
class QMenu;
class QWidget;

// An item of a pop-up menu: caption, shortcut, OnClick.
class TMenuItem : public QAction
{
    Q_OBJECT
public:
    TMenuItem(const QString &name, const QString &caption, QObject *parent);

    QString Caption() const { return m_caption; }
    void SetCaption(const QString &caption);
    QKeySequence ShortCut() const { return m_shortCut; }
    void SetShortCut(const QKeySequence &shortCut);

    // Runs OnClick as a click on the item would (exceptions go to the caller).
    void Click();

    TNotifyEvent OnClick;

private:
    void UpdateText();

    QString m_caption;
    QKeySequence m_shortCut;
};

// A pop-up menu attached to controls or to a whole form. Right-clicking an
// attached control shows it; its item shortcuts work while the focus is in an
// attached control or in any of its children (attached to a form: anywhere in
// the form). When several menus have the same shortcut, the one attached
// nearest to the focused control wins.
class TPopupMenu : public QObject
{
    Q_OBJECT
public:
    TPopupMenu(const QString &name, QObject *parent);
    ~TPopupMenu() override;

    TMenuItem *Add(const QString &name, const QString &caption,
                   const QKeySequence &shortCut = {}, TNotifyEvent onClick = {});
    TMenuItem *AddSeparator(const QString &name);
    QList<TMenuItem *> Items() const { return m_items; }
    TMenuItem *FindItem(const QString &name) const;

    // Makes this the pop-up menu of control.
    void AttachTo(QWidget *control);
    // Shows the menu at a global position.
    void Popup(const QPoint &globalPos);
    QMenu *Menu() const { return m_menu.get(); }

    // Clicks the enabled item whose shortcut is the key; true when one ran.
    bool IsShortCut(const QKeyEvent *key);

    // The shortcut dispatch of the module's key handling (TKeyDispatcher).
    static bool DispatchShortCut(QWidget *focused, const QKeyEvent *key);

private:
    std::unique_ptr<QMenu> m_menu;
    QList<TMenuItem *> m_items;
    QList<QPointer<QWidget>> m_controls;
};
