// The services that stand in for the operating system: sound, beep, printer, starting programs,
// dialogs and the screen. Programs reach them through pim::services(); tests install doubles.
#pragma once

#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QColor>
#include <memory>
#include <vector>

namespace pim {

class SoundService {
public:
    virtual ~SoundService() = default;
    // Plays a WAV file given by its full path. A new sound cuts the one playing. With wait, returns
    // only when the sound has ended (the caller holds input and window timers meanwhile). A missing
    // file or no audio device gives silence and returns at once.
    virtual void play(const QString& path, bool wait) = 0;
    virtual void stop() = 0;
};

class BeepService {
public:
    virtual ~BeepService() = default;
    // A run of count short tones, without waiting.
    virtual void beep(int count) = 0;
};

// One printed document: lines of text set in a font, at columns, with page breaks and window images.
struct PrintSegment {
    int column = 0;      // 1-based character column; 0 continues after the previous segment
    QString text;
    QColor color{};      // the text's colour; the line's when not set
    QColor background{}; // a cell filled behind the text, up to the next segment's column; none when not set
};

struct PrintItem {
    enum Kind { Line, NewPage, Image } kind = Line;
    QList<PrintSegment> segments;   // for Line
    QString family = QStringLiteral("MS Sans Serif");
    double pointSize = 12;
    bool bold = false;
    QColor color = Qt::black;
    QImage image;                   // for Image

    QString text() const;           // the segments laid out in columns, as plain text
};

class PrintDocument {
public:
    explicit PrintDocument(QString title = {}) : m_title(std::move(title)) {}
    void setFont(const QString& family, double pointSize, bool bold = false);
    void setColor(const QColor& c) { m_color = c; }
    PrintDocument& line(const QString& text = {});
    PrintDocument& segments(const QList<PrintSegment>& segs);
    PrintDocument& newPage();
    PrintDocument& image(const QImage& img);
    const std::vector<PrintItem>& items() const { return m_items; }
    const QString& title() const { return m_title; }
    // Printed across the page's length (a wide table).
    void setLandscape(bool on) { m_landscape = on; }
    bool landscape() const { return m_landscape; }
    QStringList lines() const;      // the text lines, a page break written as "\f"
private:
    QString m_title;
    QString m_family = QStringLiteral("MS Sans Serif");
    double m_size = 12;
    bool m_bold = false;
    QColor m_color = Qt::black;
    bool m_landscape = false;
    std::vector<PrintItem> m_items;
};

// A line of c as wide as the printed page allows at this font (the banners of the printed rules).
QString pageWideRule(QChar c, const QString& family, double points);

class PrinterService {
public:
    virtual ~PrinterService() = default;
    // Prints and ends the document. Returns false when nothing could be printed; the caller may
    // tell the user, and never crashes for it.
    virtual bool print(const PrintDocument& doc) = 0;
};

enum class WindowMode { Normal, Maximized };

class ProgramService {
public:
    virtual ~ProgramService() = default;
    // Starts a program of the installation folder without waiting. fileName is the suite's name
    // ("vestibo.exe"); off Windows the suffix is dropped. Returns false when it cannot be started.
    virtual bool start(const QString& installDir, const QString& fileName, WindowMode mode) = 0;
    // Ends this program at once.
    virtual void exit(int code) = 0;
};

enum class MessageIcon { None, Information, Question, Warning, Critical };
enum class MessageButtons { Ok, YesNo, OkCancel };
enum class MessageAnswer { Ok, Cancel, Yes, No };

struct MessageRequest {
    QString text;
    QString title;
    MessageIcon icon = MessageIcon::None;
    MessageButtons buttons = MessageButtons::Ok;
    MessageAnswer defaultAnswer = MessageAnswer::Ok;
};

struct FileRequest {
    QString title;
    QString folder;        // initial folder; empty: the last one used
    QString fileName;      // initial file name, often a pattern such as "*.grb"
    QString filter;        // the old dialog's filter text, "description|pattern"
    QString defaultExtension;
};

class DialogService {
public:
    virtual ~DialogService() = default;
    virtual MessageAnswer message(const MessageRequest& r) = 0;
    // The input box: returns the text typed; Cancel returns an empty text.
    virtual QString input(const QString& prompt, const QString& title, const QString& initial = {}) = 0;
    // File dialogs: return the chosen path, or an empty text when cancelled.
    virtual QString openFile(const FileRequest& r) = 0;
    virtual QString saveFile(const FileRequest& r) = 0;
};

class ScreenService {
public:
    virtual ~ScreenService() = default;
    virtual QSize size() const = 0;   // in pixels
};

struct Services {
    SoundService* sound = nullptr;
    BeepService* beep = nullptr;
    PrinterService* printer = nullptr;
    ProgramService* programs = nullptr;
    DialogService* dialogs = nullptr;
    ScreenService* screen = nullptr;
};

// The services in force; the real ones are created on first use.
Services& services();
// Replaces some services (null members keep the current ones); returns the previous set.
Services installServices(const Services& s);

// Convenience for the common boxes.
MessageAnswer messageBox(const QString& text, const QString& title,
                         MessageIcon icon = MessageIcon::None,
                         MessageButtons buttons = MessageButtons::Ok,
                         MessageAnswer defaultAnswer = MessageAnswer::Ok);

// Qt filter text from the old dialog's "description|pattern": "Fichiers (*.grb)".
QString qtFilter(const QString& oldFilter);

// The folder used by default for the teacher's files: "c:\pim" on Windows, ~/pim elsewhere.
// Created when first needed.
QString defaultDataFolder();

// The user's own Pimelo folder (printed PDFs, a hand-off that cannot go to the installation folder).
QString userPimeloFolder();

}  // namespace pim
