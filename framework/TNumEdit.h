#pragma once

#include "platform/core/Formats.h"
#include "platform/ui/TFocusTracker.h"

#include <QLineEdit>
#include <functional>

// A one-line edit for a floating-point number.
//
// While it has the focus it shows the number as plain fixed-point text and
// filters the keys: only digits and one decimal separator are typed, the minus
// key toggles the sign, the decimal separator key jumps to the decimal part and
// the decimal part never grows beyond Decimals() digits. Without the focus it
// paints the number itself, with Decimals() decimals and, when ShowSeparator()
// is on, thousands separators. When the focus moves to another control of the
// same window the value is checked against [MinValue, MaxValue]; a value out of
// range keeps the focus in the edit. The value is never kept apart from the
// text: Value() always reads the text.
class TNumEdit : public QLineEdit
{
    Q_OBJECT
public:
    using TNotifyEvent = std::function<void(QObject *sender)>;
    // key is a Qt::Key; setting it to 0 consumes the key.
    using TKeyEvent = std::function<void(QObject *sender, int &key, Qt::KeyboardModifiers shift)>;
    // key is the character typed (control characters for backspace, Enter,
    // Ctrl+C/V/X...); the handler may change it, a null character drops it.
    using TKeyPressEvent = std::function<void(QObject *sender, QChar &key)>;

    // The edit's text and selection as the key rules see them.
    struct EditState
    {
        QString text;
        int selStart = 0;  // the caret when nothing is selected
        int selLength = 0;
    };

    // What a typed character does before it reaches the edit: the state it
    // leaves, the character that is then typed at the caret (null: nothing)
    // and whether the refusal beep sounds.
    struct KeyOutcome
    {
        EditState state;
        QChar key;
        bool beep = false;
    };

    explicit TNumEdit(QWidget *parent = nullptr);
    ~TNumEdit() override;

    // Horizontal alignment: Qt::AlignLeft, Qt::AlignRight or Qt::AlignHCenter.
    Qt::Alignment Alignment() const { return m_alignment; }
    void SetAlignment(Qt::Alignment alignment);

    int Decimals() const { return m_decimals; }
    void SetDecimals(int decimals); // 0 to 255; re-writes the text

    bool ShowSeparator() const { return m_showSeparator; }
    void SetShowSeparator(bool show);

    // Both 0: no range check on exit.
    double MinValue() const { return m_minValue; }
    void SetMinValue(double value) { m_minValue = value; }
    double MaxValue() const { return m_maxValue; }
    void SetMaxValue(double value) { m_maxValue = value; }

    double Value() const;
    void SetValue(double value);

    bool ReadOnly() const { return isReadOnly(); }
    void SetReadOnly(bool readOnly) { setReadOnly(readOnly); }

    // The text painted while the edit does not have the focus.
    QString DisplayText() const;

    // Reads a number from any text: digits and the first decimal separator
    // count, everything else is skipped; a leading "-" makes it negative.
    static double TextToValue(const QString &text,
                              const FormatSettings &fs = DefaultFormatSettings());

    // The unfocused display of a value.
    static QString FormatDisplay(double value, int decimals, bool showSeparator,
                                 const FormatSettings &fs = DefaultFormatSettings());

    // The editing rules for one typed character (filter, sign toggle, jump to
    // the decimals, decimal limit), without a window.
    static KeyOutcome ProcessKey(const EditState &state, QChar key, int decimals,
                                 const FormatSettings &fs = DefaultFormatSettings());

    // Events the screens assign. Every one runs guarded: an exception goes to
    // the application object's exception handling, never to Qt.
    TNotifyEvent OnOutOfRange; // the exit check failed (replaces the beep)
    TNotifyEvent OnEnter;      // the focus came from elsewhere in the window
    TNotifyEvent OnExit;       // the focus left for another control of the window
    TKeyEvent OnKeyDown;       // any key, before the edit handles it
    TKeyPressEvent OnKeyPress; // a character key, before the filter
    TNotifyEvent OnChange;     // the text changed
    TNotifyEvent OnClick;      // left button released over the edit

protected:
    bool event(QEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void paintEvent(QPaintEvent *e) override;
    void hideEvent(QHideEvent *e) override;

private:
    EditState State() const;
    void ApplyState(const EditState &state);
    void TypeKey(QChar key);
    void InsertChecked(const QString &text);
    bool TextFits(const QString &text) const;
    void WriteValue(double value);
    bool CheckRange() const;
    void HandleKey(QKeyEvent *e, QChar key);

    Qt::Alignment m_alignment = Qt::AlignRight;
    quint8 m_decimals = 2;
    double m_maxValue = 0;
    double m_minValue = 0;
    bool m_showSeparator = true;

    TFocusTracker m_focus;         // when OnEnter and OnExit run
    bool m_selectOnClick = false;  // the focus came by a mouse press not yet handled
};
