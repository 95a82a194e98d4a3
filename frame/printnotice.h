// Printing a document the teacher asked for, saying where it went when no printer is installed: the
// PDF's name and its folder (the user's Pimelo/impressions). A child's results sheet at the end of a
// game is printed silently instead (PrintResultsSheet).
#pragma once

#include "platform/services.h"

#include <QString>
#include <QStringList>

namespace pim {

// The folder where documents go as PDF files when no printer is installed.
QString printsFolder();
// The PDF files in that folder, by name.
QStringList printedFiles();
// Prints; when the document went to a PDF file, tells the teacher its name and folder (and adds
// `hint`, a line on how to reach the folder, when given). False when nothing could be printed.
bool printWithNotice(const PrintDocument& doc, const QString& hint = {});

}  // namespace pim
