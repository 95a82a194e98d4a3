/*
 * Prints through the installed printer service. When the print ended up as a PDF in
 * Pimelo/impressions, it tells the user the file's name and folder.
 */
#include "printnotice.h"

#include <QDir>

namespace pim {

QString printsFolder() { return userPimeloFolder() + QStringLiteral("/impressions"); }

QStringList printedFiles() {
    return QDir(printsFolder()).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name);
}

bool printWithNotice(const PrintDocument& doc, const QString& hint) {
    // The PDF is found by comparing the folder's listing before and after printing; added.last()
    // is the last new name in name order. A failed print returns false with no message here.
    const QStringList before = printedFiles();
    if (!services().printer->print(doc))
        return false;
    QStringList added;
    for (const QString& f : printedFiles())
        if (!before.contains(f))
            added << f;
    if (!added.isEmpty()) {
        QString text = QString::fromUtf8("Aucune imprimante n'est installée : le document a été enregistré\n"
                                         "sous le nom « %1 »\ndans le dossier « %2 ».")
                           .arg(added.last(), QDir::toNativeSeparators(printsFolder()));
        if (!hint.isEmpty())
            text += QStringLiteral("\n\n") + hint;
        messageBox(text, QStringLiteral("Impression"), MessageIcon::Information);
    }
    return true;
}

}  // namespace pim
