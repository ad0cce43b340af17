#pragma once
// The period reports of the main window's menu "Отчеты": "Отчет по
// заказам...", "Потребность в материалах..." and "Акт на списание...", each
// asking for the period in the period dialog (the material requirement first
// asks "Учитывать заказы в работе") and then running OrderPeriodReport; and
// "Открыть сформированный отчет...", which hands a finished document chosen
// in docs/ to the desktop's viewer.
//
// The orders a report covers: completed ones (status 2) for the orders
// report and the write-off act; for the material requirement the waiting
// ones (status 0), and those in work (1) too when the question is answered
// Yes; in every case with a completion date from the period's first day to
// its last, both included.
//
// The document, every placeholder the first occurrence left:
// "<<dateFrom>>", "<<dateTo>>" (day.month.year), "<<count>>" (the orders),
// "<<summa>>" (the sum of their order sums, "%2.2n"); row 2 of table 1 once
// per material of their positions, materials equal in ID, article, name,
// price and norm counted as one: "<<n>>", "<<art>>", "<<name>>", "<<price_m>>"
// (price × "Курс" × "Рентабельность", "%2.2n"), "<<qty>>" (kol: the sum of
// material quantity × position quantity), "<<ot>>" (waste, kol / 100 ×
// norm) and "<<ras>>" (consumption, kol + waste) in the general number form,
// "<<stoim>>" (consumption × the catalogue price, "%2.2n"); then "<<total>>".
// A period without materials loses the prepared row (its placeholders would
// be printed), and "<<total>>" reads 0,00.
//
// Outputs: docs/<report>[D1-D2].docx, D1 and D2 the first and last day as
// day.month.year with points whatever the environment; the folder docs/ is
// not made. A template whose row 2 of table 1 lacks the row placeholders
// while two or more materials are to be listed is refused before the output
// is made. The reports have no handler of their own: an error (a database
// error, a NULL order sum, price, norm or quantity) goes to the default
// error handler, with the output saved as far as it was filled under its
// unfinished name (an earlier report of the period stays as it was, and the
// message says so).

#include "documents/document_fill.h"
#include "documents/statement_pool.h"
#include "documents/template_markers.h"

#include <QDate>

#include <string>
#include <vector>

namespace docs {

struct ReportMaterial {
    db::Value Art, Name, Price, Norma, Kol;   // NULLs as stored
};

struct PeriodReportData {
    QDate From, To;
    double Rate = 1, Profit = 1;              // the settings "Курс" and "Рентабельность"
    std::vector<db::Value> Sums;              // the covered orders' summa_order, in the query's order
    std::vector<ReportMaterial> Materials;    // in the query's order
};

// The report's two statements, with the parameters :d1 and :d2 (the
// period's first and last day): the covered orders' codes and sums, and the
// materials of their positions.
std::string periodOrdersSql(bool forNeed, bool includeInWork);
std::string periodMaterialsSql(bool forNeed, bool includeInWork);

// The covered orders' sums and the materials of their positions.
PeriodReportData gatherPeriodReport(StatementPool& pool, const QDate& from, const QDate& to, bool forNeed,
                                    bool includeInWork);

void fillPeriodReport(DocumentFill& fill, const PeriodReportData& data);

// What a report needs of its template: row 2 of table 1 as the prepared row
// of every material.
TemplateNeeds periodReportNeeds(const PeriodReportData& data);

// One report from Template into OutFile (full CP1251 paths), with the main
// window's closing question.
void OrderPeriodReport(const std::string& Template, const std::string& OutFile, const QDate& DateFrom,
                       const QDate& DateTo, bool ForNeed, bool IncludeInWork);

// The menu's commands.
void runOrdersReport();
void runMaterialNeedsReport();
void runWriteOffReport();
void openFinishedReport();

} // namespace docs
