/*
 * Service doubles that record what the program asks, and the fixture that swaps them in.
 * ScriptedDialogs answers each box through take, which records it and pops the front answer; each
 * dialog method then turns that answer into its own result. PimTest installs the doubles and
 * resets the program state in SetUp, and restores the previous services in TearDown.
 */
#include "doubles.h"

#include "inputgate.h"
#include "installdir.h"
#include "windowtimer.h"

#include <QDir>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QWidget>

namespace pim::test {

void ScriptedDialogs::expectMessage(MessageAnswer a) { m_answers.emplace_back(a); }
void ScriptedDialogs::expectInput(const QString& text) { m_answers.emplace_back(text); }
void ScriptedDialogs::expectFile(const QString& path) { m_answers.emplace_back(path); }
void ScriptedDialogs::expect(std::function<QString(const ShownBox&)> f) { m_answers.emplace_back(std::move(f)); }

ScriptedDialogs::Answer ScriptedDialogs::take(const ShownBox& box) {
    // The box is recorded before the queue is checked, so an unexpected box still appears in
    // shown().
    m_shown.push_back(box);
    if (m_answers.empty()) {
        ADD_FAILURE() << "unexpected box: " << box.text.toStdString() << " / " << box.title.toStdString();
        return QString();
    }
    Answer a = std::move(m_answers.front());
    m_answers.pop_front();
    // A function answer is replaced by the text it returns, so callers see it as a string.
    if (auto* f = std::get_if<std::function<QString(const ShownBox&)>>(&a))
        return (*f)(box);
    return a;
}

MessageAnswer ScriptedDialogs::message(const MessageRequest& r) {
    ShownBox box{ShownBox::Message, r.text, r.title, r, {}};
    Answer a = take(box);
    if (auto* m = std::get_if<MessageAnswer>(&a))
        return *m;
    if (auto* s = std::get_if<QString>(&a)) {
        // A text answer, as from a function, maps to Yes or No only by this exact spelling.
        if (*s == QLatin1String("Yes")) return MessageAnswer::Yes;
        if (*s == QLatin1String("No")) return MessageAnswer::No;
    }
    // Any other answer falls back to No on a yes/no box and to Ok otherwise.
    return r.buttons == MessageButtons::YesNo ? MessageAnswer::No : MessageAnswer::Ok;
}

QString ScriptedDialogs::input(const QString& prompt, const QString& title, const QString&) {
    ShownBox box{ShownBox::Input, prompt, title, {}, {}};
    Answer a = take(box);
    if (auto* s = std::get_if<QString>(&a))
        return *s;
    ADD_FAILURE() << "an input box got a message answer: " << prompt.toStdString();
    return {};
}

QString ScriptedDialogs::openFile(const FileRequest& r) {
    // For file dialogs the box's text is the dialog title and its title the initial file name.
    ShownBox box{ShownBox::Open, r.title, r.fileName, {}, r};
    Answer a = take(box);
    if (auto* s = std::get_if<QString>(&a))
        return *s;
    ADD_FAILURE() << "an open dialog got a message answer";
    return {};
}

QString ScriptedDialogs::saveFile(const FileRequest& r) {
    ShownBox box{ShownBox::Save, r.title, r.fileName, {}, r};
    Answer a = take(box);
    if (auto* s = std::get_if<QString>(&a))
        return *s;
    ADD_FAILURE() << "a save dialog got a message answer";
    return {};
}

QStringList ScriptedDialogs::messageTexts() const {
    QStringList out;
    for (const auto& b : m_shown)
        if (b.kind == ShownBox::Message)
            out << b.text;
    return out;
}

void SilentPlayer::play(const QString& path, bool wait) {
    m_played.push_back({path, wait});
    // Without waitFor, or with a wait of zero or less, a waiting sound returns at once.
    if (!wait || m_waitMs <= 0)
        return;
    // onWait runs before the pause, so a test can act while the sound would be playing.
    if (m_onWait)
        m_onWait(path);
    InputGate::waitWithoutInput(m_waitMs);
}

QStringList SilentPlayer::fileNames() const {
    QStringList out;
    for (const auto& p : m_played)
        out << QFileInfo(p.path).fileName();
    return out;
}

bool RecordingPrograms::start(const QString& installDir, const QString& fileName, WindowMode mode) {
    // A file set as missing fails to start and is not added to started().
    if (m_missing.contains(fileName))
        return false;
    m_started.push_back({installDir, fileName, mode});
    return true;
}

void PimTest::SetUp() {
    ASSERT_TRUE(m_dir.isValid());
    Services s;
    s.dialogs = &dialogs;
    s.printer = &printer;
    s.sound = &sound;
    s.beep = &beeper;
    s.programs = &programs;
    s.screen = &screen;
    // The services in place before are kept so that TearDown can reinstall them.
    m_previous = installServices(s);
    WindowTimer::setManualMode(true);
    setRandomSource(&random);
    app() = AppState{};
    app().installDir = m_dir.path();
}

void PimTest::TearDown() {
    // Windows are closed first, while the doubles they may call are still installed.
    closeAllWindows();
    EXPECT_TRUE(dialogs.allAnswersUsed()) << "some scripted answers were never asked for";
    setRandomSource(nullptr);
    installServices(m_previous);
    app() = AppState{};
}

void PimTest::initProgram(const QString& key) {
    pim::initProgram(key, m_dir.path());
}

QByteArray readBytes(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return "<unreadable>";
    return f.readAll();
}

void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    ASSERT_EQ(f.write(bytes), bytes.size());
}

void closeAllWindows() {
    // Held through QPointer: deleting one window can delete others, which are then skipped as
    // null.
    QList<QPointer<QWidget>> windows;
    for (QWidget* w : QApplication::topLevelWidgets())
        windows << w;
    for (auto& w : windows) {
        if (w) {
            w->hide();
            delete w.data();
        }
    }
    QApplication::processEvents();
}

}  // namespace pim::test

namespace pim::test {
QStringList missingInstalledFiles(const QStringList& relativePaths) {
    const QDir dir(QStringLiteral(PIM_BUILT_INSTALL_DIR));
    QStringList missing;
    for (const QString& f : relativePaths)
        if (!QFileInfo(dir.filePath(f)).isFile() || QFileInfo(dir.filePath(f)).size() == 0)
            missing << f;
    return missing;
}
}  // namespace pim::test
