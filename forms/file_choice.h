#pragma once
// Choosing the files whose bare names the catalogues store: the folders of
// the program where they live and the file dialog.

#include <QString>

#include <string>

class QWidget;

// The program's folder: the one its settings file is in.
QString programFolderPath();

// The folder "wins" of the program (description files and drawings) and the
// folder "docs/templates" (Word templates).
QString winsFolder();
QString templatesFolder();

// A file chosen in the program's open-file dialog (shell/file_dialog.h)
// starting in `folder`; empty when the user cancels.
QString chooseFile(QWidget* parent, const QString& folder, const QString& filter);

// The bare CP1251 name of a chosen file. A name that cannot serve as a bare
// name is refused with an error box owned by `owner`; the result is then false.
bool takeBareName(QWidget* owner, const QString& path, std::string& name);
