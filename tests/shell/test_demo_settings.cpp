// The demo installation's settings file: code page 1251 with CR LF line ends,
// read by the program's own rules, and a default selection text that names
// only groups and options of the demo calculation file.

#include "shell/default_selection.h"
#include "shell/ini_file.h"
#include "shell/settings_names.h"

#include "calc/product/comma_text.h"
#include "calc/product/raschet.h"
#include "text/text_utils.h"

#include "support/rus.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

// The folder comes from the OKNA_DEMO_RANGE_DIR macro, which the build must define; both tests
// read settings.ini and calc.exp from it.
const QString kDemo = QStringLiteral(OKNA_DEMO_RANGE_DIR);

TEST(DemoSettings, CodePage1251WithCrLf)
{
    QFile file(kDemo + "/settings.ini");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.contains(rus("[Коэффициенты]\r\n").c_str()));
    EXPECT_FALSE(bytes.contains("\xD0\x9A"));   // no UTF-8 Cyrillic
    // Equal counts mean every LF is preceded by a CR, so no line of the file ends in a bare LF.
    EXPECT_EQ(bytes.count('\n'), bytes.count("\r\n"));

    const TIniFile ini(kDemo + "/settings.ini");
    EXPECT_EQ(utf8(ReadProgramTitle(ini.FileName())), "Окна");
    // The 0 passed is the value returned for a missing key, so a missing or unread key fails these
    // checks instead of passing.
    EXPECT_EQ(ini.ReadFloat(ini::coefficients::section, ini::coefficients::profitability, 0), 1.35);
    EXPECT_EQ(ini.ReadInteger(ini::coefficients::section, ini::coefficients::contractNumber, 0), 128);
}

TEST(DemoSettings, DefaultSelectionNamesOptionsOfTheCalculationFile)
{
    const TIniFile ini(kDemo + "/settings.ini");
    const std::string selection = readDefaultSelection(ini);
    ASSERT_FALSE(selection.empty());

    const TRaschet calc((kDemo + "/calc.exp").toStdString(), "", nullptr);
    ASSERT_EQ(calc.ErrorCode, 0) << utf8(calc.ErrorText);
    // Each item has the form GROUP=OPTION; the count check and the group lookup below tie the
    // items to the selection groups of calc.exp.
    std::vector<std::string> items = SplitCommaText(selection);
    EXPECT_EQ(items.size(), calc.Selections.Count());
    for (const std::string& item : items) {
        SCOPED_TRACE(utf8(item));
        const std::size_t eq = item.find('=');
        ASSERT_NE(eq, std::string::npos);
        const TSelection* group = calc.Selections.FindByID(item.substr(0, eq));
        ASSERT_NE(group, nullptr);
        // The option text is trimmed and upper-cased before it is compared with each item's Value,
        // so case and surrounding blanks in the settings text do not matter.
        const std::string option = UpperStr(TrimBlanks(item.substr(eq + 1)));
        bool found = false;
        // The short-circuit keeps found true once a match is seen, so later items are not
        // compared.
        for (std::size_t i = 0; i < group->Count(); ++i) found = found || group->GetItem(i)->Value == option;
        EXPECT_TRUE(found);
    }
}

} // namespace
