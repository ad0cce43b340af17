#pragma once
// The firm's templates as the build ships them (OKNA_TEMPLATES_DIR), each with
// the placeholders its document command fills and the rows and blocks it
// addresses: what the template lint checks and what the commands rely on.

#include "template_rules.h"

#include <vector>

inline const std::vector<TemplateRules>& shippedTemplates()
{
    static const std::vector<TemplateRules> templates = {
        // The contract: every placeholder in every occurrence; party 1 is the
        // client, party 2 the own firm. No table is addressed.
        {"Contract", "договор.docx",
         {"CODE_ORDER", "COMM_ORDER", "DATE_ORDER", "DATE_COMPLITE", "SUMMA_ORDER", "CLIENT",
          "NAME1", "ADDR1", "INN1", "KPP1", "RS1", "KS1", "BIK1", "TEL1",
          "NAME2", "ADDR2", "INN2", "KPP2", "RS2", "KS2", "BIK2", "TEL2"},
         {}, {}, {}, 0, {}, false},
        // The invoice: party 1 is the own firm, party 2 the client; row 2 of
        // table 1 is copied per position and once more for the installation.
        {"Invoice", "Счет.docx",
         {"CODE_ORDER", "DATE_ORDER",
          "NAME1", "ADDR1", "INN1", "KPP1", "RS1", "KS1", "BIK1", "TEL1",
          "NAME2", "ADDR2", "INN2", "KPP2", "TEL2"},
         {"TOTSUM"}, {}, {2}, 2, {"NO", "posname", "CNT", "COST", "SUM"}, false},
        // The order and position calculation: row 2 of table 1 per material.
        {"Calculation", "калькуляция.docx",
         {"CODE_ORDER", "DATE_ORDER", "CLIENT", "POS", "Mont"},
         {"TOTAL"}, {}, {2}, 2, {"NN", "ART", "MATERIAL", "QTY", "OT", "RAS", "PRICE_M", "STOIM"}, false},
        // The technical card: table 1 is the block of one position, row 5 its
        // detail row; the order placeholders are filled per block.
        {"TechnicalCard", "Техкарта.docx",
         {}, {},
         {"code_order", "dog_order", "date_order", "client", "qty", "code_pos", "sizes", "name", "addr"},
         {5}, 5, {"N", "Art", "name_det", "kol", "size"}, true},
        // The commercial offer: the header before the blocks are copied; rows
        // 2 to 4 of a block are its additional materials (deleted when there
        // are none), row 4 the material row.
        {"CommercialOffer", "Коммерческое.docx",
         {"code_order", "date_order", "date_r", "client", "total", "Credit", "MyFirm"},
         {},
         {"name", "vid", "sizes", "GLASSTYPE", "count", "Price_dop", "Price_dop_credit", "Mont", "Mont_credit",
          "Price_izd", "Price_izd_credit", "Price_all", "Price_credit"},
         {2, 3, 4}, 4, {"Art", "Name_m", "Price_m", "Kol", "Summa"}, true},
        // The three period reports: every placeholder once; row 2 of table 1
        // per material.
        {"OrdersReport", "Отчет по заказам за период.docx",
         {}, {"dateFrom", "dateTo", "count", "summa", "total"}, {},
         {2}, 2, {"n", "art", "name", "price_m", "qty", "ot", "ras", "stoim"}, false},
        {"MaterialNeeds", "Потребность в материалах за период.docx",
         {}, {"dateFrom", "dateTo", "count", "summa", "total"}, {},
         {2}, 2, {"n", "art", "name", "price_m", "qty", "ot", "ras", "stoim"}, false},
        {"WriteOffAct", "Акт на списание.docx",
         {}, {"dateFrom", "dateTo", "count", "summa", "total"}, {},
         {2}, 2, {"n", "art", "name", "price_m", "qty", "ot", "ras", "stoim"}, false},
    };
    return templates;
}
