/*
 * Implements each platform service on Qt, together with the print layout they share. Sound plays
 * WAV files through one reused QSoundEffect and, when asked to wait, blocks for a length read from
 * the file header. Beeps are queued and played one per 180 ms timer tick. Printing lays a
 * PrintDocument out with renderDocument, onto the default printer or, when there is none, onto a
 * timestamped PDF in the user's folder. Dialogs attach to a visible game window when there is one,
 * and each service is one function-local static returned by the accessors at the end.
 */
#include "qtservices.h"

#include "inputgate.h"

#include "windowtimer.h"

#include <QApplication>
#include <QAudioDevice>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QInputDialog>
#include <QMediaDevices>
#include <QMessageBox>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QScreen>
#include <QSoundEffect>
#include <QTimer>
#include <QUrl>
#include <QWidget>

#include <cstdio>
#include <unistd.h>

namespace pim {

// Walks the RIFF chunks in the first 4096 bytes, takes the byte rate from the fmt chunk and the
// size of the data chunk, and returns size × 1000 / rate. Both chunks must begin inside that
// block, and fmt must come before data, because the walk stops at data.
int wavDurationMs(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray head = f.read(4096);
    if (head.size() < 12 || !head.startsWith("RIFF") || head.mid(8, 4) != "WAVE")
        return 0;
    // Reads a little-endian 32-bit value and gives 0 for a read that would pass the end of the
    // buffer.
    auto u32 = [&](qsizetype at) -> quint32 {
        if (at + 4 > head.size()) return 0;
        const auto* p = reinterpret_cast<const uchar*>(head.constData() + at);
        return quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16 | quint32(p[3]) << 24;
    };
    quint32 byteRate = 0;
    qint64 dataSize = -1;
    qsizetype pos = 12;
    while (pos + 8 <= head.size()) {
        const QByteArray id = head.mid(pos, 4);
        const quint32 size = u32(pos + 4);
        // The fmt body starts with format (2 bytes), channels (2) and sample rate (4), so the byte
        // rate sits 8 bytes into it, past the 8-byte chunk header.
        if (id == "fmt ")
            byteRate = u32(pos + 8 + 8);
        else if (id == "data") {
            dataSize = size;
            // Some writers leave the size unset when streaming: take the rest of the file.
            if (dataSize == 0 || dataSize == 0xFFFFFFFF || pos + 8 + dataSize > f.size())
                dataSize = f.size() - (pos + 8);
            break;
        }
        // Chunks are padded to an even length: a 13-byte chunk at 12 moves pos to 12 + 8 + 13 + 1
        // = 34.
        pos += 8 + size + (size & 1);
    }
    if (byteRate == 0 || dataSize < 0)
        return 0;
    // qint64 keeps dataSize × 1000 from overflowing; 176400 bytes at 44100 bytes per second give
    // 4000 ms.
    return int(dataSize * 1000 / byteRate);
}

namespace {

// Checked once per process: an output device connected later is not seen, and one removed later is
// still counted.
bool audioAvailable() {
    static const bool available = !QMediaDevices::audioOutputs().isEmpty();
    return available;
}

// Paints synchronously before a blocking wait, so the window shows its latest state while the
// sound plays.
void repaintActiveWindow() {
    if (QWidget* w = QApplication::activeWindow())
        w->repaint();
    else
        for (QWidget* t : QApplication::topLevelWidgets())
            if (t->isVisible())
                t->repaint();
}

class QtSound : public SoundService {
public:
    // The duration is read first. An unreadable file returns at once, while a readable one still
    // blocks for its length when wait is set, even with no audio device.
    void play(const QString& path, bool wait) override {
        const int ms = wavDurationMs(path);
        if (ms <= 0)
            return;   // missing or unreadable: silence
        if (audioAvailable()) {
            // Created on first use, owned by qApp and reused; stopping it before setting the new
            // source is what lets a new sound cut the one playing.
            if (!m_effect)
                m_effect = new QSoundEffect(qApp);
            m_effect->stop();
            m_effect->setSource(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
            m_effect->play();
        }
        if (wait) {
            repaintActiveWindow();
            InputGate::waitWithoutInput(ms);
        }
    }
    void stop() override {
        if (m_effect)
            m_effect->stop();
    }
private:
    QSoundEffect* m_effect = nullptr;
};

class QtBeep : public BeepService {
public:
    // Negative counts add nothing; while a run is going, new tones join its queue instead of
    // starting a second chain of timers.
    void beep(int count) override {
        m_remaining += std::max(0, count);
        if (!m_running)
            next();
    }
private:
    // Plays one tone and schedules itself 180 ms later until the queue is empty: beep(3) sounds at
    // 0, 180 and 360 ms, and the call at 540 ms clears m_running.
    void next() {
        if (m_remaining <= 0) {
            m_running = false;
            return;
        }
        m_running = true;
        --m_remaining;
        // The tone is bip.wav beside the executable; without that file or without an audio device,
        // the system beep is used.
        const QString tone = QCoreApplication::applicationDirPath() + QStringLiteral("/bip.wav");
        if (audioAvailable() && QFileInfo::exists(tone)) {
            // The source is set only when the effect is created, since the tone's path stays the
            // same for the whole run.
            if (!m_effect) {
                m_effect = new QSoundEffect(qApp);
                m_effect->setSource(QUrl::fromLocalFile(tone));
            }
            m_effect->play();
        } else {
            QApplication::beep();
        }
        // Using qApp as context drops the pending call if the application object is destroyed
        // first.
        QTimer::singleShot(180, qApp, [this] { next(); });
    }
    QSoundEffect* m_effect = nullptr;
    int m_remaining = 0;
    bool m_running = false;
};

// Empty, MS Sans Serif and Arial become DejaVu Sans, and any other family passes unchanged, both
// for printed text and for pageWideRule's measure.
QString substituteFamily(const QString& family) {
    if (family.isEmpty() || family == QLatin1String("MS Sans Serif") || family == QLatin1String("Arial"))
        return QStringLiteral("DejaVu Sans");
    return family;
}

class QtPrinter : public PrinterService {
public:
    bool print(const PrintDocument& doc) override {
        const QPrinterInfo info = QPrinterInfo::defaultPrinter();
        QPrinter printer(QPrinter::HighResolution);
        // Without a default printer, output goes to Pimelo/impressions under the program's name
        // and a timestamp down to milliseconds, so two prints in the same second get different
        // files; printWithNotice finds the new file by listing that folder.
        if (!info.isNull()) {
            printer.setPrinterName(info.printerName());
        } else {
            const QString folder = userPimeloFolder() + QStringLiteral("/impressions");
            QDir().mkpath(folder);
            QString program = QCoreApplication::applicationName();
            if (program.isEmpty())
                program = QStringLiteral("pimelo");
            const QString file = folder + QLatin1Char('/') + program + QLatin1Char('-') +
                                 QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz")) +
                                 QStringLiteral(".pdf");
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(file);
        }
        printer.setDocName(doc.title().isEmpty() ? QCoreApplication::applicationName() : doc.title());
        printer.setPageOrientation(doc.landscape() ? QPageLayout::Landscape : QPageLayout::Portrait);
        // Success needs the layout to have run and ended, with the printer reporting no error; on
        // failure the user is told here.
        const bool ok = renderDocument(doc, printer) && printer.printerState() != QPrinter::Error;
        if (!ok)
            messageBox(QStringLiteral("L'impression n'a pu s'effectuer. Vérifiez que l'imprimante est allumée et "
                                      "reliée à l'ordinateur."),
                       QStringLiteral("Impression"), MessageIcon::Warning);
        return ok;
    }
};

class QtPrograms : public ProgramService {
public:
    // Only an existing, executable regular file in installDir is started, detached, with
    // installDir as its working directory, and the window mode is not used. Off Windows,
    // vestibo.exe is looked up as vestibo.
    bool start(const QString& installDir, const QString& fileName, WindowMode) override {
        QString name = fileName;
#ifndef Q_OS_WIN
        if (name.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive))
            name.chop(4);
#endif
        const QString path = QDir(installDir).filePath(name);
        const QFileInfo fi(path);
        if (!fi.exists() || !fi.isFile() || !fi.isExecutable())
            return false;
        return QProcess::startDetached(fi.absoluteFilePath(), {}, installDir);
    }
    // Flushes the C stdio buffers, then ends the process through _exit, which runs no destructors,
    // no atexit handlers and no Qt cleanup.
    void exit(int code) override {
        std::fflush(nullptr);
        ::_exit(code);
    }
};

// MessageIcon::None falls to the default branch and gives no icon.
QMessageBox::Icon toQt(MessageIcon i) {
    switch (i) {
    case MessageIcon::Information: return QMessageBox::Information;
    case MessageIcon::Question: return QMessageBox::Question;
    case MessageIcon::Warning: return QMessageBox::Warning;
    case MessageIcon::Critical: return QMessageBox::Critical;
    default: return QMessageBox::NoIcon;
    }
}

QWidget* dialogParent() {
    // A game window just shown is the child's window even before the window system makes it active:
    // its questions belong to it, and the menu that opened it never comes back over it.
    for (QWidget* t : QApplication::topLevelWidgets())
        if (t->isVisible() && t->property(kGameWindow).toBool())
            return t;
    // The active window can be null; the dialog then opens without a parent.
    return QApplication::activeWindow();
}

class QtDialogs : public DialogService {
public:
    MessageAnswer message(const MessageRequest& r) override {
        QMessageBox box(toQt(r.icon), r.title, r.text, QMessageBox::NoButton, dialogParent());
        // For YesNo, Escape answers No, and the default button is No only when that is asked for.
        // OkCancel picks its default the same way, with Cancel.
        switch (r.buttons) {
        case MessageButtons::Ok:
            box.setStandardButtons(QMessageBox::Ok);
            break;
        case MessageButtons::YesNo:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
            box.setDefaultButton(r.defaultAnswer == MessageAnswer::No ? QMessageBox::No : QMessageBox::Yes);
            box.setEscapeButton(QMessageBox::No);
            break;
        case MessageButtons::OkCancel:
            box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
            box.setDefaultButton(r.defaultAnswer == MessageAnswer::Cancel ? QMessageBox::Cancel : QMessageBox::Ok);
            break;
        }
        const int res = box.exec();
        // Any result other than Yes, No or Cancel is reported as Ok.
        switch (res) {
        case QMessageBox::Yes: return MessageAnswer::Yes;
        case QMessageBox::No: return MessageAnswer::No;
        case QMessageBox::Cancel: return MessageAnswer::Cancel;
        default: return MessageAnswer::Ok;
        }
    }
    QString input(const QString& prompt, const QString& title, const QString& initial) override {
        bool ok = false;
        const QString text = QInputDialog::getText(dialogParent(), title, prompt, QLineEdit::Normal, initial, &ok);
        // Cancel gives a null QString, while OK on an empty field gives an empty one; a caller
        // that only tests isEmpty treats both alike.
        return ok ? text : QString();
    }
    QString openFile(const FileRequest& r) override {
        QFileDialog dlg(dialogParent(), r.title, startPath(r), qtFilter(r.filter));
        dlg.setAcceptMode(QFileDialog::AcceptOpen);
        dlg.setFileMode(QFileDialog::ExistingFile);
        // A name offered without its extension ("eval") finds "eval.tbn".
        if (!r.defaultExtension.isEmpty())
            dlg.setDefaultSuffix(r.defaultExtension.startsWith(QLatin1Char('.')) ? r.defaultExtension.mid(1) : r.defaultExtension);
        if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
            return {};
        return dlg.selectedFiles().front();
    }
    QString saveFile(const FileRequest& r) override {
        QFileDialog dlg(dialogParent(), r.title, startPath(r), qtFilter(r.filter));
        dlg.setAcceptMode(QFileDialog::AcceptSave);
        // The program gives the name its extension itself; replacing a file is confirmed.
        dlg.setOption(QFileDialog::DontConfirmOverwrite, false);
        if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
            return {};
        return dlg.selectedFiles().front();
    }
private:
    // Uses the request's folder, or defaultDataFolder when it has none. A file name is added only
    // when it contains no '*': eval.tbn in c:/pim gives c:/pim/eval.tbn, while *.grb leaves just
    // the folder for the filter to handle.
    static QString startPath(const FileRequest& r) {
        QString folder = r.folder.isEmpty() ? m_lastFolder() : r.folder;
        if (r.fileName.isEmpty() || r.fileName.contains(QLatin1Char('*')))
            return folder;
        return QDir(folder).filePath(r.fileName);
    }
    static QString m_lastFolder() { return defaultDataFolder(); }
};

class QtScreen : public ScreenService {
public:
    // Falls back to 800 × 600 when Qt reports no primary screen.
    QSize size() const override {
        if (QScreen* s = QGuiApplication::primaryScreen())
            return s->size();
        return {800, 600};
    }
};

}  // namespace

QString pageWideRule(QChar c, const QString& family, double points) {
    // The text width of an A4 page inside the printer's margins and the sheet's own (2/3 inch a side):
    // 6.3 inches leaves room for the widest printer margins.
    constexpr double kTextWidthPoints = 6.3 * 72.0;
    QFont font(substituteFamily(family));
    font.setPointSizeF(points > 0 ? points : 12);
    const QFontMetricsF fm(font);
    // Converting the advance of c to points keeps the count independent of screen resolution: an
    // advance of 7 points gives 453.6 / 7, truncated to 64 characters. A zero advance gives 40,
    // and the result always has at least one character.
    const double perPoint = fm.horizontalAdvance(c) * 72.0 / std::max(1.0, fm.fontDpi());
    const int count = perPoint > 0 ? int(kTextWidthPoints / perPoint) : 40;
    return QString(std::max(1, count), c);
}

bool renderDocument(const PrintDocument& doc, QPagedPaintDevice& device) {
    QPainter p(&device);
    if (!p.isActive())
        return false;
    const QRect page(0, 0, device.width(), device.height());
    // The margin follows the device's resolution: a 1200 dpi printer gives 1200 × 2 / 3 = 800
    // pixels per side.
    const int margin = device.logicalDpiX() * 2 / 3;   // 1.7 cm
    const QRect area = page.adjusted(margin, margin, -margin, -margin);
    // A single cursor y, in device pixels, moves down the page. An item starts a new page only
    // when it would cross the bottom and y is not already at the top, so an item taller than the
    // page is still drawn once instead of producing blank pages.
    int y = area.top();
    for (const auto& it : doc.items()) {
        if (it.kind == PrintItem::NewPage) {
            device.newPage();
            y = area.top();
            continue;
        }
        if (it.kind == PrintItem::Image) {
            if (it.image.isNull())
                continue;
            // Scaled up or down to fit the text area with its proportions kept, then placed at the
            // left margin.
            QSize s = it.image.size().scaled(area.size(), Qt::KeepAspectRatio);
            if (y + s.height() > area.bottom() && y > area.top()) {
                device.newPage();
                y = area.top();
            }
            p.drawImage(QRect(QPoint(area.left(), y), s), it.image);
            y += s.height();
            continue;
        }
        QFont font(substituteFamily(it.family));
        font.setPointSizeF(it.pointSize > 0 ? it.pointSize : 12);
        font.setBold(it.bold);
        p.setFont(font);
        p.setPen(it.color);
        const QFontMetricsF fm(font, &device);
        const double lineHeight = fm.lineSpacing();
        if (y + lineHeight > area.bottom() && y > area.top()) {
            device.newPage();
            y = area.top();
        }
        // Column n starts (n − 1) widths of '0' from the left margin: with a width of 50 pixels,
        // column 11 is 500 pixels in. The max keeps a column from pulling text back over what is
        // already drawn.
        const double colWidth = fm.horizontalAdvance(QLatin1Char('0'));
        double x = area.left();
        for (qsizetype k = 0; k < it.segments.size(); ++k) {
            const auto& s = it.segments[k];
            if (s.column > 0)
                x = std::max(x, area.left() + (s.column - 1) * colWidth);
            // The fill starts a quarter column left of the text. It ends a quarter column short of
            // the next segment's column or, when the next segment has no column, half a column
            // past this text.
            if (s.background.isValid()) {
                const bool nextPlaced = k + 1 < it.segments.size() && it.segments[k + 1].column > 0;
                const double right = nextPlaced ? area.left() + (it.segments[k + 1].column - 1) * colWidth - colWidth / 4
                                                : x + fm.horizontalAdvance(s.text) + colWidth / 2;
                p.fillRect(QRectF(x - colWidth / 4, y, std::max(0.0, right - x + colWidth / 4), lineHeight), s.background);
            }
            p.setPen(s.color.isValid() ? s.color : it.color);
            // A text longer than the page goes on to the next lines instead of being cut.
            QString rest = s.text;
            // Shortens the piece one character at a time until it fits before the right margin,
            // keeping at least one character, then moves the cut to just after the last space at
            // or before it so words stay whole.
            while (!rest.isEmpty()) {
                qsizetype fit = rest.size();
                while (fit > 1 && x + fm.horizontalAdvance(rest.left(fit)) > area.right())
                    --fit;
                if (fit < rest.size()) {
                    const qsizetype space = rest.lastIndexOf(QLatin1Char(' '), fit);
                    if (space > 0)
                        fit = space + 1;
                }
                p.drawText(QPointF(x, y + fm.ascent()), rest.left(fit));
                x += fm.horizontalAdvance(rest.left(fit));
                rest = rest.mid(fit);
                if (!rest.isEmpty()) {
                    // Line height is rounded to whole pixels; a continuation breaks the page
                    // without the top check, because y has just moved down.
                    y += int(lineHeight + 0.5);
                    if (y + lineHeight > area.bottom()) {
                        device.newPage();
                        y = area.top();
                    }
                    // A continued segment restarts at its own column, or at the left margin when
                    // it has none.
                    x = area.left() + (s.column > 0 ? (s.column - 1) * colWidth : 0);
                }
            }
        }
        y += int(lineHeight + 0.5);
    }
    return p.end();
}

// Each accessor builds its service on the first call and returns that same object afterwards.
SoundService& qtSound() { static QtSound s; return s; }
BeepService& qtBeep() { static QtBeep s; return s; }
PrinterService& qtPrinter() { static QtPrinter s; return s; }
ProgramService& qtPrograms() { static QtPrograms s; return s; }
DialogService& qtDialogs() { static QtDialogs s; return s; }
ScreenService& qtScreen() { static QtScreen s; return s; }

}  // namespace pim
