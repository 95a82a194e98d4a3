// The real printer service: with no printer installed, a document becomes a PDF in the user's
// Pimelo/impressions folder, page breaks and long lines included.
#include "doubles.h"
#include "platform/qtservices.h"

#include <QDir>
#include <QFile>
#include <QPrinterInfo>
#include <QProcess>
#include <QStandardPaths>

using namespace pim;

TEST(QtPrinter, WithoutPrinterWritesAPdfWithItsPages) {
    // The test is meaningful only where no default printer exists, since the PDF fallback is what
    // it checks.
    if (!QPrinterInfo::defaultPrinter().isNull())
        GTEST_SKIP() << "a printer is installed here";
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QByteArray oldHome = qgetenv("HOME");
    // HOME points at a temporary folder, so the prints folder is made there and nothing lands in
    // the real home.
    qputenv("HOME", home.path().toLocal8Bit());

    PrintDocument doc(QStringLiteral("Pistelle"));
    doc.line(QStringLiteral("Zoé 05 03 2004"));
    doc.line(QStringLiteral("Tu as réussi 8 fois sur 8."));
    // A line wider than the page must not stop the print.
    doc.line(QString(400, QLatin1Char('x')));   // longer than a page is wide
    doc.newPage();
    doc.line(QStringLiteral("Page 2/2"));
    QImage img(100, 50, QImage::Format_RGB32);
    img.fill(Qt::red);
    doc.image(img);
    EXPECT_TRUE(qtPrinter().print(doc));

    QDir out(home.path() + QStringLiteral("/Pimelo/impressions"));
    const QStringList pdfs = out.entryList({QStringLiteral("*.pdf")});
    // HOME is restored before any assertion, because a failed ASSERT returns at once and would
    // leave it changed for the tests that follow.
    qputenv("HOME", oldHome);
    ASSERT_EQ(pdfs.size(), 1);
    QFile f(out.filePath(pdfs[0]));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF"));
    // Each page object is matched together with the character that follows it, which keeps the
    // page tree's own type, whose name goes on with a letter, out of the count. One newPage call
    // gives two pages.
    EXPECT_EQ(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r") + bytes.count("/Type /Page "), 2);

    // The text reads back with its accents where the PDF tools are installed.
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    // The text check runs only when pdftotext is on the PATH.
    if (!pdftotext.isEmpty()) {
        QProcess p;
        p.start(pdftotext, {f.fileName(), QStringLiteral("-")});
        ASSERT_TRUE(p.waitForFinished(20000));
        const QString text = QString::fromUtf8(p.readAllStandardOutput());
        EXPECT_TRUE(text.contains(QStringLiteral("Zoé 05 03 2004"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("Tu as réussi 8 fois sur 8.")));
        EXPECT_TRUE(text.contains(QStringLiteral("Page 2/2")));
    }
}

TEST(WavDuration, ReadsTheLengthFromTheHeader) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.wav"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    auto le32 = [](quint32 v) { QByteArray b(4, 0); for (int i = 0; i < 4; ++i) b[i] = char((v >> (8 * i)) & 0xFF); return b; };
    auto le16 = [](quint16 v) { QByteArray b(2, 0); b[0] = char(v & 0xFF); b[1] = char(v >> 8); return b; };
    // dataSize is 22050 bytes. At a byte rate of rate * 2, that is 44100 bytes per second, so the
    // sound lasts half a second: 500 ms.
    const quint32 rate = 22050, dataSize = 22050 * 2 / 2;   // half a second, 16-bit mono
    // A 44-byte RIFF header: a 16-byte fmt chunk with PCM format 1, one channel, the sample rate,
    // the byte rate, block align 2 and 16 bits, then the data chunk with its size and silent
    // samples.
    QByteArray wav = "RIFF" + le32(36 + dataSize) + "WAVE" + "fmt " + le32(16) + le16(1) + le16(1) + le32(rate) +
                     le32(rate * 2) + le16(2) + le16(16) + "data" + le32(dataSize) + QByteArray(int(dataSize), 0);
    f.write(wav);
    f.close();
    EXPECT_EQ(wavDurationMs(path), 500);
    // A missing file and a file that is not a WAV both give 0 rather than an error.
    EXPECT_EQ(wavDurationMs(dir.filePath(QStringLiteral("absent.wav"))), 0);
    QFile g(dir.filePath(QStringLiteral("texte.wav")));
    ASSERT_TRUE(g.open(QIODevice::WriteOnly));
    g.write("pas un son");
    g.close();
    EXPECT_EQ(wavDurationMs(g.fileName()), 0);
}

using PrinterFailure = pim::test::PimTest;

TEST_F(PrinterFailure, APrinterThatCannotPrintGivesAMessageNotACrash) {
    if (!QPrinterInfo::defaultPrinter().isNull())
        GTEST_SKIP() << "a printer is installed here";
    // The user's Pimelo folder cannot be made: a file stands in its place.
    const QByteArray oldHome = qgetenv("HOME");
    qputenv("HOME", m_dir.path().toLocal8Bit());
    // A plain file with the folder's name stands in the new HOME, so the prints folder cannot be
    // created.
    pim::test::writeBytes(tempPath(QStringLiteral("Pimelo")), "pas un dossier");
    PrintDocument doc;
    doc.line(QStringLiteral("Tu as réussi 3 fois sur 4."));
    dialogs.expectMessage();
    // print must return false and show one message, with no exception or crash.
    const bool printed = qtPrinter().print(doc);
    // HOME is restored before the checks, so a failing ASSERT cannot leave it pointing at the test
    // folder.
    qputenv("HOME", oldHome);
    EXPECT_FALSE(printed);
    ASSERT_EQ(dialogs.messageTexts().size(), 1);
    EXPECT_TRUE(dialogs.messageTexts()[0].startsWith(QStringLiteral("L'impression n'a pu s'effectuer")));
}
