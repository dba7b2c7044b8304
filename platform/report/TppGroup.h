#pragma once

#include <QObject>
#include <QString>
#include <functional>

class TppCustomReport;
class TppGroupHeaderBand;
class TppGroupFooterBand;

// A group of consecutive rows of its report's pipeline with the same value
// in the break field. Groups of a report nest in the order they were added
// (the first is the outer one).
class TppGroup : public QObject
{
    Q_OBJECT
public:
    explicit TppGroup(TppCustomReport *report, const QString &breakName = QString());
    ~TppGroup() override;

    const QString &BreakName() const { return m_breakName; }
    void SetBreakName(const QString &field) { m_breakName = field; }

    // Every group starts on a new page.
    bool NewPage() const { return m_newPage; }
    void SetNewPage(bool on) { m_newPage = on; }

    // A group that would go on over a page break starts on a new page instead,
    // when it fits on one page.
    bool KeepTogether() const { return m_keepTogether; }
    void SetKeepTogether(bool on) { m_keepTogether = on; }

    // The group header is printed again at the top of a page the group goes on to.
    bool ReprintOnSubsequentPage() const { return m_reprint; }
    void SetReprintOnSubsequentPage(bool on) { m_reprint = on; }

    // Each group of the main report adds a node to the outline.
    bool OutlineEnabled() const { return m_outline; }
    void SetOutlineEnabled(bool on) { m_outline = on; }

    // The outline label of the group starting on the pipeline's current row
    // (without it, the break field's text). A group of a sub-report adds a
    // node only when it has one; an empty label adds no node.
    std::function<QString()> OutlineText;

    TppGroupHeaderBand *HeaderBand() const { return m_header; }
    TppGroupFooterBand *FooterBand() const { return m_footer; }
    TppCustomReport *Report() const;

private:
    QString m_breakName;
    bool m_newPage = false;
    bool m_keepTogether = false;
    bool m_reprint = true;
    bool m_outline = true;
    TppGroupHeaderBand *m_header;   // QObject children
    TppGroupFooterBand *m_footer;
};
