// The one message after an import that created nothing or skipped something.
#pragma once

#include <QString>
#include <cstddef>
#include <formats/import_warnings.h>

class QWidget;

// Shows the box "Import warnings" with what the import of the file created and what it skipped;
// shows nothing after a clean import.
void ShowImportWarnings(QWidget* owner, const QString& fileName, std::size_t created,
                        const format::ImportWarnings& warnings);
