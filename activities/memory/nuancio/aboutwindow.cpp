/*
 * Builds the fixed texts of Nuancio's presentation and about windows. Both take their version from
 * versionText(), so the string is written in one place. The about caption and title come from
 * programTitle(), and both windows use the same picture name.
 */
#include "aboutwindow.h"

#include "game.h"

namespace nuancio {

QString versionText() { return QStringLiteral("Version 2.0.1"); }

pim::PresentationWindow::Texts presentationTexts() {
    pim::PresentationWindow::Texts texts;
    texts.version = versionText();
    texts.author = {QStringLiteral("Windows")};
    texts.picture = QStringLiteral("nuancio:symbole:14");
    texts.warning = QStringLiteral("Avertissement : Définition d'écran minimale 800 X 600");
    return texts;
}

pim::AboutTexts aboutTexts() {
    pim::AboutTexts t;
    t.caption = QStringLiteral("À propos de ") + programTitle();
    t.title = programTitle();
    t.version = versionText();
    t.author = QStringLiteral("Pimelo — logiciels éducatifs pour l'école maternelle et le début de l'école élémentaire");
    t.notice = QStringLiteral("Ce logiciel est destiné à un usage scolaire et familial. "
                              "Il entraîne la discrimination visuelle des jeunes enfants.");
    t.picture = QStringLiteral("nuancio:symbole:14");
    return t;
}

}  // namespace nuancio
