/*
 * Keeps the quantity as the raw text of the spin box's line edit rather than as a spin value. Text
 * and SetText go straight to the line edit, number() parses that text, and stepBy and stepEnabled
 * work from the parsed number within kMinimum to kMaximum.
 */
#include "orders/quantity_edit.h"

#include <QLineEdit>

#include <algorithm>

TQuantityEdit::TQuantityEdit(QWidget* parent) : QAbstractSpinBox(parent)
{
    setCorrectionMode(QAbstractSpinBox::CorrectToPreviousValue);
    SetText(QString::number(kMinimum));
}

QString TQuantityEdit::Text() const
{
    return lineEdit()->text();
}

void TQuantityEdit::SetText(const QString& text)
{
    lineEdit()->setText(text);
}

long long TQuantityEdit::number() const
{
    bool ok = false;
    const long long value = Text().toLongLong(&ok);
    return ok ? value : 0;
}

void TQuantityEdit::stepBy(int steps)
{
    // From an empty text, number() gives 0, one step up gives 1 after clamping, and a step down
    // from 1 stays at 1.
    const long long value = std::clamp<long long>(number() + steps, kMinimum, kMaximum);
    SetText(QString::number(value));
    lineEdit()->selectAll();
}

QValidator::State TQuantityEdit::validate(QString& input, int&) const
{
    // An empty input has no non-digit, so it is accepted.
    const bool digits = std::all_of(input.cbegin(), input.cend(), [](QChar c) { return c >= '0' && c <= '9'; });
    return digits ? QValidator::Acceptable : QValidator::Invalid;
}

QAbstractSpinBox::StepEnabled TQuantityEdit::stepEnabled() const
{
    const long long value = number();
    StepEnabled enabled = StepNone;
    if (value < kMaximum) {
        enabled |= StepUpEnabled;
    }
    if (value > kMinimum) {
        enabled |= StepDownEnabled;
    }
    return enabled;
}
