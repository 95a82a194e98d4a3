// Test doubles of the platform services, and the fixture that installs them.
#pragma once

#include "platform/services.h"
#include "random.h"
#include "appstate.h"

#include <gtest/gtest.h>
#include <QTemporaryDir>
#include <deque>
#include <functional>
#include <variant>

namespace pim::test {

// Every box shown, in order.
struct ShownBox {
    enum Kind { Message, Input, Open, Save } kind;
    QString text;    // message text, input prompt, file dialog title
    QString title;   // message or input title; file dialog: initial file name
    MessageRequest message;
    FileRequest file;
};

// Answers boxes from a queue and records every box shown. A box with no answer queued fails the test.
// An answer may be a function, called with the box, for checks or for actions taken while it shows.
class ScriptedDialogs : public DialogService {
public:
    using Answer = std::variant<MessageAnswer, QString, std::function<QString(const ShownBox&)>>;
    // Out of line: the answer variant built inline in every test gives the compiler false alarms.
    void expectMessage(MessageAnswer a = MessageAnswer::Ok);
    void expectInput(const QString& text);
    void expectFile(const QString& path);   // empty: cancelled
    void expect(std::function<QString(const ShownBox&)> f);

    MessageAnswer message(const MessageRequest& r) override;
    QString input(const QString& prompt, const QString& title, const QString& initial) override;
    QString openFile(const FileRequest& r) override;
    QString saveFile(const FileRequest& r) override;

    const std::vector<ShownBox>& shown() const { return m_shown; }
    QStringList messageTexts() const;     // texts of the message boxes shown
    bool allAnswersUsed() const { return m_answers.empty(); }
    void clear() { m_shown.clear(); m_answers.clear(); }
private:
    Answer take(const ShownBox& box);
    std::deque<Answer> m_answers;
    std::vector<ShownBox> m_shown;
};

class RecordingPrinter : public PrinterService {
public:
    bool print(const PrintDocument& doc) override { m_docs.push_back(doc); return true; }
    const std::vector<PrintDocument>& documents() const { return m_docs; }
    void clear() { m_docs.clear(); }
private:
    std::vector<PrintDocument> m_docs;
};

// Records what would have played. A sound played with waiting returns at once, unless waitFor() asks
// it to wait as the real player does (the input gate holds input and timers for ms milliseconds).
class SilentPlayer : public SoundService {
public:
    struct Played { QString path; bool wait; };
    void play(const QString& path, bool wait) override;
    void stop() override {}
    // Waiting sounds last ms milliseconds; onWait is called as each begins (the child acts then).
    void waitFor(int ms, std::function<void(const QString&)> onWait = {}) {
        m_waitMs = ms;
        m_onWait = std::move(onWait);
    }
    const std::vector<Played>& played() const { return m_played; }
    QStringList fileNames() const;   // the file names played, without folders
    void clear() { m_played.clear(); }
private:
    std::vector<Played> m_played;
    int m_waitMs = 0;
    std::function<void(const QString&)> m_onWait;
};

class RecordingBeeper : public BeepService {
public:
    void beep(int count) override { m_beeps += count; m_runs.push_back(count); }
    int beeps() const { return m_beeps; }
    const std::vector<int>& runs() const { return m_runs; }
    void clear() { m_beeps = 0; m_runs.clear(); }
private:
    int m_beeps = 0;
    std::vector<int> m_runs;
};

class RecordingPrograms : public ProgramService {
public:
    struct Started { QString installDir; QString fileName; WindowMode mode; };
    bool start(const QString& installDir, const QString& fileName, WindowMode mode) override;
    void exit(int code) override { m_exited = true; m_exitCode = code; }
    // Files that fail to start.
    void setMissing(const QStringList& files) { m_missing = files; }
    const std::vector<Started>& started() const { return m_started; }
    bool exited() const { return m_exited; }
    void clear() { m_started.clear(); m_exited = false; }
private:
    std::vector<Started> m_started;
    QStringList m_missing;
    bool m_exited = false;
    int m_exitCode = 0;
};

class FixedScreen : public ScreenService {
public:
    QSize size() const override { return m_size; }
    void setSize(QSize s) { m_size = s; }
private:
    QSize m_size{800, 600};
};

// Installs every double, manual timers and a seeded random source; a fresh program state; a temporary
// installation folder. Checks at the end that every scripted answer was used.
class PimTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Starts the program state of key with the temporary installation folder.
    void initProgram(const QString& key);
    QString tempPath(const QString& name) const { return m_dir.filePath(name); }

    ScriptedDialogs dialogs;
    RecordingPrinter printer;
    SilentPlayer sound;
    RecordingBeeper beeper;
    RecordingPrograms programs;
    FixedScreen screen;
    SeededRandom random{12345};
    QTemporaryDir m_dir;
private:
    Services m_previous;
};

// The reals that make RndInt give these integers, in order: draws({{k, n}, ...}) for a ScriptedRandom.
inline std::vector<double> draws(std::initializer_list<std::pair<int, int>> kn) {
    std::vector<double> out;
    for (auto [k, n] : kn)
        out.push_back(valueFor(k, n));
    return out;
}

// Closes and deletes every top-level widget left open.
void closeAllWindows();

// Small helpers of the tests: a text from UTF-8, the bytes of a file ("<unreadable>" when it cannot be
// read), a file written with the given bytes.
inline QString u(const char* utf8) { return QString::fromUtf8(utf8); }
QByteArray readBytes(const QString& path);
// The files, given relative to the installation folder the build lays out ("sonpist/couleur.wav",
// "erreur.wav"), that are not there. Every sound a program can play must be there after a build.
QStringList missingInstalledFiles(const QStringList& relativePaths);
void writeBytes(const QString& path, const QByteArray& bytes);

}  // namespace pim::test
