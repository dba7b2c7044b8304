#include "framework/TNumEdit.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/TApplication.h"

#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

namespace {

// Characters the edit works with, as the keyboard delivers them.
constexpr char16_t kCopy = 3;
constexpr char16_t kBackspace = 8;
constexpr char16_t kEnter = 13;
constexpr char16_t kPaste = 22;
constexpr char16_t kCut = 24;
constexpr char16_t kEscape = 27;

// Space QLineEdit keeps between its contents rectangle and the text, and the
// caret's width.
constexpr int kHorizontalMargin = 2;
constexpr int kCaretWidth = 1;

bool isAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// The character a key press types, or a null character for keys that type
// nothing (arrows, Delete, function keys, Alt combinations). Ctrl with a
// letter gives the control character (Ctrl+C is 3, Ctrl+V 22, Ctrl+X 24),
// whatever text the platform attached to the event.
QChar typedChar(const QKeyEvent *e)
{
    const Qt::KeyboardModifiers mods = e->modifiers() & ~Qt::KeypadModifier;
    if (mods & (Qt::AltModifier | Qt::MetaModifier))
        return {};
    switch (e->key()) {
    case Qt::Key_Backspace:
        return QChar(kBackspace);
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return QChar(kEnter);
    case Qt::Key_Escape:
        return QChar(kEscape);
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Delete:
        return {};
    default:
        break;
    }
    if (mods & Qt::ControlModifier) {
        if (e->key() >= Qt::Key_A && e->key() <= Qt::Key_Z)
            return QChar(char16_t(e->key() - Qt::Key_A + 1));
        return {};
    }
    const QString text = e->text();
    if (text.size() != 1 || text.at(0).isNull() || text.at(0) == QChar(0x7f))
        return {};
    return text.at(0);
}

// Text that the standard edit would insert for a key that is not one of ours.
bool carriesPrintableText(const QKeyEvent *e)
{
    const QString text = e->text();
    return !text.isEmpty() && text.at(0).isPrint();
}

int decimalSeparatorPos(const QString &text, const FormatSettings &fs)
{
    return text.indexOf(fs.DecimalSeparator) + 1; // counted from 1, 0 when absent
}

bool wholeTextSelected(const TNumEdit::EditState &s)
{
    return s.selLength == s.text.size();
}

// Turns "," and "." into the decimal separator and lets through only the
// keys a number needs. Nothing may be typed in front of the minus sign of a
// negative number.
QChar filterKey(const TNumEdit::EditState &s, QChar k, int decimals,
                const FormatSettings &fs, bool &beep)
{
    if (k == QLatin1Char(',') || k == QLatin1Char('.'))
        k = fs.DecimalSeparator;
    const char16_t u = k.unicode();
    const bool accepted = u == kCopy || u == kBackspace || u == kPaste || u == kCut
        || k == QLatin1Char(',') || k == QLatin1Char('-') || k == QLatin1Char('.')
        || k == fs.DecimalSeparator || isAsciiDigit(k);
    bool passes = accepted
        && (TNumEdit::TextToValue(s.text, fs) >= 0 || s.selStart != 0 || s.selLength > 0
            || k == QLatin1Char('-'));
    if (passes && k == fs.DecimalSeparator && decimals == 0)
        passes = false;
    if (!passes) {
        beep = true;
        return {};
    }
    return k;
}

// The minus key puts a minus sign in front of a positive number or takes it
// off a negative one, keeping the caret by the same digit. With the whole
// text selected the minus is typed over it instead.
QChar toggleSign(TNumEdit::EditState &s, QChar k, const FormatSettings &fs)
{
    if (wholeTextSelected(s))
        return k;
    const int oldLength = s.text.size();
    const double value = TNumEdit::TextToValue(s.text, fs);
    if (value > 0)
        s.text.prepend(QLatin1Char('-'));
    else if (value < 0)
        s.text.remove(0, 1);
    s.selStart = std::clamp(s.selStart + int(s.text.size()) - oldLength, 0, int(s.text.size()));
    s.selLength = 0;
    return {};
}

// The decimal separator key moves the caret behind an existing separator;
// without one it is typed at the caret, first cutting the text so that no
// more than `decimals` digits follow it.
QChar jumpToDecimals(TNumEdit::EditState &s, QChar k, int decimals, const FormatSettings &fs)
{
    const int length = s.text.size();
    const int p = decimalSeparatorPos(s.text, fs);
    const bool whole = wholeTextSelected(s);
    if (p > 0 && !whole) {
        s.selStart = p;
        s.selLength = 0;
        return {};
    }
    if (!whole && s.selStart + decimals < length) {
        s.text.truncate(s.selStart + decimals);
        s.selLength = 0;
    }
    return k;
}

// Keeps the decimal part at `decimals` digits. A character typed inside a full
// decimal part takes the place of the last decimal; at the end of a full
// decimal part only backspace is accepted. Keys that type nothing (backspace,
// copy, cut) keep their usual meaning inside the decimal part.
QChar limitDecimals(TNumEdit::EditState &s, QChar k, int decimals, const FormatSettings &fs,
                    bool &beep)
{
    const int length = s.text.size();
    const int p = decimalSeparatorPos(s.text, fs);
    if (p == 0 || s.selStart < p || length - p < decimals || s.selLength != 0)
        return k;
    const char16_t u = k.unicode();
    if (s.selStart < length) {
        if (u != kBackspace && u != kCopy && u != kCut)
            s.text.chop(1);
        return k;
    }
    if (u == kBackspace)
        return k;
    beep = true;
    return {};
}

} // namespace

TNumEdit::TNumEdit(QWidget *parent)
    : QLineEdit(parent)
{
    QLineEdit::setAlignment(m_alignment | Qt::AlignVCenter);
    // Every character has to go through the key rules: no input-method
    // composition and no text dropped in with the mouse.
    setAttribute(Qt::WA_InputMethodEnabled, false);
    setAcceptDrops(false);
    ConnectGuarded(this, &QLineEdit::textChanged, this, [this] {
        if (OnChange)
            OnChange(this);
    });
}

TNumEdit::~TNumEdit() = default;

// ---------------------------------------------------------------- values

double TNumEdit::TextToValue(const QString &text, const FormatSettings &fs)
{
    std::string digits = "0";
    bool hasSeparator = false;
    for (QChar c : text) {
        if (c == fs.DecimalSeparator) {
            if (!hasSeparator) {
                digits += '.';
                hasSeparator = true;
            }
        } else if (isAsciiDigit(c)) {
            digits += char(c.unicode());
        }
    }
    // from_chars reads a '.' whatever the C library's numeric locale is (the
    // application sets it from the environment, a ',' under pt_BR).
    // Too many digits to hold: infinity, as the C library gives (a
    // vanishing fraction reads as 0).
    double value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error == std::errc::result_out_of_range)
        value = digits.find_first_not_of("0.") < digits.find('.') ? HUGE_VAL : 0.0;
    // A lone or zero-valued "-0" gives 0, never a negative zero.
    if (value != 0 && text.startsWith(QLatin1Char('-')))
        return -value;
    return value;
}

QString TNumEdit::FormatDisplay(double value, int decimals, bool showSeparator,
                                const FormatSettings &fs)
{
    return FormatFixed(value, decimals, showSeparator, fs);
}

double TNumEdit::Value() const
{
    return TextToValue(text());
}

void TNumEdit::SetValue(double value)
{
    WriteValue(value);
}

void TNumEdit::WriteValue(double value)
{
    setText(FormatFixed(value, m_decimals, false));
    if (hasFocus())
        selectAll();
    update();
}

void TNumEdit::SetDecimals(int decimals)
{
    m_decimals = quint8(std::clamp(decimals, 0, 255));
    WriteValue(Value());
}

void TNumEdit::SetShowSeparator(bool show)
{
    if (show == m_showSeparator)
        return;
    m_showSeparator = show;
    update();
}

void TNumEdit::SetAlignment(Qt::Alignment alignment)
{
    alignment &= Qt::AlignHorizontal_Mask;
    if (alignment == m_alignment)
        return;
    m_alignment = alignment;
    QLineEdit::setAlignment(m_alignment | Qt::AlignVCenter);
    if (hasFocus())
        selectAll();
}

QString TNumEdit::DisplayText() const
{
    return FormatDisplay(Value(), m_decimals, m_showSeparator);
}

// ---------------------------------------------------------------- keys

TNumEdit::KeyOutcome TNumEdit::ProcessKey(const EditState &state, QChar key, int decimals,
                                          const FormatSettings &fs)
{
    KeyOutcome out{state, key, false};
    if (!out.key.isNull())
        out.key = filterKey(out.state, out.key, decimals, fs, out.beep);
    if (out.key == QLatin1Char('-'))
        out.key = toggleSign(out.state, out.key, fs);
    if (!out.key.isNull() && out.key == fs.DecimalSeparator)
        out.key = jumpToDecimals(out.state, out.key, decimals, fs);
    if (!out.key.isNull())
        out.key = limitDecimals(out.state, out.key, decimals, fs, out.beep);
    return out;
}

TNumEdit::EditState TNumEdit::State() const
{
    EditState s;
    s.text = text();
    if (hasSelectedText()) {
        s.selStart = selectionStart();
        s.selLength = selectionLength();
    } else {
        s.selStart = cursorPosition();
    }
    return s;
}

void TNumEdit::ApplyState(const EditState &state)
{
    const EditState current = State();
    if (state.text == current.text && state.selStart == current.selStart
        && state.selLength == current.selLength)
        return; // keeps the direction of the user's selection
    if (state.text != current.text)
        setText(state.text);
    if (state.selLength > 0)
        setSelection(state.selStart, state.selLength);
    else
        setCursorPosition(state.selStart);
}

bool TNumEdit::TextFits(const QString &candidate) const
{
    // The edit does not scroll: it takes no more characters than its visible
    // width shows.
    if (!isVisible())
        return true;
    QStyleOptionFrame option;
    initStyleOption(&option);
    const QRect contents = style()->subElementRect(QStyle::SE_LineEditContents, &option, this)
                               .marginsRemoved(textMargins());
    const int available = contents.width() - 2 * kHorizontalMargin - kCaretWidth;
    return fontMetrics().horizontalAdvance(candidate) <= available;
}

void TNumEdit::InsertChecked(const QString &insertion)
{
    const EditState s = State();
    QString result = s.text;
    result.replace(s.selStart, s.selLength, insertion);
    if (result.size() > s.text.size() && !TextFits(result)) {
        Application()->Beep();
        return;
    }
    insert(insertion);
}

// Types a character that the rules let through, as the standard edit does.
void TNumEdit::TypeKey(QChar key)
{
    switch (key.unicode()) {
    case 0:
        return;
    case kBackspace:
        backspace();
        return;
    case kCopy:
        copy();
        return;
    case kCut:
        cut();
        return;
    case kPaste:
        InsertChecked(QGuiApplication::clipboard()->text());
        return;
    default:
        if (key.isPrint())
            InsertChecked(QString(key));
        return;
    }
}

bool TNumEdit::event(QEvent *e)
{
    // Window shortcuts (Ctrl+Z, Ctrl+A...) win over the edit for the
    // characters the edit refuses anyway; the edit keeps only what it types.
    if (e->type() == QEvent::ShortcutOverride) {
        auto *ke = static_cast<QKeyEvent *>(e);
        const QChar c = typedChar(ke);
        if (!c.isNull()) {
            const char16_t u = c.unicode();
            const bool ours = u == kCopy || u == kBackspace || u == kPaste || u == kCut
                || c == QLatin1Char(',') || c == QLatin1Char('.') || c == QLatin1Char('-')
                || c == DefaultFormatSettings().DecimalSeparator || isAsciiDigit(c);
            if (!ours) {
                ke->ignore();
                return true;
            }
        }
    }
    return QLineEdit::event(e);
}

void TNumEdit::keyPressEvent(QKeyEvent *e)
{
    QChar key = typedChar(e);
    if (key.isNull() && e->matches(QKeySequence::Paste))
        key = QChar(kPaste); // Shift+Insert: the same rules as Ctrl+V
    std::optional<QChar> typed;
    if (!key.isNull())
        typed = key;
    DispatchControlKey(this, e, OnKeyDown, OnKeyPress, typed,
                       [this](QKeyEvent *event, QChar ch) { HandleKey(event, ch); });
}

// The edit's own handling of a key, after OnKeyDown and OnKeyPress: key is
// the character it types (null for one that types nothing).
void TNumEdit::HandleKey(QKeyEvent *e, QChar key)
{
    if (key.isNull()) {
        if (carriesPrintableText(e)) {
            // Alt+letter and the like: the standard edit would type the
            // letter; leave the key to the window (accelerators).
            e->ignore();
        } else {
            QLineEdit::keyPressEvent(e); // caret movement, Delete, Shift+Delete...
        }
        return;
    }
    if (isReadOnly()) {
        // Nothing may change the text; copying and moving still work.
        QLineEdit::keyPressEvent(e);
        return;
    }

    const KeyOutcome out = ProcessKey(State(), key, m_decimals);
    if (out.beep)
        Application()->Beep();
    ApplyState(out.state);
    TypeKey(out.key);

    // Enter and Esc are refused here but stay visible to the window (default
    // button, Enter as Tab, closing), as with the standard edit.
    const bool windowKey = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter
        || e->key() == Qt::Key_Escape;
    e->setAccepted(!(windowKey && out.key.isNull()));
}

// ---------------------------------------------------------------- focus

void TNumEdit::focusInEvent(QFocusEvent *e)
{
    QLineEdit::focusInEvent(e);
    if (e->reason() == Qt::MouseFocusReason)
        m_selectOnClick = true;
    if (!m_focus.Entering(this, e))
        return; // the window got its activation back: the edit never left
    setText(FormatFixed(Value(), m_decimals, false));
    if (OnEnter)
        Guarded(this, [this] { OnEnter(this); });
    selectAll();
}

void TNumEdit::focusOutEvent(QFocusEvent *e)
{
    m_selectOnClick = false;
    // Leaving for another control of the window with a value out of range:
    // the edit keeps the focus. A hidden or disabled edit cannot keep it.
    if (m_focus.Active() && FocusStaysInWindow(this) && isVisible() && isEnabled() && !CheckRange()) {
        m_focus.Hold(this);
        if (OnOutOfRange)
            Guarded(this, [this] { OnOutOfRange(this); });
        else
            Application()->Beep();
        selectAll();
        return;
    }
    QLineEdit::focusOutEvent(e);
    // The window lost its activation (a message box, another program): no
    // exit, the edit is still the window's current control.
    if (!m_focus.Leaving(this, e))
        return;
    update();
    if (OnExit)
        Guarded(this, [this] { OnExit(this); });
}

bool TNumEdit::CheckRange() const
{
    if (m_minValue == 0 && m_maxValue == 0)
        return true;
    const double value = Value();
    return m_minValue <= value && value <= m_maxValue;
}

void TNumEdit::hideEvent(QHideEvent *e)
{
    // Closing the window ends the edit's turn without an exit; the next
    // showing enters it again.
    if (!e->spontaneous())
        m_focus = TFocusTracker();
    QLineEdit::hideEvent(e);
}

// ---------------------------------------------------------------- mouse

void TNumEdit::mousePressEvent(QMouseEvent *e)
{
    const bool focusingClick = m_selectOnClick;
    m_selectOnClick = false;
    QLineEdit::mousePressEvent(e);
    // The click that brings the focus selects everything; later clicks place
    // the caret.
    if (focusingClick && e->button() == Qt::LeftButton)
        selectAll();
}

void TNumEdit::mouseReleaseEvent(QMouseEvent *e)
{
    QLineEdit::mouseReleaseEvent(e);
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && OnClick)
        Guarded(this, [this] { OnClick(this); });
}

// ---------------------------------------------------------------- paint

void TNumEdit::paintEvent(QPaintEvent *e)
{
    if (hasFocus()) {
        QLineEdit::paintEvent(e); // the text as typed, with caret and selection
        return;
    }
    QPainter painter(this);
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);

    // The text goes exactly where the focused edit puts it, so that it does
    // not jump when the focus comes or goes.
    QRect r = style()->subElementRect(QStyle::SE_LineEditContents, &panel, this)
                  .marginsRemoved(textMargins());
    r.adjust(kHorizontalMargin, 0, -kHorizontalMargin, 0);
    const QString display = DisplayText();
    const QFontMetrics fm = fontMetrics();
    const int textWidth = fm.horizontalAdvance(display);
    int x = r.x();
    if (m_alignment & Qt::AlignRight)
        x = r.x() + r.width() - textWidth - 2;
    else if (m_alignment & Qt::AlignHCenter)
        x = r.x() + (r.width() - textWidth - 1) / 2;
    const int y = r.y() + (r.height() - fm.height() + 1) / 2 + fm.ascent();
    painter.setClipRect(r);
    painter.setFont(font());
    painter.setPen(palette().color(QPalette::Text)); // the disabled colour when disabled
    painter.drawText(QPoint(x, y), display);
}
