#include "shell/okna_application.h"

#include "shell/error_handler.h"
#include "shell/pictures.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QProxyStyle>

namespace {

// The platform's style, with one habit of Windows: Alt pressed and released
// alone takes the keyboard to the menu bar.
class TOknaStyle final : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* data) const override
    {
        if (hint == SH_MenuBar_AltKeyNavigation) {
            return 1;
        }
        return QProxyStyle::styleHint(hint, option, widget, data);
    }
};

// The texts Qt's Russian translations lack: the types its file icons give
// (the type column of the file dialog).
class TMissingQtTexts final : public QTranslator {
public:
    using QTranslator::QTranslator;

    bool isEmpty() const override { return false; }

    QString translate(const char* context, const char* sourceText, const char*, int) const override
    {
        if (qstrcmp(context, "QAbstractFileIconProvider") != 0) {
            return QString();
        }
        static const struct {
            const char* source;
            const char* russian;
        } texts[] = {
            {"Drive", "Диск"},
            {"Folder", "Папка"},
            {"Shortcut", "Ярлык"},
            {"Unknown", "Неизвестный"},
        };
        for (const auto& text : texts) {
            if (qstrcmp(sourceText, text.source) == 0) {
                return QString::fromUtf8(text.russian);
            }
        }
        return QString();
    }
};

} // namespace

OknaApplication::OknaApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    if (qtTexts_.load(QStringLiteral("qtbase_ru"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        installTranslator(&qtTexts_);
    }
    installTranslator(new TMissingQtTexts(this));   // asked first, it answers only what the others lack
    setWindowIcon(programIcon());
    setStyle(new TOknaStyle);
}

bool OknaApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        handleCurrentException();
        return false;
    }
}
