/*
 * Runs the period reports. A menu command first asks, for the material requirement only, whether
 * orders in work count, then asks for the period, builds the output name from the two dates and
 * calls OrderPeriodReport. Inside a DocumentSequence, that function reads the covered orders' sums
 * and the grouped material quantities with two statements sharing one status condition and date
 * range. It then adds the rate and profitability settings and fills the template, handing over the
 * row count it needs. openFinishedReport only opens a document that already exists.
 */
#include "documents/period_reports.h"

#include "docx/document_error.h"
#include "docx/document_viewer.h"
#include "documents/document_paths.h"
#include "documents/document_sequence.h"
#include "documents/document_text.h"
#include "documents/period_dialog.h"
#include "shell/calendar.h"
#include "shell/file_dialog.h"
#include "shell/ini_file.h"
#include "shell/main_window.h"
#include "shell/message_box.h"
#include "shell/settings_names.h"
#include "shell/text_boundary.h"
#include "text/russian_format.h"

#include <QDateEdit>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>

#include <optional>

namespace docs {
namespace {

// The orders a report covers, as a condition on the table orders.
const char* statusCondition(bool forNeed, bool includeInWork)
{
    // The condition must begin with the column name, because periodMaterialsSql puts "o." in front
    // of it; both statements splice the same text, so they cover one set of orders.
    if (!forNeed) return "status_order=2";
    return includeInWork ? "status_order in (0, 1)" : "status_order=0";
}

struct Period {
    QDate from, to;
};

// The period dialog preset from the settings (today where they have none);
// nullopt unless it is answered OK.
std::optional<Period> askPeriod()
{
    // The dialog is kept for the run, so its captions and both dates are set again on every call.
    TfrmGetPeriod& dialog = *frmGetPeriod;
    dialog.setWindowTitle(QString::fromUtf8("Укажите период заказов"));
    dialog.GroupBox1->setTitle(QString::fromUtf8("Период заказов"));
    const TIniFile& settings = *frmMain->Ini;
    // A date missing from the settings falls back to Today().
    dialog.dtpFrom->setDate(settings.ReadDate(ini::reportPeriod::section, ini::reportPeriod::date1, Today()));
    dialog.dtpTo->setDate(settings.ReadDate(ini::reportPeriod::section, ini::reportPeriod::date2, Today()));
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return Period{dialog.dtpFrom->date(), dialog.dtpTo->date()};
}

void runReport(std::string_view utf8Template, std::string_view utf8Output, bool forNeed)
{
    bool includeInWork = false;
    if (forNeed) {
        // MB_DEFBUTTON2 makes No the default, so pressing Enter leaves the orders in work out.
        includeInWork = msgbox::windowBox(frmMain, ru("Учитывать заказы в работе"), ru("Внимание"),
                                          MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES;
    }
    const std::optional<Period> period = askPeriod();
    // Cancelling the period ends the command with no output, and the Yes/No answer is dropped.
    if (!period) return;
    // The name joins programFolder(), "docs/", the report name in CP1251 and "[first day-last
    // day].docx", so running a period again gives the same name again.
    const std::string output = programFolder() + "docs/" + ru(utf8Output) + "[" + rusfmt::formatDate(dateRecOf(period->from)) +
                               "-" + rusfmt::formatDate(dateRecOf(period->to)) + "].docx";
    OrderPeriodReport(shippedTemplate(utf8Template), output, period->from, period->to, forNeed, includeInWork);
}

} // namespace

std::string periodOrdersSql(bool forNeed, bool includeInWork)
{
    // For the orders report this reads "... where status_order=2 and (date_complite between :d1
    // and :d2)"; between includes both days.
    return std::string("select code_order, summa_order from orders where ") + statusCondition(forNeed, includeInWork) +
           " and (date_complite between :d1 and :d2)";
}

// Each catalogue material's quantity is summed first, then the rows are
// grouped by the five columns: the rows of one grouping of every covered
// position's material rows, without sorting all of them by texts.
// The "+0" leave Firebird one way through the tables, whatever it knows of
// them: the period's orders by their completion date, their positions by
// code_order, the positions' materials by code_pos. Without them it walked
// every position of every order (in the order of the code_material index,
// for the grouping) or every order's positions.
std::string periodMaterialsSql(bool forNeed, bool includeInWork)
{
    const std::string status = statusCondition(forNeed, includeInWork);
    // Worked example: a position with a material row of qty 3, ordered with quantity 2 in one
    // covered order and 1 in another, adds 3×2 + 3×1 = 9 to that material's kol.
    return "select m.id, m.art, m.name, m.price_m, m.norma, sum(q.kol) as kol\n"
           "from (select p.code_material+0 as code_material, sum(p.qty*od.qty) as kol\n"
           "      from orders o join orderdetail od on od.code_order=o.code_order+0\n"
           "      join positions p on p.code_pos=od.code_pos+0\n"
           "      where o." + status + " and o.date_complite between :d1 and :d2\n"
           "      group by p.code_material+0) q\n"
           "join materials m on m.code_material=q.code_material\n"
           "group by m.id, m.art, m.name, m.price_m, m.norma";
}

PeriodReportData gatherPeriodReport(StatementPool& pool, const QDate& from, const QDate& to, bool forNeed,
                                    bool includeInWork)
{
    PeriodReportData data;
    data.From = from;
    data.To = to;
    // Both statements bind the same :d1 and :d2, so the order count and the materials describe the
    // same orders.
    db::Query& orders = pool.query(periodOrdersSql(forNeed, includeInWork));
    orders.param("d1").setDate(dateRecOf(from));
    orders.param("d2").setDate(dateRecOf(to));
    orders.open();
    data.Sums.reserve(orders.rowCount());
    // Sums are kept raw; a NULL is rejected only later, by strictNumber in fillPeriodReport.
    for (; !orders.eof(); orders.next()) data.Sums.push_back(orders.field("summa_order"));

    db::Query& materials = pool.query(periodMaterialsSql(forNeed, includeInWork));
    materials.param("d1").setDate(dateRecOf(from));
    materials.param("d2").setDate(dateRecOf(to));
    materials.open();
    data.Materials.reserve(materials.rowCount());
    for (; !materials.eof(); materials.next()) {
        data.Materials.push_back({materials.field("art"), materials.field("name"), materials.field("price_m"),
                                  materials.field("norma"), materials.field("kol")});
    }
    return data;
}

void fillPeriodReport(DocumentFill& fill, const PeriodReportData& data)
{
    // Each placeholder is replaced at its first occurrence only, so a template that repeats one
    // keeps the later copies.
    fill.replaceFirst("dateFrom", rusfmt::formatDate(dateRecOf(data.From)));
    fill.replaceFirst("dateTo", rusfmt::formatDate(dateRecOf(data.To)));
    double summa = 0;
    // A NULL summa_order ends the command here, after the dates are written and before the table
    // is touched.
    for (const db::Value& sum : data.Sums) summa += strictNumber(sum, "summa_order");
    fill.replaceFirst("count", std::to_string(data.Sums.size()));
    fill.replaceFirst("summa", formatNumber(summa, 2));

    if (data.Materials.empty()) {
        fill.deleteRow(1, 2);   // the prepared row would print its placeholders
    } else {
        // One prepared row is made per material, and each pass of the loop below fills the first
        // row still holding placeholders, so the rows follow the query's order.
        fill.prepareRows(1, 2, data.Materials.size());
    }
    double total = 0;
    for (std::size_t i = 0; i < data.Materials.size(); ++i) {
        const ReportMaterial& material = data.Materials[i];
        fill.replaceFirst("n", std::to_string(i + 1));
        fill.replaceFirst("art", db::defaultText(material.Art));
        fill.replaceFirst("name", db::defaultText(material.Name));
        const double price = strictNumber(material.Price, "price_m");
        // The shown price is scaled: a catalogue price of 100 with Rate 1.5 and Profit 1.2 prints
        // 180,00.
        fill.replaceFirst("price_m", formatNumber(price * data.Rate * data.Profit, 2));
        // The quantity is printed as stored, while the arithmetic below takes it through
        // strictNumber, which fails on NULL.
        fill.replaceFirst("qty", db::defaultText(material.Kol));
        const double kol = strictNumber(material.Kol, "kol");
        // Example: kol 200 with norma 5 gives waste 200 / 100 × 5 = 10 and consumption 210.
        const double waste = kol / 100 * strictNumber(material.Norma, "norma");
        fill.replaceFirst("ot", rusfmt::formatFloat(waste));
        const double consumption = waste + kol;
        fill.replaceFirst("ras", rusfmt::formatFloat(consumption));
        // The cost uses the unscaled catalogue price, so with price 100 and consumption 210 it is
        // 21000, whatever Rate and Profit are.
        const double cost = consumption * price;
        fill.replaceFirst("stoim", formatNumber(cost, 2));
        total += cost;
    }
    fill.replaceFirst("total", formatNumber(total, 2));
}

TemplateNeeds periodReportNeeds(const PeriodReportData& data)
{
    // The placeholder list has to match the names fillPeriodReport replaces in the row, and the
    // material count is the number of rows it will prepare.
    return {0, 1, 2, {"n", "art", "name", "price_m", "qty", "ot", "ras", "stoim"}, data.Materials.size()};
}

void OrderPeriodReport(const std::string& Template, const std::string& OutFile, const QDate& DateFrom,
                       const QDate& DateTo, bool ForNeed, bool IncludeInWork)
{
    // Without a handler: an error leaves this function, saying what became
    // of the files, and the sequence saves what was filled as it goes.
    DocumentSequence sequence(frmMain);
    sequence.run([&] {
        sequence.setOutput(OutFile);
        PeriodReportData data = gatherPeriodReport(statementsOf(*frmMain), DateFrom, DateTo, ForNeed, IncludeInWork);
        // Both settings default to 1.0, which leaves the prices unscaled when the settings file
        // has neither.
        data.Rate = frmMain->Ini->ReadFloat(ini::coefficients::section, ini::coefficients::rate, 1.0);
        data.Profit = frmMain->Ini->ReadFloat(ini::coefficients::section, ini::coefficients::profitability, 1.0);
        // The filler holds data by reference; produce calls it while data is still in scope.
        sequence.produce(Template, OutFile, ru("Файл отчета сформирован, открыть его?"),
                         [&data](DocumentFill& fill) { fillPeriodReport(fill, data); }, periodReportNeeds(data));
    });
}

void runOrdersReport()
{
    runReport("Отчет по заказам за период.docx", "Отчет по заказам за период", false);
}

void runMaterialNeedsReport()
{
    runReport("Потребность в материалах за период.docx", "Потребность в материалах за период", true);
}

// The write-off act covers the same completed orders as the orders report; only its template and
// output name differ.
void runWriteOffReport()
{
    runReport("Акт на списание.docx", "Акт на списание за период", false);
}

void openFinishedReport()
{
    // The chooser starts in the docs folder beside the settings file.
    const QString folder = QFileInfo(frmMain->Ini->FileName()).absoluteDir().filePath(QStringLiteral("docs"));
    const QString file =
        chooseFileToOpen(frmMain, QString::fromUtf8("Открытие файла отчета"), folder, QStringLiteral("documents (*.docx)"));
    if (file.isEmpty()) return;
    const std::string name = qtext::toCp1251(file);
    TDocumentViewer* viewer = DocumentViewer();
    // A missing viewer and a viewer that fails to show the file both produce the same error
    // message.
    if (!viewer || !viewer->Show(name)) {
        ShowError(ViewerFailureText(name));
    }
}

} // namespace docs
