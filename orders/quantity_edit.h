#pragma once
// The quantity of a position (`edQTY` with its up-down `UpDown1`): a text of
// digits with an up and a down button stepping it by one within 1 to 10000.
// The text may also hold 0 (a position without a quantity) or nothing; it
// is read as a whole number only by the commands that use it. Of the typed
// characters only digits are taken; a text that is not all digits is
// refused, also when pasted. A step from a text that is no number starts
// from the minimum.

#include <QAbstractSpinBox>

class TQuantityEdit : public QAbstractSpinBox {
public:
    static constexpr int kMinimum = 1;
    static constexpr int kMaximum = 10000;

    explicit TQuantityEdit(QWidget* parent);

    QString Text() const;
    void SetText(const QString& text);

    void stepBy(int steps) override;
    QValidator::State validate(QString& input, int& pos) const override;

protected:
    StepEnabled stepEnabled() const override;

private:
    // The whole number of the text; 0 when it is none.
    long long number() const;
};
