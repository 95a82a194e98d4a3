/*
 * Builds print documents item by item and keeps the process-wide set of services. Each line added
 * to a PrintDocument copies the font and colour set at that moment. services() fills any member
 * still null with the Qt implementation, while installServices swaps in doubles and hands back the
 * set it replaced.
 */
#include "services.h"

#include "qtservices.h"

#include <QDir>
#include <QStandardPaths>

namespace pim {

// Pads with spaces up to each placed segment's column, or adds one space when the text already
// reaches it: Nom at column 1 and Age at column 6 give "Nom  Age". Segments at column 0 are
// appended directly.
QString PrintItem::text() const {
    QString out;
    for (const auto& s : segments) {
        if (s.column > 0 && out.size() < s.column - 1)
            out += QString(s.column - 1 - out.size(), QLatin1Char(' '));
        else if (s.column > 0 && out.size() >= s.column - 1 && !out.isEmpty())
            out += QLatin1Char(' ');
        out += s.text;
    }
    return out;
}

void PrintDocument::setFont(const QString& family, double pointSize, bool bold) {
    m_family = family;
    m_size = pointSize;
    m_bold = bold;
}

PrintDocument& PrintDocument::line(const QString& text) {
    return segments({PrintSegment{0, text}});
}

// Copies the font and colour in force now, so a later setFont or setColor changes only lines added
// after it.
PrintDocument& PrintDocument::segments(const QList<PrintSegment>& segs) {
    PrintItem it;
    it.kind = PrintItem::Line;
    it.segments = segs;
    it.family = m_family;
    it.pointSize = m_size;
    it.bold = m_bold;
    it.color = m_color;
    m_items.push_back(std::move(it));
    return *this;
}

// Page breaks and images carry no font; renderDocument skips those fields for them.
PrintDocument& PrintDocument::newPage() {
    PrintItem it;
    it.kind = PrintItem::NewPage;
    m_items.push_back(std::move(it));
    return *this;
}

PrintDocument& PrintDocument::image(const QImage& img) {
    PrintItem it;
    it.kind = PrintItem::Image;
    it.image = img;
    m_items.push_back(std::move(it));
    return *this;
}

// A page break reads as \f and an image as [image], giving a text form of the whole document.
QStringList PrintDocument::lines() const {
    QStringList out;
    for (const auto& it : m_items) {
        if (it.kind == PrintItem::Line)
            out << it.text();
        else if (it.kind == PrintItem::NewPage)
            out << QStringLiteral("\f");
        else
            out << QStringLiteral("[image]");
    }
    return out;
}

namespace {
Services g_services;

// Fills only null members, so doubles already installed are kept.
void fillDefaults(Services& s) {
    if (!s.sound) s.sound = &qtSound();
    if (!s.beep) s.beep = &qtBeep();
    if (!s.printer) s.printer = &qtPrinter();
    if (!s.programs) s.programs = &qtPrograms();
    if (!s.dialogs) s.dialogs = &qtDialogs();
    if (!s.screen) s.screen = &qtScreen();
}
}  // namespace

Services& services() {
    // Runs on every call, so the Qt services are created only when a caller first needs them.
    fillDefaults(g_services);
    return g_services;
}

Services installServices(const Services& s) {
    // The set as it was before any change is returned. Null members of s are skipped, so passing
    // the returned set back restores each member it holds but leaves in place any it held as null.
    Services previous = g_services;
    if (s.sound) g_services.sound = s.sound;
    if (s.beep) g_services.beep = s.beep;
    if (s.printer) g_services.printer = s.printer;
    if (s.programs) g_services.programs = s.programs;
    if (s.dialogs) g_services.dialogs = s.dialogs;
    if (s.screen) g_services.screen = s.screen;
    return previous;
}

MessageAnswer messageBox(const QString& text, const QString& title, MessageIcon icon, MessageButtons buttons,
                         MessageAnswer defaultAnswer) {
    MessageRequest r;
    r.text = text;
    r.title = title;
    r.icon = icon;
    r.buttons = buttons;
    r.defaultAnswer = defaultAnswer;
    return services().dialogs->message(r);
}

QString qtFilter(const QString& oldFilter) {
    // "Fichiers *.pre|*.pre" or "Fichiers (*.grb|*.grb": take the pattern after the bar.
    const qsizetype bar = oldFilter.indexOf(QLatin1Char('|'));
    // "Fichiers *.pre|*.pre" gives "Fichiers (*.pre)". Text without a bar is taken whole as the
    // pattern, and an empty pattern becomes "*".
    QString pattern = bar >= 0 ? oldFilter.mid(bar + 1) : oldFilter;
    pattern = pattern.trimmed();
    if (pattern.isEmpty())
        pattern = QStringLiteral("*");
    return QStringLiteral("Fichiers (%1)").arg(pattern);
}

QString defaultDataFolder() {
#ifdef Q_OS_WIN
    const QString folder = QStringLiteral("c:/pim");
#else
    const QString folder = QDir::homePath() + QStringLiteral("/pim");
#endif
    // mkpath runs on every call and does nothing when the folder exists.
    QDir().mkpath(folder);
    return folder;
}

QString userPimeloFolder() {
    const QString folder = QDir::homePath() + QStringLiteral("/Pimelo");
    QDir().mkpath(folder);
    return folder;
}

}  // namespace pim
