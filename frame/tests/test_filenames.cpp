// The file a name chosen in a dialog stands for: nothing for a cancelled dialog or a pattern, the
// program's extension on the file name only, and an existing file found whatever the case of its
// extension.
#include "doubles.h"
#include "filenames.h"

#include <gtest/gtest.h>

#include <QDir>

using namespace pim;
using pim::test::writeBytes;

TEST(ChosenFile, NamesFromTheDialogBecomeTheProgramsFile) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString d = dir.path() + QLatin1Char('/');
    ASSERT_TRUE(QDir().mkpath(d + QStringLiteral("jean.dupont")));
    writeBytes(d + QStringLiteral("eleves.RSN"), "\"Anna\",3,0,0,0\r\n");
    writeBytes(d + QStringLiteral("cm1.rsn"), "");
    writeBytes(d + QStringLiteral("cm1.RSN"), "");
    writeBytes(d + QStringLiteral("ce1.Pre"), "");

    struct Case { const char* chosen; const char* ext; const char* expected; };   // expected null: no file
    const Case cases[] = {
        {"", ".grb", nullptr},                        // dialog cancelled
        {"*.grb", ".grb", nullptr},                   // left on its pattern
        {"sous/*.pre", ".pre", nullptr},
        {"classe?.pre", ".pre", nullptr},
        {"jean.dupont/", ".grb", nullptr},            // a folder, no file name
        {"classe", ".grb", "classe.grb"},
        {"classe.txt", ".grb", "classe.grb"},
        {"classe.x", ".pre", "classe.p"},             // overwritten, never longer
        {"x.grb.bak", ".grb", "x.grb.bak"},           // already holds the extension
        {"jean.dupont/classe", ".grb", "jean.dupont/classe.grb"},   // the folder's dot is not touched
        {"eleves", ".rsn", "eleves.RSN"},             // the existing file, whatever the case of its extension
        {"eleves.rsn", ".rsn", "eleves.RSN"},
        {"eleves.RSN", ".rsn", "eleves.RSN"},         // the rule gives ".rsn"; the file on disk is ".RSN"
        {"cm1", ".rsn", "cm1.rsn"},                   // the exact name wins when both exist
        {"ce1", ".pre", "ce1.Pre"},
        {"neuf", ".RSN", "neuf.RSN"},                 // no file yet: the name as the rule gives it
        {"notes", "", "notes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen);
        const QString chosen = *c.chosen ? d + QString::fromLatin1(c.chosen) : QString();
        const std::optional<QString> got = chosenFile(chosen, QString::fromLatin1(c.ext));
        if (!c.expected) {
            EXPECT_FALSE(got.has_value()) << got.value_or(QString()).toStdString();
            EXPECT_TRUE(noFileChosen(chosen));
        } else {
            ASSERT_TRUE(got.has_value());
            EXPECT_EQ(*got, d + QString::fromLatin1(c.expected));
            EXPECT_FALSE(noFileChosen(chosen));
        }
    }
}
