#pragma once

#include "platform/report/TppComponent.h"
#include "platform/report/TppComponentList.h"

#include <QObject>
#include <functional>
#include <vector>

class TppCustomReport;

// How a band's printed height is found: Static keeps the band's height;
// Dynamic follows the printed end of its elements (stretching memos, regions
// and sub-reports), keeping the space the layout leaves below the lowest one.
enum class TppPrintHeight { Static, Dynamic };

// A horizontal strip of a report printed as a unit: title, page header,
// detail, page footer, summary, group header or group footer.
class TppBand : public QObject
{
    Q_OBJECT
public:
    explicit TppBand(QObject *parent = nullptr);
    ~TppBand() override;

    double Height() const { return m_height; }
    void SetHeight(double mm) { m_height = mm; }
    void SetHeightInches(double inches);

    bool Visible() const { return m_visible; }
    void SetVisible(bool visible) { m_visible = visible; }

    TppPrintHeight PrintHeight() const { return m_printHeight; }
    void SetPrintHeight(TppPrintHeight printHeight) { m_printHeight = printHeight; }

    const std::vector<TppComponent *> &Components() const { return m_components.Of(this); }
    bool HasFlow() const;

    TppCustomReport *Report() const;

    // Runs before every printing of the band; it may change heights,
    // visibility and captions, and open data sets.
    std::function<void()> BeforePrint;

protected:
    void childEvent(QChildEvent *event) override;

private:
    TppComponentList m_components;
    double m_height = 0;
    bool m_visible = true;
    TppPrintHeight m_printHeight = TppPrintHeight::Static;
};
