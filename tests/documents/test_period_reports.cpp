// The period reports on a copy of the demo installation: the orders each
// report covers, the grouping and arithmetic of the material rows, the
// placeholders filled once, the period dialog as the keyboard drives it, the
// three menu commands with their file names, a report that stops on an error
// (kept apart from the earlier report), and "Открыть сформированный отчет...".

#include "document_lines.h"
#include "docx_fixture.h"
#include "order_documents_fixture.h"
#include "package_check.h"

#include "documents/period_dialog.h"
#include "documents/period_reports.h"
#include "documents/statement_pool.h"
#include "forms/field_text.h"
#include "shell/ini_file.h"
#include "support/rus.h"

#include <QDateEdit>
#include <QFileDialog>
#include <QGroupBox>
#include <QPushButton>
#include <QTest>

#include <filesystem>

namespace {

namespace fs = std::filesystem;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

class PeriodReports : public OrderDocumentsTest {
protected:
    // A completed-on order with its sum; its code.
    int addOrder(int status, const char* completed, const char* sum)
    {
        // The sum is spliced into the SQL unquoted, so a caller can pass "null" to leave
        // summa_order empty, as the stopping-report test does.
        exec(std::string("insert into orders (code_client, status_order, date_complite, summa_order) values (1, ") +
             std::to_string(status) + ", '" + completed + "', " + sum + ")");
        // The new order's code is read back as the highest code in the table, so each call returns
        // the order it just inserted for later positions.
        return value("select max(code_order) from orders").asInt();
    }

    // A position of `qty` on the order with `materialQty` of each material.
    void addPosition(int order, int qty, const std::vector<std::pair<int, const char*>>& materials)
    {
        // Every position uses product 1; only its quantity matters to the reports, which multiply
        // each material's quantity by it.
        exec("insert into orderdetail (code_order, code_prod, qty) values (" + std::to_string(order) + ", 1, " +
             std::to_string(qty) + ")");
        // The new position's code is kept as text so that each material row below can be spliced
        // against it.
        const std::string pos = std::to_string(value("select max(code_pos) from orderdetail").asInt());
        for (const auto& [material, materialQty] : materials) {
            // The material quantity goes in as an SQL literal, so fractions are written with a
            // point, e.g. "1.5", while the reports print them with a comma.
            exec("insert into positions (code_pos, code_material, qty) values (" + pos + ", " +
                 std::to_string(material) + ", " + materialQty + ")");
        }
    }

    // The name is built from the article, so two materials given the same id, article, price and
    // norma also match in name, which is what lets the twin rows merge.
    int addMaterial(const char* id, const char* art, const char* price, const char* norma)
    {
        exec(std::string("insert into materials (id, art, name, price_m, norma) values ('") + id + "', '" + art +
             "', 'Материал " + art + "', " + price + ", " + norma + ")");
        return value("select max(code_material) from materials").asInt();
    }

    // The order sums the report gathers for the period, as text in the program's number format, in
    // the order the report returns them.
    std::vector<std::string> sums(const QDate& from, const QDate& to, bool forNeed, bool includeInWork)
    {
        // The pool is opened on the main form's database and transaction, the same objects the
        // commands use.
        docs::StatementPool pool(frmMain->IBDatabase, frmMain->IBTransaction);
        std::vector<std::string> out;
        for (const db::Value& sum : docs::gatherPeriodReport(pool, from, to, forNeed, includeInWork).Sums) {
            out.push_back(utf8(db::defaultText(sum)));
        }
        return out;
    }

    void setSetting(const char* section, const char* key, const char* text)
    {
        // Writes straight into the program's settings, so the report reads these coefficients and
        // stored dates as if a user had saved them.
        frmMain->Ini->WriteString(rus(section), rus(key), rus(text));
    }

    // Answers the period dialog with these dates and OK.
    static void answerPeriod(const QDate& from, const QDate& to)
    {
        // The handler is set up before the menu command is triggered; it checks that the modal
        // window is the period dialog, then sets both dates and presses OK.
        whenModal([from, to](QWidget* dialog) {
            EXPECT_EQ(dialog, frmGetPeriod);
            frmGetPeriod->dtpFrom->setDate(from);
            frmGetPeriod->dtpTo->setDate(to);
            frmGetPeriod->btnOk->click();
        });
    }
};

// Both bounds of the March 2030 period used by most tests; they lie past the demo order's December
// 2026 date, so only the test's own orders fall inside.
const QDate kMarch1(2030, 3, 1);
const QDate kMarch31(2030, 3, 31);

TEST_F(PeriodReports, EachReportCoversItsStatusesCompletedWithinThePeriodBoundsIncluded)
{
    // The six orders sit on and just outside both bounds, and each sum is a different power of
    // ten, so any wrongly included order would show up in the list.
    addOrder(0, "2030-03-01", "1");
    addOrder(1, "2030-03-31", "10");
    addOrder(2, "2030-03-15", "100");
    addOrder(2, "2030-02-28", "1000");
    addOrder(0, "2030-04-01", "10000");
    addOrder(1, "2030-02-28", "100000");
    // The plain report takes only status 2 within the period; the 2030-02-28 order of status 2 is
    // left out by its date.
    EXPECT_THAT(sums(kMarch1, kMarch31, false, false), ElementsAre("100"));
    // includeInWork changes nothing when forNeed is false: still just the status 2 order.
    EXPECT_THAT(sums(kMarch1, kMarch31, false, true), ElementsAre("100"));
    // The needs report takes status 0, and the order completed on March 1 counts, so the lower
    // bound is inclusive.
    EXPECT_THAT(sums(kMarch1, kMarch31, true, false), ElementsAre("1"));
    // With orders in work, status 1 on March 31 joins, so the upper bound is inclusive too.
    EXPECT_THAT(sums(kMarch1, kMarch31, true, true), testing::UnorderedElementsAre("1", "10"));
    EXPECT_THAT(sums(kMarch31, kMarch1, true, true), testing::IsEmpty());   // a reversed period
}

TEST_F(PeriodReports, MaterialsEqualInTheFiveColumnsShareARowWithTheirQuantitiesSummed)
{
    // a and twin agree in all five compared columns; other differs only in norma, which is enough
    // to give it its own row.
    const int a = addMaterial("Т-1", "А-1", "10", "5");
    const int twin = addMaterial("Т-1", "А-1", "10", "5");
    const int other = addMaterial("Т-1", "А-1", "10", "7");
    const int order = addOrder(2, "2030-03-10", "500");
    addPosition(order, 2, {{a, "1.5"}, {twin, "1"}, {other, "0.25"}});
    addPosition(order, 3, {{a, "1.5"}});
    addPosition(addOrder(1, "2030-03-10", "1"), 5, {{a, "100"}});   // not completed: not covered
    docs::StatementPool pool(frmMain->IBDatabase, frmMain->IBTransaction);
    std::vector<std::string> rows;
    for (const docs::ReportMaterial& m : docs::gatherPeriodReport(pool, kMarch1, kMarch31, false, false).Materials) {
        rows.push_back(utf8(m.Art.asText() + " " + db::defaultText(m.Norma) + " " + db::defaultText(m.Kol)));
    }
    // 1,5 × 2 + 1 × 2 + 1,5 × 3 and 0,25 × 2
    EXPECT_THAT(rows, ElementsAre("А-1 5 9,5", "А-1 7 0,5"));
}

// Orders completed before and after the period, or never, in every status,
// with positions of the same materials: only the period's own count.
TEST_F(PeriodReports, OrdersOutsideThePeriodAddNothingToTheMaterials)
{
    // Material b has norma 0, so its quantities appear in the rows without any allowance added.
    const int a = addMaterial("Т-1", "А-1", "10", "5");
    const int b = addMaterial("Т-2", "А-2", "20", "0");
    // Four dates outside the period times three statuses make twelve orders, each with 7 × 100 of
    // both materials, so any leak would add at least 700 to a row.
    for (const char* completed : {"2030-02-28", "2030-04-01", "2029-03-15", "2031-03-15"}) {
        for (int status = 0; status < 3; ++status) addPosition(addOrder(status, completed, "1"), 7, {{a, "100"}, {b, "100"}});
    }
    // This order has no completion date at all and must be ignored even though its status is 2.
    exec("insert into orders (code_client, status_order, summa_order) values (1, 2, 1)");   // never completed
    addPosition(value("select max(code_order) from orders").asInt(), 7, {{a, "100"}, {b, "100"}});
    addPosition(addOrder(2, "2030-03-01", "1"), 2, {{a, "1.5"}});
    addPosition(addOrder(2, "2030-03-31", "1"), 3, {{a, "0.5"}, {b, "0.25"}});
    addPosition(addOrder(0, "2030-03-15", "1"), 4, {{b, "1"}});
    addPosition(addOrder(1, "2030-03-15", "1"), 5, {{b, "2"}});
    const auto rows = [this](bool forNeed, bool includeInWork) {
        docs::StatementPool pool(frmMain->IBDatabase, frmMain->IBTransaction);
        std::vector<std::string> out;
        for (const docs::ReportMaterial& m :
             docs::gatherPeriodReport(pool, kMarch1, kMarch31, forNeed, includeInWork).Materials) {
            out.push_back(utf8(m.Art.asText() + " " + db::defaultText(m.Kol)));
        }
        return out;
    };
    // Only the two status 2 orders inside the period count here; the status 0 and 1 orders on
    // March 15 are not included.
    EXPECT_THAT(rows(false, false), ElementsAre("А-1 4,5", "А-2 0,75"));   // 1,5 × 2 + 0,5 × 3 and 0,25 × 3
    // For needs without work, only the status 0 order counts: 1 × 4 of material b.
    EXPECT_THAT(rows(true, false), ElementsAre("А-2 4"));
    // Adding in-work orders brings in the status 1 order, 2 × 5 = 10, for a total of 4 + 10 = 14.
    EXPECT_THAT(rows(true, true), ElementsAre("А-2 14"));
}

TEST_F(PeriodReports, TheWorkedRowTheCountTheSumAndTheTotal)
{
    // The row prices below follow from these two coefficients, e.g. 3 × 1,5 × 1,2 = 5,40 and 2 ×
    // 1,5 × 1,2 = 3,60.
    setSetting("Коэффициенты", "Курс", "1,5");
    setSetting("Коэффициенты", "Рентабельность", "1,2");
    const int material = addMaterial("Т-9", "А-9", "3", "5");
    const int other = addMaterial("Т-8", "А-8", "2", "0");
    // Quantities 5 and 2 on a position of 2 give the 10 and 4 in the rows; the 0,5 is 5 percent of
    // 10, matching norma 5, and 10,5 is their sum.
    addPosition(addOrder(2, "2030-03-10", "1234.5"), 2, {{material, "5"}, {other, "2"}});
    // A second order without positions, so the count and sum cover two orders while the materials
    // come from the first alone.
    addOrder(2, "2030-03-11", "1000");
    // Declines the closing offer to open the finished report.
    boxes_.answer(IDNO);
    answerPeriod(kMarch1, kMarch31);
    main_->actOrdersReport->trigger();
    const std::string output = file("docs/Отчет по заказам за период[01.03.2030-31.03.2030].docx");
    expectCleanPackage(output);
    const std::vector<std::string> lines = documentLines(output);
    // The row's last column, 31,50, equals 10,5 × the stored price 3, not the shown 5,40; likewise
    // 8,00 = 4 × 2.
    EXPECT_THAT(lines, Contains(HasSubstr("| А-9 | Материал А-9 | 5,40 | 10 | 0,5 | 10,5 | 31,50")));
    EXPECT_THAT(lines, Contains(HasSubstr("| А-8 | Материал А-8 | 3,60 | 4 | 0 | 4 | 8,00")));
    EXPECT_THAT(lines, Contains("Итого стоимость материалов: | 39,50"));   // the sum of the rows
    EXPECT_THAT(lines, Contains(HasSubstr("01.03.2030")));
    EXPECT_THAT(lines, Contains(HasSubstr("31.03.2030")));
    EXPECT_THAT(lines, Contains(HasSubstr("2\u00a0234,50")));   // two orders: 1 234,50 + 1 000
    for (const std::string& line : lines) EXPECT_EQ(line.find("<<"), std::string::npos) << line;
}

TEST_F(PeriodReports, EveryPlaceholderIsFilledOnceAndAnEmptyPeriodLosesTheMaterialRow)
{
    // A minimal template that uses each header placeholder and total twice, plus a table whose
    // second row holds the material placeholders.
    writeFile(file("custom.docx"),
              makeDocx({"<w:p><w:r><w:t>&lt;&lt;dateFrom&gt;&gt; &lt;&lt;dateTo&gt;&gt; &lt;&lt;count&gt;&gt; "
                        "&lt;&lt;summa&gt;&gt; &lt;&lt;summa&gt;&gt;</w:t></w:r></w:p>"
                        "<w:tbl><w:tr><w:tc><w:p><w:r><w:t>Материал</w:t></w:r></w:p></w:tc></w:tr>"
                        "<w:tr><w:tc><w:p><w:r><w:t>&lt;&lt;n&gt;&gt; &lt;&lt;art&gt;&gt; &lt;&lt;stoim&gt;&gt;</w:t></w:r></w:p></w:tc></w:tr>"
                        "</w:tbl><w:p><w:r><w:t>&lt;&lt;total&gt;&gt; &lt;&lt;total&gt;&gt;</w:t></w:r></w:p>",
                        {}, {}, {}}));
    boxes_.answer(IDNO);
    // Both flags are true, yet March 2030 has no orders, so the period is empty.
    docs::OrderPeriodReport(rus(file("custom.docx")), rus(file("docs/empty.docx")), kMarch1, kMarch31, true, true);
    EXPECT_THAT(boxes_.log(), ElementsAre("Файл отчета сформирован, открыть его? | Внимание | 0x24"));
    // Only the first copy of each placeholder is replaced; the template row with the material
    // placeholders is dropped entirely, leaving the header row "Материал".
    EXPECT_THAT(documentLines(file("docs/empty.docx")),
                ElementsAre("01.03.2030 31.03.2030 0 0,00 <<summa>>", "Материал", "0,00 <<total>>"));
}

TEST_F(PeriodReports, TheMaterialNeedsAskFirstThenThePeriodAndNameTheirFileWithPointsWhateverTheLocale)
{
    // The default locale is switched to US English only for the command, to show that the file
    // name still uses dd.MM.yyyy with points; it is restored before the checks so that a failed
    // ASSERT cannot leave the locale changed.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // Yes answers the in-work question, which the needs command asks before the period dialog; No
    // declines opening the file.
    boxes_.answer(IDYES).answer(IDNO);
    answerPeriod(QDate(2026, 12, 1), QDate(2026, 12, 31));
    main_->actMaterialNeeds->trigger();
    QLocale::setDefault(before);
    EXPECT_THAT(boxes_.log(), ElementsAre("Учитывать заказы в работе | Внимание | 0x124",
                                          "Файл отчета сформирован, открыть его? | Внимание | 0x24"));
    const std::string output = file("docs/Потребность в материалах за период[01.12.2026-31.12.2026].docx");
    ASSERT_TRUE(fs::exists(output));
    expectCleanPackage(output);
    // the demo order is in work and due on 28 December
    EXPECT_THAT(documentLines(output), Contains(HasSubstr("Профиль рамы KBE Эталон 58 мм, белый")));

    boxes_.clear();
    // No to the in-work question leaves only waiting orders, and December 2026 has none, so the
    // same file is rewritten with a zero total.
    boxes_.answer(IDNO).answer(IDNO);
    answerPeriod(QDate(2026, 12, 1), QDate(2026, 12, 31));
    main_->actMaterialNeeds->trigger();   // answered No: waiting orders only, none
    const std::vector<std::string> none = documentLines(output);
    for (const std::string& line : none) EXPECT_EQ(line.find("<<"), std::string::npos) << line;
    EXPECT_THAT(none, Contains(HasSubstr("| 0,00")));

    boxes_.clear();
    // The write-off command asks no in-work question, so one answer, for the opening offer, is
    // enough.
    boxes_.answer(IDNO);
    answerPeriod(QDate(2026, 12, 1), QDate(2026, 12, 31));
    main_->actWriteOff->trigger();
    const std::string act = file("docs/Акт на списание за период[01.12.2026-31.12.2026].docx");
    ASSERT_TRUE(fs::exists(act));
    expectCleanPackage(act);
}

TEST_F(PeriodReports, ThePeriodDialogOpensOnTheStoredDatesOrTodayAndEnterWalksToOk)
{
    // Only the start date is stored; the end date falls back to today.
    setSetting("период заказов", "дата1", "05.11.2026");
    bool shown = false;
    whenModal([&shown](QWidget* dialog) {
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
        shown = true;
        TfrmGetPeriod& d = *frmGetPeriod;
        EXPECT_EQ(d.windowTitle().toStdString(), "Укажите период заказов");
        EXPECT_EQ(d.GroupBox1->title().toStdString(), "Период заказов");
        EXPECT_EQ(d.dtpFrom->date(), QDate(2026, 11, 5));
        EXPECT_EQ(d.dtpTo->date(), QDate(2026, 12, 17));   // today by the program's clock
        EXPECT_TRUE(d.dtpFrom->hasFocus());
        // Return and Enter both move focus to the next field rather than accepting the dialog.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_TRUE(d.dtpTo->hasFocus());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter);
        EXPECT_TRUE(d.btnOk->hasFocus());
        EXPECT_TRUE(d.isVisible());   // the focus moved, nothing pressed
        // Escape cancels, so neither the opening offer nor a report file appears.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    });
    main_->actOrdersReport->trigger();
    EXPECT_TRUE(shown);
    EXPECT_TRUE(boxes_.shown().empty());
    EXPECT_FALSE(fs::exists(file("docs/Отчет по заказам за период[05.11.2026-17.12.2026].docx")));

    // The dialog reopens on the same dates; the third Return lands on OK and presses it, producing
    // the file for 05.11.2026–17.12.2026.
    whenModal([](QWidget* dialog) {
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);   // on "Ок": pressed
    });
    boxes_.answer(IDNO);
    main_->actOrdersReport->trigger();
    EXPECT_TRUE(fs::exists(file("docs/Отчет по заказам за период[05.11.2026-17.12.2026].docx")));
}

TEST_F(PeriodReports, ThePeriodsDatesAreTypedDigitByDigitAtEveryShowing)
{
    // Two showings of the dialog check that digit-by-digit entry works again when it is opened a
    // second time, not only on the first.
    for (int showing = 0; showing < 2; ++showing) {
        whenModal([](QWidget* dialog) {
            ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
            // Digits typed without separators fill day, month and year in turn; Return then moves
            // to the end date.
            QTest::keyClicks(QApplication::focusWidget(), "01122026");
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QTest::keyClicks(QApplication::focusWidget(), "31122026");
            EXPECT_EQ(frmGetPeriod->dtpFrom->text().toStdString(), "1 декабря 2026 г.");
            EXPECT_EQ(frmGetPeriod->dtpTo->text().toStdString(), "31 декабря 2026 г.");
            frmGetPeriod->btnOk->click();
        });
        boxes_.answer(IDNO);
        main_->actWriteOff->trigger();
        EXPECT_TRUE(fs::exists(file("docs/Акт на списание за период[01.12.2026-31.12.2026].docx")));
        // The file is removed so that the second pass's existence check proves that pass wrote it.
        fs::remove(file("docs/Акт на списание за период[01.12.2026-31.12.2026].docx"));
    }
}

TEST_F(PeriodReports, AReportThatStopsOnAnErrorKeepsWhatItFilledApartFromTheEarlierReport)
{
    addOrder(2, "2030-03-10", "100");
    boxes_.answer(IDNO);
    answerPeriod(kMarch1, kMarch31);
    main_->actWriteOff->trigger();
    const std::string report = file("docs/Акт на списание за период[01.03.2030-31.03.2030].docx");
    const std::string earlier = readFile(report);

    // An order with an empty sum in the same period makes the next report stop partway.
    addOrder(2, "2030-03-11", "null");
    boxes_.clear();
    boxes_.answer(IDOK);
    answerPeriod(kMarch1, kMarch31);
    main_->actWriteOff->trigger();
    // The partial output gets its own name, with the " (не завершен)" suffix, beside the earlier
    // report.
    const std::string unfinished = file("docs/Акт на списание за период[01.03.2030-31.03.2030] (не завершен).docx");
    ASSERT_EQ(boxes_.shown().size(), 1u);
    EXPECT_EQ(utf8(boxes_.shown()[0].text), "В базе данных не заполнено поле «summa_order».\nДокумент не завершен; "
                                            "заполненная часть сохранена в файле «" + unfinished + "».\nПрежний файл «" +
                                            report + "» не изменен.");
    EXPECT_EQ(boxes_.shown()[0].flags, MB_ICONHAND);   // the default error handler
    // The earlier report stays byte for byte as it was.
    EXPECT_EQ(readFile(report), earlier);
    const std::vector<std::string> lines = documentLines(unfinished);
    EXPECT_THAT(lines, Contains(HasSubstr("01.03.2030")));
    // The dates were filled before the error, while <<count>> was not, so the partial file shows
    // how far filling got.
    EXPECT_THAT(lines, Contains(HasSubstr("<<count>>")));
}

TEST_F(PeriodReports, AFinishedReportIsChosenInTheDocumentsFolderAndHandedToTheViewer)
{
    fs::create_directories(file("docs"));
    writeFile(file("docs/Отчет.docx"), makeDocx({"<w:p/>", {}, {}, {}}));
    // Each call triggers "Открыть сформированный отчет..." and either cancels the chooser or picks
    // the prepared file, after checking its title, starting folder and filter.
    const auto choose = [this](bool accept) {
        whenModal([this, accept](QWidget* dialog) {
            auto* chooser = qobject_cast<QFileDialog*>(dialog);
            ASSERT_NE(chooser, nullptr);
            EXPECT_EQ(chooser->windowTitle().toStdString(), "Открытие файла отчета");
            EXPECT_EQ(fs::path(chooser->directory().absolutePath().toStdString()), fs::path(file("docs")));
            EXPECT_THAT(chooser->nameFilters(), ElementsAre("documents (*.docx)"));
            if (!accept) {
                chooser->reject();
                return;
            }
            chooser->selectFile(QString::fromStdString(file("docs/Отчет.docx")));
            // Accepted through the QDialog base so that the selected file is used just as the
            // user's OK would use it.
            static_cast<QDialog*>(chooser)->accept();
        });
        main_->actOpenReport->trigger();
    };
    choose(false);
    // Cancelling hands nothing to the viewer.
    EXPECT_TRUE(viewer_.shown.empty());
    choose(true);
    EXPECT_THAT(viewer_.shown, ElementsAre(rus(file("docs/Отчет.docx"))));

    // With the viewer reporting failure, the command explains where the file is saved and what
    // program is needed, in a box answered with OK.
    viewer_.answer = false;
    boxes_.answer(IDOK);
    choose(true);
    ASSERT_EQ(boxes_.shown().size(), 1u);
    EXPECT_EQ(utf8(boxes_.shown()[0].text), "Документ сохранен в файле «" + file("docs/Отчет.docx")
                                                + "», но открыть его не удалось: нужна программа для документов "
                                                  ".docx (например, LibreOffice Writer).");
}

} // namespace
