#pragma once
// Every section and key of the settings file, in one place (CP1251 texts).

#include "shell/text_boundary.h"

#include <string>

namespace ini {

namespace global {
inline const std::string section = ru("Глобальные");
inline const std::string programTitle = ru("Заголовок программы");   // string, default "Окна"
} // namespace global

namespace coefficients {
inline const std::string section = ru("Коэффициенты");
inline const std::string rate = ru("Курс");                     // float
inline const std::string profitability = ru("Рентабельность");  // float
inline const std::string installation = ru("Монтаж");           // float: price per square metre
inline const std::string credit = ru("Кредит");                 // float: per cent
inline const std::string contractNumber = ru("Номер договора"); // integer: the next one
} // namespace coefficients

namespace ordersRegister {
inline const std::string section = ru("Окно заказов");           // also its geometry
inline const std::string orderCode = ru("Номер заказа");         // integer: code_order last touched
} // namespace ordersRegister

// Sort clauses of the grids (see sort_clause.h).
namespace sort {
inline const std::string section = ru("Сортировка");
inline const std::string clients = ru("Клиенты");
inline const std::string products = ru("Изделия");
inline const std::string materials = ru("Материалы");
inline const std::string additionalMaterials = ru("Доп");
inline const std::string orderPositions = ru("ПозицииЗаказов");
inline const std::string positionMaterials = ru("ПозицииСМ");
inline const std::string orders = ru("Заказы");
} // namespace sort

namespace orderFilter {
inline const std::string section = ru("Фильтр заказов");
// booleans: the four conditions are on
inline const std::string byOrderDate = ru("Дата заказа");
inline const std::string byCompletionDate = ru("Дата выполнения");
inline const std::string byStatus = ru("Статус");
inline const std::string byPayment = ru("Оплата");
// dates: bounds of the two date conditions
inline const std::string orderDateFrom = ru("Дата заказа с");
inline const std::string orderDateTo = ru("Дата заказа по");
inline const std::string completionDateFrom = ru("Дата выполнения с");
inline const std::string completionDateTo = ru("Дата выполнения по");
// integers: the status (0, 1, 2) and payment (0 none, 1 part, 2 full) asked for
inline const std::string statusValue = ru("Значение статуса");
inline const std::string paymentValue = ru("Значение оплаты");
} // namespace orderFilter

namespace basicMaterials {
inline const std::string section = ru("Основные материалы");
inline const std::string selection = ru("Строка выбора");   // the default selection text, literal form
} // namespace basicMaterials

// The preset report period; the program never writes it.
namespace reportPeriod {
inline const std::string section = ru("период заказов");
inline const std::string date1 = ru("дата1");
inline const std::string date2 = ru("дата2");
} // namespace reportPeriod

// Window geometry: one section per window, four integer keys.
namespace geometry {
inline const std::string left = "left";
inline const std::string top = "Top";
inline const std::string width = "Width";
inline const std::string height = "Height";
constexpr int defaultLeft = 0;
constexpr int defaultTop = 0;
constexpr int defaultWidth = 500;
constexpr int defaultHeight = 300;

inline const std::string mainWindow = ru("Главное окно");
inline const std::string ordersRegister = ru("Окно заказов");
inline const std::string orderEditor = ru("Окно детализации заказов");
inline const std::string positionDialog = ru("Окно редактора позиции");
inline const std::string clientsRegister = ru("Окно клиентов");
inline const std::string productsRegister = ru("Окно изделий");
inline const std::string typesRegister = ru("Окно типов");
inline const std::string materialsRegister = ru("Окно материалов");
inline const std::string settingsWindow = ru("Окно настроек");
} // namespace geometry

} // namespace ini
