// The real platform services, on Qt.
#pragma once

#include "services.h"

class QPagedPaintDevice;

namespace pim {

SoundService& qtSound();
BeepService& qtBeep();
PrinterService& qtPrinter();
ProgramService& qtPrograms();
DialogService& qtDialogs();
ScreenService& qtScreen();

// Length in milliseconds of a PCM WAV file, from its header; 0 when it is not one.
int wavDurationMs(const QString& path);

// Renders a document on a paint device page by page (used by the printer and by tests of the layout).
// False when nothing could be drawn on the device.
bool renderDocument(const PrintDocument& doc, QPagedPaintDevice& device);

}  // namespace pim
