// The fixed text on automatic pupil tracking, with the program's progression lines.
#pragma once

#include "shellwindow.h"

namespace pim {

class TrackingInfoWindow : public ShellWindow {
    Q_OBJECT
public:
    TrackingInfoWindow(const QStringList& progression, bool magentaProgression,
                       const QString& heading = QStringLiteral("Progression adoptée:"), QWidget* parent = nullptr);
    void load();
    TextPage* page() const { return m_page; }
    static QList<TextLine> linesFor(const QStringList& progression, bool magentaProgression,
                                    const QString& heading = QStringLiteral("Progression adoptée:"));
private:
    TextPage* m_page;
};

}  // namespace pim
