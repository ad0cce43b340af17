#include "documents/card_calculation.h"

#include "calc/product/raschet.h"
#include "forms/bare_file.h"
#include "shell/text_boundary.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <stdexcept>

namespace docs {
namespace {

[[noreturn]] void notFound(const QString& path)
{
    throw std::runtime_error(ru("Не найден файл ") + qtext::toCp1251Lossy(QDir::toNativeSeparators(path)));
}

std::string systemName(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

} // namespace

std::vector<CardDetail> calculateDetails(const std::string& programFolder, const std::string& productFile,
                                         const std::string& selection, const std::string& sizes,
                                         TCalcMessageBox* boxes)
{
    const QDir folder(qtext::fromCp1251(programFolder));
    const QString calcPath = folder.filePath(QStringLiteral("calc.exp"));
    const QString wins = folder.filePath(QStringLiteral("wins"));
    if (!QFileInfo(calcPath).isFile()) notFound(calcPath);
    const QString productPath = barefile::find(wins, productFile);
    if (productPath.isEmpty()) notFound(wins + QLatin1Char('/') + qtext::fromCp1251(productFile));

    TRaschet calculation(systemName(calcPath), systemName(productPath), boxes);
    if (calculation.ErrorCode == 1) {
        // the module names the file in the system's bytes; the message is CP1251
        notFound(calculation.ErrorText.ends_with(calculation.ProductFileName) ? productPath : calcPath);
    }
    if (calculation.ErrorCode != 0) throw std::runtime_error(calculation.ErrorText);
    calculation.Selections.SetText(selection);
    TWinDetList details;
    TWinDetList materials;
    double area = 0;
    double glassArea = 0;
    std::string glass;
    if (calculation.Calculate(sizes, details, materials, area, glassArea, glass) != 0) {
        throw std::runtime_error(calculation.ErrorText);
    }
    std::vector<CardDetail> rows;
    rows.reserve(details.Count());
    for (const auto& detail : details) {
        CardDetail row{detail->Art, detail->Name, detail->Count, {}};
        const int32_t all[] = {detail->Size1, detail->Size2, detail->Size3, detail->Size4};
        row.Sizes.assign(all, all + std::clamp(detail->SizeCount, 0, 4));
        rows.push_back(std::move(row));
    }
    return rows;
}

} // namespace docs
