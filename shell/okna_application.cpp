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

} // namespace

OknaApplication::OknaApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    if (qtTexts_.load(QStringLiteral("qtbase_ru"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        installTranslator(&qtTexts_);
    }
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
