// The demo order's invoice, made by the command, opens in LibreOffice on one
// page with its total in words; the technical card of an order of three
// positions takes three pages; the write-off act of a period without
// materials shows no material row and a total of 0,00.

#include "office_pdf.h"
#include "order_documents_fixture.h"

#include "documents/document_paths.h"
#include "documents/period_reports.h"
#include "orders/orders_register.h"
#include "support/rus.h"

#include <QAction>

namespace {

// The text with every run of blanks, line ends and non-breaking spaces as one blank.
std::string flowing(const std::string& text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool nbsp = text.compare(i, 2, "\xC2\xA0") == 0;
        if (nbsp || text[i] == ' ' || text[i] == '\n' || text[i] == '\t') {
            if (!out.empty() && out.back() != ' ') out += ' ';
            if (nbsp) ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

using OrderDocumentsOffice = OrderDocumentsTest;

TEST_F(OrderDocumentsOffice, TheDemoInvoiceReadsInLibreOfficeWithItsTotalInWords)
{
    ASSERT_TRUE(officeInstalled()) << kOfficeMissing;
    TfrmOrders* form = registerOn(orderWithNumber(127));
    boxes_.answer(IDNO);
    form->ToolButton11->trigger();
    const std::string pdf = convertToPdf(file("docs/Счета/С_000127.docx"), folder());
    ASSERT_FALSE(pdf.empty());
    EXPECT_EQ(pdfPages(pdf), 1);
    const std::string text = flowing(pdfText(pdf));
    EXPECT_NE(text.find("110 866,20 (сто десять тысяч восемьсот шестьдесят шесть рублей 20 копеек)"),
              std::string::npos)
        << text;
    EXPECT_EQ(text.find("<<"), std::string::npos) << text;
}

TEST_F(OrderDocumentsOffice, TheTechnicalCardOfThreePositionsTakesThreePages)
{
    ASSERT_TRUE(officeInstalled()) << kOfficeMissing;
    const int order = orderWithNumber(127);
    makeThreePositions(order);
    TfrmOrders* form = registerOn(order);
    boxes_.answer(IDNO);
    form->ToolButton9->trigger();
    const std::string pdf = convertToPdf(file("docs/Техкарта_дог№000127.docx"), folder());
    ASSERT_FALSE(pdf.empty());
    EXPECT_EQ(pdfPages(pdf), 3);
    const std::string text = flowing(pdfText(pdf));
    EXPECT_EQ(text.find("<<"), std::string::npos) << text;
    for (const char* sizes : {"W=1500,H=1400,W1=750,W2=750", "W=1300,H=1400", "W=900,H=2100,HN=700"}) {
        EXPECT_NE(text.find(sizes), std::string::npos) << sizes;
    }
}

// A period whose orders have no materials: the report prints no material
// row and no placeholder, and its total reads 0,00.
TEST_F(OrderDocumentsOffice, AReportOfAPeriodWithoutMaterialsPrintsNoRowAndATotalOfZero)
{
    if (!officeInstalled()) GTEST_SKIP() << "LibreOffice or poppler-utils is not installed";
    exec("insert into orders (code_client, status_order, date_complite, summa_order) values (1, 2, '2030-03-10', 1500)");
    boxes_.answer(IDNO);
    docs::OrderPeriodReport(docs::shippedTemplate("Акт на списание.docx"), rus(file("docs/Акт.docx")),
                            QDate(2030, 3, 1), QDate(2030, 3, 31), false, false);
    const std::string pdf = convertToPdf(file("docs/Акт.docx"), folder());
    ASSERT_FALSE(pdf.empty());
    const std::string text = flowing(pdfText(pdf));
    EXPECT_EQ(text.find("<<"), std::string::npos) << text;
    EXPECT_NE(text.find("заказов: 1, на сумму 1 500,00 руб."), std::string::npos) << text;
    EXPECT_NE(text.find("руб. Итого списано на сумму: 0,00"), std::string::npos) << text;
}

} // namespace
