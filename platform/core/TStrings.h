#pragma once

#include <QString>
#include <QStringList>
#include <functional>

// A list of text lines: statements, parameter lists ("KEY=value" lines) and
// other multi-line texts of the module.
//
// Two hooks let the owner follow changes: OnChanging runs before any change
// and may refuse it by throwing (the list is then left as it was); OnChange
// runs after the change. Bulk operations (SetText, Assign, Clear) run each
// hook once.
class TStrings
{
public:
    TStrings() = default;
    explicit TStrings(const QStringList &lines);
    // Copies take the lines only; the hooks belong to the original owner.
    TStrings(const TStrings &other);
    // Assignment is a change of this list: it goes through the hooks.
    TStrings &operator=(const TStrings &other);
    ~TStrings() = default;

    int Count() const { return int(m_lines.size()); }
    bool IsEmpty() const { return m_lines.isEmpty(); }

    // Line i (0-based); throws EListError-style Exception when out of range.
    const QString &Strings(int i) const;
    const QString &operator[](int i) const { return Strings(i); }
    void SetStrings(int i, const QString &line);

    int Add(const QString &line);           // returns the new line's index
    void Insert(int i, const QString &line); // 0 <= i <= Count()
    void Delete(int i);
    void Clear();
    void Assign(const TStrings &other);
    void Assign(const QStringList &lines);

    // Index of the first line equal to s (case-insensitive), or -1.
    int IndexOf(const QString &s) const;
    // Index of the first line at or after 'from' that contains part
    // (case-insensitive), or -1.
    int IndexOfContaining(const QString &part, int from = 0) const;

    // All lines, each ended with "\r\n".
    QString Text() const;
    // Replaces every line; splits on CR LF, LF or CR. An empty text gives an
    // empty list; a final line break does not add an empty line.
    void SetText(const QString &text);
    // The lines joined with the given separator, with no final separator.
    QString Join(const QString &separator) const;

    // "KEY=value" lines. Names(i) is the part before the first '=' (the
    // whole line when there is none); ValueFromIndex(i) the part after it.
    QString Names(int i) const;
    QString ValueFromIndex(int i) const;
    // Index of the first line whose name equals name (case-insensitive), or -1.
    int IndexOfName(const QString &name) const;
    // Value of the first line with that name, or empty text.
    QString Values(const QString &name) const;
    // Sets the value of the first line with that name, adding a line when
    // there is none; an empty value deletes the line.
    void SetValues(const QString &name, const QString &value);

    const QStringList &Lines() const { return m_lines; }

    std::function<void()> OnChanging;
    std::function<void()> OnChange;

private:
    void Changing();
    void Changed();
    void CheckIndex(int i, int limit) const;

    QStringList m_lines;
};
