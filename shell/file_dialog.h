#pragma once
// The program's open-file dialog: Qt's own dialog (never the desktop's, which
// speaks the environment's language), Russian in its texts and in its forms
// whatever the environment: sizes in kilobytes ("15 КБ"), dates and times as
// the program writes them ("17.12.2026 15:16"), folders as "Папка" (Qt's
// Russian texts lack the types of its file icons; okna_application.cpp adds
// them). Qt's file list formats sizes and dates by the environment's locale,
// not by the program's, so the dialog shows its columns through a model of
// its own. It opens at a size that shows long file names whole (the name
// column takes the width the others leave), within the free area of the
// screen.

#include <QString>

#include <memory>

class QFileDialog;
class QWidget;

// The dialog, set up and not shown (for tests); an empty caption leaves Qt's
// own ("Открыть"), `filter` is in Qt's form ("documents (*.docx)").
std::unique_ptr<QFileDialog> makeOpenFileDialog(QWidget* parent, const QString& caption, const QString& folder,
                                                const QString& filter);

// The file the user chose to open in that dialog; empty when cancelled.
QString chooseFileToOpen(QWidget* parent, const QString& caption, const QString& folder, const QString& filter);
